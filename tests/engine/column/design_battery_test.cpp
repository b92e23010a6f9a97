// A fixed sample of the battery of sensible column designs (bench/
// column_battery runs all of it): each is solved with total condensation,
// every flow positive and every balance closed, and again with the share
// of its reflux ratio and of its heat load that the battery asks for.
#include <gtest/gtest.h>

#include <string>

#include "engine/shell/lang.h"
#include "engine/thermo/builtin_fixture.h"
#include "support/column_balances.h"
#include "support/column_designs.h"
#include "support/design_runner.h"
#include "support/scripted_dialog.h"

namespace vexilor {
namespace {

using testing::ColumnDesign;

// The battery's seed and the designs of the sample: two to three
// components, the four models, live and dead steam, mass and molar units,
// 5 to 17 trays, with parameters quick to estimate.
constexpr std::uint32_t kSeed = 2026;
constexpr int kSampled[] = {3, 4, 6, 13, 16, 20, 32};
constexpr Real kClosure = 1e-9L;

const std::vector<ColumnDesign>& Battery() {
  static const std::vector<ColumnDesign> designs = [] {
    LoadBuiltInData();
    return testing::GenerateColumnDesigns(kSeed, kSampled[std::size(kSampled) - 1] + 1);
  }();
  return designs;
}

void ExpectPhysicalAndBalanced(const testing::DesignRun& run) {
  ASSERT_EQ(run.Result.Ending, RunEnding::Precise);
  EXPECT_FALSE(run.Result.PhysicallyImpossible);
  const FinishedRun& solution = *run.Result.Solution;
  for (int j = 0; j < solution.StageCount(); ++j) {
    const auto s = static_cast<std::size_t>(j);
    EXPECT_GT(solution.LiqFlow[s], 0) << "stage " << j;
    EXPECT_GE(solution.VapFlow[s], 0) << "stage " << j;
  }
  const testing::BalanceClosure closure = testing::CheckBalances(solution);
  EXPECT_LT(closure.Material, kClosure);
  EXPECT_LT(closure.Component, kClosure);
  EXPECT_LT(closure.Enthalpy, kClosure);
}

class DesignBatteryTest : public testing::BuiltInDatabaseTest,
                          public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    BuiltInDatabaseTest::SetUp();
    Lang = 1;
  }
};

TEST_P(DesignBatteryTest, IsSolvedWithAllFlowsPositiveInEveryWayOfFixingTheTop) {
  const ColumnDesign& design = Battery().at(static_cast<std::size_t>(GetParam()));
  SCOPED_TRACE(design.Name());
  const std::string& file = testing::TemporaryParameterFiles().For(design);
  const auto total = testing::RunDesign(
      design, file, testing::SettingFor(design, DephlegmatorMode::TotalCondensation));
  ExpectPhysicalAndBalanced(total);
  ASSERT_TRUE(total.Result.Solution.has_value());
  EXPECT_EQ(total.Result.Solution->VapourOut(), 0);
  for (const DephlegmatorMode mode : {DephlegmatorMode::RefluxRatio, DephlegmatorMode::HeatLoad}) {
    const DephlegmatorSetting setting =
        testing::SensibleSettingFor(design, mode, *total.Result.Solution);
    SCOPED_TRACE(DephlegmatorSettingText(setting, 1));
    ExpectPhysicalAndBalanced(testing::RunDesign(design, file, setting));
  }
}

INSTANTIATE_TEST_SUITE_P(Sample, DesignBatteryTest, ::testing::ValuesIn(kSampled),
                         [](const auto& info) { return "design" + std::to_string(info.param); });

}  // namespace
}  // namespace vexilor
