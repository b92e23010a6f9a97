/*
 * Checks the output options dialog on its own. It checks which controls the preview and file
 * destinations enable, how the file name's extension and the format box keep each other in step,
 * and how OK checks the file name. It also checks that AskOutputOptions starts the next dialog
 * from the last accepted choice. Each test sets Lang to 1, makes a fresh temporary folder the
 * current directory, and installs ScriptedDialog through DialogScope, so message boxes and save
 * dialogs are recorded and answered from a script instead of being shown. The fixture puts the
 * folder and Lang back afterwards.
 */
#include "gui/report/output_options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "engine/shell/lang.h"
#include "gui/dialogs/installed_dialog.h"
#include "support/scripted_dialog.h"

namespace vexilor::gui {
namespace {

class OutputOptionsDialogTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dialog_ exists before scope_ installs it.
  // previousFolder_ is read before setCurrent runs, so the destructor can go back to it.
  OutputOptionsDialogTest() : scope_(dialog_), previousFolder_(QDir::currentPath()) {
    Lang = 1;
    // Relative names typed in the tests resolve against the temporary folder. That is why
    // Choice().FileName comes back as a path inside folder_.
    QDir::setCurrent(folder_.path());
  }
  ~OutputOptionsDialogTest() override {
    QDir::setCurrent(previousFolder_);
    Lang = savedLang_;
  }

  //! Types a file name as the user does: text, then leaving the field.
  static void TypeFileName(OutputOptionsDialog& options, const QString& name) {
    options.FileNameEdit()->setText(name);
    // Emitting editingFinished by hand stands in for focus leaving the field. The dialog's
    // extension handling answers this signal, not setText alone.
    emit options.FileNameEdit()->editingFinished();
  }

