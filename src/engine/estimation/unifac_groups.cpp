/*
 * Holds the UNIFAC parameter state for the whole run and handles each pair's group parameters with
 * it. UnifacVariant, set in SetUpUnifac, decides through the Interacting* helpers which groups
 * interact and whether a parameter lives in GroupTable (main groups) or SubgroupTable (lettered
 * subgroups). SetUpUnifac must therefore run first; it also resets both tables. For each pair,
 * HandleUnifacPair fills the tables by fitting, from the literature table or from a typed grid,
 * and returns a one-line report. CompleteUnifac then merges all components' groups and copies the
 * matrices and group data into the parameter set.
 */
#include "engine/estimation/unifac_groups.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/estimation/fitting.h"
#include "engine/estimation/parameter_grid.h"
#include "engine/shell/format.h"
#include "engine/shell/physical_units.h"
#include "engine/shell/results_text.h"

namespace vexilor {

// Stays 1 until SetUpUnifac sets it to 1 or 2. Every table index and label in this file branches
// on it.
std::uint8_t UnifacVariant = 1;
// Written by StoreGroupParameter, including from the UNIFAC objective during a fit, and read by
// FillGroupMatrix and GroupReport.
GroupParameterTable GroupTable{};
SubgroupParameterTable SubgroupTable{};

namespace {

constexpr TextPair kQuestionCaption{"The definition of the parameter", "Задание параметра"};
constexpr TextPair kLiteratureLine{"Power parameters are taken from references",
                                   "Энергетические параметры взяты из литературных источников"};
constexpr TextPair kGridCaption{"Input of power parameters for method UNIFAC",
                                "Ввод энергетических параметров для метода UNIFAC"};
constexpr TextPair kParameterCountText{"Number of power parameters of interaction of groups ",
                                       "Число энергетических параметров взаимодействия групп "};

constexpr TextPair kFirstVariant{" variant 1;", " вариант 1;"};
constexpr TextPair kFirstVariantRecommended{" variant 1 (is recommended)",
                                            " вариант 1 (рекомендуется)"};
constexpr TextPair kSecondVariant{" variant 2", " вариант 2"};

// Both UNIFAC questions share the caption and an empty group caption.
int AskUnifacQuestion(UserDialog& dialog, Topic topic, const TextPair& prompt,
                      std::initializer_list<TextPair> alternatives) {
  AlternativesRequest request;
  request.Id = topic;
  request.Caption = kQuestionCaption.Get();
  request.GroupCaption = "";
  request.Prompt = prompt.Get();
  for (const TextPair& alternative : alternatives)
    request.Alternatives.push_back(alternative.String());
  return dialog.ChooseAlternative(request);
}

// Main group numbers start at 1, hence the shift. CheckMainGroups bounds the numbers of every
// merged group list before its tables are used.
Real& MainGroupEntry(int first, int second) {
  return GroupTable[static_cast<std::size_t>(first - 1)][static_cast<std::size_t>(second - 1)];
}

// Unlike MainGroupEntry, the group number indexes directly without a shift. Each letter picks one
// of four slots, as LetterSlot maps it.
Real& SubgroupEntry(int first, char firstLetter, int second, char secondLetter) {
  return SubgroupTable[static_cast<std::size_t>(first)][static_cast<std::size_t>(second)]
                      [LetterSlot(firstLetter)][LetterSlot(secondLetter)];
}

// A subgroup letter as text; a letter byte of 0 shows as nothing.
std::string LetterText(char letter) {
  return letter == '\0' ? std::string() : std::string(1, letter);
}

// " a[1,5]" (variant 1) or " a[1A,5A]" (variant 2), the first field
// right-aligned in four characters.
std::string ParameterLabel(const MixtureGroups& list, int l, int n) {
  const int first = InteractingMainGroup(list, l);
  const int second = InteractingMainGroup(list, n);
  // Example: main groups 1 and 5 give " a[1,5]", since "%4s" pads the three-character " a[" to "
  // a[".
  if (UnifacVariant == 1) return Format("%4s%d%s%d%s", " a[", first, ",", second, "]");
  return Format("%4s%d%s%s%d%s%s", " a[", first, LetterText(InteractingLetter(list, l)).c_str(),
                ",", second, LetterText(InteractingLetter(list, n)).c_str(), "]");
}

// In both variants the value comes from the main-group literature table, so every subgroup pairing
// of two main groups receives the same number.
void StoreLiteratureValues(const MixtureGroups& list) {
  ForEachGroupParameter(list, [&](int l, int n, int) {
    const int first = InteractingMainGroup(list, l);
    const int second = InteractingMainGroup(list, n);
    // Subgroups of one main group do not interact in the literature table.
    const Real value = first == second ? Real{0}
                                       : LiteratureGroupTable[static_cast<std::size_t>(first - 1)]
                                                             [static_cast<std::size_t>(second - 1)];
    StoreGroupParameter(list, l, n, value);
  });
}

void StoreTypedValues(UserDialog& dialog, const MixtureGroups& list, GridRequest& grid) {
  const int count = GroupParameterCount(list);
  // Checked before the dialog opens, so nothing is asked or stored when the grid is too small.
  if (count > kGridCapacity) {
    throw std::length_error(Format("%d UNIFAC group parameters cannot be typed: the grid holds %d",
                                   count, kGridCapacity));
  }
  const std::string unit(kKelvinUnit.Get());
  std::string prompt = std::string(kParameterCountText.Get()) + std::to_string(count) + "\r\n" +
                       std::string(kEntryWord.Get());
  // Columns are added in the same visiting order in which the answer is read back by column index
  // below.
  ForEachGroupParameter(list, [&](int l, int n, int) {
    const std::string label = ParameterLabel(list, l, n);
    AddParameterColumn(grid, "  " + label, "  " + unit);
    prompt += label + unit;
  });
  grid.Id = Topic::TypedGroupParameters;
  grid.Caption = kGridCaption.Get();
  grid.Prompt = prompt;
  const GridAnswer answer = dialog.EnterNumberGrid(grid);
  ForEachGroupParameter(list, [&](int l, int n, int column) {
    // Values are typed in kelvin and stored divided by kZeroCelsius; GroupReport multiplies them
    // back for display.
    StoreGroupParameter(list, l, n, TypedValue(answer, column) / kZeroCelsius);
  });
}

// "  a0[1,5]= 931.200  degr.K;..." (variant 1, from the main-group table) or
// "  a[1A,5A]= ...", from the pair's matrix (variant 2), on one line.
std::string GroupReport(const UnifacPair& pair) {
  const MixtureGroups& list = pair.Groups;
  const std::string unit(kKelvinUnit.Get());
  std::string report;
  ForEachGroupParameter(list, [&](int l, int n, int) {
    const int first = InteractingMainGroup(list, l);
    const int second = InteractingMainGroup(list, n);
    // In variant 1, l and n index main groups rather than rows of pair.Matrix, so the value is
    // read from the main-group table. In variant 2 they are group indices that match the matrix.
    if (UnifacVariant == 1) {
      report += Format("  a0[%d,%d]= %7.3Lf", first, second,
                       MainGroupEntry(first, second) * kZeroCelsius);
    } else {
      report += Format(
          "  a[%d%s,%d%s]= %7.3Lf", first, LetterText(InteractingLetter(list, l)).c_str(), second,
          LetterText(InteractingLetter(list, n)).c_str(),
          pair.Matrix[static_cast<std::size_t>(l)][static_cast<std::size_t>(n)] * kZeroCelsius);
    }
    report += unit;
  });
  return report;
}

}  // namespace

// Any letter other than A, B or C, including a space or a zero byte, shares slot 3.
std::size_t LetterSlot(char letter) {
  switch (letter) {
    case 'A':
      return 0;
    case 'B':
      return 1;
    case 'C':
      return 2;
    default:
      return 3;
  }
}

// Variant 1 counts the list's distinct main groups; variant 2 counts every group of the list.
int InteractingGroupCount(const MixtureGroups& list) {
  return UnifacVariant == 1 ? list.MainGroupCount : list.G;
}

int InteractingMainGroup(const MixtureGroups& list, int l) {
  const auto index = static_cast<std::size_t>(l);
  return UnifacVariant == 1 ? list.MainGroups[index] : list.Numbers[index];
}

char InteractingLetter(const MixtureGroups& list, int l) {
  return UnifacVariant == 1 ? ' ' : list.Letters[static_cast<std::size_t>(l)];
}

// Counts ordered pairs, since a[i,j] and a[j,i] are separate parameters. For example, m = 3 gives
// 6 and m = 1 gives 0.
int GroupParameterCount(const MixtureGroups& list) {
  const int m = InteractingGroupCount(list);
  return m * (m - 1);
}

// Only the first count entries of numbers are checked.
void CheckMainGroups(int count, std::span<const std::uint8_t> numbers) {
  for (int k = 0; k < count; ++k) {
    const int number = numbers[static_cast<std::size_t>(k)];
    if (number < kLowestMainGroup || number > kHighestMainGroup) {
      throw std::out_of_range(
          Format("UNIFAC main group %d lies outside %d..%d, the main groups "
                 "the parameter tables hold",
                 number, kLowestMainGroup, kHighestMainGroup));
    }
  }
}

void StoreGroupParameter(const MixtureGroups& list, int l, int n, Real value) {
  // A group's interaction with itself is never stored; FillGroupMatrix writes 0 there.
  if (l == n) return;
  const int first = InteractingMainGroup(list, l);
  const int second = InteractingMainGroup(list, n);
  if (UnifacVariant == 1) {
    MainGroupEntry(first, second) = value;
  } else {
    SubgroupEntry(first, InteractingLetter(list, l), second, InteractingLetter(list, n)) = value;
  }
}

void FillGroupMatrix(int count, std::span<const std::uint8_t> numbers,
                     std::span<const char> letters, GroupMatrix& matrix) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    for (std::size_t j = 0; j < static_cast<std::size_t>(count); ++j) {
      // In variant 1, groups sharing a main group get 0. In variant 2 only the diagonal is 0, so
      // subgroups of one main group take their SubgroupTable entry.
      if (UnifacVariant == 1) {
        matrix[i][j] = numbers[i] == numbers[j] ? Real{0} : MainGroupEntry(numbers[i], numbers[j]);
      } else {
        matrix[i][j] =
            i == j ? Real{0} : SubgroupEntry(numbers[i], letters[i], numbers[j], letters[j]);
      }
    }
  }
}

