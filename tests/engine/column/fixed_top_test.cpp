// Columns whose top the engineer fixes: total condensation, a reflux ratio,
// a heat load. The solutions are checked by their balances, recomputed from
// what the run hands over, and by the setting they were asked to meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/column/column_fixtures.h"
#include "engine/column/design_check.h"
#include "engine/column/rectification_run.h"
#include "engine/shell/lang.h"
#include "engine/shell/results_text.h"
#include "engine/thermo/builtin_fixture.h"
#include "support/column_balances.h"
#include "support/column_designs.h"
#include "support/design_runner.h"
#include "support/scripted_dialog.h"

namespace vexilor {
namespace {

using testing::CheckBalances;
using testing::ColumnDesign;
using testing::RunDesign;
using testing::TempFolder;

// Tolerance for every balance sum that CheckBalances returns.
constexpr Real kClosure = 1e-9L;

// Ethanol (comp.1) and water (comp.2): 6 trays, a feed in the middle, the
// distillate and a side fraction above the feed.
ColumnDesign EthanolWater(ActivityModel model, bool molar, bool live) {
  ColumnDesign design;
  // Indexes into the built-in components: 0 and 1 are shown to the user as comp.1 and comp.2.
  design.Components = {0, 1};
  design.ModelLetter = model;
  cli::ProblemOptions& p = design.Problem;
  p.Trays = 6;
  p.Molar = molar;
  p.LiveSteam = live;
  p.SteamKgPerHour = 2500;
  p.SteamPressure = 3;
  p.PressureMmHg = 760;
  // One feed on tray 4 of 6: 8000 kg/h at 20 % of comp.1 in mass units, or 300 kmol/h at 10 % in
  // molar units.
  p.Feeds = {{4, molar ? Real{300} : Real{8000}, {molar ? Real{10} : Real{20}}}};
  // Stage 7 is the dephlegmator of a 6-tray column (NT + 1), which gives the distillate; tray 6,
  // the top tray, gives the side fraction.
  p.Takeoffs = {{7, molar ? Real{25} : Real{900}}, {6, molar ? Real{3} : Real{100}}};
  // The initial approximation is built as the main feed, not from equal values.
  design.InitAsFeed = true;
  return design;
}

// Uses EXPECT so that every failed condition of the run is reported, not just the first.
const FinishedRun& Solved(const testing::DesignRun& run) {
  EXPECT_EQ(run.Result.Ending, RunEnding::Precise);
  EXPECT_FALSE(run.Result.PhysicallyImpossible);
  EXPECT_TRUE(run.Result.ImpossibleReasons.empty());
  EXPECT_FALSE(run.Result.SolverFailed);
  // gtest's ASSERT macros only work in functions returning void, so a missing solution throws
  // instead of returning a dangling reference.
  if (!run.Result.Solution) throw std::runtime_error("no solution");
  return *run.Result.Solution;
}

// The last stage is the dephlegmator. Its vapour must be positive only when vapour leaves it;
// under total condensation it is zero.
void ExpectAllFlowsPositive(const FinishedRun& run, bool vapourOut) {
  for (int j = 0; j < run.StageCount(); ++j) {
    EXPECT_GT(run.LiqFlow[static_cast<std::size_t>(j)], 0) << "stage " << j;
    if (j < run.StageCount() - 1 || vapourOut) {
      EXPECT_GT(run.VapFlow[static_cast<std::size_t>(j)], 0) << "stage " << j;
    }
  }
}

void ExpectBalancesClose(const FinishedRun& run) {
  const testing::BalanceClosure closure = CheckBalances(run);
  EXPECT_LT(closure.Material, kClosure);
  EXPECT_LT(closure.Component, kClosure);
  EXPECT_LT(closure.Enthalpy, kClosure);
  // Unlike the battery's check, the overall closure is also held to kClosure here.
  EXPECT_LT(closure.Overall, kClosure);
}

class FixedTopTest : public testing::BuiltInDatabaseTest {
 protected:
  void SetUp() override {
    BuiltInDatabaseTest::SetUp();
    // Lang 1 selects the texts that the string comparisons below expect.
    Lang = 1;
  }
  // The value defaults to 0 for total condensation, which takes no number. Parameter files come
  // per design from TemporaryParameterFiles.
  testing::DesignRun Run(const ColumnDesign& design, DephlegmatorMode mode, Real value = 0) {
    return RunDesign(design, testing::TemporaryParameterFiles().For(design),
                     DephlegmatorSetting{mode, value});
  }
};

struct TotalCase {
  // Becomes the suffix of the instantiated test's name through the naming lambda.
  const char* Name;
  ActivityModel Model;
  bool Molar;
  bool Live;
};

class TotalCondensationTest : public FixedTopTest,
                              public ::testing::WithParamInterface<TotalCase> {};

TEST_P(TotalCondensationTest, NoVapourLeavesAndEveryBalanceCloses) {
  const TotalCase c = GetParam();
  const auto run = Run(EthanolWater(c.Model, c.Molar, c.Live), DephlegmatorMode::TotalCondensation);
  const FinishedRun& solution = Solved(run);
  // Compared exactly: total condensation must leave no vapour at all, not merely a little.
  EXPECT_EQ(solution.VapourOut(), 0);
  // false: the dephlegmator's vapour is zero here, so only the stages below it need vapour.
  ExpectAllFlowsPositive(solution, false);
  ExpectBalancesClose(solution);
  // The setting stands in a line of its own right under the tray table's
  // column line, before the still's row.
  const auto& lines = run.Text.Lines();
  // The line must match whole, not merely start with the text.
  const auto line = std::find(lines.begin(), lines.end(),
                              "Dephlegmator: total condensation, no vapour leaves it");
  ASSERT_NE(line, lines.end());
  // The line before it is the column header of the tray table, and the line after is the still's
  // row, stage 0.
  EXPECT_TRUE((line - 1)->starts_with("N     t"));
  EXPECT_TRUE((line + 1)->starts_with("0 "));
}

// The four models times mass or molar units times live or dead steam: 16 cases of the same column.
INSTANTIATE_TEST_SUITE_P(
    ModelsUnitsHeatings, TotalCondensationTest,
    ::testing::Values(TotalCase{"wilson_mass_live", ActivityModel::Wilson, false, true},
                      TotalCase{"wilson_mass_dead", ActivityModel::Wilson, false, false},
                      TotalCase{"wilson_molar_live", ActivityModel::Wilson, true, true},
                      TotalCase{"wilson_molar_dead", ActivityModel::Wilson, true, false},
                      TotalCase{"nrtl_mass_live", ActivityModel::Nrtl, false, true},
                      TotalCase{"nrtl_mass_dead", ActivityModel::Nrtl, false, false},
                      TotalCase{"nrtl_molar_live", ActivityModel::Nrtl, true, true},
                      TotalCase{"nrtl_molar_dead", ActivityModel::Nrtl, true, false},
                      TotalCase{"uniquac_mass_live", ActivityModel::Uniquac, false, true},
                      TotalCase{"uniquac_mass_dead", ActivityModel::Uniquac, false, false},
                      TotalCase{"uniquac_molar_live", ActivityModel::Uniquac, true, true},
                      TotalCase{"uniquac_molar_dead", ActivityModel::Uniquac, true, false},
                      TotalCase{"unifac_mass_live", ActivityModel::Unifac, false, true},
                      TotalCase{"unifac_mass_dead", ActivityModel::Unifac, false, false},
                      TotalCase{"unifac_molar_live", ActivityModel::Unifac, true, true},
                      TotalCase{"unifac_molar_dead", ActivityModel::Unifac, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FixedTopTest, RefluxRatioAndHeatLoadAreThoseAskedFor) {
  for (const ActivityModel model : {ActivityModel::Wilson, ActivityModel::Unifac}) {
    SCOPED_TRACE(static_cast<char>(model));
    const ColumnDesign design = EthanolWater(model, false, true);
    const auto total = Run(design, DephlegmatorMode::TotalCondensation);
    const FinishedRun& closed = Solved(total);
    // The reflux ratio asked for is 80 % of what total condensation produced, so the top cannot
    // condense everything.
    const Real ratio = 0.8L * *closed.RefluxRatio();
    const auto reflux = Run(design, DephlegmatorMode::RefluxRatio, ratio);
    const FinishedRun& refluxed = Solved(reflux);
    // The tolerance scales with the ratio: 1e-12 of it.
    EXPECT_NEAR(*refluxed.RefluxRatio(), ratio, 1e-12L * ratio);
    EXPECT_GT(refluxed.VapourOut(), 0);  // less reflux: some vapour leaves
    ExpectBalancesClose(refluxed);

    // 90 % of the total-condensation load leaves part of the vapour uncondensed, as the next
    // checks require.
    const Real load = 0.9L * closed.HeatLoad();
    const auto duty = Run(design, DephlegmatorMode::HeatLoad, load);
    const FinishedRun& cooled = Solved(duty);
    // Exact, because a fixed heat load is taken over unchanged rather than solved for.
    EXPECT_EQ(cooled.HeatLoad(), load);
    EXPECT_GT(cooled.VapourOut(), 0);
    ExpectBalancesClose(cooled);
  }
}

TEST_F(FixedTopTest, TheHeatLoadOfTotalCondensationGivesBackTheSameColumn) {
  const ColumnDesign design = EthanolWater(ActivityModel::Nrtl, true, false);
  // Copied, not bound by reference: Solved returns a reference into the temporary DesignRun, which
  // is destroyed at the end of this statement.
  const FinishedRun closed = Solved(Run(design, DephlegmatorMode::TotalCondensation));
  const FinishedRun again = Solved(Run(design, DephlegmatorMode::HeatLoad, closed.HeatLoad()));
  // Absolute zero is not reachable with an iterative solve, so the vapour is held to 1e-9 of the
  // still's vapour flow.
  EXPECT_NEAR(again.VapourOut(), 0, 1e-9L * closed.VapFlow[0]);
  for (int j = 0; j < closed.StageCount(); ++j) {
    const auto s = static_cast<std::size_t>(j);
    // Temperatures and concentrations are held to absolute differences, flows to differences
    // relative to the first run's flow.
    EXPECT_NEAR(again.Temp[s], closed.Temp[s], 1e-9L) << j;
    EXPECT_NEAR(again.LiqFlow[s], closed.LiqFlow[s], 1e-9L * closed.LiqFlow[s]) << j;
    EXPECT_NEAR(again.LiqConc[0][s], closed.LiqConc[0][s], 1e-9L) << j;
  }
}

struct ImpossibleCase {
  const char* Name;
  DephlegmatorMode Mode;
  Real Value;
  Real DistillatePerHour;
  // Matched as a prefix, since the reason goes on with numbers from the run.
  const char* Reason;  // the beginning of the first reason
};

class ImpossibleDesignTest : public FixedTopTest,
                             public ::testing::WithParamInterface<ImpossibleCase> {};

TEST_P(ImpossibleDesignTest, IsReportedWithItsReason) {
  const ImpossibleCase c = GetParam();
  ColumnDesign design = EthanolWater(ActivityModel::Wilson, false, true);
  // Takeoffs[0] is the distillate from stage 7; only its flow changes between the cases.
  design.Problem.Takeoffs[0].FlowPerHour = c.DistillatePerHour;
  const auto run = Run(design, c.Mode, c.Value);
  EXPECT_TRUE(run.Result.PhysicallyImpossible);
  EXPECT_FALSE(run.Result.SolverFailed);
  ASSERT_FALSE(run.Result.ImpossibleReasons.empty());
  EXPECT_TRUE(run.Result.ImpossibleReasons.front().starts_with(c.Reason))
      << run.Result.ImpossibleReasons.front();
  const auto& lines = run.Text.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "This column cannot work as designed:"),
            lines.end());
}

// A 12000 kg/h distillate exceeds the 8000 kg/h feed plus 2500 kg/h of steam. A reflux ratio of 60
// on 900 kg/h asks for 54000 kg/h of reflux. The load of -20000 gets the heat-load reason.
INSTANTIATE_TEST_SUITE_P(
    Designs, ImpossibleDesignTest,
    ::testing::Values(ImpossibleCase{"takeoffs_beyond_the_feed",
                                     DephlegmatorMode::TotalCondensation, 0, 12000,
                                     "the takeoffs ("},
                      ImpossibleCase{"reflux_beyond_the_heating", DephlegmatorMode::RefluxRatio, 60,
                                     900, "the vapour reaching the dephlegmator ("},
                      ImpossibleCase{"heat_load_beyond_the_vapour", DephlegmatorMode::HeatLoad,
                                     -20000, 900, "the heat load removes more heat"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Where a solver fails, what may stand in its way is said: a model that
// splits the liquid of a pair in two (water and ethyl acetate mix only
// partly; UNIFAC fitted to them makes two liquids), which a model that
// cannot (Wilson's) never does.
TEST_F(FixedTopTest, ALiquidTheModelSplitsInTwoIsNamed) {
  // Each model is paired with whether a split message is expected for the same pair of components.
  for (const auto& [letter, split] :
       {std::pair{ActivityModel::Unifac, true}, std::pair{ActivityModel::Wilson, false}}) {
    SCOPED_TRACE(static_cast<char>(letter));
    // Components 1 and 3 are listed to the user as comp.2 and comp.4.
    const TVLEParams params = testing::EstimatedParameters({1, 3}, letter);
    const auto model = CreateVLEObj(testing::UnaskedDialog(), params, testing::NamesOf(params),
                                    testing::ConstantsOf(params));
    // 760 mm Hg times 133.3 Pa per mm gives the column pressure in pascals, 101308 Pa.
    const auto splits = LiquidSplits(*model, {"comp.2", "comp.4"}, 760 * 133.3L);
    // Exactly one message when the model splits the liquid, none when it does not.
    ASSERT_EQ(splits.size(), split ? 1u : 0u);
    if (split) {
      EXPECT_TRUE(
          splits[0].starts_with("the model splits the liquid of comp.2 and comp.4 into "
                                "two liquid phases at "))
          << splits[0];
    }
  }
  // Ethanol and water mix in every proportion, in every model.
  const TVLEParams params = testing::EstimatedParameters({0, 1}, ActivityModel::Unifac);
  const auto model = CreateVLEObj(testing::UnaskedDialog(), params, testing::NamesOf(params),
                                  testing::ConstantsOf(params));
  // For a pair that mixes, even UNIFAC reports nothing.
  EXPECT_TRUE(LiquidSplits(*model, {"comp.1", "comp.2"}, 760 * 133.3L).empty());
}

// The documented Stop: the run ends at once, saying so, with the window's
// state restored, whatever the solver was doing.
TEST_F(FixedTopTest, StopEndsTheSolutionAsItEndsTheDocumentedOne) {
  TempFolder folder;
  const std::string file =
      testing::WriteVLEFile(folder, "ethanol-water.dat", testing::EthanolWaterWilson());
  // The same mass-unit ethanol-water column as EthanolWater builds, entered through the dialog: 6
  // trays, 2500 kg/h of live steam, 8000 kg/h at 20 % on tray 4, takeoffs of 900 and 100 kg/h.
  ColumnEntryResult entry =
      testing::MakeEntry(6, 'l', 2500, 3, {{4, 8000, {20}}}, {{7, 900}, {6, 100}});
  entry.Dephlegmator = {DephlegmatorMode::TotalCondensation, 0};
  testing::ScriptedDialog dialog;
  // In order, the answers are: load from file, the file, mass units, the column, 760 mm Hg, start
  // as the feed, and no block written. The stop comes at the thirtieth event, inside the solution.
  dialog.AnswerMessage(Answer::Yes)
      .AnswerOpenFile(file)
      .AnswerAlternative(0)
      .AnswerColumnData(entry)
      .AnswerReal(760)
      .AnswerAlternative(1)
      .AnswerMessage(Answer::No)
      .RequestStopAtEvent(30);
  LineList text;
  RunResult result;
  { result = RunRectification(dialog, text, nullptr); }
  EXPECT_EQ(result.Ending, RunEnding::Stopped);
  EXPECT_FALSE(result.Solution.has_value());
  EXPECT_EQ(dialog.Messages.back().Text, "The calculation is stopped by the user.");
  // Each check of the window's state is on the last value recorded: the lamp is off, no busy state
  // is left open, the clock is stopped and the status line is empty.
  EXPECT_EQ(dialog.Lamps.back(), RunLamp::Off);
  EXPECT_EQ(dialog.BusyDepth, 0);
  EXPECT_FALSE(dialog.ClockStates.back());
  EXPECT_EQ(dialog.StatusTexts.back(), "");
}

}  // namespace
}  // namespace vexilor
