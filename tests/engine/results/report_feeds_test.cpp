/*
 * Reads finished distillation runs back as report tables and checks what each table declares and
 * holds. CurrentRunFeeds wraps a FinishedRun, and ReadAll returns three tables in a fixed order: a
 * one-row header, the stream rows, then one row per tray. The fixture sets the global Lang to 1
 * before each test and restores it afterwards, because the texts in the rows depend on it. The run
 * is built after a component base of four records exists. Further tests check NumberedColumnName
 * and the type, count and order checks of RowWriter.
 */
#include "engine/results/report_feeds.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/shell/lang.h"
#include "support/sample_run.h"

namespace vexilor {
namespace {

using testing::EthanolWaterSideDrawRun;
using testing::EthanolWaterSideDrawRunMolar;
using testing::ScopedComponentBase;

// These helpers unwrap a ReportValue variant with std::get, so a cell of another type throws
// std::bad_variant_access and fails the test rather than comparing a wrong value.
bool IsNull(const ReportValue& value) {
  return std::holds_alternative<std::monostate>(value);
}
std::string TextOf(const ReportValue& value) {
  return std::get<std::string>(value);
}
std::int64_t IntegerOf(const ReportValue& value) {
  return std::get<std::int64_t>(value);
}
Real FloatOf(const ReportValue& value) {
  return std::get<Real>(value);
}

//! "Name:type:width" of every declared column, in order.
std::vector<std::string> Declarations(const ReportTable& table) {
  std::vector<std::string> result;
  for (const ReportColumn& column : table.Columns) {
    // Any type other than Text or Integer is written as 'F'.
    const char type = column.Type == ReportColumnType::Text      ? 'T'
                      : column.Type == ReportColumnType::Integer ? 'I'
                                                                 : 'F';
    // For example, a 12-wide integer column named QuantTrays becomes "QuantTrays:I:12".
    result.push_back(column.Name + ":" + type + ":" + std::to_string(column.Width));
  }
  return result;
}

// The component base holds four records; the run uses the first two of them.
class CurrentRunFeedsTest : public ::testing::Test {
 protected:
  // savedLang_ is initialised from Lang before this body runs, so it keeps the caller's value;
  // setting 1 selects the English texts.
  CurrentRunFeedsTest() { Lang = 1; }
  ~CurrentRunFeedsTest() override { Lang = savedLang_; }

  // Each call builds new feeds, so every read starts from the same state.
  std::vector<ReportTable> Read(const FinishedRun& run) {
    CurrentRunFeeds feeds(run);
    return feeds.ReadAll();
  }

