// The column equations with the top fixed, solved without asking anybody.
// Newton's method, damped to converge from far, first goes straight from
// the initial approximation. Where it does not get there, the solver
// approaches the design from an easier one it can solve and follows the
// solution, step by step, to the design asked for:
//   - total condensation: the takeoffs grow from a share of theirs;
//   - a reflux ratio or a heat load: from the column with total
//     condensation (solved first), the reflux ratio or the heat load moves
//     from its value there to the one asked for.
// And from the same column with an ideal liquid (Raoult's law), whose
// non-ideality is brought in step by step. Where the way ends before the
// design (the solution turns back: no column with more of what is asked
// exists), the solver says how far it got.
#pragma once

#include <functional>

#include "engine/column/column_equations.h"
#include "engine/column/column_problem.h"
#include "engine/numerics/damped_newton.h"

namespace vexilor {

struct FixedTopOutcome {
  bool Solved = false;  //!< the equations of the design hold at the point returned
  //! Not solved: how far the design was approached, as the share of the
  //! takeoffs (total condensation) or of the way from the total
  //! condensation's setting to the one asked for; negative when the way
  //! could not even start.
  Real Reached = -1;
  //! Not solved but approached: the design as far as it was reached and
  //! its solution there.
  bool HasLimit = false;
  //! The curve of solutions from the easier design turned back at the limit
  //! and came back past the easier design: no column on it reaches the
  //! design asked for. Otherwise the solver stopped short (a failure, not
  //! a proof).
  bool TurnedBack = false;
  ColumnProblem LimitProblem;
  ColumnSolution LimitSolution;
  int Iterations = 0;   //!< damped Newton iterations of all attempts
  Real MeanSquare = 0;  //!< of the residuals at the point returned
};

class FixedTopSolver {
 public:
  //! problem: the run's problem, whose setting fixes the top; it is
  //! changed during the solution (takeoffs, setting) and restored.
  //! report: told after every accepted step (iterations so far, mean square).
  FixedTopSolver(ColumnProblem& problem, ColumnEquations& equations, IterationReport report);

  //! Solves from the approximation in problem.Approx (flows in every slot);
  //! the unknowns of the design's equations end in u. Exceptions of the
  //! residuals other than arithmetic faults pass on (a stop request).
  FixedTopOutcome Solve(SolverVector& u);

 private:
  enum class Region { Physical, FractionsOnly };

  //! Damped Newton straight from the approximation of the problem; u
  //! receives the point reached.
  bool Straight(SolverVector& u, Region region);
  //! From the column with an ideal liquid, bringing in the non-ideality.
  bool FromIdealMixture(SolverVector& u);
  //! The equations less a share of their residuals at the approximation
  //! (Newton's homotopy: at share 1 the approximation solves them), the
  //! share moving from 1 to 0.
  bool FromNewtonHomotopy(SolverVector& u);
  //! The residuals of the equations less offsetShare_ times offset_.
  void Residuals(const SolverVector& x, SolverVector& F);
  //! Damped Newton on the equations of the current setting from u.
  DampedNewtonResult Attempt(SolverVector& u, Region region, int iterationLimit);
  bool Reached(const DampedNewtonResult& result) const;
  struct FollowEnd {
    Real Reached = 0;         //!< the largest parameter solved
    bool TurnedBack = false;  //!< the curve came back past the start
  };
  //! Follows the solution in u from parameter 0 (solved) to 1, setting
  //! the design along the way; u then holds the solution at the parameter
  //! reached (and the design is set so).
  FollowEnd Follow(SolverVector& u, const std::function<void(Real)>& set);
  //! Newton's method on the equations and the arc-length condition: y
  //! (the unknowns in log-ratio coordinates and the parameter) from the
  //! prediction onto the curve of solutions.
  bool CorrectOnArc(SolverVector& y, const SolverVector& predicted, const SolverVector& tangent,
                    const std::function<void(Real)>& set);
  //! Keeps the design and its solution where the way ended.
  void KeepLimit(const SolverVector& u, FixedTopOutcome& outcome);
  FixedTopOutcome TakeoffsFromAShare(SolverVector& u);
  FixedTopOutcome FromTotalCondensation(SolverVector& u);

  ColumnProblem& problem_;
  ColumnEquations& equations_;
  IterationReport report_;
  SolverVector offset_{};
  Real offsetShare_ = 0;
  int iterations_ = 0;
  Real meanSquare_ = 0;
};

//! Step bases for the first Jacobian of Newton's method at u (the solution
//! found with the top fixed) that keep every difference point inside the
//! region where the residuals exist: a fraction moves by a small share of
//! its distance from 0 and from 1 and of the last component's fraction;
//! flows and the heat term by a small share of themselves.
SolverVector FirstStepBases(const ColumnProblem& problem, int dutySlot, const SolverVector& u);

}  // namespace vexilor
