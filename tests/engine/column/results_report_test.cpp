/*
 * Checks the text builders of the column results report against exact expected strings: stage
 * rows, the heat-load line, the results, start and discrepancy headers, and the feed and takeoff
 * table. The fixture sets Lang to 1 for English before each test and restores the earlier value
 * afterwards, so tests that switch to Lang 2 for Russian cannot leak into one another. Problem and
 * Solution build small fixed inputs whose numbers can be traced into the printed cells.
 */
#include "engine/column/results_report.h"

#include <gtest/gtest.h>

#include "engine/shell/lang.h"
#include "engine/shell/results_text.h"

namespace vexilor {
namespace {

class ResultsReportTest : public ::testing::Test {
 protected:
  void SetUp() override { Lang = 1; }
  // Restores the value captured in savedLang_, which is read when the fixture is constructed and
  // so before SetUp overwrites Lang.
  void TearDown() override { Lang = savedLang_; }

  // A binary column of two trays: one feed on tray 1, takeoffs on tray 2
  // and the dephlegmator.
  static ColumnProblem Problem(std::uint8_t units) {
    ColumnProblem p;
    p.Allocate(2, 2);
    // 1 selects mass units and 2 molar, matching the kg/sec and kmol/h headers the tests expect.
    p.UnitsKind = static_cast<Units>(units);
    p.HeatingKind = Heating::Live;
    // Steam is 3000 kg/h either way: 3000/3600 kg/s in mass units, or further divided by 18.015 to
    // give kmol/s; both headers print 3000.00 per hour.
    p.SteamFlow = units == 1 ? 3000 / 3600.0L : 3000 / 18.015L / 3600;
    p.SteamPressure = 3;
    // 760 mm of mercury at 133.3 Pa per mm, printed back as 760.0.
    p.ColumnPressure = 760 * 133.3L;
    // 5000/3600 prints as 1.389 kg/sec in the mass table and, scaled by 3600, as 5000.000 in the
    // molar one.
    p.FeedFlow[1] = 5000 / 3600.0L;
    p.FeedComp[0][1] = 0.15L;
    p.FeedComp[1][1] = 0.85L;
    // Index 2 is tray 2 and index 3 the dephlegmator, listed as catch tray 3 in the table.
    p.CatchFlow[2] = 0.1L;
    p.CatchFlow[3] = 0.2L;
    p.RebuildTrayLists();
    return p;
  }

  static ColumnSolution Solution() {
    ColumnSolution s;
    // Four stages, 0 to 3, of two components.
    s.Allocate(4, 2);
    for (int j = 0; j < 4; ++j) {
      // Temperature is stored as 1 + t/273.15, so stage j prints 90 - 4j deg.C, for example 78.00
      // at stage 3.
      s.Temp[j] = 1 + (90 - 4 * j) / 273.15L;
      s.LiqFlow[j] = 2.5L - 0.25L * j;
      s.VapFlow[j] = 1.25L + 0.125L * j;
      s.LiqConc[0][j] = 0.1L + 0.2L * j;
      // Each phase's fractions sum to 1, giving x2 = 0.9 and y2 = 0.7 at stage 0.
      s.LiqConc[1][j] = 1 - s.LiqConc[0][j];
      s.VapConc[0][j] = 0.3L + 0.15L * j;
      s.VapConc[1][j] = 1 - s.VapConc[0][j];
    }
    return s;
  }

  const std::vector<std::string> names_{"comp.1", "comp.2"};

