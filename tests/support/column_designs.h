// A battery of sensible column designs, generated from a seed: the kind of
// columns engineers draw for the built-in components. 2 to 4 components,
// the four models, live steam (when water is among them) and dead steam,
// mass and molar units, 4 trays to the most the solver holds, one or two
// feeds, a distillate and up to two side takeoffs, each a plausible share
// of the feed, and enough steam to lift the products.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/column_dialog.h"
#include "engine/shell/real.h"
#include "engine/thermo/vle_params.h"

namespace vexilor::testing {

struct ColumnDesign {
  int Number = 0;
  std::vector<std::uint16_t> Components;  //!< database indexes, ascending
  ActivityModel ModelLetter = ActivityModel::Wilson;  //!< W, N, Q or F (UNIFAC main groups)
  cli::ProblemOptions Problem;            //!< the dephlegmator setting left as documented
  //! A reflux ratio and a heat load drawn at random, for the modes that
  //! fix them whatever the steam can give (many such designs are
  //! impossible, which tests what the solver says about them).
  Real RefluxRatio = 0;
  Real HeatLoadKW = 0;  //!< negative
  //! The share of the reflux and of the heat load of total condensation
  //! that a sensible design with a reflux ratio or a heat load asks for.
  Real ShareOfTotal = 0.9L;
  bool InitAsFeed = false;  //!< initial liquid as the main feed's

  //! "017 W comp.1+comp.2 mass live 8 trays".
  std::string Name() const;
  //! The options of `vexilor-cli column` for the design (after FILE.dat),
  //! without the dephlegmator.
  std::string Options() const;
};

//! count designs from seed; the same seed gives the same designs on every
//! machine. Needs the built-in data loaded (steam enthalpies).
std::vector<ColumnDesign> GenerateColumnDesigns(std::uint32_t seed, int count);

}  // namespace vexilor::testing
