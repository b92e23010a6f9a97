/*
 * Drives the column entry dialog through its widgets, found by object name, to check what it reads
 * on OK, the messages it gives while typing and at OK, and which widgets it enables. A ModalDriver
 * answers each message box with Ok and captures its text. The answer is armed before the action
 * that raises the box. Counts are checked when a key is released in their fields, so TypeCount
 * ends with a key click. Plain setText changes are caught only by the checks OK runs again. Data
 * rows of both grids start at row 2, under two header rows.
 */
#include "gui/dialogs/column_entry_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "gui/dialogs/grid_geometry.h"
#include "gui/dialogs/string_grid.h"
#include "gui/support/modal_driver.h"

namespace vexilor::gui {
namespace {

using testing::ClickButton;
using testing::ModalDriver;
using testing::TypeIntoCell;

// Builds a request with fixed tray capacity and steam flow. The name list is cut to CompCount
// entries, so with the default of 2 only "comp.1" and "comp.2" remain.
ColumnEntryRequest Request(std::uint8_t lang = 1, std::uint8_t units = 1, std::uint8_t comps = 2,
                           char heating = 'l') {
  ColumnEntryRequest request;
  request.Lang = lang;
  request.UnitsKind = static_cast<Units>(units);
  request.CompCount = comps;
  request.CompNames = {"comp.1", "comp.2", "comp.3", "comp.4"};
  request.CompNames.resize(comps);
  request.HeatingKind = static_cast<Heating>(heating);
  request.TrayCapacity = 65;
  request.SteamCons = 3000;
  return request;
}

// Each test owns one dialog and one driver, so answers armed on the driver apply to boxes raised
// by this dialog during the test.
class ColumnEntryDialogTest : public ::testing::Test {
 public:
  // Prepare fills the widgets from the request, and then the dialog is shown so the key events and
  // focus checks below reach real widgets.
  void Open(const ColumnEntryRequest& request = Request()) {
    dialog.Prepare(request);
    dialog.show();
  }
  // Both helpers return nullptr when no child of that type has the name, so a renamed widget makes
  // the test crash rather than fail quietly.
  QLineEdit* Field(const char* name) { return dialog.findChild<QLineEdit*>(name); }
  StringGrid* Grid(const char* name) { return dialog.findChild<StringGrid*>(name); }
  // Leaves text in a field as if its last key had just been released.
  void TypeCount(const char* name, const QString& text) {
    Field(name)->setText(text);
    QTest::keyClick(Field(name), Qt::Key_End);
  }
  // The steam fields get key-by-key typing. The total goes through TypeCount, whose key release
  // runs the check that enables the feed and catch count fields.
  void FillColumn(const QString& steam, const QString& pressure, const QString& total) {
    QTest::keyClicks(Field("edSteamCons"), steam);
    QTest::keyClicks(Field("edSteamPress"), pressure);
    TypeCount("edTotalNumb", total);
  }
  void PressOk() { ClickButton(&dialog, "bitBtOk"); }

