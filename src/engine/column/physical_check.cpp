/*
 * Finds the stages of a solution whose flows are negative or whose fractions leave 0..1, and turns
 * them into one warning line. Vapour fractions get a margin equal to how far that stage's vapour
 * fractions miss summing to 1.
 */
#include "engine/column/physical_check.h"

#include <cmath>

#include "engine/shell/lang.h"

namespace vexilor {

namespace {

constexpr TextPair kImpossibleSolution{"Warning! The solution is physically impossible:",
                                       "Внимание! Решение физически невозможно:"};
constexpr TextPair kNegativeLiquid{"negative liquid flow on trays ",
                                   "отрицательный расход жидкости на тарелках "};
constexpr TextPair kNegativeVapour{"negative vapour flow on trays ",
                                   "отрицательный расход пара на тарелках "};
constexpr TextPair kFractionOutside{"fractions outside 0..1 on trays ",
                                    "доли вне 0..1 на тарелках "};

// Joins stage numbers with ", "; an empty list gives an empty string.
std::string StageList(const std::vector<int>& stages) {
  std::string list;
  for (std::size_t i = 0; i < stages.size(); ++i)
    list += (i > 0 ? ", " : "") + std::to_string(stages[i]);
  return list;
}

}  // namespace

Real VapourSlack(const ColumnSolution& solution, std::size_t stage) {
  Real sum = 0;
  // Sums component k's vapour fraction at this stage over every component. For example, a sum of
  // 1.002 gives a slack of 0.002.
  for (const auto& fractions : solution.VapConc) sum += fractions[stage];
  return std::fabs(sum - 1);
}

Infeasibility FindInfeasibility(const ColumnSolution& solution) {
  Infeasibility found;
  for (std::size_t j = 0; j < solution.Temp.size(); ++j) {
    const int stage = static_cast<int>(j);
    if (solution.LiqFlow[j] < 0) found.NegativeLiquid.push_back(stage);
    if (solution.VapFlow[j] < 0) found.NegativeVapour.push_back(stage);
    bool outside = false;
    for (std::size_t k = 0; k < solution.LiqConc.size(); ++k) {
      const Real slack = VapourSlack(solution, j);
      // The comparisons are negated so that a NaN fraction counts as outside. With a slack of
      // 0.002, a vapour fraction of 1.001 passes and 1.003 fails, while liquid fractions get no
      // margin.
      outside = outside || !(solution.LiqConc[k][j] >= 0 && solution.LiqConc[k][j] <= 1) ||
                !(solution.VapConc[k][j] >= -slack && solution.VapConc[k][j] <= 1 + slack);
    }
    if (outside) found.FractionOutside.push_back(stage);
  }
  return found;
}

std::string InfeasibilityWarning(const Infeasibility& found) {
  std::string text = kImpossibleSolution.String();
  // The first group follows the heading after a space and later groups after "; ". For example:
  // "...impossible: negative liquid flow on trays 3, 4; fractions outside 0..1 on trays 7."
  const char* separator = " ";
  auto add = [&](const std::vector<int>& stages, const TextPair& what) {
    if (stages.empty()) return;
    text += separator;
    text += what.String() + StageList(stages);
    separator = "; ";
  };
  add(found.NegativeLiquid, kNegativeLiquid);
  add(found.NegativeVapour, kNegativeVapour);
  add(found.FractionOutside, kFractionOutside);
  return text + ".";
}

}  // namespace vexilor