void FillOwnGroupMatrix(GroupBlock& block) {
  // A block with more than kMaxGroups groups is clamped so the matrix is never indexed past its
  // size.
  FillGroupMatrix(std::min<int>(block.G, kMaxGroups), block.Numbers, block.Letters, block.A);
}

void SetUpUnifac(UserDialog& dialog) {
  // Every setup starts over: main groups from the literature values, all subgroup entries at zero.
  GroupTable = LiteratureGroupTable;
  for (auto& first : SubgroupTable) {
    for (auto& second : first) {
      for (auto& letters : second) letters.fill(0);
    }
  }
  const int choice = AskUnifacQuestion(dialog, Topic::UnifacVariant, kUnifacVariantPrompt,
                                       {kFirstVariant, kSecondVariant});
  // Any answer other than the first alternative selects variant 2.
  UnifacVariant = choice == 0 ? 1 : 2;
}

bool AskUnifacFitting(UserDialog& dialog) {
  // Returns true only when the first, recommended alternative is chosen.
  return AskUnifacQuestion(dialog, Topic::UnifacSource, kUnifacSourcePrompt,
                           {kFirstVariantRecommended, kSecondVariant}) == 0;
}

UnifacPair MakeUnifacPair(const GroupBlock& first, const GroupBlock& second) {
  UnifacPair pair;
  // The pair keeps its own copies of both blocks. When fitting, fit.Unifac points into this
  // object, so the pair must outlive that use.
  pair.Blocks = {first, second};
  pair.Groups = MergeGroups(2, pair.Blocks);
  // Rejects out-of-range main groups before any table is indexed with them.
  CheckMainGroups(pair.Groups.G, pair.Groups.Numbers);
  return pair;
}

