/*
 * Tests the QtUserDialog installed by the fixture through its UserDialog calls: the nesting busy
 * cursor, the choice of an equilibrium method, the number dialog shared between questions, a
 * cancelled column entry and the file questions. Each test queues on the driver a handler that
 * acts on the modal window as a user would, then checks what the call returns.
 */
#include "gui/shell/qt_user_dialog.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

#include "gui/dialogs/column_entry_dialog.h"
#include "gui/dialogs/method_dialog.h"
#include "gui/dialogs/number_dialog.h"
#include "gui/shell/main_window_fixture.h"

namespace vexilor::gui {
namespace {

using QtUserDialogTest = MainWindowFixture;
using testing::ClickButton;
using testing::ClickIndicator;

// An absent override cursor is reported as BitmapCursor, a shape the tests never expect, so it
// cannot pass for a wait or arrow cursor.
Qt::CursorShape OverrideShape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor == nullptr ? Qt::BitmapCursor : cursor->shape();
}

TEST_F(QtUserDialogTest, TheBusyCursorNestsAndMakesWayForQuestions) {
  Open(1);
  UserDialog& dialog = Dialogs();
  dialog.SetBusyCursor(true);
  dialog.SetBusyCursor(true);
  // Two turns on and one off leave one level on, so the wait cursor stays.
  dialog.SetBusyCursor(false);
  EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
  Qt::CursorShape duringQuestion = Qt::BitmapCursor;
  driver.On<QMessageBox>([&duringQuestion](QMessageBox* box) {
    duringQuestion = OverrideShape();
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(
      dialog.ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, "Go on?", Topic::FrontEnd),
      Answer::Yes);
  // While the question is open the cursor is an arrow; afterwards the wait cursor comes back until
  // the last off removes the override.
  EXPECT_EQ(duringQuestion, Qt::ArrowCursor);
  EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
  dialog.SetBusyCursor(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtUserDialogTest, EveryMethodQuestionStartsFresh) {
  Open(1);
  ChooseMethodRequest request{"Model", "Choose the model", "Choose one"};
  driver.On<MethodDialog>([](MethodDialog* shown) {
    for (auto* button : shown->findChildren<QRadioButton*>()) {
      if (button->text() == "UNIFAC") ClickIndicator(button);
    }
    ClickButton(shown, "btOk");
  });
  // Choosing UNIFAC returns 3; the second call, closed with btExit, returns 0, so the earlier
  // choice is not carried over.
  EXPECT_EQ(Dialogs().ChooseEquilibriumMethod(request), 3);
  driver.On<MethodDialog>([](MethodDialog* shown) { ClickButton(shown, "btExit"); });
  EXPECT_EQ(Dialogs().ChooseEquilibriumMethod(request), 0);
}

TEST_F(QtUserDialogTest, TheNumberDialogIsSharedBetweenQuestions) {
  Open(1);
  NumberRequest first;
  first.Caption = "The definition of the parameter";
  first.Prompt = "Set pressure in a column, mm.of mercury (for example 760)";
  first.InitialText = "760";
  driver.On<NumberDialog>([](NumberDialog* shown) { ClickButton(shown, "btOk"); });
  // Ok on the proposed text returns it as the real value 760.
  EXPECT_EQ(Dialogs().AskNumber(first).RealResult, 760.0L);

  NumberRequest second;
  second.Prompt = "Set number of iterations";
  second.ValueKind = 1;
  second.InitialText = "50";
  QString caption;
  // The second request sets no caption, and the shared dialog still shows the first one; closed
  // without Ok, the answer keeps the real value 760 and an integer of 0.
  driver.On<NumberDialog>([&caption](NumberDialog* shown) {
    caption = shown->windowTitle();
    shown->close();
  });
  const NumberAnswer answer = Dialogs().AskNumber(second);
  EXPECT_EQ(caption, QStringLiteral("The definition of the parameter"));
  EXPECT_EQ(answer.RealResult, 760.0L);
  EXPECT_EQ(answer.IntResult, 0);
}

TEST_F(QtUserDialogTest, AnUnconfirmedColumnEntryGivesNothing) {
  Open(1);
  ColumnEntryRequest request;
  request.Lang = 1;
  request.CompNames = {"comp.1", "comp.2"};
  // Cancelling the entry gives an empty optional.
  driver.On<ColumnEntryDialog>([](ColumnEntryDialog* shown) { ClickButton(shown, "bitBtCancel"); });
  EXPECT_FALSE(Dialogs().EnterColumnData(request).has_value());
}

TEST_F(QtUserDialogTest, FileQuestionsUseTheRequestedTitleFilterFolderAndName) {
  Open(1);
  FileDialogRequest request;
  request.Title = "Saving file";
  // The "name|pattern" filter is shown in Qt's form "name (pattern)".
  request.Filter = "Datafiles|*.dat";
  request.DefaultExt = "dat";
  request.InitialDir = folder.path().toStdString();
  request.ProposedName = "NRTL";
  driver.On<QFileDialog>([this](QFileDialog* shown) {
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Saving file"));
    EXPECT_EQ(shown->nameFilters(), QStringList{"Datafiles (*.dat)"});
    EXPECT_EQ(shown->directory().absolutePath(), QDir(folder.path()).absolutePath());
    static_cast<QDialog*>(shown)->accept();
  });
  // Accepting without choosing a file gives the proposed name in the initial folder with the
  // default extension added: NRTL becomes NRTL.dat; a rejected dialog gives an empty string.
  EXPECT_EQ(Dialogs().SaveFileName(request), folder.filePath("NRTL.dat").toStdString());
  driver.On<QFileDialog>([](QFileDialog* shown) { shown->reject(); });
  EXPECT_EQ(Dialogs().OpenFileName(request), "");
}

}  // namespace
}  // namespace vexilor::gui
