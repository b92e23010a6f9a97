/*
 * Tests the two entry points that open a results database file and show the modal browser:
 * DatabaseResultsStore::StoreCalculation and BrowseResultsDatabase. Because the browser is modal,
 * WatchModal arms a zero-delay timer that runs inside the modal's own event loop. The timer
 * records what the calculations grid showed into seen, optionally acts on the window, and rejects
 * it so the call returns. BusyDatabaseTest keeps an exclusive transaction open on a second
 * connection, so the tests reach the wait-and-ask path, answered by AskingDialog. Every test
 * checks that the dialog's BusyDepth is back to 0 afterwards.
 */
#include "gui/browser/browse_results.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "gui/browser/browser_fixture.h"
#include "gui/dialogs/installed_dialog.h"
#include "store/database_fixture.h"

namespace vexilor::gui {
namespace {

using testing::SampleRun;

//! What a modal browser looked like when it came up; the watcher then
//! closes it (or runs a step on it first).
struct SeenBrowser {
  // The defaults mean no browser has come up yet: shown is false and the row is -1.
  bool shown = false;
  int currentRow = -1;
  int rows = 0;
};

class BrowseResultsTest : public BrowserTest {
 protected:
  //! Arms a watcher for the next modal window.
  void WatchModal(std::function<void(TfmDbRect&)> step = {}) {
    // A zero-delay timer fires on the next turn of whichever event loop is running, which is the
    // modal's. If no modal is active, seen keeps its defaults and nothing is rejected.
    QTimer::singleShot(0, [this, step] {
      auto* modal = qobject_cast<TfmDbRect*>(QApplication::activeModalWidget());
      if (modal == nullptr) return;
      seen.shown = true;
      const auto* grid = modal->findChild<ResultsGrid*>("DBGrid1");
      seen.currentRow = grid->CurrentRow();
      seen.rows = grid->model()->rowCount();
      if (step) step(*modal);
      // Rejecting ends the modal loop, so the store or browse call can return to the test.
      modal->reject();
    });
  }

  SeenBrowser seen;
};

TEST_F(BrowseResultsTest, StoringARunOpensTheBrowserOnIt) {
  Store(SampleRun());
  dm.reset();  // the store opens the file itself
  WatchModal();
  // The browser must open on the newly stored second run: 2 rows, with row 1 current.
  DatabaseResultsStore(nullptr, {}, DatabasePath()).StoreCalculation(SampleRun(2));

  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.rows, 2);
  EXPECT_EQ(seen.currentRow, 1);
  EXPECT_TRUE(dialog.Messages.empty());
  EXPECT_EQ(dialog.BusyDepth, 0);
}

TEST_F(BrowseResultsTest, FailureIsShownOnceWithTheCursorBackAndNoBrowser) {
  // Any 4096 bytes of 'x' are not a database. The error text must name this file.
  const QString notADatabase = folder.filePath("notes.db");
  {
    QFile file(notADatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
  }
  WatchModal();
  DatabaseResultsStore(nullptr, {}, notADatabase).StoreCalculation(SampleRun());
  // Without this turn of the loop, the armed timer would not fire if no modal had opened, and a
  // wrongly shown browser would go unseen.
  QApplication::processEvents();  // let a wrongly opened browser be seen

  EXPECT_FALSE(seen.shown);
  ASSERT_EQ(dialog.Messages.size(), 1u);
  EXPECT_EQ(dialog.Messages[0].Kind, MessageKind::Error);
  EXPECT_NE(dialog.Messages[0].Text.find("notes.db"), std::string::npos);
  EXPECT_EQ(dialog.BusyDepth, 0);

  WatchModal();
  BrowseResultsDatabase(nullptr, 1, {}, notADatabase);
  QApplication::processEvents();
  EXPECT_FALSE(seen.shown);
  // Browsing the same file adds exactly one more message.
  EXPECT_EQ(dialog.Messages.size(), 2u);
  EXPECT_EQ(dialog.BusyDepth, 0);
}

TEST_F(BrowseResultsTest, BrowserButtonsReachTheHandlersWithTheBrowserAsOwner) {
  const int first = Store(SampleRun());
  Store(SampleRun());
  dm.reset();
  int pictures = 0;
  std::vector<int> reports;
  BrowserHandlers handlers;
  handlers.ShowPicture = [&](QWidget* owner, const store::StoredCalculation& calculation) {
    EXPECT_NE(qobject_cast<TfmDbRect*>(owner), nullptr);
    // SampleRun stores six trays.
    EXPECT_EQ(calculation.Trays.size(), 6u);
    ++pictures;
  };
  handlers.PrintReport = [&](QWidget*, store::TDM& opened,
                             const store::StoredCalculation& calculation) {
    EXPECT_EQ(opened.ReportRecNo, 1);
    reports.push_back(calculation.Init.Rect_Id);
  };

  // The picture is taken at the current (newest) row, then First moves to the first calculation
  // before the report. seen.currentRow is recorded before this step, so it still reads 1.
  WatchModal([](TfmDbRect& browser) {
    browser.findChild<QPushButton*>("BtnPictFm")->click();
    browser.findChild<TDBNavigator*>("DBNavigator1")->Press(TDBNavigator::Button::First);
    browser.findChild<QPushButton*>("btnReport")->click();
  });
  BrowseResultsDatabase(nullptr, 1, handlers, DatabasePath());

  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.currentRow, 1);
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(reports, (std::vector<int>{first}));
}

// --- a database another program holds -----------------------------------------

//! The scripted dialog, and what the other program does while the user
//! reads the question.
class AskingDialog : public testing::ScriptedDialog {
 public:
  // Runs only for Abort/Retry questions, before the scripted answer is returned, like another
  // program finishing while the user reads.
  std::function<void()> WhileAsked;
  Answer ShowMessage(MessageKind kind, ButtonSet buttons, const std::string& text,
                     Topic topic) override {
    if (buttons == ButtonSet::AbortRetry && WhileAsked) WhileAsked();
    return ScriptedDialog::ShowMessage(kind, buttons, text, topic);
  }
};

class BusyDatabaseTest : public BrowseResultsTest {
 protected:
  // The fixture's own connection is dropped before the second connection begins its exclusive
  // transaction. That transaction stays open until other is reset.
  void SetUp() override {
    BrowseResultsTest::SetUp();
    Store(SampleRun());
    dm.reset();
    other = std::make_unique<testing::OtherConnection>(DatabasePath());
    other->Run("BEGIN EXCLUSIVE");
  }
  void TearDown() override {
    other.reset();
    BrowseResultsTest::TearDown();
  }
  // Resets other first so its transaction is gone before a fresh TDM counts the stored
  // calculations. That TDM is destroyed at the end of the statement.
  std::size_t Calculations() {
    other.reset();
    return store::CalculationIds(*std::make_unique<store::TDM>(DatabasePath())).size();
  }