  std::uint8_t savedLang_ = Lang;
  // base_ is declared before run_, so the component base is built before the run and destroyed
  // after it.
  ScopedComponentBase base_{4};
  FinishedRun run_ = EthanolWaterSideDrawRun();
};

// The numbered columns Comp1..Comp4, Conc_1..Conc_4 and Xcomp_/Ycomp_ 1..4 follow the four base
// records, not the run's two components.
TEST_F(CurrentRunFeedsTest, DeclaresTheDocumentedColumnsWithNumberedOnesForEveryBaseRecord) {
  const auto tables = Read(run_);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(tables[0].Name, "InitCustomConnect");
  EXPECT_EQ(Declarations(tables[0]),
            (std::vector<std::string>{
                "QuantTrays:I:12", "TrayEff:F:12", "HeatStCons:F:12", "HeatStPres:F:12",
                "HeatKind:T:12", "Pressure:F:12", "Method:T:12", "QuantComp:I:12", "DimConc:T:12",
                "DimConsum:T:12", "Comp1:T:12", "Comp2:T:12", "Comp3:T:12", "Comp4:T:12"}));
  EXPECT_EQ(tables[1].Name, "AddCustomConnection");
  EXPECT_EQ(Declarations(tables[1]),
            (std::vector<std::string>{"Purpose:T:16", "TrayNum:I:4", "Consum:F:6", "Conc_1:F:12",
                                      "Conc_2:F:12", "Conc_3:F:12", "Conc_4:F:12"}));
  EXPECT_EQ(tables[2].Name, "ResultCustomConnection");
  EXPECT_EQ(Declarations(tables[2]),
            (std::vector<std::string>{"TrayNmb:I:4", "Temper:F:6", "LiqCons:F:6", "VapCons:F:6",
                                      "Xcomp_1:F:6", "Ycomp_1:F:6", "Xcomp_2:F:6", "Ycomp_2:F:6",
                                      "Xcomp_3:F:6", "Ycomp_3:F:6", "Xcomp_4:F:6", "Ycomp_4:F:6"}));
}

// The header gives QuantTrays 8, while the tray table has ten rows numbered 0 to 9; the components
// the run does not use are null, not empty text.
TEST_F(CurrentRunFeedsTest, HeaderCarriesTheRunAndLeavesComponentsBeyondItNull) {
  const ReportTable header = Read(run_)[0];
  ASSERT_EQ(header.Rows.size(), 1u);
  EXPECT_EQ(IntegerOf(header.Value(0, "QuantTrays")), 8);
  EXPECT_EQ(FloatOf(header.Value(0, "TrayEff")), 1.0L);
  // The check is exact, so the feed must compute the same long-double product: a mass run reports
  // SteamFlow times 3600.
  EXPECT_EQ(FloatOf(header.Value(0, "HeatStCons")), run_.SteamFlow * 3600);
  EXPECT_EQ(FloatOf(header.Value(0, "HeatStPres")), 3.0L);
  EXPECT_EQ(TextOf(header.Value(0, "HeatKind")), "live steam");
  EXPECT_NEAR(FloatOf(header.Value(0, "Pressure")), 760.0L, 1e-12L);
  EXPECT_EQ(TextOf(header.Value(0, "Method")), "NRTL");
  EXPECT_EQ(IntegerOf(header.Value(0, "QuantComp")), 2);
  EXPECT_EQ(TextOf(header.Value(0, "DimConc")), "% mass.");
  // The leading space in " kg/sec" is part of the expected text.
  EXPECT_EQ(TextOf(header.Value(0, "DimConsum")), " kg/sec");
  EXPECT_EQ(TextOf(header.Value(0, "Comp1")), "Ethanol");
  EXPECT_EQ(TextOf(header.Value(0, "Comp2")), "Water");
  EXPECT_TRUE(IsNull(header.Value(0, "Comp3")));
  EXPECT_TRUE(IsNull(header.Value(0, "Comp4")));
}

// There is one feed on tray 3, then the takeoffs on trays 6 and 9. Fractions are reported times
// 100, so a feed fraction of 0.12 gives 12. A takeoff's concentrations are the liquid on its own
// tray.
TEST_F(CurrentRunFeedsTest, StreamRowsListTheFeedsFirstThenTheTakeoffsWithTheirTrayLiquid) {
  const ReportTable streams = Read(run_)[1];
  ASSERT_EQ(streams.Rows.size(), 3u);

  EXPECT_EQ(TextOf(streams.Value(0, "Purpose")), "Feed submission");
  EXPECT_EQ(IntegerOf(streams.Value(0, "TrayNum")), 3);
  EXPECT_EQ(FloatOf(streams.Value(0, "Consum")), 1.0L);
  EXPECT_EQ(FloatOf(streams.Value(0, "Conc_1")), 0.12L * 100);
  EXPECT_EQ(FloatOf(streams.Value(0, "Conc_2")), 0.88L * 100);

  const int takeoffTrays[] = {6, 9};
  for (std::size_t r = 1; r < 3; ++r) {
    SCOPED_TRACE(r);
    // The tray number also indexes the run's per-tray arrays, so CatchFlow[6] belongs to row 1.
    const auto tray = static_cast<std::size_t>(takeoffTrays[r - 1]);
    EXPECT_EQ(TextOf(streams.Value(r, "Purpose")), "Select. of fract.");
    EXPECT_EQ(IntegerOf(streams.Value(r, "TrayNum")), takeoffTrays[r - 1]);
    // In the mass run the flows pass through unscaled; only the molar run multiplies them by 3600.
    EXPECT_EQ(FloatOf(streams.Value(r, "Consum")), run_.CatchFlow[tray]);
    EXPECT_EQ(FloatOf(streams.Value(r, "Conc_1")), run_.LiqConc[0][tray] * 100);
    EXPECT_EQ(FloatOf(streams.Value(r, "Conc_2")), run_.LiqConc[1][tray] * 100);
  }
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_TRUE(IsNull(streams.Value(r, "Conc_3")));
    EXPECT_TRUE(IsNull(streams.Value(r, "Conc_4")));
  }
}

TEST_F(CurrentRunFeedsTest, TrayRowsRunFromTheStillToTheDephlegmator) {
  const ReportTable trays = Read(run_)[2];
  ASSERT_EQ(trays.Rows.size(), 10u);
  for (std::size_t j = 0; j < 10; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(IntegerOf(trays.Value(j, "TrayNmb")), static_cast<std::int64_t>(j));
    // Temper is (Temp - 1) * 273.15; for example, 99.40 at row 0 needs Temp[0] of about 1.36390.
    EXPECT_EQ(FloatOf(trays.Value(j, "Temper")), (run_.Temp[j] - 1) * 273.15L);
    EXPECT_EQ(FloatOf(trays.Value(j, "LiqCons")), run_.LiqFlow[j]);
    EXPECT_EQ(FloatOf(trays.Value(j, "VapCons")), run_.VapFlow[j]);
    for (std::size_t k = 0; k < 2; ++k) {
      // Index k counts from 0, so k = 0 gives Xcomp_1.
      EXPECT_EQ(FloatOf(trays.Value(j, NumberedColumnName("Xcomp_", k))), run_.LiqConc[k][j] * 100);
      EXPECT_EQ(FloatOf(trays.Value(j, NumberedColumnName("Ycomp_", k))), run_.VapConc[k][j] * 100);
    }
    for (const char* absent : {"Xcomp_3", "Ycomp_3", "Xcomp_4", "Ycomp_4"}) {
      EXPECT_TRUE(IsNull(trays.Value(j, absent))) << absent;
    }
  }
  // The still at row 0 must be the hottest and the dephlegmator at row 9 the coolest, which
  // confirms the row order.
  EXPECT_NEAR(FloatOf(trays.Value(0, "Temper")), 99.40L, 1e-12L);
  EXPECT_NEAR(FloatOf(trays.Value(9, "Temper")), 78.30L, 1e-12L);
}

// In a molar run every flow is multiplied by 3600, and the steam flow also by 18.015, giving
// kmol/hr.
TEST_F(CurrentRunFeedsTest, MolarRunReportsFlowsPerHourAndSteamByTheMolarMassOfWater) {
  const FinishedRun molar = EthanolWaterSideDrawRunMolar();
  const auto tables = Read(molar);
  EXPECT_EQ(FloatOf(tables[0].Value(0, "HeatStCons")), molar.SteamFlow * 18.015L * 3600);
  EXPECT_EQ(TextOf(tables[0].Value(0, "DimConsum")), "kmol/hr");
  // Row 0 is the feed on tray 3, and row 2 is the takeoff on tray 9.
  EXPECT_EQ(FloatOf(tables[1].Value(0, "Consum")), molar.FeedFlow[3] * 3600);
  EXPECT_EQ(FloatOf(tables[1].Value(2, "Consum")), molar.CatchFlow[9] * 3600);
  EXPECT_EQ(FloatOf(tables[2].Value(4, "LiqCons")), molar.LiqFlow[4] * 3600);
  EXPECT_EQ(FloatOf(tables[2].Value(4, "VapCons")), molar.VapFlow[4] * 3600);
}

// The feeds share one row counter, ReportRow, across their tables, so each Open must reset it.
TEST_F(CurrentRunFeedsTest, ASecondReportGivesTheSameRowsEvenAfterAnAbandonedOne) {
  CurrentRunFeeds feeds(run_);
  const auto first = feeds.ReadAll();
  // A report abandoned after one stream row leaves the shared counter at 1;
  // the next open must start again from the first row.
  feeds.AddCustomConnection.Open();
  std::vector<ReportColumn> columns;
  // RowWriter needs the table's declared columns, so they are gathered first.
  feeds.AddCustomConnection.DeclareColumns(columns);
  RowWriter abandoned(columns);
  feeds.AddCustomConnection.WriteRow(abandoned);
  ASSERT_EQ(feeds.ReportRow, 1);

  const auto second = feeds.ReadAll();
  ASSERT_EQ(second.size(), first.size());
  for (std::size_t t = 0; t < first.size(); ++t) {
    // Whole row vectors are compared, so any shifted, lost or repeated row fails.
    EXPECT_EQ(second[t].Rows, first[t].Rows) << first[t].Name;
  }
}

// lang is the value given to Lang, heatingKind is the character cast to Heating, and the three
// texts are the expected cells.
struct LanguageCase {
  std::uint8_t lang;
  char heatingKind;
  const char* heatKind;
  const char* feedPurpose;
  const char* takeoffPurpose;
};

// PrintTo makes gtest show a failing case as its language and heating letter instead of raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* out) {
  *out << "Lang " << int(c.lang) << ", heating '" << c.heatingKind << "'";
}

