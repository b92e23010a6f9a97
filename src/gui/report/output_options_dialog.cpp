/*
 * Lets the user choose where a report goes: to the printer, to the preview, or to a file of a
 * chosen format. The format box and the file name are kept in step. Choosing a format rewrites the
 * name's extension. Finishing a name selects the format that its extension names, or appends the
 * current one when it has none. accept checks a file choice before closing. AskOutputOptions
 * starts each dialog from the last accepted choice and stores the new one.
 */
#include "gui/report/output_options_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/user_dialog.h"
#include "gui/dialogs/installed_dialog.h"
#include "gui/report/ui_text.h"

namespace vexilor::gui {

namespace {

constexpr TextPair kDestination{"Report destination", "Назначение отчета"};
// With their keys (Alt and the underlined letter).
constexpr TextPair kPrinter{"&Printer", "&Принтер"};
constexpr TextPair kPreview{"Pre&view", "Пр&осмотр"};
constexpr TextPair kFile{"&File", "&Файл"};
constexpr TextPair kFileType{"File &type:", "&Тип файла:"};
constexpr TextPair kFileName{"File &name:", "&Имя файла:"};
constexpr TextPair kCancel{"Cancel", "Отмена"};
// Shown by accept when File is chosen and the name is empty after trimming.
constexpr TextPair kNoFileName{"Enter the name of the report file.", "Укажите имя файла отчета."};
// The %s receives the absolute path that Choice builds.
constexpr TextPair kReplaceFile{"The file \"%s\" already exists.\nReplace it?",
                                "Файл \"%s\" уже существует.\nЗаменить его?"};
constexpr TextPair kSaveTitle{"Report file", "Файл отчета"};

QString Extension(render::ReportFormat format) {
  return QString::fromLatin1(render::FormatInfo(format).Extension);
}

//! The name with the extension of the format in place of its own.
QString WithExtension(const QString& name, render::ReportFormat format) {
  // Only the last suffix is replaced: "out.txt" has suffix "txt", left(7-3-1) gives "out", and the
  // result is "out." plus the format's extension; a name without a suffix just gains one.
  const QFileInfo info(name);
  const QString suffix = info.suffix();
  const QString stem = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
  return stem + '.' + Extension(format);
}

OutputChoice& LastChoice() {
  // A function-local static, so the choice survives from one dialog to the next for the rest of
  // the program.
  static OutputChoice choice;
  return choice;
}

}  // namespace

OutputOptionsDialog::OutputOptionsDialog(const OutputChoice& initial, QWidget* parent)
    : QDialog(parent),
      printer_(new QRadioButton(UiText(kPrinter), this)),
      preview_(new QRadioButton(UiText(kPreview), this)),
      file_(new QRadioButton(UiText(kFile), this)),
      format_(new QComboBox(this)),
      fileName_(new QLineEdit(this)),
      browse_(new QPushButton(QStringLiteral("..."), this)) {
  setWindowTitle(QStringLiteral("Output Options"));

  auto* destination = new QGroupBox(UiText(kDestination), this);
  auto* destinationLayout = new QVBoxLayout(destination);
  // Adding the buttons to the group box's layout makes them its children, so they exclude one
  // another.
  for (QRadioButton* button : {printer_, preview_, file_}) destinationLayout->addWidget(button);

  for (const render::ReportFormatInfo& info : render::ReportFormats()) {
    // Each item carries its format as an int, which SelectedFormat and SelectFormat convert back.
    format_->addItem(QString::fromLatin1(info.DisplayName), static_cast<int>(info.Format));
  }
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(fileName_, 1);
  nameRow->addWidget(browse_);
  auto* fileLayout = new QFormLayout;
  fileLayout->addRow(UiText(kFileType), format_);
  auto* fileNameLabel = new QLabel(UiText(kFileName), this);
  // The buddy lets the underlined key of the label move the focus to the name field.
  fileNameLabel->setBuddy(fileName_);
  fileLayout->addRow(fileNameLabel, nameRow);
  fileName_->setMinimumWidth(320);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(UiText(kCancel));
  connect(buttons, &QDialogButtonBox::accepted, this, &OutputOptionsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &OutputOptionsDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(destination);
  layout->addLayout(fileLayout);
  layout->addWidget(buttons);

  switch (initial.Destination) {
    case ReportDestination::Printer:
      printer_->setChecked(true);
      break;
    case ReportDestination::Preview:
      preview_->setChecked(true);
      break;
    case ReportDestination::File:
      file_->setChecked(true);
      break;
  }
  // The keyboard starts at the destination, which decides what follows.
  for (QRadioButton* button : {printer_, preview_, file_}) {
    if (button->isChecked()) button->setFocus();
  }
  // The handlers are connected only below, so setting the initial format and name rewrites
  // nothing.
  SelectFormat(initial.Format);
  fileName_->setText(initial.FileName);
  UpdateEnabled();

  connect(file_, &QRadioButton::toggled, this, &OutputOptionsDialog::UpdateEnabled);
  connect(format_, &QComboBox::activated, this, &OutputOptionsDialog::FormatChosen);
  connect(fileName_, &QLineEdit::editingFinished, this, &OutputOptionsDialog::FileNameEdited);
  connect(browse_, &QPushButton::clicked, this, &OutputOptionsDialog::BrowseClick);
}

render::ReportFormat OutputOptionsDialog::SelectedFormat() const {
  return static_cast<render::ReportFormat>(format_->currentData().toInt());
}

void OutputOptionsDialog::SelectFormat(render::ReportFormat format) {
  // A format not in the list makes findData return -1, and the box is left with no current item.
  format_->setCurrentIndex(format_->findData(static_cast<int>(format)));
}

OutputChoice OutputOptionsDialog::Choice() const {
  OutputChoice choice;
  // Preview is also the result when no button is checked.
  choice.Destination = printer_->isChecked() ? ReportDestination::Printer
                       : file_->isChecked()  ? ReportDestination::File
                                             : ReportDestination::Preview;
  choice.Format = SelectedFormat();
  const QString name = fileName_->text().trimmed();
  // A relative name is made absolute against the current directory; an empty name leaves FileName
  // as OutputChoice's default.
  if (!name.isEmpty()) choice.FileName = QDir::current().absoluteFilePath(name);
  return choice;
}

// The combo box emits activated only for a choice by the user, so SelectFormat never comes back
// here.
void OutputOptionsDialog::FormatChosen() {
  const QString name = fileName_->text().trimmed();
  if (!name.isEmpty()) fileName_->setText(WithExtension(name, SelectedFormat()));
}

void OutputOptionsDialog::FileNameEdited() {
  const QString name = fileName_->text().trimmed();
  if (name.isEmpty()) return;
  // A known extension decides the format. A name without a suffix gains the current format's
  // extension ("results" becomes "results." plus it). An unknown suffix is left as typed.
  if (const auto format = render::ReportFormatForFile(name)) {
    SelectFormat(*format);
  } else if (QFileInfo(name).suffix().isEmpty()) {
    fileName_->setText(name + '.' + Extension(SelectedFormat()));
  }
}

void OutputOptionsDialog::BrowseClick() {
  const render::ReportFormatInfo& info = render::FormatInfo(SelectedFormat());
  FileDialogRequest request;
  request.Title = std::string(kSaveTitle.Get());
  request.Filter = std::string(info.DisplayName) + "|" + info.Patterns;
  request.DefaultExt = info.Extension;
  const QString current = fileName_->text().trimmed();
  // With an empty field the save dialog proposes "Report".
  request.ProposedName = current.isEmpty() ? std::string("Report") : current.toStdString();
  const std::string chosen = Dialog().SaveFileName(request);
  if (chosen.empty()) return;
  fileName_->setText(QString::fromStdString(chosen));
  // Aligning the format to the chosen extension first makes Choice return the final path, which is
  // then recorded so that accept does not ask to replace it.
  FileNameEdited();
  confirmedName_ = Choice().FileName;
}

void OutputOptionsDialog::UpdateEnabled() {
  const bool toFile = file_->isChecked();
  // Connected to toggled, which fires both when File is checked and when it is unchecked.
  format_->setEnabled(toFile);
  fileName_->setEnabled(toFile);
  browse_->setEnabled(toFile);
}

void OutputOptionsDialog::accept() {
  if (file_->isChecked()) {
    // The last edit may not have sent editingFinished yet, so the name and format are aligned here
    // before the checks.
    FileNameEdited();
    const QString path = Choice().FileName;
    if (path.isEmpty()) {
      Dialog().ShowMessage(MessageKind::Warning, ButtonSet::Ok, std::string(kNoFileName.Get()),
                           Topic::FrontEnd);
      fileName_->setFocus();
      return;
    }
    // An existing file needs confirming, unless it is the exact path last chosen through the
    // browse button.
    if (QFileInfo::exists(path) && path != confirmedName_) {
      const std::string question =
          Format(std::string(kReplaceFile.Get()).c_str(), path.toStdString().c_str());
      if (Dialog().ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, question,
                               Topic::FrontEnd) != Answer::Yes) {
        fileName_->setFocus();
        return;
      }
    }
  }
  QDialog::accept();
}

std::optional<OutputChoice> AskOutputOptions(QWidget* parent) {
  // A cancelled dialog leaves the stored choice unchanged, so the next dialog opens with the last
  // accepted one.
  OutputOptionsDialog dialog(LastChoice(), parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  LastChoice() = dialog.Choice();
  return LastChoice();
}

}  // namespace vexilor::gui
