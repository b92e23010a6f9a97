/*
 * Owns the eight file-command actions as children and connects each one to its command; the main
 * frame places them in its menu and tool bar. The commands read and write the results text and
 * memo given by SetResultsText, so that call must come before any command fires. currentFileName_
 * is shared: Open and Save set or reuse it, and Save as and Exit write their chosen name into it.
 * One printer is kept across Print calls.
 */
#include "gui/shell/file_actions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "engine/shell/lang.h"
#include "gui/dialogs/file_dialogs.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/text_conversion.h"
#include "gui/shell/about_dialog.h"
#include "gui/shell/home_page.h"
#include "gui/shell/memo_results_text.h"
#include "gui/shell/print_memo.h"
#include "gui/shell/results_file.h"

namespace vexilor::gui {

namespace {

constexpr TextPair kOpenTitle{"Opening of file", "Открытие файла"};
constexpr TextPair kTextFilter{"Text files|*.txt", "Текстовые файлы|*.txt"};
constexpr TextPair kCannotWrite{"Cannot write file \"%1\". %2",
                                "Невозможно записать файл \"%1\". %2"};
constexpr TextPair kSaveTitle{"Saving file", "Сохранение файла"};
constexpr TextPair kPrintQuestion{"Wish to print the document ?", "Желаете напечатать документ ?"};
constexpr TextPair kKeepQuestion{"Wish to keep the text with results in a file (y/n) ?",
                                 "Желаете сохранить текст с результатами в файле (y/n) ? "};
QAction* NamedAction(QObject* parent, const char* name) {
  auto* action = new QAction(parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

FileActions::FileActions(QWidget* window)
    : QObject(window),
      OpenAction(NamedAction(this, "OpenAction")),
      SavAction(NamedAction(this, "SavAction")),
      SavAsAction(NamedAction(this, "SavAsAction")),
      CancAction(NamedAction(this, "CancAction")),
      PrintAction(NamedAction(this, "PrintAction")),
      FontAction(NamedAction(this, "FontAction")),
      AboutAction(NamedAction(this, "AboutAction")),
      HomePageAction(NamedAction(this, "HomePageAction")),
      window_(window) {
  setObjectName(QStringLiteral("fmAction"));
  // The keys of these commands in every Qt desktop program.
  OpenAction->setShortcut(QKeySequence::Open);
  SavAction->setShortcut(QKeySequence::Save);
  // Spelled out: without a desktop environment Qt's generic key bindings
  // leave Save as and Quit without a key.
  SavAsAction->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  PrintAction->setShortcut(QKeySequence::Print);
  CancAction->setShortcut(Qt::CTRL | Qt::Key_Q);
  connect(OpenAction, &QAction::triggered, this, &FileActions::Open);
  connect(SavAction, &QAction::triggered, this, &FileActions::Save);
  // Save as passes currentFileName_ as the place, so the name it writes becomes the current file.
  connect(SavAsAction, &QAction::triggered, this, [this] { SaveAs(currentFileName_); });
  connect(PrintAction, &QAction::triggered, this, &FileActions::Print);
  connect(FontAction, &QAction::triggered, this, &FileActions::ChooseFont);
  connect(AboutAction, &QAction::triggered, this, &FileActions::About);
  connect(HomePageAction, &QAction::triggered, this, &FileActions::HomePage);
}

FileActions::~FileActions() = default;

void FileActions::SetResultsText(MemoResultsText* text, QPlainTextEdit* memo) {
  text_ = text;
  memo_ = memo;
}

void FileActions::Open() {
  FileDialogRequest request;
  request.Title = FromQt(ToQt(kOpenTitle(lang_)));
  request.Filter = FromQt(ToQt(kTextFilter(lang_)));
  request.DefaultExt = "txt";
  const QString fileName = AskOpenFileName(window_, request);
  // An empty name means the dialog was cancelled.
  if (fileName.isEmpty() || !QFile::exists(fileName)) return;
  const auto lines = ReadResultsFileOrReport(window_, fileName, lang_);
  if (!lines) return;
  text_->SetLines(*lines);
  // The name is kept only after the file was read, so a failed open leaves the previous name in
  // place.
  currentFileName_ = fileName;
}

bool FileActions::WriteTo(const QString& fileName) {
  // The old file becomes the backup only once the new text is safely
  // written beside it: a failed save leaves both as they were.
  if (const auto error = WriteResultsFile(fileName, text_->Lines())) {
    ShowMessageBox(window_, MessageKind::Error, ButtonSet::Ok,
                   FromQt(ToQt(kCannotWrite(lang_)).arg(fileName, *error)));
    return false;
  }
  return true;
}

bool FileActions::SaveAs(QString& place) {
  FileDialogRequest request;
  request.Title = FromQt(ToQt(kSaveTitle(lang_)));
  request.Filter = FromQt(ToQt(kTextFilter(lang_)));
  request.DefaultExt = "txt";
  request.ProposedName = "Report";
  const QString fileName = AskSaveFileName(window_, request);
  // A cancel or a failed write returns before place is touched, so the caller's name stays
  // unchanged.
  if (fileName.isEmpty() || !WriteTo(fileName)) return false;
  place = fileName;
  return true;
}

void FileActions::Save() {
  // When there is no name yet, or the file no longer exists, Save behaves as Save as.
  if (!currentFileName_.isEmpty() && QFile::exists(currentFileName_)) {
    WriteTo(currentFileName_);
  } else {
    SaveAs(currentFileName_);
  }
}

void FileActions::Print() {
  // The printer is built on the first Print and then kept. The page size, the PDF target and the
  // choices made in the print dialog therefore carry over to later calls, and printerAvailable_ is
  // read only at this point.
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    if (!printerAvailable_) {
      // No printer installed: the document goes into a PDF file, which the
      // print dialog lets the user name.
      printer_->setOutputFormat(QPrinter::PdfFormat);
      printer_->setOutputFileName(QDir::current().absoluteFilePath(QStringLiteral("Report.pdf")));
    }
  }
  {
    QPrintDialog dialog(printer_.get(), window_);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.exec();
  }
  // Whatever closed the print dialog, the user confirms the printing.
  if (ShowMessageBox(window_, MessageKind::Confirmation, ButtonSet::YesNo,
                     FromQt(ToQt(kPrintQuestion(lang_)))) != Answer::Yes) {
    return;
  }
  // A negative result counts as failure. The message names the output file when printing to one,
  // and otherwise the printer.
  if (PrintMemo(*printer_, text_->Lines(), memo_->font()) < 0) {
    const QString target =
        printer_->outputFileName().isEmpty() ? printer_->printerName() : printer_->outputFileName();
    ShowMessageBox(window_, MessageKind::Error, ButtonSet::Ok,
                   FromQt(QStringLiteral("Cannot print to \"%1\".").arg(target)));
  }
}

void FileActions::ChooseFont() {
  QFontDialog dialog(memo_->font(), window_);
  dialog.setObjectName(QStringLiteral("FontDialog1"));
  if (dialog.exec() == QDialog::Accepted) memo_->setFont(dialog.selectedFont());
}

void FileActions::About() {
  AboutDialog about(lang_, window_);
  // A zero-delay shot runs LoadReadme from inside the event loop of exec, after the window has
  // been shown, so a read failure is reported over a visible About window.
  QTimer::singleShot(0, &about, &AboutDialog::LoadReadme);
  about.exec();
}

void FileActions::HomePage() {
  // A nonzero result is the error code from starting the browser program, and it is shown as a
  // number.
  if (const int error = OpenInBrowser(HomePageAddress(lang_))) {
    ShowMessageBox(window_, MessageKind::Plain, ButtonSet::Ok, "Ошибка " + std::to_string(error));
  }
}

void FileActions::Exit() {
  exitQuestion_ = ToQt(kKeepQuestion(lang_));
  // The question is asked only when the text holds at least one line. TerminateRequested follows
  // whatever the answer and whether or not the save succeeded.
  if (text_->Count() >= 1 && ShowMessageBox(window_, MessageKind::Confirmation, ButtonSet::YesNo,
                                            FromQt(exitQuestion_)) == Answer::Yes) {
    SaveAs(currentFileName_);
  }
  emit TerminateRequested();
}

}  // namespace vexilor::gui