  AskingDialog asking;
  DialogScope askingScope{asking};
  std::unique_ptr<testing::OtherConnection> other;
};

// The store waits with the file named in the wait label and the window
// alive, then asks; Retry tries again, Abort leaves the calculation
// unstored. Nothing is called foreign and no browser opens.
TEST_F(BusyDatabaseTest, TheStoreWaitsNamingTheFileThenTheUserRetriesOrGivesUp) {
  // Two answers mean two questions: the first attempt and the Retry.
  asking.AnswerMessage(Answer::Retry).AnswerMessage(Answer::Abort);
  WatchModal();
  // The store waits up to 600 ms on each attempt before asking.
  DatabaseResultsStore(nullptr, {}, DatabasePath(), std::chrono::milliseconds(600))
      .StoreCalculation(SampleRun(2));
  QApplication::processEvents();

  EXPECT_TRUE(asking.ScriptDone());
  EXPECT_FALSE(seen.shown);
  ASSERT_EQ(asking.Messages.size(), 2u);
  for (const testing::ShownMessage& message : asking.Messages) {
    EXPECT_EQ(message.Kind, MessageKind::Warning);
    EXPECT_EQ(message.Buttons, ButtonSet::AbortRetry);
    EXPECT_EQ(message.Text, "The results database " + DatabasePath().toStdString() +
                                " is in use: another program is writing it (database is "
                                "locked)\r\nRetry to try again, or Abort to leave the "
                                "calculation unstored (its results stay in the main window).");
  }
  const std::string waiting = "Waiting for the results database " + DatabasePath().toStdString() +
                              ": another program is writing it";
  // One wait label per attempt, and the label is cleared to an empty text at the end.
  EXPECT_EQ(std::count(asking.WaitLabels.begin(), asking.WaitLabels.end(), waiting), 2);
  EXPECT_EQ(asking.WaitLabels.back(), "");
  EXPECT_GT(asking.EventPumps, 0);
  EXPECT_EQ(asking.BusyDepth, 0);
  // Only the run stored in SetUp remains, so Abort left the new run unstored.
  EXPECT_EQ(Calculations(), 1u);
}

TEST_F(BusyDatabaseTest, ARetryAfterTheOtherProgramIsDoneStoresAndBrowses) {
  asking.AnswerMessage(Answer::Retry);
  // Releasing the lock while the question is shown lets the Retry succeed.
  asking.WhileAsked = [this] { other.reset(); };
  WatchModal();
  // A wait of 0 ms makes the question come at once.
  DatabaseResultsStore(nullptr, {}, DatabasePath(), std::chrono::milliseconds(0))
      .StoreCalculation(SampleRun(2));

  EXPECT_TRUE(asking.ScriptDone());
  EXPECT_EQ(asking.Messages.size(), 1u);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.rows, 2);
  EXPECT_EQ(seen.currentRow, 1);
  EXPECT_EQ(Calculations(), 2u);
}

TEST_F(BusyDatabaseTest, BrowsingAsksTheSameAndGivesUpWithoutABrowser) {
  asking.AnswerMessage(Answer::Abort);
  WatchModal();
  BrowseResultsDatabase(nullptr, 1, {}, DatabasePath(), std::chrono::milliseconds(0));
  QApplication::processEvents();

  EXPECT_FALSE(seen.shown);
  ASSERT_EQ(asking.Messages.size(), 1u);
  EXPECT_NE(asking.Messages[0].Text.find("Abort to give up browsing"), std::string::npos);
  EXPECT_EQ(asking.BusyDepth, 0);
}

}  // namespace
}  // namespace vexilor::gui
