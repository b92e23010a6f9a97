/*
 * Checks that FindColumnEntryFault accepts a valid ethanol-water entry. After one field is
 * spoiled, it must report a fault whose message, field, stream and grid column point at the
 * spoiled input. Each parameterised case starts from the same valid entry and spoils it with a
 * lambda. Two further tests check the message for a negative feed component, and that
 * ColumnEntryProblem accepts a total of exactly 100 %.
 */
#include "engine/column/column_entry_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/column/column_fixtures.h"

namespace vexilor {
namespace {

using testing::EthanolWaterEntry;
using testing::MakeEntry;

// One spoiled entry. Spoil edits the valid entry in place, and MessagePart must occur somewhere in
// the message. Stream and Column stay -1 where the fault names no grid cell.
struct EntryFaultCase {
  const char* Name;
  std::function<void(ColumnEntryResult&)> Spoil;
  const char* MessagePart;
  EntryField Field;
  int Stream = -1;
  int Column = -1;
};

class ColumnEntryFaultTest : public ::testing::TestWithParam<EntryFaultCase> {};

TEST_P(ColumnEntryFaultTest, RefusesEntriesTheColumnCannotUseAndSaysWhere) {
  ColumnEntryResult entry = EthanolWaterEntry();
  // Guards that the starting entry is valid, so any fault found afterwards comes from Spoil alone.
  ASSERT_FALSE(FindColumnEntryFault(entry, 2, 1).has_value());
  GetParam().Spoil(entry);
  const auto fault = FindColumnEntryFault(entry, 2, 1);
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->Message.find(GetParam().MessagePart), std::string::npos) << fault->Message;
  EXPECT_EQ(fault->Field, GetParam().Field);
  EXPECT_EQ(fault->Stream, GetParam().Stream);
  EXPECT_EQ(fault->Column, GetParam().Column);
}

// Cases are named by Name. In the fixture entry, trays run 0..9, the feed is stream 0 on tray 5,
// and the takeoffs are streams 0 and 1 on trays 7 and 9. The expected Column is 1 for a tray
// number, 2 for a flow and 3 plus the component index for a concentration.
INSTANTIATE_TEST_SUITE_P(
    Faults, ColumnEntryFaultTest,
    ::testing::Values(
        EntryFaultCase{"NoTrays", [](auto& e) { e = MakeEntry(0, 'l', 3000, 3, {}, {}); },
                       "between 1 and 19", EntryField::TotalNumb},
        EntryFaultCase{"MoreTraysThanTheSolverHolds",
                       [](auto& e) {
                         // Twenty trays with every stream in range, so only the tray count can be
                         // refused.
                         e = MakeEntry(20, 'l', 3000, 3, {{5, 10, {15}}}, {{21, 1}});
                       },
                       "between 1 and 19", EntryField::TotalNumb},
        EntryFaultCase{"FeedTrayAboveTheDephlegmator", [](auto& e) { e.FeedTrays = {10}; },
                       "Feed tray number 10 lies outside 0..9", EntryField::FeedGrid, 0, 1},
        EntryFaultCase{"CatchTrayAboveTheDephlegmator", [](auto& e) { e.CatchTrays.push_back(12); },
                       "Catch tray number 12 lies outside 0..9", EntryField::CatchGrid, 2, 1},
        EntryFaultCase{"NoFeed", [](auto& e) { e.FeedTrays.clear(); }, "Feed trays",
                       EntryField::FeedGrid},
        EntryFaultCase{"NoTakeoff", [](auto& e) { e.CatchTrays.clear(); }, "Catch trays",
                       EntryField::CatchGrid},
        EntryFaultCase{"PercentagesAbove100", [](auto& e) { e.FeedConc[0][5] = 100.5L; },
                       "at most 100 %", EntryField::FeedGrid, 0, 3},
        EntryFaultCase{"NegativePercentage", [](auto& e) { e.FeedConc[0][5] = -1; },
                       "must not be negative", EntryField::FeedGrid, 0, 3},
        EntryFaultCase{"NegativeFeedFlow", [](auto& e) { e.FeedCons[5] = -5; }, "flow on tray 5",
                       EntryField::FeedGrid, 0, 2},
        EntryFaultCase{"NegativeTakeoffFlow", [](auto& e) { e.CatchCons[9] = -700; },
                       "flow on tray 9", EntryField::CatchGrid, 1, 2},
        EntryFaultCase{"NegativeSteam", [](auto& e) { e.SteamCons = -1; }, "steam flow",
                       EntryField::SteamCons},
        EntryFaultCase{"SteamPressureBelowTheTables", [](auto& e) { e.SteamPress = 0.5L; },
                       "between 1 and 10", EntryField::SteamPress},
        EntryFaultCase{"SteamPressureAboveTheTables", [](auto& e) { e.SteamPress = 12; },
                       "between 1 and 10", EntryField::SteamPress},
        EntryFaultCase{"ArraysShorterThanTheTrays", [](auto& e) { e.FeedCons.resize(3); },
                       "should be filled", EntryField::Whole}),
    [](const auto& info) { return std::string(info.param.Name); });

// The second of the feed's components is negative, so the fault points at grid column 4, and the
// message names tray 2.
TEST(ColumnEntryCheckTest, TheNegativeComponentOfAFeedIsNamed) {
  auto entry = MakeEntry(5, 'd', 1000, 2, {{2, 100, {30, -3, 40}}}, {{6, 10}}, /*components=*/4);
  const auto fault = FindColumnEntryFault(entry, 4, 2);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->Column, 4);
  EXPECT_EQ(fault->Message,
            "Концентрации компонентов в питании тарелки 2 должны быть неотрицательными, а их "
            "сумма - не более 100 %");
}

// 33.3 + 33.3 + 33.4 reaches the 100 % limit exactly and must be accepted, while 100.5 is refused
// in the cases above.
TEST(ColumnEntryCheckTest, EntryOfExactly100PercentIsAccepted) {
  const auto entry =
      MakeEntry(5, 'd', 1000, 2, {{2, 100, {33.3L, 33.3L, 33.4L}}}, {{6, 10}}, /*components=*/4);
  EXPECT_FALSE(ColumnEntryProblem(entry, 4).has_value());
}

}  // namespace
}  // namespace vexilor
