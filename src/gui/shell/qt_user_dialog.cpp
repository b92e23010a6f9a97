/*
 * Serves the engine's user dialog with widgets over the main window: each question opens a modal
 * Qt dialog and returns what the user chose, while progress calls are passed straight to the
 * window's setters. The number, alternatives and components dialogs are created once in the
 * constructor and reused, so Prepare refills them before every exec; the method, grid and column
 * dialogs are built fresh for each question. Every question holds a ModalQuestion for as long as
 * it is open.
 */
#include "gui/shell/qt_user_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include "gui/dialogs/alternatives_dialog.h"
#include "gui/dialogs/column_entry_dialog.h"
#include "gui/dialogs/components_dialog.h"
#include "gui/dialogs/file_dialogs.h"
#include "gui/dialogs/grid_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/method_dialog.h"
#include "gui/dialogs/number_dialog.h"
#include "gui/dialogs/text_conversion.h"
#include "gui/shell/main_window.h"

namespace vexilor::gui {

namespace {

// A question asked while the calculation shows the busy cursor gets the
// normal pointer for as long as it is open.
class ModalQuestion {
 public:
  // Whether the window was busy is recorded once, so the destructor restores only an override it
  // pushed itself, even if the busy state changes while the dialog is open.
  explicit ModalQuestion(const MainWindow& window) : lifted_(window.Busy()) {
    if (lifted_) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  }
  ~ModalQuestion() {
    if (lifted_) QGuiApplication::restoreOverrideCursor();
  }
  // Copying is disabled because a copy would restore the override cursor a second time.
  ModalQuestion(const ModalQuestion&) = delete;
  ModalQuestion& operator=(const ModalQuestion&) = delete;

 private:
  bool lifted_;
};

}  // namespace

// The three reused dialogs get the window as their Qt parent, so the window deletes them along
// with itself and this class never does.
QtUserDialog::QtUserDialog(MainWindow& window)
    : window_(window),
      number_(new NumberDialog(&window)),
      alternatives_(new AlternativesDialog(&window)),
      components_(new ComponentsDialog(&window)) {}

// A person reads the text: the topic decides nothing here.
Answer QtUserDialog::ShowMessage(MessageKind kind, ButtonSet buttons, const std::string& text,
                                 Topic) {
  ModalQuestion question(window_);
  return ShowMessageBox(&window_, kind, buttons, text);
}

void QtUserDialog::Beep() {
  QApplication::beep();
}

int QtUserDialog::ChooseEquilibriumMethod(const ChooseMethodRequest& request) {
  ModalQuestion question(window_);
  MethodDialog dialog(&window_);
  dialog.Prepare(request);
  // Choice is read after exec returns, whatever way the dialog was closed.
  dialog.exec();
  return dialog.Choice();
}

int QtUserDialog::ChooseAlternative(const AlternativesRequest& request) {
  ModalQuestion question(window_);
  // The same dialog serves every call, so Prepare must replace whatever the previous question left
  // in it.
  alternatives_->Prepare(request);
  alternatives_->exec();
  return alternatives_->Choice();
}

std::vector<bool> QtUserDialog::ChooseComponents(const ComponentsRequest& request) {
  ModalQuestion question(window_);
  components_->Prepare(request);
  components_->exec();
  return components_->Ticks();
}

NumberAnswer QtUserDialog::AskNumber(const NumberRequest& request) {
  ModalQuestion question(window_);
  number_->Prepare(request);
  number_->exec();
  return number_->Results();
}

GridAnswer QtUserDialog::EnterNumberGrid(const GridRequest& request) {
  ModalQuestion question(window_);
  // The grid's height and its fixed rows and columns are passed to the constructor, since the
  // layout is built from them; Prepare then fills in the values.
  GridDialog dialog(request.BaseHeight, request.FixedCols, request.FixedRows, &window_);
  dialog.Prepare(request);
  dialog.exec();
  return dialog.Results();
}

std::optional<ColumnEntryResult> QtUserDialog::EnterColumnData(const ColumnEntryRequest& request) {
  ModalQuestion question(window_);
  ColumnEntryDialog dialog(&window_);
  dialog.Prepare(request);
  // A rejected or closed dialog gives nullopt, so the caller can tell a cancel apart from empty
  // data.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Result();
}

std::string QtUserDialog::OpenFileName(const FileDialogRequest& request) {
  ModalQuestion question(window_);
  return FromQt(AskOpenFileName(&window_, request));
}

std::string QtUserDialog::SaveFileName(const FileDialogRequest& request) {
  ModalQuestion question(window_);
  return FromQt(AskSaveFileName(&window_, request));
}

void QtUserDialog::SetWaitLabel(const std::string& text) {
  window_.SetWaitText(text);
}

void QtUserDialog::SetStatusText(const std::string& text) {
  window_.SetStageText(text);
}

void QtUserDialog::SetClockRunning(bool running) {
  window_.SetClockRunning(running);
}

// The window counts these calls, so nested on/off pairs keep the busy cursor until the outermost
// one ends.
void QtUserDialog::SetBusyCursor(bool busy) {
  window_.SetBusy(busy);
}

bool QtUserDialog::ProcessEvents() {
  // Pending events are handled here, a Stop click among them, which sets the window's stop flag;
  // returning that flag lets the engine poll for a cancel between its steps.
  QCoreApplication::processEvents();
  return window_.StopRequested();
}

void QtUserDialog::SetRunLamp(RunLamp lamp) {
  window_.SetRunLamp(lamp);
}

void QtUserDialog::ResultsAvailable() {
  window_.ShowResultsAvailable();
}

void QtUserDialog::LocalMethodFailed() {
  window_.LockAfterLocalFailure();
}

}  // namespace vexilor::gui
