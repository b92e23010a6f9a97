/*
 * Builds the text blocks that a rectification run appends to its results. Each TextPair constant
 * holds an English and a Russian text, and String() or Get() supplies the one in use. UnitsOf
 * chooses one set of unit labels together with the flow factor. ResultsHeader, StageRow and
 * FeedTakeoffTable join these labels with numbers printed by Format. PadLeft counts widths in
 * UTF-8 characters rather than bytes, so Cyrillic headings take the same widths as English ones.
 * Every function is free and keeps no state; DephlegmatorLine also reads the global Lang.
 */
#include "engine/column/results_report.h"

#include <algorithm>

#include "engine/shell/dephlegmator_setting.h"
#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/physical_units.h"

namespace vexilor {

namespace {

// Filler of an empty takeoff cell: byte B3 of the Cyrillic code page.
constexpr const char* kEmptyTakeoffMark = "\xD1\x96";

// UnitsOf picks these labels as a whole molar set or a whole mass set, never mixed. Any leading
// blank is part of the label and counts toward PadLeft widths.
constexpr TextPair kMolarFlowUnit{"kmol/hr", "кмоль/ч"};
constexpr TextPair kMolarConcUnit{"% molar", "%мольн."};
constexpr TextPair kMolarWord{" molar ", " мольные "};
constexpr TextPair kMassFlowUnit{" kg/sec", " кг/сек"};
constexpr TextPair kMassConcUnit{"% mass.", "% масс."};
constexpr TextPair kMassWord{" mass ", " массовые "};
constexpr TextPair kDeadWord{" dead ", " глухого "};
constexpr TextPair kLiveWord{" live ", " острого "};
constexpr TextPair kOutcomesForMixture{"outcomes of rectification process calculation for mixture ",
                                       "результаты расчета процесса ректификации смеси "};
constexpr TextPair kEquilibriumByMethod{"Calculation of equilibrium by the method ",
                                        "Расчет равновесия по методу "};
constexpr TextPair kNumberOfTrays{"; number of trays ", "; число тарелок "};
constexpr TextPair kPressureInColumn{"; pressure in a column", "; давление в колонне "};
constexpr TextPair kMmHgSteamFlow{" mm. of mercury; flow of a", " мм.рт.ст.; расход"};
constexpr TextPair kHeatingSteam{"heating steam ", "греющего пара"};
constexpr TextPair kKgPerHourAtPressure{" kg/hour, with pressure ", " кг/час, с давлением "};
constexpr TextPair kKgfPerCm2{" kgf/sm2.", " кГс/см2."};
constexpr TextPair kDenotations{" The denotations: N-number of a tray; L,V-",
                                " Обозначения: N-номер тарелки; L,V-"};
constexpr TextPair kPhaseFlows{" flows of liquid and vapour phases, ",
                               " расходы жидкой и паровой фаз, "};
constexpr TextPair kBoilingTemperature{"t-boiling temperature of a mix, deg.C; ",
                                       "t-температура кипения смеси, град.С; "};
constexpr TextPair kXAndY{"X and Y-", "X и Y-"};
constexpr TextPair kComponentShares{"shares of components in liquid and vapour phases.",
                                    "доли компонентов в жидкой и паровой фазах."};
constexpr TextPair kConformityOfIndexes{" Conformity of indexes: ", "Соответствие индексов: "};
// Every line of this title ends in CRLF, so the "  N  " column heading that LocalTableHeader
// appends starts on a fresh line.
constexpr TextPair kLocalTableTitle{
    "        Search for a solution by a locally converging method\r\n"
    "            Values of discrepancies on trays of a column\r\n",
    "            Поиск решения локально сходящимся методом\r\n"
    "              Значения невязок на тарелках колонны\r\n"};
// The title ends mid-sentence so that the results header can follow directly: "Final " + "outcomes
// of rectification..." reads as one phrase. The approximate title does the same with "Preliminary
// ".
constexpr TextPair kPreciseTitle{
    "             THE PRECISE SOLUTION OF THE PROBLEM IS RECEIVED!\r\n     Final ",
    "             ПОЛУЧЕНО ТОЧНОЕ РЕШЕНИЕ ЗАДАЧИ!\r\n     Окончательные "};
constexpr TextPair kApproximateTitle{
    "        THE APPROXIMATE SOLUTION OF THE PROBLEM IS RECEIVED!\r\n     Preliminary ",
    "             ПОЛУЧЕНО ПРИБЛИЖЕННОЕ РЕШЕНИЕ ЗАДАЧИ!\r\n     Предварительные "};
constexpr TextPair kHeatLoadLine{"A heat load on a dephlegmator ",
                                 "Тепловая нагрузка на дефлегматор "};
constexpr TextPair kConsumption{"Consum.", " Расход"};
constexpr TextPair kFlowsTableTitle{"             FEED AND TAKEOFF FLOWS OF FRACTIONS\r\n",
                                    "             ПОТОКИ ПИТАНИЯ И ОТБОРА ФРАКЦИЙ\r\n"};
// Column headings take two lines. The first item of each pair goes on line one and the second on
// line two, and both are padded to the same widths.
constexpr TextPair kFeedHeading{" Feed", "Тарелка"};
constexpr TextPair kCatchHeading{" Catch", "Тарелка"};
constexpr TextPair kFeedTrayHeading{" tray", "питания"};
constexpr TextPair kCatchTrayHeading{" tray", "отбора "};
constexpr TextPair kDephlegmatorLabel{"Dephlegmator: ", "Дефлегматор: "};
// The Russian start header has always had a no-break space (A0 of the
// Cyrillic code page) between two of its words.
constexpr TextPair kStartHeader{
    "          Total number of trays of rectification column is %1\r\n"
    "          Efficiency of trays of rectification column is adopted for 1\r\n"
    "          Search of initial approximation by globally converging method.",
    "          Общее число тарелок ректификацонной колонны %1\r\n"
    "          К.П.Д. тарелки ректификацонной колонны\xC2\xA0"
    "принят за 1\r\n"
    "          Поиск начального приближения глобально сходящимся методом."};

// Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), which gives the number of
// code points. For example, "кмоль/ч" is 13 bytes but counts as 7 characters.
std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A negative count is clamped to zero, so text already wider than the field gets no padding.
std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

}  // namespace

// For example, PadLeft("kmol/hr", 10) counts 7 characters and puts 3 blanks in front. PadLeft("
// Расход", 7) counts 7 characters, so it adds none even though the text is 13 bytes.
std::string PadLeft(std::string_view text, int width) {
  const auto length = static_cast<int>(CharacterCount(text));
  return Blanks(width - length) + std::string(text);
}

// Every kind other than Units::Molar gets the mass labels. The factor comes from
// ReportedFlowFactor, whichever kind is given.
ReportUnits UnitsOf(Units unitsKind) {
  ReportUnits units;
  units.FlowFactor = ReportedFlowFactor(unitsKind);
  if (unitsKind == Units::Molar) {
    units.FlowUnit = kMolarFlowUnit.String();
    units.ConcUnit = kMolarConcUnit.String();
    units.UnitsWord = kMolarWord.String();
  } else {
    units.FlowUnit = kMassFlowUnit.String();
    units.ConcUnit = kMassConcUnit.String();
    units.UnitsWord = kMassWord.String();
  }
  return units;
}

std::string HeatingWord(Heating heatingKind) {
  return IsDeadSteam(heatingKind) ? kDeadWord.String() : kLiveWord.String();
}

// Fill puts the tray count where the header has %1.
std::string StartHeader(int trayCount) {
  return Fill(kStartHeader.Get(), {std::to_string(trayCount)});
}

// Component names are joined with '-', so {A, B, C} gives the mixture "A-B-C". The header's last
// line is the table's column heading, which has no CRLF at its end.
std::string ResultsHeader(const ColumnProblem& problem, const std::string& modelName,
                          std::span<const std::string> names) {
  const ReportUnits units = UnitsOf(problem.UnitsKind);
  std::string mixture;
  for (std::size_t i = 0; i < names.size(); ++i) mixture += (i > 0 ? "-" : "") + names[i];

  std::string h = kOutcomesForMixture.String() + mixture + "\r\n";
  h += kEquilibriumByMethod.String() + modelName + kNumberOfTrays.String() +
       std::to_string(problem.TrayCount) + kPressureInColumn.String() + "\r\n";
  // The column pressure is converted by MmHgOf before printing. The steam pressure is printed as
  // stored under the kgf/cm2 label.
  h += Format("%6.1Lf", MmHgOf(problem.ColumnPressure)) + kMmHgSteamFlow.String() +
       HeatingWord(problem.HeatingKind) + kHeatingSteam.String() +
       Format("%6.2Lf", problem.SteamFlowKgPerHour()) + kKgPerHourAtPressure.String() +
       Format("%4.2Lf", problem.SteamPressure) + kKgfPerCm2.String() + "\r\n";
  h += kDenotations.String() + units.UnitsWord + kPhaseFlows.String() + units.FlowUnit + ";" +
       "\r\n";
  h += kBoilingTemperature.String() + "\r\n";
  h += kXAndY.String() + units.UnitsWord + kComponentShares.String() + "\r\n";
  h += kConformityOfIndexes.String();
  // Each index is followed by "; ", including the last one, so for two names this line reads "1 -
  // A; 2 - B; ".
  for (std::size_t i = 0; i < names.size(); ++i)
    h += std::to_string(i + 1) + " - " + names[i] + "; ";
  h += "\r\n";
  h += "N     t            L           V";
  // Adds one x/y heading pair per component, numbered from 1. For two components the line ends "x1
  // y1 x2 y2" with fixed spacing.
  for (std::size_t i = 1; i <= names.size(); ++i) {
    const std::string digit = std::to_string(i);
    h += "          x" + digit + "           y" + digit;
  }
  return h;
}

// Prints components + 1 residual headings, F1 to F(n+1). For example, components = 3 gives F1 to
// F4. No CRLF ends the header.
std::string LocalTableHeader(int components) {
  std::string header = kLocalTableTitle.String();
  header += "  N  ";
  for (int k = 1; k <= components + 1; ++k) header += "          F" + std::to_string(k) + "      ";
  return header;
}

std::string PreciseTitle(const std::string& header) {
  return kPreciseTitle.String() + header;
}

std::string ApproximateTitle(const std::string& header) {
  return kApproximateTitle.String() + header;
}

// j indexes every solution array directly and is not checked, so it must be a valid stage.
// Temperatures go through CelsiusOf. The L and V flows are multiplied by flowFactor. Then one x/y
// pair is added per component row of LiqConc.
std::string StageRow(int j, const ColumnSolution& solution, Real flowFactor) {
  const auto stage = static_cast<std::size_t>(j);
  std::string row =
      Format("%u %6.2Lf %6.3Lf %6.3Lf", static_cast<unsigned>(j), CelsiusOf(solution.Temp[stage]),
             solution.LiqFlow[stage] * flowFactor, solution.VapFlow[stage] * flowFactor);
  for (std::size_t k = 0; k < solution.LiqConc.size(); ++k)
    row += Format("%9.4Lf %7.4Lf", solution.LiqConc[k][stage], solution.VapConc[k][stage]);
  return row;
}

// Prints the heat load with its sign reversed, so a negative dephlHeatFixed is shown as a positive
// load.
std::string HeatLoadLine(Real dephlHeatFixed) {
  return kHeatLoadLine.String() + Format(" %8.2Lf ", -dephlHeatFixed) + kKilowatt.String();
}

// Row r pairs the r-th feed tray with the r-th takeoff tray; the two are unrelated. The row count
// is the longer of the two lists. FeedFlow, FeedComp and CatchFlow are indexed by tray number, not
// by list position.
std::string FeedTakeoffTable(const ColumnProblem& problem, std::span<const std::string> names,
                             const ReportUnits& units) {
  const std::string consumption = kConsumption.String();
  std::string table = "\r\n" + kFlowsTableTitle.String();

  // Heading lines: the feed columns, one column per component, the takeoff
  // columns; every cell right-justified and followed by a blank.
  table += " " + PadLeft(kFeedHeading.String(), 7) + "  " + PadLeft(consumption, 7) + " ";
  for (const std::string& name : names) table += PadLeft(name, 9) + " ";
  table += PadLeft(kCatchHeading.String(), 9) + "  " + PadLeft(consumption, 7) + " \r\n";
  table += " " + PadLeft(kFeedTrayHeading.String(), 7) + "  " + PadLeft(units.FlowUnit, 10) + " ";
  for (std::size_t k = 0; k < names.size(); ++k) table += PadLeft(units.ConcUnit, 9) + " ";
  table += PadLeft(kCatchTrayHeading.String(), 9) + "  " + PadLeft(units.FlowUnit, 9) + " \r\n";

  const std::size_t feeds = problem.FeedTrays.size();
  const std::size_t takeoffs = problem.CatchTrays.size();
  // When one list is longer, the other half of the extra rows is filled with blanks on the feed
  // side or with the filler mark on the takeoff side.
  for (std::size_t r = 0; r < std::max(feeds, takeoffs); ++r) {
    if (r < feeds) {
      const std::size_t s = problem.FeedTrays[r];
      // Flows are scaled by FlowFactor to the printed unit. Feed fractions are multiplied by 100
      // and printed as percentages in 11-wide cells.
      table += Format(" %*u  %*.3Lf ", 9, static_cast<unsigned>(s), 10,
                      problem.FeedFlow[s] * units.FlowFactor);
      for (std::size_t k = 0; k < names.size(); ++k)
        table += Format("%*.3Lf ", 11, problem.FeedComp[k][s] * 100);
    } else {
      table += Blanks(36 + 16 * static_cast<int>(names.size()));
    }
    if (r < takeoffs) {
      const std::size_t s = problem.CatchTrays[r];
      table += Format("%*u  %*.3Lf ", 10, static_cast<unsigned>(s), 14,
                      problem.CatchFlow[s] * units.FlowFactor);
    } else {
      // The filler mark is written twice, the second time right-justified to 20 characters, then
      // followed by 16 blanks.
      table +=
          std::string(kEmptyTakeoffMark) + " " + PadLeft(kEmptyTakeoffMark, 20) + " " + Blanks(16);
    }
    table += "\r\n";
  }
  return table;
}

// The setting's text follows the current global Lang.
std::string DephlegmatorLine(const DephlegmatorSetting& setting) {
  return kDephlegmatorLabel.String() + DephlegmatorSettingText(setting, Lang);
}

}  // namespace vexilor