  ColumnEntryDialog dialog;
  ModalDriver driver;
};

// With a total of 8 the result arrays hold 10 entries, one for each tray number from 0 to 9.
TEST_F(ColumnEntryDialogTest, AFilledFormIsReadOnTheTraysItNames) {
  Open();
  FillColumn("3000", "3", "8");
  TypeCount("edFeedNumb", "2");
  TypeCount("edCatchNumb", "2");
  StringGrid* feed = Grid("strGrFeed");
  // Two feeds on tray 5: the later row replaces the earlier one there.
  const char* feedCells[][3] = {{"5", "100", "20"}, {"5", "19690", "15"}};
  for (int stream = 0; stream < 2; ++stream) {
    for (int col = 1; col <= 3; ++col) {
      // Column 0 holds the row number, so tray, flow and concentration go to columns 1 to 3. The
      // first stream is on row 2.
      TypeIntoCell(feed, col, stream + 2, QString::fromLatin1(feedCells[stream][col - 1]));
    }
  }
  StringGrid* catches = Grid("strGrCatch");
  TypeIntoCell(catches, 1, 2, "9");
  TypeIntoCell(catches, 2, 2, "780");
  // Tray 0 is a valid catch tray, because tray numbers run from 0 to total + 1.
  TypeIntoCell(catches, 1, 3, "0");
  TypeIntoCell(catches, 2, 3, "2950.5");
  // Dead steam is chosen after the grids are filled and is read back as HeatingKind on OK.
  testing::ClickIndicator(dialog.findChild<QRadioButton*>("rbDeadSteam"));
  PressOk();

  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  const ColumnEntryResult& result = dialog.Result();
  EXPECT_EQ(result.HeatingKind, Heating::Dead);
  EXPECT_EQ(result.SteamCons, 3000.0L);
  EXPECT_EQ(result.SteamPress, 3.0L);
  EXPECT_EQ(result.TotalNumb, 8);
  EXPECT_EQ(result.FeedNumb, 2);
  EXPECT_EQ(result.CatchNumb, 2);
  EXPECT_EQ(result.FeedTrays, (std::vector<std::uint8_t>{5, 5}));
  EXPECT_EQ(result.CatchTrays, (std::vector<std::uint8_t>{9, 0}));
  ASSERT_EQ(result.FeedCons.size(), 10u);
  // 19690 rather than 100 + 19690 shows that the second row overwrote the first on tray 5 and was
  // not added to it.
  EXPECT_EQ(result.FeedCons[5], 19690.0L);
  EXPECT_EQ(result.FeedConc[0][5], 15.0L);
  // With two components only the first concentration has a column. The second stays 0 and is not
  // derived from the first.
  EXPECT_EQ(result.FeedConc[1][5], 0.0L);
  EXPECT_EQ(result.CatchCons[9], 780.0L);
  EXPECT_EQ(result.CatchCons[0], 2950.5L);
}

// The feed count starts at 1, giving a grid of 3 rows, before each refused value is typed.
TEST_F(ColumnEntryDialogTest, CountsThatAreNotPositiveAreRefusedAndLeaveTheGrid) {
  Open();
  FillColumn("3000", "3", "8");
  TypeCount("edFeedNumb", "1");
  const QSize shape = Grid("strGrFeed")->size();
  const std::pair<const char*, const char*> cases[] = {
      {"-2", "Negative number"}, {"0", "Not positive number"}, {"x1", "The number is required"}};
  for (const auto& [typed, expected] : cases) {
    std::string message;
    // The answer is armed again on each pass, because every refused value raises its own box.
    driver.AnswerMessage(QMessageBox::Ok, &message);
    TypeCount("edFeedNumb", QString::fromLatin1(typed));
    EXPECT_EQ(message, expected) << typed;
    // A refused count also clears FeedNumb and leaves the bad text selected, so the next key press
    // replaces it.
    EXPECT_EQ(dialog.Result().FeedNumb, 0) << typed;
    EXPECT_EQ(Field("edFeedNumb")->selectedText(), QString::fromLatin1(typed));
  }
  // Refused by sign: the grid keeps its shape; a non-number shrinks it.
  EXPECT_EQ(Grid("strGrFeed")->rowCount(), 3);
  EXPECT_EQ(Grid("strGrFeed")->width(), shape.width());
}

// A count of 3 gives 5 rows: two header rows and three streams.
TEST_F(ColumnEntryDialogTest, ClearingAFeedCountShrinksItsGridWithoutAMessage) {
  Open();
  FillColumn("3000", "3", "8");
  TypeCount("edFeedNumb", "3");
  EXPECT_EQ(Grid("strGrFeed")->rowCount(), 5);
  Field("edFeedNumb")->selectAll();
  QTest::keyClick(Field("edFeedNumb"), Qt::Key_Backspace);
  StringGrid* feed = Grid("strGrFeed");
  // An empty count is not an error. The grid keeps its 5 rows but its height drops to the shrunk
  // height plus the frame.
  EXPECT_EQ(feed->height(), ShrunkGridHeight(kDefaultRowHeight) + feed->FrameExtent());
  EXPECT_EQ(feed->rowCount(), 5);
  EXPECT_EQ(dialog.Result().FeedNumb, 0);
}

// The feed and catch count fields follow whether the total holds a valid number. They are off at
// open, on after 8, off after the total is deleted, and on again after 6.
TEST_F(ColumnEntryDialogTest, TheTotalEnablesTheCountFields) {
  Open();
  EXPECT_FALSE(Field("edFeedNumb")->isEnabled());
  FillColumn("3000", "3", "8");
  EXPECT_TRUE(Field("edFeedNumb")->isEnabled());
  EXPECT_TRUE(Field("edCatchNumb")->isEnabled());

  Field("edTotalNumb")->selectAll();
  QTest::keyClick(Field("edTotalNumb"), Qt::Key_Delete);
  EXPECT_FALSE(Field("edFeedNumb")->isEnabled());
  EXPECT_FALSE(Field("edCatchNumb")->isEnabled());

  TypeCount("edTotalNumb", "6");
  EXPECT_TRUE(Field("edCatchNumb")->isEnabled());
  EXPECT_EQ(dialog.Result().TotalNumb, 6);
}

TEST_F(ColumnEntryDialogTest, LettersInTheTotalAreRefusedAndNothingTypedIsLost) {
  Open();
  FillColumn("3000", "3", "8");
  TypeCount("edFeedNumb", "1");
  TypeIntoCell(Grid("strGrFeed"), 1, 2, "4");
  std::string message;
  driver.AnswerMessage(QMessageBox::Ok, &message);
  // The total was 8 before "8a" was typed. The refusal keeps that 8 in the result rather than
  // clearing it.
  TypeCount("edTotalNumb", "8a");
  EXPECT_EQ(message, "The number is required");
  EXPECT_TRUE(Field("edFeedNumb")->isEnabled());
  // Closing the message set nothing up again.
  EXPECT_EQ(Field("edSteamCons")->text(), QStringLiteral("3000"));
  EXPECT_EQ(Field("edFeedNumb")->text(), QStringLiteral("1"));
  EXPECT_EQ(Grid("strGrFeed")->Cell(1, 2), QStringLiteral("4"));
  EXPECT_EQ(dialog.Result().TotalNumb, 8);
}

TEST_F(ColumnEntryDialogTest, AWrongSymbolInACellIsReportedAtOnceAndStays) {
  Open();
  FillColumn("3000", "3", "8");
  TypeCount("edFeedNumb", "1");
  std::string message;
  driver.AnswerMessage(QMessageBox::Ok, &message);
  // The comma in "1," is refused on entry with the text quoted, yet the cell keeps it. OK
  // therefore has to check cell texts again.
  TypeIntoCell(Grid("strGrFeed"), 2, 2, "1,");
  EXPECT_EQ(message, "Wrong symbol at input of number 1,");
  EXPECT_EQ(Grid("strGrFeed")->Cell(2, 2), QStringLiteral("1,"));
}

// The feed grid has 2 + comps columns: number, tray, flow and one concentration column for each
// component but the last. For example, 4 components give 6 columns, headed up to "comp.3".
TEST_F(ColumnEntryDialogTest, GridsAndHintsFollowTheComponentsAndCounts) {
  struct Case {
    std::uint8_t units, comps;
    int columns;
    const char* concentrations;
  };
  // Only the concentration example changes with units and component count. The tray/flow and catch
  // examples stay the same in all three cases.
  const Case cases[] = {{1, 2, 4, "(for example 15)"},
                        {2, 2, 4, "(for example 6.7)"},
                        {1, 4, 6, "(for example 15;  81;  2)"}};
  for (const Case& c : cases) {
    // Each case builds and fills its own dialog, so no columns or hints carry over from the case
    // before.
    ColumnEntryDialog entry;
    entry.Prepare(Request(1, c.units, c.comps));
    entry.show();
    auto* total = entry.findChild<QLineEdit*>("edTotalNumb");
    total->setText("8");
    QTest::keyClick(total, Qt::Key_End);
    for (const char* name : {"edFeedNumb", "edCatchNumb"}) {
      auto* count = entry.findChild<QLineEdit*>(name);
      count->setText("3");
      QTest::keyClick(count, Qt::Key_End);
    }
    auto* feed = entry.findChild<StringGrid*>("strGrFeed");
    const std::string feedHint = feed->toolTip().toStdString();
    const std::string catchHint =
        entry.findChild<StringGrid*>("strGrCatch")->toolTip().toStdString();
    SCOPED_TRACE(::testing::Message()
                 << int{c.units} << " units, " << int{c.comps} << " components");
    EXPECT_EQ(feed->columnCount(), c.columns);
    EXPECT_EQ(feed->Cell(c.columns - 1, 0).toStdString(), "comp." + std::to_string(c.comps - 1));
    EXPECT_NE(feedHint.find(c.concentrations), std::string::npos) << feedHint;
    EXPECT_NE(feedHint.find("(for example 5;  4;  2)"), std::string::npos) << feedHint;
    EXPECT_NE(catchHint.find("(for example 9, 6, 6)"), std::string::npos) << catchHint;
    // Column 0 numbers the streams: row 4 is the third data row and shows 3.
    EXPECT_EQ(feed->Cell(0, 4), QStringLiteral("3"));
  }
}

// With this heating kind the heating group is disabled and dead steam is preselected. OK accepts
// the form without any click on a radio button.
TEST_F(ColumnEntryDialogTest, WithoutWaterOnlyDeadSteamIsOffered) {
  Open(Request(1, 1, 2, 'd'));
  auto* group = dialog.findChild<QGroupBox*>("RadioGroup1");
  EXPECT_FALSE(group->isEnabled());
  EXPECT_TRUE(dialog.findChild<QRadioButton*>("rbDeadSteam")->isChecked());
  FillColumn("3000", "3", "2");
  TypeCount("edFeedNumb", "1");
  TypeCount("edCatchNumb", "1");
  for (const auto& [col, text] : {std::pair{1, "1"}, std::pair{2, "100"}, std::pair{3, "50"}}) {
    TypeIntoCell(Grid("strGrFeed"), col, 2, text);
  }
  TypeIntoCell(Grid("strGrCatch"), 1, 2, "3");
  TypeIntoCell(Grid("strGrCatch"), 2, 2, "40");
  PressOk();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Result().HeatingKind, Heating::Dead);
}

// Each step adds one more piece of input, then presses OK and expects the next check in order to
// refuse it. The dialog stays open each time.
TEST_F(ColumnEntryDialogTest, OkRefusesInOrderUntilEverythingIsThere) {
  Open();
  struct Step {
    std::function<void(ColumnEntryDialogTest&)> fill;
    const char* message;
  };
  const Step steps[] = {
      {[](ColumnEntryDialogTest&) {}, "One of parameters of the heating steam is not set"},
      {[](ColumnEntryDialogTest& t) {
         QTest::keyClicks(t.Field("edSteamCons"), "3000");
         // "abc" is not empty, so it passes the check that both steam fields are set. It is parsed
         // only after the three counts are checked.
         QTest::keyClicks(t.Field("edSteamPress"), "abc");
       },
       "Set total number of column trays"},
      {[](ColumnEntryDialogTest& t) { t.TypeCount("edTotalNumb", "8"); },
       "Set number of Feed trays of the column"},
      {[](ColumnEntryDialogTest& t) { t.TypeCount("edFeedNumb", "1"); },
       "Set number of Catch trays of the column"},
      {[](ColumnEntryDialogTest& t) { t.TypeCount("edCatchNumb", "1"); },
       "'abc' is not a valid floating point value"},
      {[](ColumnEntryDialogTest& t) {
         // With the pressure fixed, the feed row still lacks its concentration, so the grid fill
         // check is the next to refuse.
         t.Field("edSteamPress")->setText("3");
         TypeIntoCell(t.Grid("strGrFeed"), 1, 2, "4");
         TypeIntoCell(t.Grid("strGrFeed"), 2, 2, "100");
       },
       "All fields of this tables should be filled"},
      {[](ColumnEntryDialogTest& t) {
         // The feed row is now complete, but the catch row has only its tray, so the same fill
         // message comes from the catch grid.
         TypeIntoCell(t.Grid("strGrFeed"), 3, 2, "40");
         TypeIntoCell(t.Grid("strGrCatch"), 1, 2, "9");
       },
       "All fields of this tables should be filled"},
      // A text left in a cell although its check spoke when it was typed.
      {[](ColumnEntryDialogTest& t) { t.Grid("strGrCatch")->SetCell(2, 2, "1.5."); },
       "Error of number entry 1.5."},
  };
  for (const Step& step : steps) {
    step.fill(*this);
    std::string message;
    // The driver is armed before PressOk, because the box appears during the click.
    driver.AnswerMessage(QMessageBox::Ok, &message);
    PressOk();
    EXPECT_EQ(message, step.message);
    EXPECT_TRUE(dialog.isVisible()) << step.message;
  }
}

// With two components the limit is 19 trays, as the comment on the next line states.
TEST_F(ColumnEntryDialogTest, ATotalAboveTheSolverLimitIsRefused) {
  Open();  // two components: at most 19 trays
  std::string typed;
  driver.AnswerMessage(QMessageBox::Ok, &typed);
  // The refusal comes on the key release of "20", before OK is pressed, and leaves TotalNumb at 0
  // with the count fields disabled.
  FillColumn("3000", "3", "20");
  EXPECT_EQ(typed, "The number is more than 19");
  EXPECT_FALSE(Field("edFeedNumb")->isEnabled());
  EXPECT_EQ(dialog.Result().TotalNumb, 0);
  EXPECT_NE(Field("edTotalNumb")->toolTip().toStdString().find("no more then 19"),
            std::string::npos);

  // A total changed without a key release is checked again by OK.
  TypeCount("edTotalNumb", "19");
  TypeCount("edFeedNumb", "1");
  TypeCount("edCatchNumb", "1");
  // setText sends no key event, so the field holds 0 while the counts entered for 19 stay. Only
  // OK's own range check, from 1 to 19, catches it.
  Field("edTotalNumb")->setText("0");
  std::string atOk;
  driver.AnswerMessage(QMessageBox::Ok, &atOk);
  PressOk();
  EXPECT_EQ(atOk, "Total number of column trays should be from 1 to 19");
  EXPECT_TRUE(dialog.isVisible());
}

// A total of 8 allows tray numbers from 0 to 9, so catch tray 10 passes entry but is refused at
// OK.
TEST_F(ColumnEntryDialogTest, TrayNumbersOutsideTheColumnAreRefused) {
  Open();
  FillColumn("3000", "3", "8");
  TypeCount("edFeedNumb", "1");
  TypeCount("edCatchNumb", "1");
  for (const auto& [col, text] : {std::pair{1, "4"}, std::pair{2, "100"}, std::pair{3, "50"}}) {
    TypeIntoCell(Grid("strGrFeed"), col, 2, text);
  }
  TypeIntoCell(Grid("strGrCatch"), 1, 2, "10");
  TypeIntoCell(Grid("strGrCatch"), 2, 2, "40");
  std::string message;
  driver.AnswerMessage(QMessageBox::Ok, &message);
  PressOk();
  EXPECT_EQ(message, "Number of a tray should be from 0 to 9");
  EXPECT_TRUE(dialog.isVisible());
}

// Describes one spoilt value: the language of the messages, where it goes, and the message OK must
// show.
struct RunFaultCase {
  const char* Name;
  std::uint8_t Lang;
  const char* Field;  // the field or grid to spoil and to find focused
  int Col = -1;       // in a grid: the cell (Col, row 2)
  const char* Spoilt;
  const char* Message;
};

// The parameter gives the case, and the base fixture gives the dialog, driver and helpers.
class ColumnEntryRunFaultTest : public ColumnEntryDialogTest,
                                public ::testing::WithParamInterface<RunFaultCase> {};

// Values each cell or field accepts but no column can have are refused by
// OK after its own checks, with the dialog kept open on what was typed and
// the offending place focused.
TEST_P(ColumnEntryRunFaultTest, IsRefusedAtOkWithThePlaceFocusedAndNothingLost) {
  const RunFaultCase& c = GetParam();
  Open(Request(c.Lang));
  FillColumn("3000", "3", "8");
  TypeCount("edFeedNumb", "1");
  TypeCount("edCatchNumb", "2");
  // The base form is valid: a feed on tray 5 of 8000 at 20 %, and takeoffs of 300 on trays 7 and 9
  // (the top tray for a total of 8).
  const char* feed[] = {"5", "8000", "20"};
  for (int col = 1; col <= 3; ++col) TypeIntoCell(Grid("strGrFeed"), col, 2, feed[col - 1]);
  const char* catches[][2] = {{"7", "300"}, {"9", "300"}};
  for (int row = 0; row < 2; ++row) {
    for (int col = 1; col <= 2; ++col) {
      TypeIntoCell(Grid("strGrCatch"), col, row + 2, catches[row][col - 1]);
    }
  }
  const QString spoilt = QString::fromUtf8(c.Spoilt);
  // A negative Col marks a plain field, which is overwritten without key events. Otherwise one
  // cell on row 2 of the named grid is retyped.
  if (c.Col < 0) {
    Field(c.Field)->setText(spoilt);
  } else {
    TypeIntoCell(Grid(c.Field), c.Col, 2, spoilt);
  }

  std::string message;
  driver.AnswerMessage(QMessageBox::Ok, &message);
  PressOk();
  // Pending events are handled before focus is read, so the focus that the refusal set takes
  // effect.
  QCoreApplication::processEvents();
  EXPECT_EQ(message, c.Message);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // The widget that has (or gets, once the window is active) the focus.
  QWidget* focused = dialog.focusWidget();
  ASSERT_NE(focused, nullptr);
  if (c.Col < 0) {
    EXPECT_EQ(focused, Field(c.Field));
    EXPECT_EQ(Field(c.Field)->text(), spoilt);
  } else {
    StringGrid* grid = Grid(c.Field);
    EXPECT_TRUE(focused == grid || grid->isAncestorOf(focused))
        << focused->objectName().toStdString();
    // In a grid, both the focus and the current cell must point at the spoilt cell (Col, row 2).
    EXPECT_EQ(grid->currentIndex().column(), c.Col);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->Cell(c.Col, 2), spoilt);
  }
  // The feed flow cell shows the spoilt text only when that cell itself was spoilt. In every other
  // case it still reads 8000.
  EXPECT_EQ(Grid("strGrFeed")->Cell(2, 2),
            c.Col == 2 && std::string(c.Field) == "strGrFeed" ? spoilt : QStringLiteral("8000"));
  EXPECT_EQ(Field("edTotalNumb")->text(), QStringLiteral("8"));
}

