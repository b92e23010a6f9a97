/*
 * Shows the readme for the interface language, read-only, in a modal About window. The constructor
 * only lays the window out, empty, and the text appears once LoadReadme is called.
 */
#include "gui/shell/about_dialog.h"

#include <QDir>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "engine/shell/lang.h"
#include "gui/dialogs/text_conversion.h"
#include "gui/shell/results_file.h"

namespace vexilor::gui {

namespace {

constexpr TextPair kAboutProgram{"About program", "О программе"};

}  // namespace

std::string_view ReadmeFileName(std::uint8_t lang) {
  constexpr TextPair kReadme{"ReadmeEn.txt", "ReadmeRu.txt"};
  // The language picks one of the two names in kReadme.
  return kReadme(lang);
}

AboutDialog::AboutDialog(std::uint8_t lang, QWidget* parent)
    : QDialog(parent), lang_(lang), text_(new QTextEdit(this)) {
  setObjectName(QStringLiteral("fmAbProgr"));
  setWindowTitle(ToQt(kAboutProgram(lang_)));
  text_->setObjectName(QStringLiteral("RichEdit1"));
  text_->setReadOnly(true);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btOk"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_, 1);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  resize(488, 310);
}

void AboutDialog::LoadReadme() {
  // The name is resolved against the process's current folder, not the folder of the program file.
  const QString path = QDir::current().absoluteFilePath(ToQt(ReadmeFileName(lang_)));
  const auto lines = ReadResultsFileOrReport(this, path, lang_);
  if (!lines) return;
  QStringList text;
  for (const std::string& line : *lines) text << ToQt(line);
  // The lines read are rejoined with newlines into one plain text.
  text_->setPlainText(text.join(QLatin1Char('\n')));
}

}  // namespace vexilor::gui
