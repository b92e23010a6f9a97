/*
 * Checks the two-language texts and placeholder filling. A TextPair yields its English text only
 * for flag 1 and its Russian text for any other value. Get and String read the global Lang, which
 * each test saves and restores. Fill puts the nth value where %n stands, in any order and any
 * number of times. It keeps a percent sign that is not followed by a digit that has a value. It
 * does not rescan the values it inserted.
 */
#include "engine/shell/lang.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vexilor {
namespace {

TEST(LangTest, EnglishOnlyForFlagOne) {
  constexpr TextPair kRun{"Run", "Пуск"};
  EXPECT_EQ(kRun(1), "Run");
  EXPECT_EQ(kRun(2), "Пуск");
  EXPECT_EQ(kRun(0), "Пуск");  // language dialog closed without a choice
  EXPECT_EQ(kRun(7), "Пуск");
}

TEST(LangTest, GetFollowsTheGlobalFlag) {
  const std::uint8_t saved = Lang;
  constexpr TextPair kExit{"Exit", "Выход"};
  Lang = 1;
  EXPECT_EQ(kExit.Get(), "Exit");
  Lang = 0;
  EXPECT_EQ(kExit.Get(), "Выход");
  Lang = saved;
}

struct FillCase {
  const char* name;
  const char* pattern;
  std::vector<std::string> values;
  const char* expected;
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, PutsTheValuesInTheirPlaces) {
  const FillCase& c = GetParam();
  const std::vector<std::string_view> views(c.values.begin(), c.values.end());
  std::string text;
  // Fill takes a braced list, so each value count needs its own call.
  switch (views.size()) {
    case 0:
      text = Fill(c.pattern, {});
      break;
    case 1:
      text = Fill(c.pattern, {views[0]});
      break;
    case 2:
      text = Fill(c.pattern, {views[0], views[1]});
      break;
    default:
      text = Fill(c.pattern, {views[0], views[1], views[2]});
  }
  EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FillTest,
    ::testing::Values(
        FillCase{"InOrder", "Tray %1 lies outside 0..%2", {"7", "5"}, "Tray 7 lies outside 0..5"},
        // A language may need the values in another order.
        FillCase{"Reordered",
                 "из %2 компонентов от 1 до %1",
                 {"19", "2"},
                 "из 2 компонентов от 1 до 19"},
        FillCase{"Repeated", "%1-%1", {"a"}, "a-a"},
        FillCase{"PercentSignKept", "at most 100 %", {}, "at most 100 %"},
        FillCase{"PercentBeforeLetterKept", "%s and %%1", {"x"}, "%s and %x"},
        FillCase{"PlaceWithoutValueKept", "%1 and %3", {"a", "b"}, "a and %3"},
        FillCase{"ValuesNotScannedAgain", "%1 %2", {"%2", "b"}, "%2 b"},
        FillCase{"PercentAtTheEnd", "50%", {"x"}, "50%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextPairTest, StringIsTheTextOfTheGlobalFlag) {
  const std::uint8_t saved = Lang;
  constexpr TextPair kExit{"Exit", "Выход"};
  Lang = 1;
  EXPECT_EQ(kExit.String() + "!", "Exit!");
  Lang = 2;
  EXPECT_EQ(kExit.String() + "!", "Выход!");
  Lang = saved;
}

}  // namespace
}  // namespace vexilor
