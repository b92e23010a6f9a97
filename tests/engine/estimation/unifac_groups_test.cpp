/*
 * Tests of UNIFAC group interaction parameters. Under variant 1 there is one parameter per pair of
 * main groups, kept in GroupTable; under variant 2 there is one per pair of subgroup letters, kept
 * in SubgroupTable; FillGroupMatrix reads either back for a pair's groups. The tests also cover
 * the dialogs that ask for the variant and the source, typed and literature values, range
 * refusals, and CompleteUnifac's mixture and per-component matrices. The fixture resets the global
 * tables before each test and restores UnifacVariant after it, because the tests assign these
 * globals.
 */
#include "engine/estimation/unifac_groups.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/estimation/fitting.h"
#include "engine/estimation/parameter_grid.h"
#include "engine/shell/results_text.h"
#include "engine/thermo/builtin_fixture.h"
#include "support/scripted_dialog.h"

namespace vexilor {
namespace {

// Typed values are in kelvin and are stored divided by this; for example, 300 K is stored as 300 /
// 273.15 ≈ 1.0983.
constexpr Real kKelvin = 273.15L;

// A subgroup given as its main group number and its letter; a space letter, as for group 6, prints
// as "6 " in labels.
struct Group {
  std::uint8_t number;
  char letter;
};

// A component made of the given groups, each once, with Q = R = 1.
GroupBlock Block(const std::vector<Group>& groups) {
  GroupBlock block;
  // G counts the subgroups; each one gets Nu, Q and R of 1, so only the numbers and letters differ
  // between blocks.
  block.G = static_cast<std::uint8_t>(groups.size());
  for (std::size_t k = 0; k < groups.size(); ++k) {
    block.Numbers[k] = groups[k].number;
    block.Letters[k] = groups[k].letter;
    block.Nu[k] = 1;
    block.Q[k] = 1;
    block.R[k] = 1;
  }
  Real r = 0;
  Real q = 0;
  // The r and q that GroupSums fills are not used here.
  GroupSums(block, r, q);
  return block;
}

// Main group numbers are 1-based and the table is 0-based, so Literature(1, 5) reads
// LiteratureGroupTable[0][4].
Real Literature(int first, int second) {
  return LiteratureGroupTable[first - 1][second - 1];
}

class UnifacGroupsTest : public testing::BuiltInDatabaseTest {
 protected:
  void SetUp() override {
    BuiltInDatabaseTest::SetUp();
    // Lang 1 selects the English texts the tests expect; tests that set 2 get the Russian ones.
    Lang = 1;
    savedVariant_ = UnifacVariant;
    // Every test starts from the literature values and an empty subgroup table, whatever earlier
    // tests stored.
    GroupTable = LiteratureGroupTable;
    SubgroupTable = {};
  }
  void TearDown() override {
    UnifacVariant = savedVariant_;
    BuiltInDatabaseTest::TearDown();
  }

  // Ethyl-acetate-like 1A, 1B with an alcohol-like 5A: two subgroups of
  // main group 1.
  UnifacPair SharedMainGroupPair() {
    // Variant 1 sees main groups 1 and 5, which gives 2 parameters; variant 2 sees subgroups 1A,
    // 1B and 5A, which gives 3 × 2 = 6.
    return MakeUnifacPair(Block({{1, 'A'}, {1, 'B'}}), Block({{5, 'A'}}));
  }

  std::string Handle(PairSource source, UnifacPair& pair) {
    PairFit fit;
    GridRequest grid = NewParameterGrid();
    // A fresh fit and grid for each call; lines written to the results text go to text_, and the
    // per-parameter report is returned.
    return HandleUnifacPair(dialog_, source, pair, fit, grid, text_);
  }

  LineList text_;
  testing::ScriptedDialog dialog_;

