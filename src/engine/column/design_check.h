// Why a column whose top the engineer fixes cannot exist. Some designs can
// be seen to be impossible from the data alone (the takeoffs take more than
// the feeds bring); the others show it in the solution of the column
// equations, which then has a negative flow or a fraction outside 0..1.
// Each reason names what the engineer can change.
#pragma once

#include <string>
#include <vector>

#include "engine/column/column_equations.h"
#include "engine/column/column_problem.h"
#include "engine/thermo/vle_models.h"

namespace vexilor {

//! Reasons known before solving, in the language of interface; empty when
//! the data alone do not rule the design out.
std::vector<std::string> ImpossibleBeforeSolving(const ColumnProblem& problem);

//! Reasons read off a solution of the column equations with the top fixed:
//! one for each flow that is negative and each composition outside 0..1,
//! in terms of the design. names: the components in VLE order. Empty when
//! the solution is physically possible.
std::vector<std::string> ImpossibilityReasons(const ColumnProblem& problem,
                                              const ColumnSolution& solution,
                                              const std::vector<std::string>& names);

//! Reasons read off the solution at the limit beyond which no column of
//! the design exists (atLimit: the design there, with a share of the
//! takeoffs, or another reflux ratio or heat load; the curve of solutions
//! turns back there): the components of which the products there already
//! take all the feeds bring, the takeoffs that already take all the liquid
//! reaching their trays, or else the limit itself. reached: the share of
//! the way from the easier design.
std::vector<std::string> LimitReasons(const ColumnProblem& design, const ColumnProblem& atLimit,
                                      const ColumnSolution& solution, Real reached,
                                      const std::vector<std::string>& names);

//! Pairs of the components whose liquid the model splits into two liquid
//! phases at this pressure (the two alone, at their bubble point): one text
//! a pair, with the range in mole percent of the first. A column with one
//! liquid on every tray may have no solution through such a range, which
//! tells why a solver can fail there. Empty when the model splits none.
std::vector<std::string> LiquidSplits(TVLEObj& model, const std::vector<std::string>& names,
                                      Real pressure);

//! The line of the results text that introduces the reasons.
std::string ImpossibleDesignTitle();

}  // namespace vexilor
