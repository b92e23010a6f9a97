/*
 * Checks the main window's file actions on the results text. Save and Save As are checked with
 * their backups and failures, Open with its refusals, Exit with its keep-text question, Print with
 * its PDF fallback, About with the readme, and the home page link. MainWindowFixture supplies the
 * folder, the opened window and a count of terminations. Its driver answers the next file dialog,
 * print dialog or message box from queued handlers, so each handler is queued before the action is
 * triggered. The helpers read and write files in the fixture's folder.
 */
#include "gui/shell/file_actions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QFileDialog>
#include <QPrintDialog>
#include <QTextEdit>

#include "gui/shell/about_dialog.h"
#include "gui/shell/main_window_fixture.h"
#include "gui/shell/memo_results_text.h"
#include "support/file_faults.h"

namespace vexilor::gui {
namespace {

class FileActionsTest : public MainWindowFixture {
 protected:
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
  QByteArray Read(const char* name) const {
    QFile file(Path(name));
    // Returns a marker instead of empty bytes, so a missing file never matches expected content
    // and shows plainly in the failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  void Write(const char* name, const QByteArray& bytes) const {
    QFile file(Path(name));
    // An ASSERT in a void helper returns only from the helper, and the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  //! Next step: the save dialog, answered with the file name.
  void ChooseInSaveDialog(const QString& fileName, QString* title = nullptr) {
    // title is captured as a pointer and written while the action runs, so the variable it points
    // to must outlive the trigger.
    driver.On<QFileDialog>([fileName, title](QFileDialog* dialog) {
      if (title != nullptr) *title = dialog->windowTitle();
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
      dialog->selectFile(fileName);
      static_cast<QDialog*>(dialog)->accept();
    });
  }
  FileActions& Actions() { return Window().Actions(); }
};

TEST_F(FileActionsTest, SaveWithoutANameAsksOnceThenWritesToTheChosenFile) {
  MainWindow& window = Open(1);
  window.Results().Append("first");
  QString title;
  ChooseInSaveDialog(Path("out.txt"), &title);
  // With no current name yet, Save falls through to the save dialog.
  Actions().SavAction->trigger();
  EXPECT_EQ(title, QStringLiteral("Saving file"));
  // Every line is written with CRLF endings.
  EXPECT_EQ(Read("out.txt"), "first\r\n");
  EXPECT_EQ(Actions().CurrentFileName(), Path("out.txt"));

  // No dialog this time; the previous text becomes the backup.
  window.Results().Append("second");
  Actions().SavAction->trigger();
  EXPECT_EQ(Read("out.txt"), "first\r\nsecond\r\n");
  // Saving over an existing file first moves its old content to the backup named with .bak.
  EXPECT_EQ(Read("out.bak"), "first\r\n");
}

TEST_F(FileActionsTest, SavingOverAFileReplacesTheOldBackup) {
  // The name has two dots, and the backup is still expected as out.bak. So the backup name keeps
  // only what comes before the first dot.
  Write("out.v2.txt", "old text\r\n");
  Write("out.bak", "older backup\r\n");
  MainWindow& window = Open(2);
  window.Results().Append("new text");
  ChooseInSaveDialog(Path("out.v2.txt"));
  // The Yes is queued for the replace question that the save dialog asks.
  driver.AnswerMessage(QMessageBox::Yes);  // the dialog asks before replacing
  Actions().SavAsAction->trigger();
  EXPECT_EQ(Read("out.v2.txt"), "new text\r\n");
  EXPECT_EQ(Read("out.bak"), "old text\r\n");
}

TEST_F(FileActionsTest, ANewNameGetsTheDefaultExtensionAndNoBackup) {
  MainWindow& window = Open(1);
  window.Results().Append("text");
  ChooseInSaveDialog(Path("fresh"));
  Actions().SavAsAction->trigger();
  EXPECT_EQ(Read("fresh.txt"), "text\r\n");
  // Only fresh.txt is in the folder, so no backup is made when no file existed before.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"fresh.txt"});
}

TEST_F(FileActionsTest, AFailedWriteIsReportedAndTheNameKept) {
  MainWindow& window = Open(1);
  window.Results().Append("text");
  ChooseInSaveDialog(Path("kept.txt"));
  Actions().SavAsAction->trigger();
  ASSERT_EQ(Actions().CurrentFileName(), Path("kept.txt"));

  // The folder chosen in the dialog is gone when the text is written.
  ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
  driver.On<QFileDialog>([this](QFileDialog* dialog) {
    dialog->selectFile(Path("gone/out.txt"));
    // The folder is deleted inside the dialog callback, after the name is selected, so it is gone
    // by the time the write happens.
    QDir(Path("gone")).removeRecursively();
    static_cast<QDialog*>(dialog)->accept();
  });
  std::string error;
  driver.AnswerMessage(QMessageBox::Ok, &error);
  Actions().SavAsAction->trigger();
  // The message names the path that failed, and the current name stays at the last file saved
  // successfully.
  EXPECT_NE(error.find("gone/out.txt"), std::string::npos) << error;
  EXPECT_EQ(Actions().CurrentFileName(), Path("kept.txt"));
}

// Whatever stops a save, the file and its backup keep what they held and
// the user is told.
class FailedSaveTest : public FileActionsTest {
 protected:
  //! out.txt saved twice ("first", then "second" added): the file holds
  //! both lines, its backup the first. Then "third" is added.
  void SaveTwice() {
    MainWindow& window = Open(1);
    window.Results().Append("first");
    ChooseInSaveDialog(Path("out.txt"));
    Actions().SavAction->trigger();
    window.Results().Append("second");
    Actions().SavAction->trigger();
    window.Results().Append("third");
    ASSERT_EQ(Read("out.txt"), "first\r\nsecond\r\n");
    ASSERT_EQ(Read("out.bak"), "first\r\n");
  }
  void ExpectReportedAndNothingLost(const std::string& message) {
    EXPECT_EQ(message.rfind("Cannot write file \"" + Path("out.txt").toStdString() + "\".", 0), 0u)
        << message;
    EXPECT_EQ(Read("out.txt"), "first\r\nsecond\r\n");
    EXPECT_EQ(Read("out.bak"), "first\r\n");
    // Only these two files are in the folder, so a failed save leaves no extra or partial file
    // behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"out.bak", "out.txt"}));
    // The memo still holds all three lines, so the unsaved "third" is kept.
    EXPECT_EQ(Window().ResultsMemo().Lines(),
              (std::vector<std::string>{"first", "second", "third"}));
  }
};

TEST_F(FailedSaveTest, AFolderThatRefusesNewFiles) {
  SaveTwice();
  std::string message;
  {
    // The folder refuses new files only while this block runs. The test is skipped where the file
    // system cannot refuse them.
    testing::ReadOnlyFolder readOnly(folder.path().toStdString());
    if (!readOnly.Refuses()) GTEST_SKIP() << "this file system cannot refuse new files";
    driver.AnswerMessage(QMessageBox::Ok, &message);
    Actions().SavAction->trigger();
  }
  ExpectReportedAndNothingLost(message);
}

TEST_F(FailedSaveTest, AFullDisk) {
  SaveTwice();
  std::string message;
  {
    // Room for the 15 bytes saved, not for the 22 of the three lines.
    testing::FileSizeLimit full(16);
    // The size limit ends with the block, before the checks below read the files.
    driver.AnswerMessage(QMessageBox::Ok, &message);
    Actions().SavAction->trigger();
  }
  // The system's error text for going over the size limit is added to the message.
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  ExpectReportedAndNothingLost(message);
}

TEST_F(FileActionsTest, AFileTheWindowCannotShowIsRefusedAndTheTextKept) {
  {
    QFile huge(Path("huge.txt"));
    // resize makes a 50 MiB file without writing its bytes, which is more than the window will
    // open.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(50 * 1024 * 1024));
  }
  // Opening a FIFO for reading blocks until a writer appears, so the action has to refuse it as
  // not a regular file before reading it.
  ASSERT_EQ(mkfifo(Path("pipe.txt").toLocal8Bit().constData(), 0600), 0);
  const std::pair<const char*, std::string> cases[] = {
      {"huge.txt", "Файл слишком велик для окна результатов: открыть можно не более 8 МБ."},
      {"pipe.txt", "Это не обычный файл."}};
  MainWindow& window = Open(2);
  window.Results().Append("kept");
  for (const auto& [name, reason] : cases) {
    // name = name copies the structured binding, because C++17 lambdas cannot capture a binding
    // directly.
    driver.On<QFileDialog>([this, name = name](QFileDialog* dialog) {
      dialog->selectFile(Path(name));
      static_cast<QDialog*>(dialog)->accept();
    });
    std::string message;
    driver.AnswerMessage(QMessageBox::Ok, &message);
    Actions().OpenAction->trigger();
    // The message joins the quoted path and the reason with ". ".
    EXPECT_EQ(message, "Невозможно открыть файл \"" + Path(name).toStdString() + "\". " + reason);
    EXPECT_EQ(window.ResultsMemo().Lines(), std::vector<std::string>{"kept"});
    // After a refused open, no current file name is set.
    EXPECT_EQ(Actions().CurrentFileName(), QString());
  }
}

TEST_F(FileActionsTest, OpenReplacesTheTextWithTheFilesLines) {
  // The first line is raw bytes. The expected lines show how the action decodes them and that the
  // CRLF endings are removed.
  Write("old.txt", "\xEA\xF3\xE1\r\nline 2\r\n");
  MainWindow& window = Open(2);
  window.Results().Append("to be replaced");
  driver.On<QFileDialog>([this](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Открытие файла"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Текстовые файлы (*.txt)"});
    dialog->selectFile(Path("old.txt"));
    static_cast<QDialog*>(dialog)->accept();
  });
  Actions().OpenAction->trigger();
  EXPECT_EQ(window.ResultsMemo().Lines(), (std::vector<std::string>{"куб", "line 2"}));
  EXPECT_EQ(Actions().CurrentFileName(), Path("old.txt"));
}

TEST_F(FileActionsTest, ExitAsksOnlyWhenThereIsText) {
  Open(1);
  // With no text, Exit ends the program without asking.
  Actions().CancAction->trigger();
  EXPECT_EQ(terminations, 1);

  Window().Results().Append("results");
  std::string question;
  // The question gets Yes, and then the save dialog is rejected.
  driver.AnswerMessage(QMessageBox::Yes, &question).On<QFileDialog>([](QFileDialog* dialog) {
    dialog->reject();
  });
  Actions().CancAction->trigger();
  EXPECT_EQ(question, "Wish to keep the text with results in a file (y/n) ?");
  // Ends also when the save dialog was cancelled.
  EXPECT_EQ(terminations, 2);

  driver.AnswerMessage(QMessageBox::Yes);
  ChooseInSaveDialog(Path("kept.txt"));
  Actions().CancAction->trigger();
  // The save writes the text with CRLF, and then the program ends.
  EXPECT_EQ(Read("kept.txt"), "results\r\n");
  EXPECT_EQ(terminations, 3);
}

TEST_F(FileActionsTest, WithoutAPrinterTheTextIsPrintedIntoAPdfFile) {
  MainWindow& window = Open(1);
  // Without a printer, the text is printed into Report.pdf in the folder.
  window.SetPrinterAvailable(false);
  for (int line = 1; line <= 200; ++line) window.Results().Append("stage " + std::to_string(line));
  std::string question;
  // Whatever closes the print dialog, the printing is confirmed separately.
  driver.On<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); })
      .AnswerMessage(QMessageBox::Yes, &question);
  Actions().PrintAction->trigger();
  EXPECT_EQ(question, "Wish to print the document ?");
  // Only the file's "%PDF" header is checked.
  EXPECT_TRUE(Read("Report.pdf").startsWith("%PDF"));

  // Declining the confirmation prints nothing.
  QFile::remove(Path("Report.pdf"));
  driver.On<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); })
      .AnswerMessage(QMessageBox::No);
  Actions().PrintAction->trigger();
  EXPECT_FALSE(QFile::exists(Path("Report.pdf")));
}

