/*
 * Tests of three pieces of the column problem. The first is the largest tray count whose unknowns,
 * (NT + 2)(n + 1) for n components, fit the solver vector of 66. The second is the default break
 * measure, chosen from the units, the activity model and the tray count. The third is the
 * rebuilding of the sorted feed and takeoff tray lists from the per-stage flow arrays.
 */
#include "engine/column/column_problem.h"

#include <gtest/gtest.h>

namespace vexilor {
namespace {

TEST(ColumnProblemTest, TrayCountFillsTheSolverVector) {
  // (NT + 2)(n + 1) <= 66 unknowns.
  EXPECT_EQ(MaxTrayCount(2), 19);
  // With three components, 14 trays give (14 + 2) * 4 = 64 unknowns and 15 would give 68; with
  // four, 11 trays give 13 * 5 = 65 and 12 would give 70.
  EXPECT_EQ(MaxTrayCount(3), 14);
  EXPECT_EQ(MaxTrayCount(4), 11);
  // The loop checks only that each count stays within the bound, not that it is the largest that
  // does.
  for (int n = 2; n <= 4; ++n) EXPECT_LE((MaxTrayCount(n) + 2) * (n + 1), 66);
}

// One row of the table: the units and model handed in, the tray count, and the measure expected
// back.
struct BreakMeasureCase {
  Units UnitsKind;
  ActivityModel Model;
  int Trays;
  Real Expected;
};

class DefaultBreakMeasureTest : public ::testing::TestWithParam<BreakMeasureCase> {};

TEST_P(DefaultBreakMeasureTest, FollowsUnitsModelAndTrayCount) {
  const auto& c = GetParam();
  // The measure is compared exactly, so each expected value is written as a long double literal.
  EXPECT_EQ(DefaultBreakMeasure(c.UnitsKind, c.Model, c.Trays), c.Expected);
}

// Mass units with Wilson change their measure between 9 and 10 trays. The cast letter 'X' is a
// value outside the listed models, and it gets 1e-7 in both units.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultBreakMeasureTest,
    ::testing::Values(BreakMeasureCase{Units::Mass, ActivityModel::Wilson, 9, 6e-8L},
                      BreakMeasureCase{Units::Mass, ActivityModel::Wilson, 10, 1.55e-6L},
                      BreakMeasureCase{Units::Molar, ActivityModel::Wilson, 9, 1e-5L},
                      BreakMeasureCase{Units::Molar, ActivityModel::Wilson, 10, 1.5e-6L},
                      BreakMeasureCase{Units::Mass, ActivityModel::Nrtl, 8, 2e-5L},
                      BreakMeasureCase{Units::Molar, ActivityModel::Nrtl, 12, 1e-7L},
                      BreakMeasureCase{Units::Mass, ActivityModel::Uniquac, 19, 2e-6L},
                      BreakMeasureCase{Units::Molar, ActivityModel::Uniquac, 1, 4e-6L},
                      BreakMeasureCase{Units::Molar, ActivityModel::Unifac, 3, 2e-5L},
                      BreakMeasureCase{Units::Molar, ActivityModel::Unifac, 11, 2.2e-6L},
                      BreakMeasureCase{Units::Mass, static_cast<ActivityModel>('X'), 5, 1e-7L},
                      BreakMeasureCase{Units::Molar, static_cast<ActivityModel>('X'), 15, 1e-7L}));

TEST(ColumnProblemTest, TrayListsAreRebuiltInStageOrderAboveTheThreshold) {
  ColumnProblem problem;
  problem.Allocate(4, 2);
  // Allocate(4, 2) gives stages 0..5: the still, four trays and the dephlegmator, so indexes 0 to
  // 5 are in range.
  problem.FeedFlow[4] = 1;
  problem.FeedFlow[2] = 2e-8L;
  problem.FeedFlow[1] = 5e-9L;  // below 1e-8: no feed
  problem.CatchFlow[5] = 0.3L;
  problem.CatchFlow[0] = -1;  // the magnitude counts
  // The old list is out of order and holds a duplicate. The rebuild replaces it from FeedFlow and
  // does not merge with it.
  problem.FeedTrays = {4, 2, 4};
  problem.RebuildTrayLists();
  // Tray 1 is dropped at 5e-9, tray 2 is kept at 2e-8, and the result is ascending with tray 4
  // once.
  EXPECT_EQ(problem.FeedTrays, (std::vector<std::uint8_t>{2, 4}));
  // Stage 0 is listed for its flow of -1, since |-1| is above the threshold.
  EXPECT_EQ(problem.CatchTrays, (std::vector<std::uint8_t>{0, 5}));
}

}  // namespace
}  // namespace vexilor
