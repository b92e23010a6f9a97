/*
 * Checks the dialogue that estimates the binary interaction parameters: a scripted user answers
 * the method question, the variant questions and the parameter grids, and EstimateParameters fills
 * TVLEParams, the model letter and a line-by-line text report. The answers must be queued on
 * dialog_ before Estimate runs, since the dialogue consumes them in order. The tests compare exact
 * report lines, stored parameters and the texts of every question asked. InjectSixComponents
 * builds pairs without measurements, to reach the branches where the user types parameters, ends
 * the program or switches to UNIFAC.
 */
#include "engine/estimation/estimation_dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/estimation/fitting.h"
#include "engine/estimation/unifac_groups.h"
#include "engine/shell/failures.h"
#include "engine/shell/results_text.h"
#include "engine/thermo/builtin_fixture.h"
#include "engine/thermo/equilibrium_data.h"
#include "engine/thermo/vle_models.h"
#include "support/scripted_dialog.h"

namespace vexilor {
namespace {

using Lines = std::vector<std::string>;

// Typed energies in kJ/mole are stored divided by this value: typing 1 stores 1 / kEnergyScale, as
// the tests of typed Wilson and NRTL parameters check exactly.
constexpr Real kEnergyScale = 2.27107836L;
// Group parameters in degr.K are stored divided by this value, e.g. a typed 300 becomes 300 /
// 273.15, about 1.0983, and the literature 931.2 about 3.409.
constexpr Real kKelvin = 273.15L;

// First line of every report; it appears once more each time the estimation restarts under another
// model.
const char* const kHeading =
    " Calculation of power parameters of intermolecular (intergroup)interaction.";
const char* const kTitle =
    "Power parameters of binary interaction of molecules (structural groups)";
// Label shown while a fit runs; the expected wait labels always end with an empty one that clears
// it.
const char* const kWaitText =
    "please wait ! There is a calculation of power\n\rparameters of intermolecular (intergroup) "
    "interaction";

// Runs the estimation against a scripted user, with the evaluation counter
// of the iteration report starting from 0 and every global it changes
// restored afterwards.
class EstimationDialogueTest : public testing::BuiltInDatabaseTest {
 protected:
  // Lang = 1 selects the English texts; Russian tests switch it to 2 themselves. Zeroing the
  // evaluation counter keeps the iteration counts in the expected reports independent of earlier
  // tests.
  void SetUp() override {
    BuiltInDatabaseTest::SetUp();
    Lang = 1;
    FitProgress.Evaluations = 0;
  }
  // Globals are restored before the base class tears down the built-in database, the reverse of
  // the set-up order.
  void TearDown() override {
    FitProgress = savedProgress_;
    UnifacVariant = savedVariant_;
    CompNames = savedNames_;
    CompConstants = savedConstants_;
    BuiltInDatabaseTest::TearDown();
  }

  // The count passed is the number of indexes, which are positions in ComponentBase.
  void Estimate(std::vector<std::uint16_t> indexes) {
    EstimateParameters(dialog_, static_cast<int>(indexes.size()), indexes, letter_, params_, text_);
  }

  // Two records more, so that the availability rule finds no measurements
  // for the pairs (3, 4) and (3, 5): comp.5, a copy of water, and comp.6, a
  // copy of methanol. Pairs (0, 4) and (0, 5) hold the measurements of
  // (0, 1) and (0, 2); every other new pair holds no point.
  void InjectSixComponents() {
    // Records 1 and 2 are appended as records 4 and 5; copied + 4 gives the one-based display
    // numbers "5" and "6".
    for (const int copied : {1, 2}) {
      Pro record = ComponentBase[copied];
      const std::string number = std::to_string(copied + 4);
      record.NameEn = "comp." + number;
      record.NameRu = "комп." + number;
      ComponentBase.push_back(record);
    }
    // Every existing row is widened first so that, with the two new rows, EquilBase stays a 6 by 6
    // table whose new entries are default Equil objects.
    for (MIX& row : EquilBase) row.Row.resize(6);
    EquilBase.resize(6, MIX{std::vector<Equil>(6)});
    // Copying the measurements lets the pairs (0, 4) and (0, 5) be fitted like ethanol-water and
    // ethanol-methanol.
    EquilBase[0][4] = EquilBase[0][1];
    EquilBase[0][5] = EquilBase[0][2];
  }

