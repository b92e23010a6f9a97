// One profile along the trays: a value axis at the level of tray 0, a tray
// axis upward, dotted grid lines at the labelled ticks and a smooth curve
// in the colour of the profile row.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class QFontMetrics;
class QPainter;

namespace vexilor::render {

struct PictorialData;
struct ProfileScale;

//! A label of a profile's axes and the box it takes.
struct AxisLabel {
  QRect Box;
  QString Text;
};

//! The labels of a profile's axes, each at its tick: the tray numbers under
//! their ticks, ending left of the tray axis, then the values under the
//! value axis. A label that would cover one already placed, or a value
//! label that would reach into the next plot, is left out, so that every
//! label shown can be read; the values get as many decimals as make
//! neighbours differ.
std::vector<AxisLabel> AxisLabels(const ProfileScale& scale, const QFontMetrics& metrics);

//! Curve colour of profile row r: temperature red, liquid flow blue,
//! vapour flow green, liquid concentrations teal, vapour ones fuchsia.
QColor CurveColour(int row);

//! Draws profile row `row` of data with its origin at the lower left, the
//! given width and height in pixels, and its title centred above it. The
//! curve is drawn inside the plot only: where the interpolating polynomial
//! overshoots the range of the values it is cut at the plot's edge.
void DrawProfile(QPainter& painter, const PictorialData& data, int row, const QString& title,
                 QPoint origin, int width, int height);

}  // namespace vexilor::render