  // This is read before the constructor body sets Lang to 1, so the destructor restores the value
  // that was there before the test.
  std::uint8_t savedLang_ = Lang;
  testing::ScriptedDialog dialog_;
  DialogScope scope_;
  QTemporaryDir folder_;
  QString previousFolder_;
};

TEST_F(OutputOptionsDialogTest, FileControlsServeOnlyTheFileDestination) {
  // With an empty choice the dialog starts on the preview destination, with the file controls
  // disabled.
  OutputOptionsDialog options({});
  EXPECT_EQ(options.windowTitle(), "Output Options");
  EXPECT_TRUE(options.PreviewButton()->isChecked());
  EXPECT_FALSE(options.FileNameEdit()->isEnabled());
  EXPECT_FALSE(options.FormatBox()->isEnabled());
  options.FileButton()->setChecked(true);
  EXPECT_TRUE(options.FileNameEdit()->isEnabled());
  EXPECT_TRUE(options.BrowseButton()->isEnabled());
  // The order of the list matters: index 2 is ODT, and the next test relies on that.
  QStringList formats;
  for (int i = 0; i < options.FormatBox()->count(); ++i)
    formats << options.FormatBox()->itemText(i);
  EXPECT_EQ(formats, (QStringList{"Adobe Acrobat (PDF)", "Web Page (HTML)",
                                  "OpenDocument Text (ODT)", "Plain Text (TXT)"}));
}

TEST_F(OutputOptionsDialogTest, FileTypeAndExtensionFollowEachOther) {
  OutputOptionsDialog options({ReportDestination::File, render::ReportFormat::Pdf, {}});
  TypeFileName(options, "column");  // no extension: the type's is added
  EXPECT_EQ(options.FileNameEdit()->text(), "column.pdf");
  TypeFileName(options, "column.TXT");  // another type's extension chooses it
  EXPECT_EQ(options.Choice().Format, render::ReportFormat::Text);
  // setCurrentIndex does not emit activated, the signal Qt sends for a user's choice, so the test
  // emits it too.
  options.FormatBox()->setCurrentIndex(2);
  emit options.FormatBox()->activated(2);  // choosing a type changes the extension
  EXPECT_EQ(options.FileNameEdit()->text(), "column.odt");
  EXPECT_EQ(options.Choice().FileName, QDir(folder_.path()).filePath("column.odt"));
  TypeFileName(options, "v1.2/column.rtf");  // unknown extension: kept, type unchanged
  EXPECT_EQ(options.Choice().Format, render::ReportFormat::Odt);
}

TEST_F(OutputOptionsDialogTest, OkRefusesAFileWithoutNameAndAsksBeforeReplacing) {
  OutputOptionsDialog options({ReportDestination::File, render::ReportFormat::Pdf, {}});
  options.show();
  // With no name typed, accept shows a warning and the dialog stays open instead of closing.
  options.accept();
  ASSERT_EQ(dialog_.Messages.size(), 1u);
  EXPECT_EQ(dialog_.Messages[0].Kind, MessageKind::Warning);
  EXPECT_EQ(dialog_.Messages[0].Text, "Enter the name of the report file.");
  EXPECT_TRUE(options.isVisible());

  QFile existing(QDir(folder_.path()).filePath("old.pdf"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  TypeFileName(options, "old.pdf");
  // Two answers are queued in order. The first replace question gets No, which keeps the dialog
  // open; the second gets Yes and lets it close as Accepted. That makes three messages: the
  // earlier warning and two confirmations.
  dialog_.AnswerMessage(Answer::No).AnswerMessage(Answer::Yes);
  options.accept();
  EXPECT_TRUE(options.isVisible());
  options.accept();
  EXPECT_FALSE(options.isVisible());
  EXPECT_EQ(options.result(), QDialog::Accepted);
  ASSERT_EQ(dialog_.Messages.size(), 3u);
  EXPECT_EQ(dialog_.Messages[1].Kind, MessageKind::Confirmation);
  EXPECT_EQ(dialog_.Messages[1].Text,
            "The file \"" + existing.fileName().toStdString() + "\" already exists.\nReplace it?");
}

TEST_F(OutputOptionsDialogTest, BrowsedNameIsNotAskedAboutTwice) {
  const QString chosen = QDir(folder_.path()).filePath("chosen.html");
  QFile existing(chosen);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  OutputOptionsDialog options({ReportDestination::File, render::ReportFormat::Pdf, {}});
  options.show();
  // The save dialog is answered with an existing HTML file. The filter it was offered follows the
  // format set before browsing (PDF), and the extension of the chosen name then switches the
  // format to HTML.
  dialog_.AnswerSaveFile(chosen.toStdString());
  options.BrowseButton()->click();
  ASSERT_EQ(dialog_.SaveRequests.size(), 1u);
  EXPECT_EQ(dialog_.SaveRequests[0].Filter, "Adobe Acrobat (PDF)|*.pdf");
  EXPECT_EQ(options.Choice().Format, render::ReportFormat::Html);
  options.accept();
  EXPECT_EQ(options.result(), QDialog::Accepted);
  // No replace question is asked, because a name picked through the save dialog is not confirmed a
  // second time on accept.
  EXPECT_TRUE(dialog_.Messages.empty());
}

TEST_F(OutputOptionsDialogTest, NextReportStartsFromTheLastConfirmedChoice) {
  // AskOutputOptions runs the dialog modally and returns only once it closes. The answer is queued
  // on a zero timer, so it runs inside that modal loop.
  QTimer::singleShot(0, [] {
    auto* options = qobject_cast<OutputOptionsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(options, nullptr);
    options->FileButton()->setChecked(true);
    // No editingFinished is emitted here. The Text format expected below shows that the name's
    // extension also sets the format by the time accept has run.
    options->FileNameEdit()->setText("kept.txt");
    options->accept();
  });
  const std::optional<OutputChoice> first = AskOutputOptions(nullptr);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->Format, render::ReportFormat::Text);

  OutputChoice shown;
  QTimer::singleShot(0, [&shown] {
    auto* options = qobject_cast<OutputOptionsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(options, nullptr);
    // Choice is read before reject, so it shows what the second dialog opened with.
    shown = options->Choice();
    options->reject();
  });
  // Rejecting gives nullopt. The fields checked below show that the second dialog started from the
  // first accepted choice.
  EXPECT_FALSE(AskOutputOptions(nullptr).has_value());
  EXPECT_EQ(shown.Destination, ReportDestination::File);
  EXPECT_EQ(shown.FileName, first->FileName);
  EXPECT_EQ(shown.Format, render::ReportFormat::Text);
}

}  // namespace
}  // namespace vexilor::gui
