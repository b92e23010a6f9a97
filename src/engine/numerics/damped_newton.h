// Newton's method made to converge from far away: every step is damped
// until it lowers the sum of squares of the residuals, and where even a
// short Newton step does not, the step turns towards the steepest descent
// (Levenberg-Marquardt). Steps are cut short where they would leave the
// region in which the residuals mean something (the caller says where).
#pragma once

#include <functional>

#include "engine/numerics/matrix_inversion.h"
#include "engine/numerics/newton_solver.h"
#include "engine/shell/real.h"

namespace vexilor {

//! Keeps a step inside the region of the unknowns the caller allows: it may
//! drop components of dx that push an unknown further past its bound, and
//! returns the largest share in (0, 1] of the step that x + share * dx may
//! go.
using StepLimit = std::function<Real(const SolverVector& x, SolverVector& dx)>;

//! Told after every accepted step: the iterations so far and the mean
//! square of the residuals at the new point.
using IterationReport = std::function<void(int iterations, Real meanSquare)>;

struct DampedNewtonSettings {
  //! Converged once the mean square of the residuals falls below it.
  Real Tolerance = 1e-20L;
  //! Jacobians at the most.
  int IterationLimit = 200;
  //! Consecutive iterations that may each lower the mean square by less
  //! than a thousandth before the method counts as stalled.
  int SlowIterationLimit = 20;
};

enum class DampedNewtonEnd {
  Converged,       //!< the mean square is below the tolerance
  Stalled,         //!< no step lowers it any more, or only by crumbs
  IterationLimit,  //!< the iterations ran out while it still fell
};

struct DampedNewtonResult {
  DampedNewtonEnd End = DampedNewtonEnd::Stalled;
  int Iterations = 0;
  Real MeanSquare = 0;  //!< at the point returned
};

//! Solves F(x) = 0 for the unknowns x[0..count-1] from x, updated in place
//! to the best point found. The Jacobian is taken by forward differences.
//! A residual evaluation that throws NumericFailure at a trial point counts
//! as a step too long; at the start point it passes on, as every other
//! exception of the residual procedure does (a stop request among them).
DampedNewtonResult DampedNewtonSolve(int count, SolverVector& x, const ResidualProc& residual,
                                     const StepLimit& limit, const DampedNewtonSettings& settings,
                                     const IterationReport& report);

//! Solves a x = b for x by Gaussian elimination with partial pivoting;
//! a and b are overwritten. Returns false when a pivot is below
//! 1e-30 of the largest element (the matrix is taken as singular).
bool SolveLinear(Matrix_& a, std::vector<Real>& b, std::vector<Real>& x);

}  // namespace vexilor