class CurrentRunFeedsLanguageTest : public CurrentRunFeedsTest,
                                    public ::testing::WithParamInterface<LanguageCase> {};

// The texts follow the language when the report is made, not the run's.
TEST_P(CurrentRunFeedsLanguageTest, TextsFollowTheLanguageAtReportTimeUncut) {
  const LanguageCase& c = GetParam();
  // The heating kind is set before the feeds are built, and Lang is changed only after, so the
  // texts must be looked up during ReadAll.
  run_.HeatingKind = static_cast<Heating>(c.heatingKind);
  CurrentRunFeeds feeds(run_);
  Lang = c.lang;
  const auto tables = feeds.ReadAll();
  EXPECT_EQ(TextOf(tables[0].Value(0, "HeatKind")), c.heatKind);
  EXPECT_EQ(TextOf(tables[1].Value(0, "Purpose")), c.feedPurpose);
  EXPECT_EQ(TextOf(tables[1].Value(1, "Purpose")), c.takeoffPurpose);
}

// Lower- and upper-case heating letters give the same text. Lang 0 and 2 both give the Russian
// texts, since only 1 selects English.
INSTANTIATE_TEST_SUITE_P(
    HeatingAndLanguage, CurrentRunFeedsLanguageTest,
    ::testing::Values(LanguageCase{1, 'd', "dead steam", "Feed submission", "Select. of fract."},
                      LanguageCase{1, 'D', "dead steam", "Feed submission", "Select. of fract."},
                      LanguageCase{1, 'l', "live steam", "Feed submission", "Select. of fract."},
                      LanguageCase{2, 'D', "глухой пар", "Подача питания", "Отбор фракции"},
                      LanguageCase{2, 'L', "острый пар", "Подача питания", "Отбор фракции"},
                      LanguageCase{0, 'd', "глухой пар", "Подача питания", "Отбор фракции"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) {
      // This gives names such as "Lang1_d". Case matters, so 'd' and 'D' get separate names.
      return "Lang" + std::to_string(info.param.lang) + "_" + info.param.heatingKind;
    });

TEST(NumberedColumnNameTest, AppendsTheCharacterOneAboveTheIndex) {
  EXPECT_EQ(NumberedColumnName("Comp", 0), "Comp1");
  EXPECT_EQ(NumberedColumnName("Xcomp_", 3), "Xcomp_4");
  EXPECT_EQ(NumberedColumnName("Conc_", 8), "Conc_9");
  // The index is added to '1' as a character, so index 9 gives ':', the character after '9', not
  // "10".
  EXPECT_EQ(NumberedColumnName("Conc_", 9), "Conc_:");
}

// Values must be written in column order with the declared type, although Null is accepted for a
// Float column. Finish needs every column filled, and a value past the last column throws.
TEST(RowWriterTest, RejectsValuesThatDoNotMatchTheDeclaredColumns) {
  const std::vector<ReportColumn> columns{{"TrayNmb", ReportColumnType::Integer, 4},
                                          {"Temper", ReportColumnType::Float, 6}};
  RowWriter wrongType(columns);
  // The first column is Integer, so a Float written first is rejected.
  EXPECT_THROW(wrongType.Float(1.0L), std::logic_error);

  RowWriter incomplete(columns);
  incomplete.Integer(0);
  EXPECT_THROW(std::move(incomplete).Finish(), std::logic_error);

  RowWriter tooLong(columns);
  tooLong.Integer(0);
  tooLong.Null();
  EXPECT_THROW(tooLong.Null(), std::logic_error);
}

}  // namespace
}  // namespace vexilor
