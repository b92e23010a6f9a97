// A solution of the column equations can be converged and still describe
// no real column: a negative flow or a fraction outside 0..1 on some
// stage. The run checks every solution it shows and warns.
#pragma once

#include <string>
#include <vector>

#include "engine/column/column_equations.h"

namespace vexilor {

//! Stages with physically impossible values.
struct Infeasibility {
  std::vector<int> NegativeLiquid;   //!< stages with a negative liquid flow
  std::vector<int> NegativeVapour;   //!< stages with a negative vapour flow
  std::vector<int> FractionOutside;  //!< stages with a fraction below 0 or above 1

  bool Any() const {
    return !NegativeLiquid.empty() || !NegativeVapour.empty() || !FractionOutside.empty();
  }
};

//! How far the vapour fractions of a stage may stray beyond 0..1: the
//! bubble point leaves its vapour summing to 1 only within its tolerance,
//! so a pure component's vapour may show a fraction a little above 1.
Real VapourSlack(const ColumnSolution& solution, std::size_t stage);

//! Negative flows, and liquid fractions outside 0..1 or vapour fractions
//! outside it by more than VapourSlack.
Infeasibility FindInfeasibility(const ColumnSolution& solution);

//! One line naming the stages and what is wrong with them, in the
//! language of interface.
std::string InfeasibilityWarning(const Infeasibility& found);

}  // namespace vexilor
