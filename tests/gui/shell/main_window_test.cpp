/*
 * Tests the main window opened through MainWindowFixture: its captions and hints in each language,
 * its size, menu and tool bar, which commands are offered before, during and after a run, the lamp
 * pictures, the clock, and the ways a run or the program ends. Run handlers set with SetRunHandler
 * take the place of the calculation and run inside the Run button's click. The fixture's driver
 * answers each modal message in the order it was queued and can record its text. The terminations
 * counter grows by one for every TerminateRequested signal, so it shows how often the window asked
 * to end the program.
 */
#include "gui/shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

#include "engine/shell/failures.h"
#include "gui/dialogs/installed_dialog.h"
#include "gui/shell/file_actions.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/main_window_fixture.h"
#include "gui/shell/memo_results_text.h"

namespace vexilor::gui {
namespace {

using MainWindowTest = MainWindowFixture;

// Returns the hint shown over the tool button with that object name, so the tests can check hints
// by object name.
QString ToolButtonHint(MainWindow& window, const char* name) {
  return window.findChild<QToolButton*>(name)->toolTip();
}

// Each case opens a window in its language, checks every caption, then calls TearDown so the next
// Open builds a fresh window with Lang reset to 0.
TEST_F(MainWindowTest, CaptionsAndHintsFollowTheLanguage) {
  struct Case {
    std::uint8_t lang;
    const char *title, *file, *run, *cancel, *open, *exit, *homePage, *openHint, *results, *graph;
  };
  // Language 0 expects exactly the Russian texts of language 2; in Russian the Cancel button and
  // the Exit command both read "Выход".
  const Case cases[] = {
      {1, "Calculation of processes of multicomponent systems rectification.", "File", "Run",
       "Cancel", "Open", "Exit", "HomePage", "To open a file", "Results of calculations",
       "Pictorial form"},
      {2, "Расчет процессов ректификации многокомпонентных систем", "Файл", "Пуск", "Выход",
       "Открыть", "Выход", "Домашняя страница", "Открыть файл", "Результаты расчетов",
       "Графическая форма"},
      // The language dialog closed without a choice: Russian everywhere.
      {0, "Расчет процессов ректификации многокомпонентных систем", "Файл", "Пуск", "Выход",
       "Открыть", "Выход", "Домашняя страница", "Открыть файл", "Результаты расчетов",
       "Графическая форма"},
  };
  for (const Case& c : cases) {
    MainWindow& window = Open(c.lang);
    SCOPED_TRACE(::testing::Message() << "Lang " << int{c.lang});
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
    const QList<QAction*> menu = window.menuBar()->actions();
    // Six entries must exist before index 3 is read; index 3 is the results menu, as in the
    // visible order File, Font, Print, Results checked by the next test.
    ASSERT_GE(menu.size(), 6);
    EXPECT_EQ(menu[0]->text(), QString::fromUtf8(c.file));
    EXPECT_EQ(menu[3]->text(), QString::fromUtf8(c.results));
    EXPECT_EQ(window.Frame().BitBtnRun->text(), QString::fromUtf8(c.run));
    EXPECT_EQ(window.Frame().BitBtCancel->text(), QString::fromUtf8(c.cancel));
    EXPECT_EQ(window.Actions().OpenAction->text(), QString::fromUtf8(c.open));
    EXPECT_EQ(window.Actions().CancAction->text(), QString::fromUtf8(c.exit));
    EXPECT_EQ(window.Actions().HomePageAction->text(), QString::fromUtf8(c.homePage));
    EXPECT_EQ(ToolButtonHint(window, "ToolBtnOpen"), QString::fromUtf8(c.openHint));
    EXPECT_EQ(window.ActionGraphGo->text(), QString::fromUtf8(c.graph));
    // LangCopy keeps the language as it was given, 0 included, even though the window shows
    // Russian for 0.
    EXPECT_EQ(window.Actions().LangCopy(), c.lang);
    // TearDown is called here by hand; gtest calls it once more after the test, when the pointers
    // it resets are already empty.
    TearDown();
  }
}

TEST_F(MainWindowTest, TheWindowHoldsItsSizeMenuAndToolBars) {
  MainWindow& window = Open(1);
  // The window opens at 748 by 536 pixels.
  EXPECT_EQ(window.size(), QSize(748, 536));
  QStringList menu;
  for (QAction* item : window.menuBar()->actions()) {
    // Invisible menu entries are left out of the compared list.
    if (item->isVisible()) menu << item->text();
  }
  EXPECT_EQ(menu,
            (QStringList{"File", "Font", "Print", "Results of calculations", "About", "HomePage"}));
  QStringList tools;
  // The tool bar is compared by the object names of its actions, in order.
  for (QAction* action : window.Frame().ToolBar1->actions()) tools << action->objectName();
  EXPECT_EQ(tools, (QStringList{"OpenAction", "SavAction", "SavAsAction", "FontAction",
                                "PrintAction", "AboutAction", "HomePageAction"}));
  // The results text is drawn in a 12-pixel font.
  EXPECT_EQ(window.Output().font().pixelSize(), 12);
  EXPECT_EQ(ToolButtonHint(window, "ToolBtnGraph"),
            QStringLiteral("Results in the pictorial form"));
}

TEST_F(MainWindowTest, ResultCommandsWaitForAFinishedRun) {
  MainWindow& window = Open(1);
  // Before any run only the database command is offered; pictures and report wait for results.
  EXPECT_TRUE(window.ActionDBGo->isEnabled());
  EXPECT_FALSE(window.ActionGraphGo->isEnabled());
  EXPECT_FALSE(window.ActionReportGo->isEnabled());

  FinishedRun run;
  run.TrayCount = 8;
  // Storing a run is not enough to enable the commands; they turn on only when the dialog reports
  // ResultsAvailable.
  window.SetFinishedRun(run);
  int pictures = 0;
  // The handler gets the stored run, recognised here by its TrayCount of 8.
  window.SetPictorialFormHandler([&pictures](const FinishedRun& shown) {
    EXPECT_EQ(shown.TrayCount, 8);
    ++pictures;
  });
  Dialogs().ResultsAvailable();
  EXPECT_TRUE(window.ActionGraphGo->isEnabled());
  EXPECT_TRUE(window.ActionReportGo->isEnabled());
  // After results arrive, focus moves to the Cancel button.
  EXPECT_EQ(window.focusWidget(), window.Frame().BitBtCancel);
  window.ActionGraphGo->trigger();
  EXPECT_EQ(pictures, 1);

  // A failed local method keeps the pictures and Run away until a restart.
  Dialogs().LocalMethodFailed();
  // Only the pictures and Run are taken away; the report stays available.
  EXPECT_FALSE(window.ActionGraphGo->isEnabled());
  EXPECT_FALSE(window.Frame().BitBtnRun->isEnabled());
  EXPECT_TRUE(window.ActionReportGo->isEnabled());
}

TEST_F(MainWindowTest, TheLampPicturesComeFromTheWorkingFolder) {
  // Only LED2OFF.BMP is in the working folder when the window opens, so the off picture is loaded
  // at start.
  Provide("LED2OFF.BMP");
  MainWindow& window = Open(1);
  QPushButton* run = window.Frame().BitBtnRun;
  ASSERT_FALSE(run->icon().isNull());
  // The cache key identifies the icon, so comparing keys tells whether the picture was replaced.
  const qint64 off = run->icon().cacheKey();
  // LED2ON.BMP is missing: the button keeps its picture.
  Dialogs().SetRunLamp(RunLamp::On);
  // With LED2ON.BMP absent the request to light the lamp leaves the off picture in place.
  EXPECT_EQ(run->icon().cacheKey(), off);
  Provide("LED2ON.BMP");
  Dialogs().SetRunLamp(RunLamp::On);
  // Once the file is there the same request changes the picture, so the file is looked up at each
  // request, not only at start.
  EXPECT_NE(run->icon().cacheKey(), off);
  const qint64 on = run->icon().cacheKey();
  Dialogs().SetRunLamp(RunLamp::Done);
  // Done gives a third picture, different from On and not empty.
  EXPECT_NE(run->icon().cacheKey(), on);
  EXPECT_FALSE(run->icon().isNull());
}

TEST_F(MainWindowTest, TheClockShowsTheTimeOfDayOrTheElapsedTime) {
  // ClockText turns seconds into hours.minutes.seconds: 3725 s is 1 h 2 min 5 s, shown 01.02.05,
  // and 86400 + 61 s passes a whole day and shows 00.01.01.
  EXPECT_EQ(ClockText(0), "00.00.00");
  EXPECT_EQ(ClockText(3725), "01.02.05");
  EXPECT_EQ(ClockText(86400 + 61), "00.01.01");
  MainWindow& window = Open(2);
  // A started clock shows the elapsed time from 00.00.00; a stopped clock shows the time of day,
  // checked only as not empty.
  Dialogs().SetClockRunning(true);
  EXPECT_EQ(window.Frame().ClockPanel->text(), QStringLiteral("00.00.00"));
  Dialogs().SetClockRunning(false);
  EXPECT_NE(window.Frame().ClockPanel->text(), QString());
}

TEST_F(MainWindowTest, RunWithoutACalculationSaysSo) {
  MainWindow& window = Open(1);
  std::string message;
  // No run handler is set, so Run answers with one message, whose text is recorded here.
  driver.AnswerMessage(QMessageBox::Ok, &message);
  window.Frame().BitBtnRun->click();
  EXPECT_EQ(message,
            "The rectification calculation is not available in this version of the "
            "program.");
}

TEST_F(MainWindowTest, DuringARunOnlyStopAndTheHarmlessCommandsAreOffered) {
  MainWindow& window = Open(2);
  bool checked = false;
  window.SetRunHandler([&] {
    // These checks run inside the click, so they see the window in its running state.
    EXPECT_FALSE(window.Frame().BitBtnRun->isEnabled());
    EXPECT_FALSE(window.Actions().OpenAction->isEnabled());
    EXPECT_FALSE(window.ActionDBGo->isEnabled());
    EXPECT_TRUE(window.Actions().SavAction->isEnabled());
    EXPECT_TRUE(window.Frame().BitBtnStop->isVisible());
    EXPECT_EQ(window.Frame().BitBtnStop->text(), QStringLiteral("Стоп"));
    EXPECT_TRUE(window.Output().isReadOnly());
    // The "\r" after the line break is dropped; the label shows only the "\n".
    Dialog().SetWaitLabel("Please wait ! There is a search of\n\rinitial approximation");
    EXPECT_EQ(window.Frame().lbFrame->text(),
              QStringLiteral("Please wait ! There is a search of\ninitial approximation"));
    Dialog().SetBusyCursor(true);
    // ProcessEvents returns false until Stop is clicked and true afterwards, which is how the
    // running calculation learns of the stop.
    EXPECT_FALSE(Dialog().ProcessEvents());
    window.Frame().BitBtnStop->click();
    EXPECT_TRUE(Dialog().ProcessEvents());
    checked = true;
    // RunStopped ends the handler as a stop: the window shows no message and does not request
    // termination.
    throw RunStopped();
  });
  window.Frame().BitBtnRun->click();
  EXPECT_TRUE(checked);
  // Stopped quietly, and cleaned up after.
  EXPECT_TRUE(window.Frame().BitBtnRun->isEnabled());
  EXPECT_FALSE(window.Frame().BitBtnStop->isVisible());
  EXPECT_FALSE(window.Output().isReadOnly());
  EXPECT_EQ(window.Frame().lbFrame->text(), QString());
  // The busy cursor set during the run is removed when the run ends.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(terminations, 0);
}

TEST_F(MainWindowTest, AProgramEndingConditionOffersToKeepTheResults) {
  MainWindow& window = Open(1);
  window.SetRunHandler([&] {
    window.Results().Append("Some results");
    // EndProgram shows its error, then asks about keeping the results because the results text is
    // not empty, and the window then requests termination once.
    EndProgram(Dialogs(), MessageKind::Error, ButtonSet::Ok, "Datafile x.dat is not found",
               Topic::DataFileMissing);
  });
  std::string ending, question;
  // Answers go in order: Ok to the error message, then No to the keep question.
  driver.AnswerMessage(QMessageBox::Ok, &ending).AnswerMessage(QMessageBox::No, &question);
  window.Frame().BitBtnRun->click();
  EXPECT_EQ(ending, "Datafile x.dat is not found");
  EXPECT_EQ(question, "Wish to keep the text with results in a file (y/n) ?");
  EXPECT_EQ(terminations, 1);
}

TEST_F(MainWindowTest, AnUnexpectedErrorEndsTheRunWithAMessage) {
  MainWindow& window = Open(1);
  // Any other exception is shown with its own text; Run is offered again and the program is not
  // ended.
  window.SetRunHandler([] { throw std::runtime_error("cannot open DbRectif.db"); });
  std::string message;
  driver.AnswerMessage(QMessageBox::Ok, &message);
  window.Frame().BitBtnRun->click();
  EXPECT_EQ(message, "cannot open DbRectif.db");
  EXPECT_TRUE(window.Frame().BitBtnRun->isEnabled());
  EXPECT_EQ(terminations, 0);
}

TEST_F(MainWindowTest, ExitDuringARunStopsItFirstThenAsks) {
  MainWindow& window = Open(1);
  int pumps = 0;
  window.SetRunHandler([&] {
    window.Results().Append("Progress line");
    window.Actions().CancAction->trigger();
    // Exit during a run does not end the program at once.
    EXPECT_EQ(terminations, 0);
    while (!Dialog().ProcessEvents()) ++pumps;
    throw RunStopped();
  });
  std::string question;
  driver.AnswerMessage(QMessageBox::No, &question);
  // Only after the handler stops does the exit go on: the keep question is asked and one
  // termination follows.
  window.Frame().BitBtnRun->click();
  EXPECT_EQ(pumps, 0);
  EXPECT_EQ(question, "Wish to keep the text with results in a file (y/n) ?");
  EXPECT_EQ(terminations, 1);
}

TEST_F(MainWindowTest, TheCloseBoxIsTheExitCommandAndClosesTheWindow) {
  MainWindow& window = Open(1);
  window.Results().Append("results");
  std::string question;
  driver.AnswerMessage(QMessageBox::No, &question);
  // The close box behaves as Exit: the keep question is asked, the window accepts the close and
  // then reports Terminating.
  EXPECT_TRUE(window.close());
  EXPECT_EQ(question, "Wish to keep the text with results in a file (y/n) ?");
  EXPECT_EQ(terminations, 1);
  EXPECT_TRUE(window.Terminating());
}

TEST_F(MainWindowTest, OnceTheProgramEndsTheWindowClosesWithoutAskingAgain) {
  // The application's quit closes every window; a window that refused
  // would keep the program alive.
  MainWindow& window = Open(1);
  window.Results().Append("results");
  driver.AnswerMessage(QMessageBox::No);
  // The exit is answered once; the later close must not ask again, since the driver has no answer
  // queued, nor count another termination.
  window.Actions().CancAction->trigger();
  ASSERT_EQ(terminations, 1);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(terminations, 1);
}

}  // namespace
}  // namespace vexilor::gui
