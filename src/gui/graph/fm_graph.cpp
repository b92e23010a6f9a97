/*
 * Shows the pictorial results in a modal window, one page at a time, and saves all the pages as
 * PNG pictures. PictureBox keeps a pixmap of the current page at its own size. It draws the page
 * into that pixmap only when the pixmap is null, which SetPage and every resize force; any other
 * paint just copies it. TfmGraph owns the data and the page sequence and gives the box pointers
 * into both. After each Previous or Next it calls ShowPage, which sets the buttons' enabled state
 * and hands the box the new page. LayOut runs on every resize and keeps the buttons over the box's
 * lower right corner.
 */
#include "gui/graph/fm_graph.h"

#include <QKeySequence>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <utility>

#include "engine/shell/lang.h"
#include "engine/shell/user_dialog.h"
#include "gui/dialogs/installed_dialog.h"
#include "render/pictures/page_drawing.h"
#include "render/pictures/picture_files.h"

namespace vexilor::gui {
namespace {
// One pair serves as both the caption of the save button and the title of the save dialog, in the
// language of the data.
constexpr TextPair kSavePicture{"Save picture", "Сохранить рисунок"};
// Description and patterns are separated by a bar, the form the save dialog's Filter takes.
constexpr TextPair kPictureFilter{"PNG pictures|*.png", "Рисунки PNG|*.png"};
constexpr TextPair kWindowTitle{"Outcomes of calculation in the pictorial form",
                                "Результаты расчета в графической форме"};

// Previous and Next have exactly this size; the save button takes its height and at least its
// width, then widens to fit its text.
constexpr QSize kButtonSize{75, 25};
constexpr int kButtonMargin = 8;
constexpr int kButtonGap = 6;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pbRectif"));
  // The page covers every pixel, so Qt need not clear the box first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetPage(const render::PictorialData* data, const render::PagePlan* page) {
  // Dropping the cached picture makes the next paint draw the new page; update schedules that
  // paint.
  data_ = data;
  page_ = page;
  drawn_ = QPixmap();
  update();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A pixmap of the old size would no longer cover the box, so the page is drawn anew at the next
  // paint.
  drawn_ = QPixmap();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
  if (drawn_.isNull()) {
    // The pixmap is made in device pixels and tagged with the ratio, so it stays sharp and still
    // covers the box in logical units; a 400x300 box at ratio 2 gets an 800x600 pixmap.
    const qreal ratio = devicePixelRatioF();
    drawn_ = QPixmap(size() * ratio);
    drawn_.setDevicePixelRatio(ratio);
    QPainter page(&drawn_);
    // Before the first SetPage there is nothing to draw, but the background still fills the box,
    // as the opaque-paint attribute requires.
    if (data_ == nullptr || page_ == nullptr) {
      page.fillRect(rect(), render::PageBackground());
    } else {
      render::DrawPage(page, size(), *data_, *page_);
    }
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, drawn_);
}

// pages_ is built from data_.CompCount, which works because data_ is declared before pages_ and so
// has already been moved in.
TfmGraph::TfmGraph(render::PictorialData data, QWidget* owner)
    : QDialog(owner),
      data_(std::move(data)),
      pages_(data_.CompCount),
      pbRectif_(new PictureBox(this)),
      btPrev_(new QPushButton(QStringLiteral("Previous"), this)),
      btNext_(new QPushButton(QStringLiteral("Next"), this)),
      btSavePicture_(new QPushButton(render::PictureText(data_.Lang, kSavePicture), this)) {
  setObjectName(QStringLiteral("fmGraph"));
  setWindowTitle(render::PictureText(data_.Lang, kWindowTitle));
  btPrev_->setObjectName(QStringLiteral("BtPrev"));
  btNext_->setObjectName(QStringLiteral("BtNext"));
  btSavePicture_->setObjectName(QStringLiteral("BtSavePicture"));
  btPrev_->setFixedSize(kButtonSize);
  btNext_->setFixedSize(kButtonSize);
  btSavePicture_->setFixedHeight(kButtonSize.height());
  btSavePicture_->setMinimumWidth(kButtonSize.width());
  btSavePicture_->adjustSize();
  btSavePicture_->setShortcut(QKeySequence::Save);
  // Page Up and Page Down turn the pages at once (a button's own shortcut
  // would press it for a moment first).
  for (const auto& [key, button] : {std::pair{QKeySequence::MoveToPreviousPage, btPrev_},
                                    std::pair{QKeySequence::MoveToNextPage, btNext_}}) {
    // The shortcut clicks only an enabled button, so Page Up on the first page and Page Down on
    // the last do nothing.
    connect(new QShortcut(key, this), &QShortcut::activated, button, [button] {
      if (button->isEnabled()) button->click();
    });
  }
  // The paint box lies under the buttons, which sit on top of the drawing.
  pbRectif_->lower();

  connect(btPrev_, &QPushButton::clicked, this, &TfmGraph::BtPrevClick);
  connect(btNext_, &QPushButton::clicked, this, &TfmGraph::BtNextClick);
  connect(btSavePicture_, &QPushButton::clicked, this, &TfmGraph::SavePictureClick);

  resize(render::kPictureWindowSize);
  // The explicit LayOut places the children for the initial size; ShowPage then shows the first
  // page and sets the buttons' state.
  LayOut();
  ShowPage();
}

void TfmGraph::BtPrevClick() {
  pages_.Previous();
  ShowPage();
}

void TfmGraph::BtNextClick() {
  pages_.Next();
  ShowPage();
}

void TfmGraph::ShowPage() {
  btPrev_->setEnabled(pages_.PreviousEnabled());
  btNext_->setEnabled(pages_.NextEnabled());
  pbRectif_->SetPage(&data_, &pages_.Page());
}

// The dialog texts follow the language of the data, not the global one; an empty path means the
// user cancelled, and nothing is written.
void TfmGraph::SavePictureClick() {
  FileDialogRequest request;
  request.Title = std::string(kSavePicture(data_.Lang));
  request.Filter = std::string(kPictureFilter(data_.Lang));
  request.DefaultExt = "png";
  const std::string path = Dialog().SaveFileName(request);
  if (path.empty()) return;
  SavePictureTo(QString::fromStdString(path));
}

bool TfmGraph::SavePictureTo(const QString& path) {
  try {
    // The pages are drawn at the paint box's current size, so the files match what the window
    // shows.
    render::SavePicturePages(data_, path, pbRectif_->size());
    return true;
  } catch (const render::PictureError& error) {
    // Only PictureError is turned into a message and false; any other exception passes to the
    // caller.
    Dialog().ShowMessage(MessageKind::Error, ButtonSet::Ok, error.what(), Topic::FrontEnd);
    return false;
  }
}

void TfmGraph::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

void TfmGraph::LayOut() {
  // The paint box fills the window; the buttons are anchored to its lower
  // right corner: Next rightmost, Previous to its left.
  pbRectif_->setGeometry(rect());
  // In a 640x480 window: top is 480-8-25=447, Next starts at 640-8-75=557, Previous at
  // 557-6-75=476, and the save button ends 6 pixels left of 476.
  const int top = height() - kButtonMargin - kButtonSize.height();
  const int nextLeft = width() - kButtonMargin - kButtonSize.width();
  const int prevLeft = nextLeft - kButtonGap - kButtonSize.width();
  btNext_->move(nextLeft, top);
  btPrev_->move(prevLeft, top);
  btSavePicture_->move(prevLeft - kButtonGap - btSavePicture_->width(), top);
}

void ShowPictorialResults(QWidget* owner, render::PictorialData data) {
  // The window lives on the stack, so closing it ends exec and destroys it together with the
  // moved-in data.
  TfmGraph window(std::move(data), owner);
  window.exec();
}

}  // namespace vexilor::gui
