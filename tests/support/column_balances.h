// The balances of a finished column computed afresh from what the run
// handed over (flows, compositions, temperatures, the problem's streams and
// the heat load) and the property tables: a check of the whole solution,
// independent of the residual procedure that produced it.
#pragma once

#include "engine/results/finished_run.h"

namespace vexilor::testing {

//! The largest relative imbalance of each kind over all stages: each
//! stage's imbalance divided by the largest term of its balance.
struct BalanceClosure {
  Real Material = 0;   //!< total flow
  Real Component = 0;  //!< every component
  Real Enthalpy = 0;   //!< heat, with the steam and the dephlegmator's heat load
  //! The whole column's heat balance: what the steam and the feeds bring
  //! less what the products take and the dephlegmator removes, relative to
  //! the largest of those.
  Real Overall = 0;
};

//! live steam enters the still as the water component named waterName.
BalanceClosure CheckBalances(const FinishedRun& run, const char* waterName = "comp.2");

}  // namespace vexilor::testing