std::string HandleUnifacPair(UserDialog& dialog, PairSource source, UnifacPair& pair, PairFit& fit,
                             GridRequest& grid, ResultsText& text) {
  const MixtureGroups& list = pair.Groups;
  switch (source) {
    case PairSource::Fit:
      // FitPair's returned vector is discarded below; the parameters survive in the tables and in
      // pair.Matrix.
      fit.Unifac = &pair;
      // The objective stores every trial vector in the tables; the last
      // evaluation is made at the fitted point, so they end holding it.
      FitPair(dialog, ActivityModel::Unifac, fit);
      break;
    case PairSource::Literature:
      text.Append(kLiteratureLine.Get());
      StoreLiteratureValues(list);
      // Only the UNIFAC objective refills the matrix itself, so the literature and typed paths
      // refill it here, after storing their values.
      FillGroupMatrix(list.G, list.Numbers, list.Letters, pair.Matrix);
      break;
    case PairSource::Typed:
      StoreTypedValues(dialog, list, grid);
      FillGroupMatrix(list.G, list.Numbers, list.Letters, pair.Matrix);
      break;
  }
  return GroupReport(pair);
}

// Expects the tables to hold the parameters of every pair by now. The mixture matrix and each
// block's own matrix are all filled from their final contents.
void CompleteUnifac(int NComp, std::array<GroupBlock, kMaxComponents>& blocks, TVLEParams& params) {
  const MixtureGroups mixture = MergeGroups(NComp, blocks);
  CheckMainGroups(mixture.G, mixture.Numbers);
  FillGroupMatrix(mixture.G, mixture.Numbers, mixture.Letters, params.GroupA);
  for (int i = 0; i < NComp; ++i) FillOwnGroupMatrix(blocks[static_cast<std::size_t>(i)]);
  params.G = mixture.G;
  params.Numbers = mixture.Numbers;
  params.Letters = mixture.Letters;
  params.Q = mixture.Q;
  params.R = mixture.R;
  // Copied after FillOwnGroupMatrix, so params receives the blocks with their own matrices already
  // filled.
  params.CompGroups = blocks;
}

}  // namespace vexilor
