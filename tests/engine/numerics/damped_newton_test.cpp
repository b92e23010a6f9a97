#include "engine/numerics/damped_newton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/shell/failures.h"

namespace vexilor {
namespace {

Real Free(const SolverVector&, SolverVector&) {
  return 1;
}

DampedNewtonResult Solve(int count, SolverVector& x, const ResidualProc& residual,
                         const StepLimit& limit = Free) {
  DampedNewtonSettings settings;
  settings.Tolerance = 1e-28L;
  return DampedNewtonSolve(count, x, residual, limit, settings, {});
}

// Newton's own steps run away from the root of arctan x when started
// beyond |x| = 1.39; the trust region keeps them.
TEST(DampedNewtonTest, ConvergesWhereNewtonsOwnStepsRunAway) {
  SolverVector x{};
  x[0] = 3;
  const auto result =
      Solve(1, x, [](const SolverVector& u, SolverVector& F) { F[0] = std::atan(u[0]); });
  EXPECT_EQ(result.End, DampedNewtonEnd::Converged);
  EXPECT_NEAR(x[0], 0, 1e-14L);
}

// Powell's badly scaled system: its unknowns differ by four orders of
// magnitude at the root (1.098e-5, 9.106).
TEST(DampedNewtonTest, SolvesPowellsBadlyScaledSystem) {
  SolverVector x{};
  x[1] = 1;
  const auto result = Solve(2, x, [](const SolverVector& u, SolverVector& F) {
    F[0] = 1e4L * u[0] * u[1] - 1;
    F[1] = std::exp(-u[0]) + std::exp(-u[1]) - 1.0001L;
  });
  EXPECT_EQ(result.End, DampedNewtonEnd::Converged);
  EXPECT_NEAR(x[0], 1.098159329699e-5L, 1e-15L);
  EXPECT_NEAR(x[1], 9.106146739868L, 1e-10L);
}

// A trial point where the residuals fault is a step too long: ln x from
// 10 has its Newton step at x = -3.
TEST(DampedNewtonTest, AFaultAtATrialPointShortensTheStep) {
  SolverVector x{};
  x[0] = 10;
  const auto result = Solve(1, x, [](const SolverVector& u, SolverVector& F) {
    if (!(u[0] > 0)) throw NumericFailure("test", "logarithm of a non-positive number", u[0]);
    F[0] = std::log(u[0]) - 1;
  });
  EXPECT_EQ(result.End, DampedNewtonEnd::Converged);
  EXPECT_NEAR(x[0], std::exp(1.0L), 1e-15L);
}

// The caller's limit keeps the unknown positive: of the roots +-2 of
// x^2 - 4 the step from 0.5 would jump across 0 towards the other one.
TEST(DampedNewtonTest, TheCallersLimitKeepsTheUnknownsInTheirRegion) {
  SolverVector x{};
  std::vector<Real> points;
  const StepLimit positive = [](const SolverVector& u, SolverVector& dx) {
    return u[0] + dx[0] < 0 ? -0.5L * u[0] / dx[0] : Real{1};
  };
  x[0] = 0.5L;
  const auto result = Solve(
      1, x,
      [&points](const SolverVector& u, SolverVector& F) {
        points.push_back(u[0]);
        F[0] = u[0] * u[0] - 4;
      },
      positive);
  EXPECT_EQ(result.End, DampedNewtonEnd::Converged);
  EXPECT_NEAR(x[0], 2, 1e-14L);
  for (const Real point : points) EXPECT_GT(point, 0);
}

TEST(DampedNewtonTest, ASystemWithoutARootStallsAtTheLeastSquares) {
  SolverVector x{};
  x[0] = 3;
  const auto result =
      Solve(1, x, [](const SolverVector& u, SolverVector& F) { F[0] = u[0] * u[0] + 1; });
  EXPECT_NE(result.End, DampedNewtonEnd::Converged);
  EXPECT_NEAR(x[0], 0, 1e-3L);
  EXPECT_NEAR(result.MeanSquare, 1, 1e-5L);
}

TEST(DampedNewtonTest, AStopOfTheResidualsPassesOn) {
  struct Stop {};
  SolverVector x{};
  x[0] = 3;
  int calls = 0;
  EXPECT_THROW(Solve(1, x,
                     [&calls](const SolverVector& u, SolverVector& F) {
                       if (++calls == 2) throw Stop{};  // in the Jacobian
                       F[0] = u[0] - 1;
                     }),
               Stop);
}

TEST(SolveLinearTest, SolvesByPartialPivotingAndRefusesASingularMatrix) {
  Matrix_ a = {{0, 2, 1}, {1, 1, 1}, {2, 1, 3}};
  std::vector<Real> b = {7, 6, 13};
  std::vector<Real> x(3);
  ASSERT_TRUE(SolveLinear(a, b, x));
  EXPECT_NEAR(x[0], 1, 1e-18L);
  EXPECT_NEAR(x[1], 2, 1e-18L);
  EXPECT_NEAR(x[2], 3, 1e-18L);

  Matrix_ singular = {{1, 2}, {2, 4}};
  std::vector<Real> c = {1, 2};
  std::vector<Real> y(2);
  EXPECT_FALSE(SolveLinear(singular, c, y));
}

}  // namespace
}  // namespace vexilor