// The Ru cases use Lang 2 and expect the Russian messages. Each case name doubles as the test
// name.
INSTANTIATE_TEST_SUITE_P(
    Faults, ColumnEntryRunFaultTest,
    ::testing::Values(
        RunFaultCase{"NegativeFeedFlow", 1, "strGrFeed", 2, "-8000",
                     "The flow on tray 5 must not be negative"},
        RunFaultCase{"FeedAbove100Percent", 1, "strGrFeed", 3, "120",
                     "The concentrations of the feed on tray 5 must not be negative and must sum "
                     "to at most 100 %"},
        RunFaultCase{"NegativeFeedPercentRu", 2, "strGrFeed", 3, "-1",
                     "Концентрации компонентов в питании тарелки 5 должны быть "
                     "неотрицательными, а их сумма - не более 100 %"},
        RunFaultCase{"NegativeTakeoffFlowRu", 2, "strGrCatch", 2, "-300",
                     "Расход на тарелке 7 не может быть отрицательным"},
        RunFaultCase{"NegativeSteamFlow", 1, "edSteamCons", -1, "-3000",
                     "The heating steam flow must not be negative"},
        RunFaultCase{"SteamPressureBeyondTheTablesRu", 2, "edSteamPress", -1, "12",
                     "Давление греющего пара должно быть от 1 до 10 кГс/см2"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Covers the top mode combo box, the value field beside it, and the distillate taken from tray 9.
struct DephlegmatorCase {
  const char* Name;
  std::uint8_t Lang;
  int Choice;              // the mode's place in the list
  const char* Typed;       // into the value field
  const char* Distillate;  // the takeoff flow from the dephlegmator (tray 9)
  const char* Message;     // nullptr: accepted
  DephlegmatorSetting Expected;
};

// Built on the fixture in the same way as the fault test, with one case as the parameter.
class ColumnEntryDephlegmatorTest : public ColumnEntryDialogTest,
                                    public ::testing::WithParamInterface<DephlegmatorCase> {};

// How the top works is chosen beside the streams; a value that cannot be
// used is refused at OK with the value field focused and kept.
TEST_P(ColumnEntryDephlegmatorTest, TheSettingIsReadOrRefusedWithItsFieldFocused) {
  const DephlegmatorCase& c = GetParam();
  Open(Request(c.Lang));
  FillColumn("3000", "3", "8");
  TypeCount("edFeedNumb", "1");
  TypeCount("edCatchNumb", "1");
  const char* feed[] = {"5", "8000", "20"};
  for (int col = 1; col <= 3; ++col) TypeIntoCell(Grid("strGrFeed"), col, 2, feed[col - 1]);
  TypeIntoCell(Grid("strGrCatch"), 1, 2, "9");
  TypeIntoCell(Grid("strGrCatch"), 2, 2, c.Distillate);
  // Choices 0 and 1 need no value, so the value field is enabled only from choice 2 on.
  dialog.findChild<QComboBox*>("cbDephlegmator")->setCurrentIndex(c.Choice);
  QLineEdit* value = Field("edDephlValue");
  EXPECT_EQ(value->isEnabled(), c.Choice >= 2);
  value->setText(QString::fromUtf8(c.Typed));

  std::string message;
  // A box is expected only for refused cases, so the driver is armed just then.
  if (c.Message != nullptr) driver.AnswerMessage(QMessageBox::Ok, &message);
  PressOk();
  QCoreApplication::processEvents();
  if (c.Message == nullptr) {
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().Dephlegmator, c.Expected);
    return;
  }
  EXPECT_EQ(message, c.Message);
  EXPECT_TRUE(dialog.isVisible());
  // On a refusal, focus goes to the value field, which keeps the text exactly as typed.
  EXPECT_EQ(dialog.focusWidget(), value);
  EXPECT_EQ(value->text(), QString::fromUtf8(c.Typed));
}

// The value rules these cases fix: a reflux ratio is trimmed before parsing (" 2.5 " gives 2.5)
// and must be above 0, needs a nonzero takeoff on tray 9, and "2,5" is refused. A heat load must
// be below 0, so -750 is read and 100 is refused. Choice 0 yields a default setting.
INSTANTIATE_TEST_SUITE_P(
    Settings, ColumnEntryDephlegmatorTest,
    ::testing::Values(
        DephlegmatorCase{"Documented", 1, 0, "", "300", nullptr, {}},
        DephlegmatorCase{"TotalCondensation",
                         1,
                         1,
                         "",
                         "300",
                         nullptr,
                         {DephlegmatorMode::TotalCondensation, 0}},
        DephlegmatorCase{
            "RefluxRatio", 1, 2, " 2.5 ", "300", nullptr, {DephlegmatorMode::RefluxRatio, 2.5L}},
        DephlegmatorCase{
            "HeatLoad", 1, 3, "-750", "300", nullptr, {DephlegmatorMode::HeatLoad, -750}},
        DephlegmatorCase{"RefluxRatioMissing",
                         1,
                         2,
                         "",
                         "300",
                         "Set the value for the work of the dephlegmator",
                         {}},
        DephlegmatorCase{
            "RefluxRatioNotANumberRu", 2, 2, "2,5", "300", "Ошибка при вводе числа 2,5", {}},
        DephlegmatorCase{
            "RefluxRatioZero", 1, 2, "0", "300", "The reflux ratio must be a number above 0", {}},
        DephlegmatorCase{"RefluxRatioWithoutDistillate",
                         1,
                         2,
                         "2",
                         "0",
                         "A reflux ratio needs a distillate: give a takeoff from the "
                         "dephlegmator (tray 9)",
                         {}},
        DephlegmatorCase{"HeatLoadPositiveRu",
                         2,
                         3,
                         "100",
                         "300",
                         "Тепловая нагрузка на дефлегматор должна быть числом меньше 0 кВт "
                         "(тепло отводится)",
                         {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ColumnEntryDialogTest, RussianTextsAndTitles) {
  // Lang 0 with units 2 and three components also gives the Russian title, tabs and headers.
  Open(Request(0, 2, 3));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ввод данных для расчета процесса ректификации"));
  auto* pages = dialog.findChild<QTabWidget*>("pcDesign");
  EXPECT_EQ(pages->tabText(0), QStringLiteral("Главные"));
  // Only the first tab of pcDesign is shown for this request.
  EXPECT_FALSE(pages->isTabVisible(1));
  StringGrid* feed = Grid("strGrFeed");
  EXPECT_EQ(feed->Cell(0, 0), QStringLiteral("№"));
  EXPECT_EQ(feed->Cell(1, 0), QStringLiteral("№ т. питан."));
  // Row 1 of the feed grid carries the units under the flow and concentration headers of row 0.
  EXPECT_EQ(feed->Cell(2, 1), QStringLiteral(" кмоль/час;"));
  EXPECT_EQ(feed->Cell(3, 1), QStringLiteral("  % мольн;"));
  EXPECT_EQ(Grid("strGrCatch")->Cell(1, 0), QStringLiteral("№ т. отбор."));
  EXPECT_EQ(Field("edSteamCons")->toolTip(),
            QStringLiteral("Задайте расход греющего пара, кг/час (например 3000)"));
}

}  // namespace
}  // namespace vexilor::gui