  // A line is a title when it starts with "component "; rfind from position 0 is a prefix test,
  // and each processed pair writes exactly one title.
  std::vector<std::string> TitleLines() const {
    std::vector<std::string> titles;
    for (const auto& line : text_.Lines())
      if (line.rfind("component ", 0) == 0) titles.push_back(line);
    return titles;
  }

  // Plays the queued answers and records every request, message, wait label and the busy-cursor
  // depth.
  testing::ScriptedDialog dialog_;
  LineList text_;
  TVLEParams params_;
  // Output of the estimation; it starts at Wilson so that a test can see a change of model.
  ActivityModel letter_ = ActivityModel::Wilson;

 private:
  // Member initialisers run when the fixture is constructed, before SetUp, so these copies hold
  // the globals as they were before the test changed them.
  FitCounters savedProgress_ = FitProgress;
  std::uint8_t savedVariant_ = UnifacVariant;
  std::array<std::string, kMaxComponents> savedNames_ = CompNames;
  ComponentConstants savedConstants_ = CompConstants;
};

// ------------------------------------------------ ethanol-water end to end

struct ReportCase {
  const char* name;
  // Index answered to the method question: 0 Wilson, 1 NRTL, 2 UNIQUAC, 3 UNIFAC, as the cases
  // below show.
  int method;
  std::vector<int> alternatives;  // answers to the UNIFAC questions
  ActivityModel letter;
  // Expected report lines; fewer than four means no fit ran, and then no wait label is expected.
  Lines lines;
};

// Names each case in the test output by its name only.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

class EthanolWaterReportTest : public EstimationDialogueTest,
                               public ::testing::WithParamInterface<ReportCase> {};

TEST_P(EthanolWaterReportTest, WritesTheReportLineByLine) {
  const ReportCase& c = GetParam();
  dialog_.AnswerMethod(c.method);
  for (const int answer : c.alternatives) dialog_.AnswerAlternative(answer);

  // Ethanol and water, records 0 and 1 of the built-in database.
  Estimate({0, 1});

  EXPECT_EQ(letter_, c.letter);
  EXPECT_EQ(params_.ModelLetter, c.letter);
  EXPECT_EQ(params_.N, 2);
  EXPECT_EQ(text_.Lines(), c.lines);
  EXPECT_TRUE(dialog_.ScriptDone());
  // The busy cursor is restored as many times as it was set.
  EXPECT_EQ(dialog_.BusyDepth, 0);
  // Only the UnifacLiterature case writes just the heading and an empty line, so only it expects
  // no wait labels.
  const bool fitted = c.lines.size() > 3;
  EXPECT_EQ(dialog_.WaitLabels, fitted ? Lines({kWaitText, ""}) : Lines{});
}

// The iteration counts and errors are those the minimiser reaches from its fixed start. The two
// fitted UNIFAC cases expect the same figures and differ only in labels, a0[1,5] against a[1A,5A].
// The answers {0, 0} select fitted main groups, {1} fitted subgroups and {0, 1} the literature
// values.
INSTANTIATE_TEST_SUITE_P(
    Models, EthanolWaterReportTest,
    ::testing::Values(
        ReportCase{
            "Wilson",
            0,
            {},
            ActivityModel::Wilson,
            {kHeading, "", kTitle,
             "component comp.1-comp.2 of model Wilson and root-mean-square error of "
             "calculation.",
             " Number of iterations 43;  root-mean-square error for system comp.1-comp.2:  E ="
             " 0.01215532604",
             "  l12-l11 = 1.20315 kJ/mole;  l21-l22 = 4.13293 kJ/mole;", ""}},
        ReportCase{
            "Nrtl",
            1,
            {},
            ActivityModel::Nrtl,
            {kHeading, "", kTitle,
             "component comp.1-comp.2 of model NRTL and root-mean-square error of "
             "calculation.",
             " Number of iterations 35;  root-mean-square error for system comp.1-comp.2:  E ="
             " 0.01066216691",
             "  g12-g22 = 0.173204 kJ/mole;  g21-g11 = 4.98345 kJ/mole;  alp12=1.11237", ""}},
        ReportCase{
            "Uniquac",
            2,
            {},
            ActivityModel::Uniquac,
            {kHeading, "", kTitle,
             "component comp.1-comp.2 of model UNIQUAC and root-mean-square error of "
             "calculation.",
             " Number of iterations 7;  root-mean-square error for system comp.1-comp.2:  E = "
             "0.01149047636",
             "  u12-u22 = 0.225451 kJ/mole;  u21-u11 = 0.987902 kJ/mole;", ""}},
        ReportCase{
            "UnifacMainGroupsFitted",
            3,
            {0, 0},
            ActivityModel::Unifac,
            {kHeading, "", kTitle,
             "component comp.1-comp.2 of model UNIFAC and root-mean-square error of "
             "calculation.",
             " Number of iterations 14;  root-mean-square error for system comp.1-comp.2:  E ="
             " 0.01112219068",
             "  a0[1,5]= -14.349  degr.K;  a0[1,6]=  24.754  degr.K;  a0[5,1]= -10.985  degr.K"
             ";  a0[5,6]=  25.929  degr.K;  a0[6,1]=  95.916  degr.K;  a0[6,5]= 126.698  degr."
             "K;",
             ""}},
        ReportCase{
            "UnifacSubgroupsFitted",
            3,
            {1},
            ActivityModel::Unifac,
            {kHeading, "", kTitle,
             "component comp.1-comp.2 of model UNIFAC and root-mean-square error of "
             "calculation.",
             " Number of iterations 14;  root-mean-square error for system comp.1-comp.2:  E ="
             " 0.01112219068",
             "  a[1A,5A]= -14.349  degr.K;  a[1A,6 ]=  24.754  degr.K;  a[5A,1A]= -10.985  deg"
             "r.K;  a[5A,6 ]=  25.929  degr.K;  a[6 ,1A]=  95.916  degr.K;  a[6 ,5A]= 126.698 "
             " degr.K;",
             ""}},
        ReportCase{"UnifacLiterature", 3, {0, 1}, ActivityModel::Unifac, {kHeading, ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fitted parameters, used by the model object of the column
// calculation, reproduce the measured vapour of ethanol-water.
class EthanolWaterFitTest : public EstimationDialogueTest,
                            public ::testing::WithParamInterface<ReportCase> {};

// Builds the column's model object from the estimated parameters and checks that its bubble points
// reproduce the measured vapour fractions.
TEST_P(EthanolWaterFitTest, BubblePointsReproduceTheMeasuredVapour) {
  dialog_.AnswerMethod(GetParam().method);
  for (const int answer : GetParam().alternatives) dialog_.AnswerAlternative(answer);
  Estimate({0, 1});

  const auto model = CreateVLEObj(dialog_, params_, CompNames, CompConstants);
  const Equil& measured = EquilBase[0][1];
  Real sum = 0;
  for (std::size_t k = 0; k < measured.NPts; ++k) {
    // A binary liquid: x2 is 1 - x1.
    ComponentVector x{measured.X[k], 1 - measured.X[k]};
    ComponentVector gamma{};
    ComponentVector y{};
    Real tau = 0;
    Real P = measured.P;
    model->Equilibrium('T', 'y', 1.01L, 1.2L, tau, P, x, gamma, y);
    sum += (y[0] - measured.Y[k]) * (y[0] - measured.Y[k]);
  }
  // Root-mean-square deviation of y1 over the measured points; the fitted reports give E near
  // 0.011 to 0.012.
  EXPECT_LT(std::sqrt(sum / measured.NPts), 0.02L);
}

INSTANTIATE_TEST_SUITE_P(
    Models, EthanolWaterFitTest,
    ::testing::Values(ReportCase{"Wilson", 0, {}, ActivityModel::Wilson, {}},
                      ReportCase{"Nrtl", 1, {}, ActivityModel::Nrtl, {}},
                      ReportCase{"Uniquac", 2, {}, ActivityModel::Uniquac, {}},
                      ReportCase{"UnifacSubgroups", 3, {1}, ActivityModel::Unifac, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EstimationDialogueTest, MethodQuestionAndItsAnswerZeroGivesWilson) {
  dialog_.AnswerMethod(0);
  Estimate({0, 2});
  // Exactly one method question is asked for a pair that has measurements.
  ASSERT_EQ(dialog_.MethodRequests.size(), 1u);
  const ChooseMethodRequest& question = dialog_.MethodRequests[0];
  EXPECT_EQ(question.Caption, "Choose of phase equilibrium calculation method");
  EXPECT_EQ(question.Prompt,
            "Choice of experimental data processing and\r\nphase equilibrium calculation method "
            "between\r\nvapour and liquid phases");
  EXPECT_EQ(question.WarningText, "Choose one of equilibrium calculation methods.");
  EXPECT_EQ(letter_, ActivityModel::Wilson);
}

TEST_F(EstimationDialogueTest, LiteratureValuesOfEthanolWater) {
  // UNIFAC, then variant 1, then the second alternative, which takes the literature values.
  dialog_.AnswerMethod(3).AnswerAlternative(0).AnswerAlternative(1);
  Estimate({0, 1});
  // Groups of the mixture: 1A, 5A (comp.1) and 6 (comp.2).
  ASSERT_EQ(params_.G, 3);
  // Group positions m, n in the order 1A, 5A, 6 and the literature value in kelvin; 931.2 is
  // stored as 931.2 / 273.15.
  const struct {
    int m, n;
    Real kelvin;
  } expected[] = {{0, 1, 931.2L},   {1, 0, 169.7L},  {0, 2, 634.235L},
                  {2, 0, -48.251L}, {1, 2, -320.8L}, {2, 1, 287.5L}};
  for (const auto& e : expected)
    EXPECT_NEAR(params_.GroupA[e.m][e.n], e.kelvin / kKelvin, 1e-15L) << e.m << "," << e.n;
  // Each component's own group block carries the same pair value as the mixture table.
  EXPECT_EQ(params_.CompGroups[0].A[0][1], params_.GroupA[0][1]);
  // Water is made of group 6 alone.
  EXPECT_EQ(params_.CompGroups[1].G, 1);
}

TEST_F(EstimationDialogueTest, ThreeComponentsArePairedInOrderWithZeroDiagonals) {
  // Filling with 9 shows which entries the estimation writes: the diagonals of the three fitted
  // matrices become 0, the NRTL alpha diagonal keeps 9, and entries beyond N = 3 are left alone.
  for (auto& row : params_.WilsonA) row.fill(9);
  for (auto& row : params_.NrtlAlpha) row.fill(9);
  dialog_.AnswerMethod(0);
  Estimate({0, 1, 2});
  // Pairs come in the order (0, 1), (0, 2), (1, 2).
  EXPECT_EQ(TitleLines(), (Lines{"component comp.1-comp.2 of model Wilson and root-mean-square "
                                 "error of calculation.",
                                 "component comp.1-comp.3 of model Wilson and root-mean-square "
                                 "error of calculation.",
                                 "component comp.2-comp.3 of model Wilson and root-mean-square "
                                 "error of calculation."}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(params_.WilsonA[i][i], 0) << i;
    EXPECT_EQ(params_.NrtlB[i][i], 0) << i;
    EXPECT_EQ(params_.UniquacA[i][i], 0) << i;
    EXPECT_EQ(params_.NrtlAlpha[i][i], 9) << i;
  }
  EXPECT_EQ(params_.WilsonA[3][3], 9);
  // The estimation also fills the global component names.
  EXPECT_EQ(CompNames[2], "comp.3");
}

// ------------------------------------------------- pairs without data

TEST_F(EstimationDialogueTest, TypedWilsonParametersAreStoredReduced) {
  InjectSixComponents();
  GridAnswer typed;
  // The third value of each entry is the typed number; the first goes to WilsonA[0][1] and the
  // second to WilsonA[1][0].
  typed.GridReals = {{0, 0, 1}, {0, 0, 2}};
  // Wilson, then variant 1 (set the parameters by hand), then the typed grid.
  dialog_.AnswerMethod(0).AnswerAlternative(0).AnswerGrid(typed);

  Estimate({3, 4});

  EXPECT_EQ(params_.WilsonA[0][1], 1 / kEnergyScale);
  EXPECT_EQ(params_.WilsonA[1][0], 2 / kEnergyScale);
  EXPECT_EQ(text_.Lines(), (Lines{kHeading, "", kTitle, "component comp.4-comp.5 of model Wilson.",
                                  "Power parameters are set by the user",
                                  "  l12-l11 = 1 kJ/mole;  l21-l22 = 2 kJ/mole;", ""}));

  const AlternativesRequest& question = dialog_.AlternativeRequests.at(0);
  EXPECT_EQ(question.Caption, "Choice of variant");
  EXPECT_EQ(question.GroupCaption, std::nullopt);
  EXPECT_EQ(question.Columns, 2);
  EXPECT_EQ(question.Alternatives, (Lines{" variant 1", " variant 2", " variant 3"}));
  EXPECT_EQ(question.Prompt,
            "Experimental data on equilibrium in the system comp.4-comp.5 are absent.\r\n"
            "  Select one of the following variants:\r\n"
            "     1 -  set energy parameters of model Wilson independently;\r\n"
            "     2 - to complete activity of the program\r\n"
            "     3 - to repeat calculation with usage of UNIFAC method\r\n"
            "          (is recommended)");

  const GridRequest& grid = dialog_.GridRequests.at(0);
  // Grid geometry as requested: three rows by two columns, one cell-text list per column.
  EXPECT_EQ(grid.BaseHeight, 219);
  EXPECT_EQ(grid.FixedCols, 0);
  EXPECT_EQ(grid.FixedRows, 2);
  EXPECT_EQ(grid.RowCount, 3);
  EXPECT_EQ(grid.ColCount, 2);
  EXPECT_EQ(grid.Lang, 1);
  EXPECT_EQ(grid.Caption, "Input of power parameters for method Wilson");
  EXPECT_EQ(grid.CellTexts, (std::vector<Lines>{{"    L12-L11", " kJ/mole;", ""},
                                                {"    L21-L22", " kJ/mole;", ""}}));
  EXPECT_EQ(grid.Prompt,
            "Enter  L12-L11  kJ/mole; (1- comp.4; 2- comp.5);\r\nEnter  L21-L22  kJ/mole;");
  // No fit ran, so only the clearing label was shown.
  EXPECT_EQ(dialog_.WaitLabels, Lines{""});
}

TEST_F(EstimationDialogueTest, TypedNrtlAlphaIsStoredBothWaysInRussian) {
  // Russian texts; TearDown of the base class is left to restore the language.
  Lang = 2;
  InjectSixComponents();
  GridAnswer typed;
  typed.GridReals = {{0, 0, 1}, {0, 0, 2}, {0, 0, 0.3L}};
  dialog_.AnswerMethod(1).AnswerAlternative(0).AnswerGrid(typed);

  Estimate({3, 5});

  EXPECT_EQ(params_.NrtlB[0][1], 1 / kEnergyScale);
  EXPECT_EQ(params_.NrtlB[1][0], 2 / kEnergyScale);
  // One typed alpha is stored for both directions.
  EXPECT_EQ(params_.NrtlAlpha[0][1], 0.3L);
  EXPECT_EQ(params_.NrtlAlpha[1][0], 0.3L);
  EXPECT_EQ(
      text_.Lines(),
      (Lines{"Расчет энергетических параметров межмолекулярного (межгруппового) "
             "взаимодействия",
             "", "Энергетические параметры бинарных взаимодействий молекул (структурных групп)",
             "компонентов комп.4-комп.6 модели NRTL.",
             "Энергетические параметры заданы пользователем",
             "  g12-g22 = 1 кДж/моль;  g21-g11 = 2 кДж/моль;  alp12=0.3", ""}));
  EXPECT_EQ(dialog_.AlternativeRequests.at(0).Prompt,
            "  Экспериментальные данные по равновесию в системе комп.4-комп.6 отсутствуют.\r\n"
            "  Выберите один из следующих вариантов:\r\n"
            "     1 - задать энергетические параметры модели NRTL самостоятельно;\r\n"
            "     2 - завершить работу программы\r\n"
            "     3 - повторить расчет с использованием метода UNIFAC\r\n"
            "          (рекомендуется)");
  const GridRequest& grid = dialog_.GridRequests.at(0);
  EXPECT_EQ(grid.Caption, "Ввод энергетических параметров для метода NRTL");
  EXPECT_EQ(grid.CellTexts[2], (Lines{"     alp12", "", ""}));
  EXPECT_EQ(grid.Prompt,
            "Введите  g12-g22  кДж/моль; (1- комп.4; 2- комп.6);\r\n"
            "Введите  g21-g22  кДж/моль;\r\nВведите  alp12");
}

TEST_F(EstimationDialogueTest, EndingTheProgramAsksNothingMore) {
  InjectSixComponents();
  // The second variant ends the program, thrown as ProgramTermination after the pairs (0, 3) and
  // (0, 4) were fitted.
  dialog_.AnswerMethod(0).AnswerAlternative(1);
  EXPECT_THROW(Estimate({0, 3, 4}), ProgramTermination);
  EXPECT_TRUE(dialog_.ScriptDone());
  EXPECT_TRUE(dialog_.GridRequests.empty());
  EXPECT_EQ(TitleLines().size(), 2u);  // (0, 3) and (0, 4) were fitted
  // The report still ends with an empty line when the program is ended.
  EXPECT_EQ(text_.Lines().back(), "");
}

TEST_F(EstimationDialogueTest, SwitchingToUnifacStartsAgainFromTheFirstPair) {
  InjectSixComponents();
  // Wilson fits (0, 3) and (0, 4), then (3, 4) has no data; choosing UNIFAC reruns every pair, so
  // the report holds two Wilson titles and three UNIFAC titles.
  dialog_.AnswerMethod(0)
      .AnswerAlternative(2)   // (3, 4) without data: repeat with UNIFAC
      .AnswerAlternative(0)   // variant 1
      .AnswerAlternative(0)   // fit to the measurements
      .AnswerAlternative(2);  // (3, 4) again: literature values

  Estimate({0, 3, 4});

  EXPECT_EQ(letter_, ActivityModel::Unifac);
  EXPECT_EQ(params_.ModelLetter, ActivityModel::Unifac);
  EXPECT_TRUE(dialog_.ScriptDone());
  const Lines& lines = text_.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kHeading), 2);
  const Lines titles = TitleLines();
  ASSERT_EQ(titles.size(), 5u);
  EXPECT_EQ(titles[0].substr(0, 39), "component comp.1-comp.4 of model Wilson");
  EXPECT_EQ(titles[2].substr(0, 39), "component comp.1-comp.4 of model UNIFAC");
  EXPECT_EQ(titles[4], "component comp.4-comp.5 of model UNIFAC");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Power parameters are taken from references"),
            1);
  // The fourth question is the one for (3, 4) under UNIFAC, whose third variant offers the
  // literature data.
  const std::string& unifacPrompt = dialog_.AlternativeRequests.at(3).Prompt;
  EXPECT_EQ(unifacPrompt.substr(unifacPrompt.find("     3 -")),
            "     3 - to take advantage of Tervanik data from\r\n"
            "        reference literature (is recommended)");

  // The last pair processed, (3, 4), sets the parameters of main groups 1
  // and 6 to the literature values, over those fitted for (0, 4).
  ASSERT_EQ(params_.G, 5);  // 1A, 5A; 1B, 10; 6
  // First position in the pair's group list of a subgroup of main groups 1 and 6.
  int group1 = -1, group6 = -1;
  for (int m = 0; m < params_.G; ++m) {
    if (params_.Numbers[m] == 1 && group1 < 0) group1 = m;
    if (params_.Numbers[m] == 6 && group6 < 0) group6 = m;
  }
  // LiteratureGroupTable is indexed by main group number minus one.
  EXPECT_EQ(params_.GroupA[group1][group6], LiteratureGroupTable[0][5]);
  EXPECT_EQ(params_.GroupA[group6][group1], LiteratureGroupTable[5][0]);
}

TEST_F(EstimationDialogueTest, PairWhoseDataHoldNoPointIsTreatedAsWithoutData) {
  InjectSixComponents();
  // An empty grid answer leaves the parameter at zero.
  dialog_.AnswerMethod(0).AnswerAlternative(0).AnswerGrid(GridAnswer{});
  // The pair (1, 4) has an entry without points, which gives a warning before the same variant
  // question.
  Estimate({1, 4});
  ASSERT_EQ(dialog_.Messages.size(), 1u);
  EXPECT_EQ(dialog_.Messages[0].Kind, MessageKind::Warning);
  EXPECT_EQ(dialog_.Messages[0].Buttons, ButtonSet::Ok);
  EXPECT_EQ(dialog_.Messages[0].Text,
            "Experimental data on equilibrium in the system comp.2-comp.5 hold no points.");
  EXPECT_EQ(dialog_.AlternativeRequests.size(), 1u);
  EXPECT_EQ(params_.WilsonA[0][1], 0);
}

TEST_F(EstimationDialogueTest, TypedMainGroupParametersUnderUnifac) {
  InjectSixComponents();
  // comp.4 made of main group 1 alone, comp.5 of main group 2 alone.
  ComponentBase[3].Groups.G = 1;
  ComponentBase[4].Groups.Numbers[0] = 2;
  GridAnswer typed;
  typed.GridReals = {{0, 0, 300}, {0, 0, -50}};
  // UNIFAC, three alternatives leading to typed main-group parameters, then the grid.
  dialog_.AnswerMethod(3).AnswerAlternative(0).AnswerAlternative(0).AnswerAlternative(0).AnswerGrid(
      typed);

  Estimate({3, 4});

  EXPECT_EQ(text_.Lines(), (Lines{kHeading, "", kTitle, "component comp.4-comp.5 of model UNIFAC.",
                                  "Power parameters are set by the user",
                                  "  a0[1,2]= 300.000  degr.K;  a0[2,1]= -50.000  degr.K;", ""}));
  // 300 degr.K stored as 300 / 273.15.
  EXPECT_EQ(params_.GroupA[0][1], 300 / kKelvin);
  EXPECT_EQ(params_.GroupA[1][0], -50 / kKelvin);
  // A component made of one group has a zero diagonal in its own block.
  EXPECT_EQ(params_.CompGroups[0].A[0][0], 0);
}

}  // namespace
}  // namespace vexilor