 private:
  std::uint8_t savedLang_ = Lang;
};

TEST_F(ResultsReportTest, StageRowsPrintTemperatureFlowsAndFractions) {
  const ColumnSolution s = Solution();
  EXPECT_EQ(StageRow(0, s, 1), "0  90.00  2.500  1.250   0.1000  0.3000   0.9000  0.7000");
  // The last argument scales flows: at stage 3, L = 1.75 and V = 1.625, which times 3600 give
  // 6300.000 and 5850.000.
  EXPECT_EQ(StageRow(3, s, 3600), "3  78.00 6300.000 5850.000   0.7000  0.7500   0.3000  0.2500");
}

TEST_F(ResultsReportTest, HeatLoadIsTheNegativeOfTheFrozenBalance) {
  // The line prints the negated balance, so 1234.567 becomes -1234.57 and -5 becomes 5.00.
  EXPECT_EQ(HeatLoadLine(1234.567L), "A heat load on a dephlegmator  -1234.57  kwt");
  Lang = 2;
  EXPECT_EQ(HeatLoadLine(-5), "Тепловая нагрузка на дефлегматор      5.00  кВт");
}

TEST_F(ResultsReportTest, ResultsHeaderDescribesTheColumn) {
  LineList text;
  text.Append(PreciseTitle(ResultsHeader(Problem(1), "Wilson", names_)));
  const std::vector<std::string> expected = {
      "             THE PRECISE SOLUTION OF THE PROBLEM IS RECEIVED!",
      "     Final outcomes of rectification process calculation for mixture comp.1-comp.2",
      "Calculation of equilibrium by the method Wilson; number of trays 2; pressure in a column",
      " 760.0 mm. of mercury; flow of a live heating steam 3000.00 kg/hour, with pressure 3.00 "
      "kgf/sm2.",
      " The denotations: N-number of a tray; L,V- mass  flows of liquid and vapour phases,  "
      "kg/sec;",
      "t-boiling temperature of a mix, deg.C; ",
      "X and Y- mass shares of components in liquid and vapour phases.",
      " Conformity of indexes: 1 - comp.1; 2 - comp.2; ",
      "N     t            L           V          x1           y1          x2           y2"};
  EXPECT_EQ(text.Lines(), expected);
}

TEST_F(ResultsReportTest, RussianTextsKeepTheirOwnSpacing) {
  Lang = 2;
  const std::vector<std::string> names{"комп.1", "комп.2"};
  ColumnProblem p = Problem(2);
  // Dead heating changes the steam wording; the expected Russian text has no space before the
  // steam flow.
  p.HeatingKind = Heating::Dead;
  LineList text;
  text.Append(ApproximateTitle(ResultsHeader(p, "NRTL", names)));
  EXPECT_EQ(text.Line(0), "             ПОЛУЧЕНО ПРИБЛИЖЕННОЕ РЕШЕНИЕ ЗАДАЧИ!");
  EXPECT_EQ(text.Line(1),
            "     Предварительные результаты расчета процесса ректификации смеси "
            "комп.1-комп.2");
  EXPECT_EQ(text.Line(2), "Расчет равновесия по методу NRTL; число тарелок 2; давление в колонне ");
  EXPECT_EQ(text.Line(3),
            " 760.0 мм.рт.ст.; расход глухого греющего пара3000.00 кг/час, с давлением 3.00 "
            "кГс/см2.");
  EXPECT_EQ(text.Line(4),
            " Обозначения: N-номер тарелки; L,V- мольные  расходы жидкой и паровой "
            "фаз, кмоль/ч;");
  EXPECT_EQ(text.Line(7), "Соответствие индексов: 1 - комп.1; 2 - комп.2; ");

  // A no-break space stands between two words of the start header.
  EXPECT_EQ(SplitLines(StartHeader(8))[1],
            "          К.П.Д. тарелки ректификацонной колонны\u00A0принят за 1");
}

TEST_F(ResultsReportTest, StartAndLocalHeadersFollowTheComponentCount) {
  EXPECT_EQ(SplitLines(StartHeader(8))[0],
            "          Total number of trays of rectification column is 8");
  const auto lines = SplitLines(LocalTableHeader(3));
  // An argument of 3 yields four discrepancy columns, F1 to F4.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "            Values of discrepancies on trays of a column");
  EXPECT_EQ(lines[2],
            "  N            F1                F2                F3                F4      ");
}

TEST_F(ResultsReportTest, FeedAndTakeoffTableLeavesAnEmptyFeedPartBlank) {
  const ColumnProblem p = Problem(1);
  const auto lines = SplitLines(FeedTakeoffTable(p, names_, UnitsOf(Units::Mass)));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "             FEED AND TAKEOFF FLOWS OF FRACTIONS");
  EXPECT_EQ(lines[2], "    Feed  Consum.    comp.1    comp.2     Catch  Consum. ");
  EXPECT_EQ(lines[3], "    tray      kg/sec   % mass.   % mass.      tray     kg/sec ");
  // The tray 1 feed of 1.389 kg/sec, split 15 and 85 percent, shares a row with the tray 2 takeoff
  // of 0.1.
  EXPECT_EQ(lines[4], "         1       1.389      15.000      85.000          2           0.100 ");
  // No second feed: 36 blanks and 16 per component before the takeoff.
  EXPECT_EQ(lines[5], std::string(36 + 2 * 16, ' ') + "         3           0.200 ");
  EXPECT_EQ(lines[6], "");
}

TEST_F(ResultsReportTest, MissingTakeoffIsMarkedTwice) {
  Lang = 2;
  ColumnProblem p = Problem(2);
  // A second feed on tray 2, 0.01 times 3600 = 36.000 kmol/h, while the tray 2 takeoff is zeroed,
  // so row 2 has a feed but no takeoff.
  p.FeedFlow[2] = 0.01L;
  p.FeedComp[0][2] = 0.5L;
  p.FeedComp[1][2] = 0.5L;
  p.CatchFlow[2] = 0;
  p.RebuildTrayLists();
  const std::vector<std::string> names{"комп.1", "комп.2"};
  const auto lines = SplitLines(FeedTakeoffTable(p, names, UnitsOf(Units::Molar)));
  ASSERT_EQ(lines.size(), 7u);
  // Widths count characters, not bytes.
  EXPECT_EQ(lines[2], " Тарелка   Расход    комп.1    комп.2   Тарелка   Расход ");
  EXPECT_EQ(lines[3], " питания     кмоль/ч   %мольн.   %мольн.   отбора     кмоль/ч ");
  EXPECT_EQ(lines[4], "         1    5000.000      15.000      85.000          3         720.000 ");
  const std::string mark = "\u0456";  // byte B3 of the Cyrillic code page
  // The missing takeoff puts the mark in both the tray cell and the flow cell, each followed by
  // blanks.
  EXPECT_EQ(lines[5], "         2      36.000      50.000      50.000 " + mark + " " +
                          std::string(19, ' ') + mark + " " + std::string(16, ' '));
}

}  // namespace
}  // namespace vexilor
