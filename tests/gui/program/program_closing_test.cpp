// Every way out of the desktop program ends it: Cancel and the close box,
// with and without a results text, and a program-ending condition of a
// calculation. The program runs as its own process; each test waits for
// it to end, so a window that cannot be closed fails the test instead of
// hanging it.
#include <gtest/gtest.h>

#include <QFile>

#include "gui/program/program_session.h"

namespace vexilor::testing {
namespace {

const Texts kKeepQuestion{"Wish to keep the text with results in a file (y/n) ?",
                          "Желаете сохранить текст с результатами в файле (y/n) ? "};
const Texts kOpenTitle{"Opening of file", "Открытие файла"};
const Texts kSaveTitle{"Saving file", "Сохранение файла"};
const Texts kLoadOrEstimate{"Wish to load a data file", "Желаете загрузить файл данных"};
const Texts kDataFileTitle{"Opening file", "Загрузка файла"};
const Texts kFileNotRetrieved{"File  is not retrieved", "Файл  не найден"};

const char kNotes[] = "Notes kept from an earlier run\nsecond line";

class ProgramClosingTest : public ::testing::TestWithParam<std::uint8_t> {
 protected:
  //! Starts the program; the Run button has the focus.
  void Start() { mainWindow_ = program.Start(GetParam()); }

  //! Cancel, clicked: it stands in the bottom right corner of the main
  //! window. (Reached from the Run button with Tab, it could be missed when
  //! the window had not yet taken the keyboard back from a closed dialog,
  //! and the space then pressed Run.)
  void PressCancel() {
    program.Click(mainWindow_.X + mainWindow_.Width - kCancelFromRight,
                  mainWindow_.Y + mainWindow_.Height - kCancelFromBottom);
  }
  static constexpr int kCancelFromRight = 45;
  static constexpr int kCancelFromBottom = 25;

  //! Fills the results text by opening a text file (File > Open).
  void OpenNotes() {
    const QString notes = program.FilePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kNotes);
    file.close();
    program.Key(QStringLiteral("ctrl+o"));
    const XWindow open = program.WaitForWindow(program.Text(kOpenTitle));
    program.Type(notes);
    program.Key(QStringLiteral("Return"));
    program.WaitUntilClosed(open);
    program.WaitForWindow(program.Text(kMainWindowTitle));
  }

  void ExpectEnded() {
    const auto exitCode = program.WaitForExit();
    ASSERT_TRUE(exitCode.has_value()) << "the program is still running";
    EXPECT_EQ(*exitCode, 0);
  }

  ProgramSession program;
  XWindow mainWindow_;
};

TEST_P(ProgramClosingTest, CancelWithoutResultsTextEndsAtOnce) {
  Start();
  PressCancel();
  ExpectEnded();
}

TEST_P(ProgramClosingTest, CloseBoxWithoutResultsTextEndsAtOnce) {
  Start();
  program.CloseBox(mainWindow_);
  ExpectEnded();
}

TEST_P(ProgramClosingTest, CancelWithResultsTextEndsAfterNo) {
  Start();
  OpenNotes();
  PressCancel();
  EXPECT_EQ(program.AnswerMessage("Confirm", QStringLiteral("n")), program.Text(kKeepQuestion));
  ExpectEnded();
}

TEST_P(ProgramClosingTest, CloseBoxWithResultsTextKeepsItInAFileAndEnds) {
  Start();
  OpenNotes();
  program.CloseBox(mainWindow_);
  EXPECT_EQ(program.AnswerMessage("Confirm"), program.Text(kKeepQuestion));
  const XWindow save = program.WaitForWindow(program.Text(kSaveTitle));
  const QString kept = program.FilePath(QStringLiteral("kept.txt"));
  program.Type(kept);
  program.Key(QStringLiteral("Return"));
  ExpectEnded();
  // Results texts are written with the line ends of the platform the
  // files are exchanged with.
  EXPECT_EQ(ReadAll(kept), QByteArray(kNotes).replace("\n", "\r\n") + "\r\n");
}

TEST_P(ProgramClosingTest, ProgramEndingMessageEndsTheProgram) {
  // A run whose data file is not chosen cannot go on: the program ends
  // after its message.
  Start();
  program.Key(QStringLiteral("F9"));
  const std::string question = program.AnswerMessage("Confirm");  // Yes: load a data file
  EXPECT_EQ(question.rfind(program.Text(kLoadOrEstimate), 0), 0u) << question;
  const XWindow open = program.WaitForWindow(program.Text(kDataFileTitle));
  program.Key(QStringLiteral("Escape"));
  program.WaitUntilClosed(open);
  EXPECT_EQ(program.AnswerMessage("Error"), program.Text(kFileNotRetrieved));
  ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramClosingTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "En" : "Ru"; });

}  // namespace
}  // namespace vexilor::testing
