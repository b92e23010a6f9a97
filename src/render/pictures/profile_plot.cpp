#include "render/pictures/profile_plot.h"

#include <QFontMetrics>
#include <QPainter>

#include "engine/shell/format.h"
#include "render/pictures/drawing_tools.h"
#include "render/pictures/pictorial_data.h"
#include "render/pictures/profile_math.h"

namespace vexilor::render {
namespace {

QPen DottedPen() {
  QPen pen(Qt::black, 1, Qt::DotLine);
  return pen;
}

// Room kept between a value label and the next plot's tray labels.
constexpr int kBandGap = 10;

void DrawAxes(QPainter& painter, const ProfileScale& scale) {
  const int xa = scale.XAxis;
  const int ya = scale.YAxis;
  painter.drawLine(scale.X, ya, xa + scale.W, ya);
  painter.drawLine(xa, scale.Y, xa, ya - scale.H);

  for (const ValueTick& tick : LabelledValueTicks(scale)) {
    painter.drawLine(tick.X, ya - 3, tick.X, ya + 3);
    painter.setPen(DottedPen());
    painter.drawLine(tick.X, ya - 3, tick.X, ya - scale.H);
    painter.setPen(BlackPen(1));
  }
  for (const TrayTick& tick : LabelledTrayTicks(scale)) {
    painter.drawLine(xa - 3, tick.Y, xa + 3, tick.Y);
    painter.setPen(DottedPen());
    painter.drawLine(xa + 3, tick.Y, xa + scale.W, tick.Y);
    painter.setPen(BlackPen(1));
  }
  for (const AxisLabel& label : AxisLabels(scale, painter.fontMetrics())) {
    DrawTextAt(painter, label.Box.x(), label.Box.y(), label.Text);
  }
}

}  // namespace

std::vector<AxisLabel> AxisLabels(const ProfileScale& scale, const QFontMetrics& metrics) {
  std::vector<AxisLabel> labels;
  const int height = metrics.height();
  // A tray number stands under its tick, ending just left of the tray
  // axis, so that the plot's title and the streams of the sketch above the
  // top tray keep their room.
  for (const TrayTick& tick : LabelledTrayTicks(scale)) {
    const QString text = QString::number(tick.Tray);
    const int width = metrics.horizontalAdvance(text);
    const QRect box(scale.XAxis - 4 - width, tick.Y + 1, width, height);
    bool readable = true;
    for (const AxisLabel& placed : labels) readable = readable && !placed.Box.intersects(box);
    if (readable) labels.push_back({box, text});
  }
  const int decimals = ValueLabelDecimals(scale);
  const int bandEnd = scale.X + scale.W + 14 - kBandGap;
  for (const ValueTick& tick : LabelledValueTicks(scale)) {
    const QString text = QString::fromStdString(Format("%5.*f", decimals, tick.Value));
    const QRect box(tick.X - 12, scale.YAxis + 4, metrics.horizontalAdvance(text), height);
    bool readable = box.left() >= scale.X && box.right() <= bandEnd;
    for (const AxisLabel& placed : labels) readable = readable && !placed.Box.intersects(box);
    if (readable) labels.push_back({box, text});
  }
  return labels;
}

QColor CurveColour(int row) {
  switch (row) {
    case 0:
      return QColor(255, 0, 0);
    case 1:
      return QColor(0, 0, 255);
    case 2:
      return QColor(0, 128, 0);
    case 3:
    case 5:
    case 7:
    case 9:
      return QColor(0, 128, 128);
    case 4:
    case 6:
    case 8:
    case 10:
      return QColor(255, 0, 255);
    default:
      return QColor(0, 0, 0);
  }
}

void DrawProfile(QPainter& painter, const PictorialData& data, int row, const QString& title,
                 QPoint origin, int width, int height) {
  const std::vector<double>& values = data.ProfileMatrix.at(static_cast<std::size_t>(row));
  const ProfileScale scale = ScaleProfile(values, origin.x(), origin.y(), width, height);

  painter.save();
  painter.setFont(PictureFont());
  painter.setPen(BlackPen(1));
  DrawAxes(painter, scale);

  // Each sample colours its pixel and the one to its right, which keeps a
  // steep curve from breaking up into dots.
  const QColor colour = CurveColour(row);
  const std::vector<int> cuts = CurveCuts(data.N, data.FeedTrays, data.CatchTrays);
  // Where the polynomial overshoots the values it is not drawn: a curve
  // ends at the edges of its own plot instead of running into the next.
  const int left = scale.X + 14;
  const int right = left + scale.W;
  for (const CurvePixel& pixel : CurvePixels(scale, values, cuts)) {
    if (pixel.X < left || pixel.X > right) continue;
    painter.fillRect(pixel.X, pixel.Y, 2, 1, colour);
  }

  // Centred by the width the title takes in the font, so that it stays
  // over its own plot.
  const int titleX =
      scale.XAxis + RoundHalfEven((width - painter.fontMetrics().horizontalAdvance(title)) / 2.0);
  DrawTextAt(painter, titleX, scale.YAxis - height - 16, title);
  painter.restore();
}

}  // namespace vexilor::render