TEST_F(FileActionsTest, AboutShowsTheReadmeOfTheLanguageOrReportsItMissing) {
  // Only ReadmeRu.txt is put into the folder, so switching the language later gives the
  // missing-file case.
  Provide("ReadmeRu.txt");
  Open(2);
  QString shown;
  driver.On<AboutDialog>([&shown](AboutDialog* about) {
    EXPECT_EQ(about->windowTitle(), QStringLiteral("О программе"));
    // The dialog opens at a fixed size of 488 by 310.
    EXPECT_EQ(about->size(), QSize(488, 310));
    // The text edit is found by its object name.
    shown = about->findChild<QTextEdit*>("RichEdit1")->toPlainText();
    about->accept();
  });
  Actions().AboutAction->trigger();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Vexilor"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("ректификации")));

  Actions().SetLang(1);  // ReadmeEn.txt is not in the folder
  std::string error;
  driver.AnswerMessage(QMessageBox::Ok, &error).On<AboutDialog>([&shown](AboutDialog* about) {
    shown = about->findChild<QTextEdit*>("RichEdit1")->toPlainText();
    about->accept();
  });
  Actions().AboutAction->trigger();
  // The error names the missing file, and the dialog still opens with empty text.
  EXPECT_NE(error.find("ReadmeEn.txt"), std::string::npos) << error;
  EXPECT_EQ(shown, QString());
}

TEST_F(FileActionsTest, AHomePageThatCannotBeOpenedReportsTheErrorCode) {
  Open(1);
  const QByteArray path = qgetenv("PATH");
  // PATH is pointed at the test folder, and the failed launch's code is expected in the message.
  // PATH is restored right after the trigger, before any check runs.
  qputenv("PATH", folder.path().toUtf8());  // no browser launcher here
  std::string message;
  driver.AnswerMessage(QMessageBox::Ok, &message);
  Actions().HomePageAction->trigger();
  qputenv("PATH", path);
  EXPECT_EQ(message, "Ошибка 2");
}

}  // namespace
}  // namespace vexilor::gui