 private:
  std::uint8_t savedVariant_ = 1;
};

// The slot is the letter's index in SubgroupTable's last two dimensions.
TEST(LetterSlotTest, LettersABAndCHaveSlotsOfTheirOwnAndEveryOtherShareTheLast) {
  EXPECT_EQ(LetterSlot('A'), 0u);
  EXPECT_EQ(LetterSlot('B'), 1u);
  EXPECT_EQ(LetterSlot('C'), 2u);
  for (const char other : {' ', 'D', 'a', '\0'}) EXPECT_EQ(LetterSlot(other), 3u) << other;
}

TEST_F(UnifacGroupsTest, MainGroupsShareOneParameterAcrossTheirSubgroups) {
  UnifacVariant = 1;
  UnifacPair pair = SharedMainGroupPair();
  ASSERT_EQ(GroupParameterCount(pair.Groups), 2);  // a(1, 5), a(5, 1)
  // Under variant 1 the indices count distinct main groups (0 is group 1, 1 is group 5), so (0, 1)
  // lands in GroupTable[0][4].
  StoreGroupParameter(pair.Groups, 0, 1, 0.5L);
  StoreGroupParameter(pair.Groups, 1, 0, -0.25L);
  StoreGroupParameter(pair.Groups, 1, 1, 9);  // a group with itself: nothing
  EXPECT_EQ(GroupTable[0][4], 0.5L);
  EXPECT_EQ(GroupTable[4][0], -0.25L);
  EXPECT_EQ(GroupTable[4][4], 0);

  GroupMatrix matrix{};
  FillGroupMatrix(pair.Groups.G, pair.Groups.Numbers, pair.Groups.Letters, matrix);
  // Rows and columns follow the subgroups 1A, 1B, 5A: both subgroups of group 1 take a(1, 5) =
  // 0.5, and 1A with 1B is 0 because they share a main group.
  const GroupMatrix expected = {{{0, 0, 0.5L}, {0, 0, 0.5L}, {-0.25L, -0.25L, 0}}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(matrix[i][j], expected[i][j]) << i << "," << j;
}

TEST_F(UnifacGroupsTest, SubgroupsKeepAParameterPerLetterPair) {
  UnifacVariant = 2;
  UnifacPair pair = SharedMainGroupPair();
  ASSERT_EQ(GroupParameterCount(pair.Groups), 6);
  // Under variant 2 the indices are the subgroups themselves: 0 is 1A, 1 is 1B, 2 is 5A.
  StoreGroupParameter(pair.Groups, 0, 1, 0.7L);  // 1A with 1B
  StoreGroupParameter(pair.Groups, 1, 0, 0.8L);  // 1B with 1A
  StoreGroupParameter(pair.Groups, 0, 2, 0.1L);  // 1A with 5A
  // SubgroupTable is indexed by the main group numbers as they stand (1 and 5, not 0 and 4), then
  // by the two letter slots.
  EXPECT_EQ(SubgroupTable[1][1][0][1], 0.7L);
  EXPECT_EQ(SubgroupTable[1][1][1][0], 0.8L);
  EXPECT_EQ(SubgroupTable[1][5][0][0], 0.1L);

  GroupMatrix matrix{};
  FillGroupMatrix(pair.Groups.G, pair.Groups.Numbers, pair.Groups.Letters, matrix);
  EXPECT_EQ(matrix[0][1], 0.7L);
  EXPECT_EQ(matrix[1][0], 0.8L);
  EXPECT_EQ(matrix[0][2], 0.1L);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(matrix[i][i], 0) << i;
}

TEST_F(UnifacGroupsTest, SetUpStartsFromTheLiteratureAndAsksTheVariant) {
  GroupTable[0][4] = 5;
  SubgroupTable[1][5][0][0] = 5;
  // Alternatives are counted from 0, so answer 1 picks the second one, variant 2.
  dialog_.AnswerAlternative(1);
  SetUpUnifac(dialog_);
  EXPECT_EQ(UnifacVariant, 2);
  // Both tables are reset: the 5 stored in GroupTable gives way to the literature value, and the
  // subgroup entry is cleared.
  EXPECT_EQ(GroupTable, LiteratureGroupTable);
  EXPECT_EQ(SubgroupTable[1][5][0][0], 0);

  const AlternativesRequest& question = dialog_.AlternativeRequests.at(0);
  EXPECT_EQ(question.Caption, "The definition of the parameter");
  EXPECT_EQ(question.GroupCaption, std::optional<std::string>(""));
  EXPECT_EQ(question.Prompt, kUnifacVariantPrompt.En);
  EXPECT_EQ(question.Alternatives, (std::vector<std::string>{" variant 1;", " variant 2"}));
  EXPECT_EQ(question.Columns, 1);
}

TEST_F(UnifacGroupsTest, SourceQuestionInRussian) {
  Lang = 2;
  dialog_.AnswerAlternative(1);
  // Choosing the second source alternative returns false; the first is labelled as recommended.
  EXPECT_FALSE(AskUnifacFitting(dialog_));
  const AlternativesRequest& question = dialog_.AlternativeRequests.at(0);
  EXPECT_EQ(question.Caption, "Задание параметра");
  EXPECT_EQ(question.Prompt, kUnifacSourcePrompt.Ru);
  EXPECT_EQ(question.Alternatives,
            (std::vector<std::string>{" вариант 1 (рекомендуется)", " вариант 2"}));
}

TEST_F(UnifacGroupsTest, TypedMainGroupParametersAreStoredReducedAndReportedInKelvin) {
  UnifacVariant = 1;
  UnifacPair pair = MakeUnifacPair(Block({{1, 'A'}}), Block({{2, ' '}}));
  GridAnswer typed;
  // One row per parameter in the order a[1,2], a[2,1]; the value sits in the third column, after
  // the label and unit cells.
  typed.GridReals = {{0, 0, 300}, {0, 0, -50}};
  dialog_.AnswerGrid(typed);

  const std::string report = Handle(PairSource::Typed, pair);

  // The report prints the typed kelvin values, while the table and the pair's matrix hold them
  // reduced.
  EXPECT_EQ(GroupTable[0][1], 300 / kKelvin);
  EXPECT_EQ(GroupTable[1][0], -50 / kKelvin);
  EXPECT_EQ(report, "  a0[1,2]= 300.000  degr.K;  a0[2,1]= -50.000  degr.K;");
  EXPECT_EQ(pair.Matrix[0][1], 300 / kKelvin);
  EXPECT_EQ(pair.Matrix[1][0], -50 / kKelvin);

  const GridRequest& grid = dialog_.GridRequests.at(0);
  // The column count equals the parameter count here, 2, and 6 in the subgroup test.
  EXPECT_EQ(grid.ColCount, 2);
  EXPECT_EQ(grid.Caption, "Input of power parameters for method UNIFAC");
  EXPECT_EQ(grid.CellTexts,
            (std::vector<std::vector<std::string>>{{"    a[1,2]", "    degr.K;", ""},
                                                   {"    a[2,1]", "    degr.K;", ""}}));
  EXPECT_EQ(grid.IntColumn, (std::vector<bool>{false, false}));
  EXPECT_EQ(grid.Prompt,
            "Number of power parameters of interaction of groups 2\r\n"
            "Enter   a[1,2]  degr.K;  a[2,1]  degr.K;");
}

TEST_F(UnifacGroupsTest, TypedSubgroupParametersAreLabelledWithTheirLetters) {
  Lang = 2;
  UnifacVariant = 2;
  UnifacPair pair = MakeUnifacPair(ComponentBase[0].Groups, ComponentBase[1].Groups);
  // The grid is answered with nothing, so every parameter is stored as 0, overwriting the 7 set
  // just below.
  dialog_.AnswerGrid(GridAnswer{});  // closed: nothing parsed, zeros stored
  SubgroupTable[1][5][0][0] = 7;

  const std::string report = Handle(PairSource::Typed, pair);

  EXPECT_EQ(SubgroupTable[1][5][0][0], 0);
  const GridRequest& grid = dialog_.GridRequests.at(0);
  EXPECT_EQ(grid.ColCount, 6);
  EXPECT_EQ(grid.Caption, "Ввод энергетических параметров для метода UNIFAC");
  EXPECT_EQ(grid.CellTexts[1][0], "    a[1A,6 ]");
  EXPECT_EQ(grid.CellTexts[1][1], "    град.K;");
  EXPECT_EQ(grid.Prompt.substr(0, grid.Prompt.find("\r\n")),
            "Число энергетических параметров взаимодействия групп 6");
  EXPECT_EQ(report,
            "  a[1A,5A]=   0.000  град.K;  a[1A,6 ]=   0.000  град.K;"
            "  a[5A,1A]=   0.000  град.K;  a[5A,6 ]=   0.000  град.K;"
            "  a[6 ,1A]=   0.000  град.K;  a[6 ,5A]=   0.000  град.K;");
}

TEST_F(UnifacGroupsTest, LiteratureValuesGiveNoInteractionWithinAMainGroup) {
  UnifacVariant = 2;
  UnifacPair pair = SharedMainGroupPair();
  // Literature values are read per main group, so a subgroup pair within group 1 gets 0, and each
  // subgroup of group 1 against 5A gets the same 931.2 K.
  const std::string report = Handle(PairSource::Literature, pair);

  EXPECT_EQ(text_.Lines(),
            (std::vector<std::string>{"Power parameters are taken from references"}));
  EXPECT_EQ(pair.Matrix[0][1], 0);
  EXPECT_EQ(pair.Matrix[1][0], 0);
  EXPECT_EQ(pair.Matrix[0][2], Literature(1, 5));
  EXPECT_EQ(pair.Matrix[2][1], Literature(5, 1));
  EXPECT_EQ(report,
            "  a[1A,1B]=   0.000  degr.K;  a[1A,5A]= 931.200  degr.K;"
            "  a[1B,1A]=   0.000  degr.K;  a[1B,5A]= 931.200  degr.K;"
            "  a[5A,1A]= 169.700  degr.K;  a[5A,1B]= 169.700  degr.K;");
}

TEST_F(UnifacGroupsTest, MoreParametersThanTheGridHoldsAreRefused) {
  // Six subgroups give 6 × 5 = 30 ordered pairs; the pair is refused before any grid is shown.
  UnifacVariant = 2;  // six subgroups: 30 parameters
  UnifacPair pair =
      MakeUnifacPair(Block({{1, 'A'}, {1, 'B'}, {5, 'A'}}), Block({{5, 'B'}, {6, ' '}, {10, ' '}}));
  EXPECT_THROW(Handle(PairSource::Typed, pair), std::length_error);
  EXPECT_TRUE(dialog_.GridRequests.empty());
}

TEST_F(UnifacGroupsTest, MainGroupsOutsideTheTablesAreRefused) {
  // Only main groups 1 to 18 are accepted: 0, 19 and 40 throw, and 18 passes.
  for (const std::uint8_t number : {0, 19, 40}) {
    EXPECT_THROW(MakeUnifacPair(Block({{1, 'A'}}), Block({{number, ' '}})), std::out_of_range)
        << int{number};
  }
  EXPECT_NO_THROW(MakeUnifacPair(Block({{1, 'A'}}), Block({{18, ' '}})));
}

TEST_F(UnifacGroupsTest, CompletionFillsTheMixtureAndEachComponentsOwnMatrix) {
  UnifacVariant = 1;
  std::array<GroupBlock, kMaxComponents> blocks{ComponentBase[0].Groups, ComponentBase[1].Groups};
  TVLEParams params;
  // Two components are used; the remaining blocks are left default-constructed.
  CompleteUnifac(2, blocks, params);

  // The mixture of comp.1 (1A, 5A) and comp.2 (6): main groups 1, 5 and 6
  // with the literature values between them.
  ASSERT_EQ(params.G, 3);
  EXPECT_EQ(params.Numbers[0], 1);
  EXPECT_EQ(params.Numbers[1], 5);
  EXPECT_EQ(params.Numbers[2], 6);
  const struct {
    int m, n;
    Real kelvin;
  } expected[] = {{0, 1, 931.2L},   {1, 0, 169.7L},  {0, 2, 634.235L},
                  {2, 0, -48.251L}, {1, 2, -320.8L}, {2, 1, 287.5L}};
  for (const auto& e : expected) {
    // The literature kelvin values are stored reduced; a tolerance of 1e-15 allows for the
    // division's rounding.
    EXPECT_NEAR(params.GroupA[e.m][e.n], e.kelvin / kKelvin, 1e-15L) << e.m << "," << e.n;
  }
  for (int m = 0; m < 3; ++m) EXPECT_EQ(params.GroupA[m][m], 0);
  // Q and R come from the built-in components' groups: Q for group 6 and R for group 5.
  EXPECT_EQ(params.Q[2], 1.4L);
  EXPECT_EQ(params.R[1], 1.2044L);

  // comp.1 gets the 1-5 parameters in its own matrix; comp.2, a single
  // group, a matrix whose only element is 0.
  EXPECT_EQ(params.CompGroups[0].A[0][1], Literature(1, 5));
  EXPECT_EQ(params.CompGroups[0].A[1][0], Literature(5, 1));
  EXPECT_EQ(params.CompGroups[1].A[0][0], 0);
  EXPECT_EQ(params.CompGroups[1].Numbers[0], 6);
}

}  // namespace
}  // namespace vexilor
