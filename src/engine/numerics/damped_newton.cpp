#include "engine/numerics/damped_newton.h"

#include <algorithm>
#include <cmath>

#include "engine/numerics/matrix_inversion.h"
#include "engine/shell/failures.h"
#include "engine/shell/numeric_checks.h"

namespace vexilor {

namespace {

// Forward-difference step, relative to the unknown (at least this much
// absolute): large against the rounding of the residuals, small against
// their curvature.
constexpr Real kDifferenceStep = 1e-7L;
// A step is taken when the sum of squares falls by at least this share of
// what the linear model promised; the trust region shrinks below the first
// agreement and grows above the second.
constexpr Real kAcceptedAgreement = 1e-4L;
constexpr Real kPoorAgreement = 0.25L;
constexpr Real kGoodAgreement = 0.75L;
// The trust region is given up below this share of the scaled unknowns.
constexpr Real kSmallestRegion = 1e-15L;
// An iteration that lowers the mean square by less than this share is slow.
constexpr Real kSlowProgress = 1e-3L;

using Vector = std::vector<Real>;

Real SumOfSquares(const SolverVector& F, int count) {
  Real sum = 0;
  for (int i = 0; i < count; ++i) sum += F[i] * F[i];
  return sum;
}

Real Norm(const Vector& v) {
  Real sum = 0;
  for (const Real value : v) sum += value * value;
  return std::sqrt(sum);
}

// The residuals at x, or false when the arithmetic faults there or gives
// a value that is not finite.
bool TryResidual(const ResidualProc& residual, const SolverVector& x, SolverVector& F, int count) {
  try {
    residual(x, F);
  } catch (const NumericFailure&) {
    return false;
  }
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(F[i])) return false;
  return true;
}

// Forward differences; a column whose forward point faults (an unknown
// next to a bound its residuals cannot cross) is taken backwards, then
// with shorter steps. False when no step can be evaluated.
bool ForwardJacobian(int count, const SolverVector& x, const SolverVector& F,
                     const ResidualProc& residual, Matrix_& J) {
  constexpr Real kSteps[] = {1, -1, 1e-3L, -1e-3L, 1e-6L, -1e-6L};
  SolverVector shifted = x;
  SolverVector FShifted{};
  for (int i = 0; i < count; ++i) {
    const Real base = kDifferenceStep * std::max<Real>(std::fabs(x[i]), 1);
    bool evaluated = false;
    for (const Real factor : kSteps) {
      shifted[i] = x[i] + factor * base;
      if ((evaluated = TryResidual(residual, shifted, FShifted, count))) break;
    }
    if (!evaluated) return false;
    const Real step = shifted[i] - x[i];  // the step the arithmetic really took
    for (int k = 0; k < count; ++k) J[k][i] = (FShifted[k] - F[k]) / step;
    shifted[i] = x[i];
  }
  return true;
}

// The linear model of the residuals around the point of an iteration, in
// unknowns scaled by D (the largest column norms of the Jacobians so far,
// so that a step's length weighs the unknowns by their effect).
struct LinearModel {
  int Count = 0;
  Matrix_ J;
  Vector F;
  Vector D;
  Vector Newton;    // -J^-1 F, empty when J is singular
  Vector Gradient;  // J^T F in the scaled unknowns

  Vector Apply(const Vector& step) const {  // J step
    Vector out(F.size(), 0);
    for (std::size_t k = 0; k < out.size(); ++k)
      for (std::size_t i = 0; i < step.size(); ++i) out[k] += J[k][i] * step[i];
    return out;
  }
  // |F|^2 - |F + J step|^2: the fall of the sum of squares the model promises.
  Real PromisedFall(const Vector& step) const {
    const Vector change = Apply(step);
    Real fall = 0;
    for (std::size_t k = 0; k < F.size(); ++k) fall -= change[k] * (2 * F[k] + change[k]);
    return fall;
  }
  Real ScaledNorm(const Vector& step) const {
    Real sum = 0;
    for (std::size_t i = 0; i < step.size(); ++i) sum += (D[i] * step[i]) * (D[i] * step[i]);
    return std::sqrt(sum);
  }
};

LinearModel MakeModel(int count, const Matrix_& J, const SolverVector& F, Vector& D) {
  LinearModel model;
  model.Count = count;
  model.J = J;
  model.F.assign(F.begin(), F.begin() + count);
  for (int i = 0; i < count; ++i) {
    Real column = 0;
    for (int k = 0; k < count; ++k) column += J[k][i] * J[k][i];
    D[static_cast<std::size_t>(i)] = std::max(D[static_cast<std::size_t>(i)], std::sqrt(column));
  }
  // An unknown that no residual feels (a component exhausted far below the
  // rounding of the balances) keeps a unit scale.
  for (Real& scale : D)
    if (!(scale > 0)) scale = 1;
  model.D = D;
  Matrix_ a = J;
  Vector b(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) b[static_cast<std::size_t>(k)] = -F[k];
  Vector newton(static_cast<std::size_t>(count));
  if (SolveLinear(a, b, newton) &&
      std::all_of(newton.begin(), newton.end(), [](Real v) { return std::isfinite(v); }))
    model.Newton = newton;
  model.Gradient.assign(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    Real sum = 0;
    for (int k = 0; k < count; ++k) sum += J[k][i] * F[k];
    model.Gradient[static_cast<std::size_t>(i)] = sum / D[static_cast<std::size_t>(i)];
  }
  return model;
}

// Powell's dogleg: the Newton step when it lies within the trust region;
// otherwise the point where the path from the minimum along the steepest
// descent (the Cauchy point) towards the Newton step leaves the region.
Vector Dogleg(const LinearModel& model, Real region) {
  const std::size_t n = model.D.size();
  if (!model.Newton.empty() && model.ScaledNorm(model.Newton) <= region) return model.Newton;
  // Steepest descent in the scaled unknowns, back in the unknowns.
  Vector descent(n);
  for (std::size_t i = 0; i < n; ++i) descent[i] = -model.Gradient[i] / model.D[i];
  const Real gradient = Norm(model.Gradient);
  const Vector change = model.Apply(descent);
  const Real curvature = Norm(change);
  Vector cauchy(n, 0);
  if (gradient > 0 && curvature > 0) {
    const Real length = gradient * gradient / (curvature * curvature);
    for (std::size_t i = 0; i < n; ++i) cauchy[i] = length * descent[i];
  }
  const Real cauchyNorm = model.ScaledNorm(cauchy);
  // Along the steepest descent to the edge of the region.
  auto toEdge = [&]() {
    const Real norm = model.ScaledNorm(descent);
    Vector step(n, 0);
    if (norm > 0)
      for (std::size_t i = 0; i < n; ++i) step[i] = descent[i] * (region / norm);
    return step;
  };
  if (model.Newton.empty()) return cauchyNorm > 0 && cauchyNorm <= region ? cauchy : toEdge();
  if (cauchyNorm >= region) return toEdge();
  // From the Cauchy point towards the Newton step: |c + t (p - c)| = region.
  Vector towards(n);
  for (std::size_t i = 0; i < n; ++i) towards[i] = model.Newton[i] - cauchy[i];
  Real a = 0;
  Real b = 0;
  Real c = -region * region;
  for (std::size_t i = 0; i < n; ++i) {
    const Real u = model.D[i] * towards[i];
    const Real v = model.D[i] * cauchy[i];
    a += u * u;
    b += 2 * u * v;
    c += v * v;
  }
  const Real t = a > 0 ? (-b + std::sqrt(std::max<Real>(b * b - 4 * a * c, 0))) / (2 * a) : 0;
  Vector step(n);
  for (std::size_t i = 0; i < n; ++i) step[i] = cauchy[i] + t * towards[i];
  return step;
}

}  // namespace

bool SolveLinear(Matrix_& a, std::vector<Real>& b, std::vector<Real>& x) {
  const std::size_t n = b.size();
  Real largest = 0;
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t c = 0; c < n; ++c) largest = std::max(largest, std::fabs(a[r][c]));
  if (!(largest > 0) || !std::isfinite(largest)) return false;
  const Real smallest = largest * 1e-30L;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t pivot = i;
    for (std::size_t r = i + 1; r < n; ++r)
      if (std::fabs(a[r][i]) > std::fabs(a[pivot][i])) pivot = r;
    if (!(std::fabs(a[pivot][i]) > smallest)) return false;
    std::swap(a[pivot], a[i]);
    std::swap(b[pivot], b[i]);
    for (std::size_t r = i + 1; r < n; ++r) {
      const Real factor = a[r][i] / a[i][i];
      if (factor == 0) continue;
      for (std::size_t c = i; c < n; ++c) a[r][c] -= factor * a[i][c];
      b[r] -= factor * b[i];
    }
  }
  for (std::size_t i = n; i-- > 0;) {
    Real sum = b[i];
    for (std::size_t c = i + 1; c < n; ++c) sum -= a[i][c] * x[c];
    x[i] = sum / a[i][i];
  }
  return true;
}

DampedNewtonResult DampedNewtonSolve(int count, SolverVector& x, const ResidualProc& residual,
                                     const StepLimit& limit, const DampedNewtonSettings& settings,
                                     const IterationReport& report) {
  const auto n = static_cast<std::size_t>(count);
  SolverVector F{};
  residual(x, F);
  Real sum = RequireFinite(SumOfSquares(F, count), "DampedNewtonSolve", "residuals at the start");
  DampedNewtonResult result;
  result.MeanSquare = sum / count;

  Matrix_ J(n, Vector(n, 0));
  Vector D(n, 0);
  Real region = -1;  // the first region takes the whole Newton step
  int slowIterations = 0;
  SolverVector trial{};
  SolverVector FTrial{};
  while (result.MeanSquare >= settings.Tolerance) {
    if (result.Iterations == settings.IterationLimit) {
      result.End = DampedNewtonEnd::IterationLimit;
      return result;
    }
    if (!ForwardJacobian(count, x, F, residual, J)) {
      result.End = DampedNewtonEnd::Stalled;
      return result;
    }
    const LinearModel model = MakeModel(count, J, F, D);
    if (region < 0) {
      region = !model.Newton.empty() ? model.ScaledNorm(model.Newton) : 1;
      if (!(region > 0)) region = 1;
    }

    // Steps within a shrinking trust region until one lowers the sum.
    Real trialSum = 0;
    bool accepted = false;
    while (!accepted) {
      Vector step = Dogleg(model, region);
      SolverVector dx{};
      for (std::size_t i = 0; i < n; ++i) dx[i] = step[i];
      const Real share = std::min<Real>(1, limit(x, dx));
      for (std::size_t i = 0; i < n; ++i) step[i] = dx[i] * share;
      const Real length = model.ScaledNorm(step);
      const Real promised = model.PromisedFall(step);
      for (int i = 0; i < count; ++i) trial[i] = x[i] + step[static_cast<std::size_t>(i)];
      Real agreement = -1;
      if (promised > 0 && TryResidual(residual, trial, FTrial, count)) {
        trialSum = SumOfSquares(FTrial, count);
        agreement = (sum - trialSum) / promised;
      }
      if (agreement < kPoorAgreement) {
        region = std::min(region, length) / 4;
      } else if (agreement > kGoodAgreement) {
        region = std::max(region, 2 * length);
      }
      accepted = agreement >= kAcceptedAgreement;
      if (!accepted &&
          region <= kSmallestRegion *
                        std::max<Real>(model.ScaledNorm(Vector(x.begin(), x.begin() + count)), 1)) {
        result.End = DampedNewtonEnd::Stalled;
        return result;
      }
    }

    x = trial;
    F = FTrial;
    const Real meanSquare = trialSum / count;
    slowIterations = meanSquare > result.MeanSquare * (1 - kSlowProgress) ? slowIterations + 1 : 0;
    sum = trialSum;
    result.MeanSquare = meanSquare;
    ++result.Iterations;
    if (report) report(result.Iterations, meanSquare);
    if (slowIterations >= settings.SlowIterationLimit && meanSquare >= settings.Tolerance) {
      result.End = DampedNewtonEnd::Stalled;
      return result;
    }
  }
  result.End = DampedNewtonEnd::Converged;
  return result;
}

}  // namespace vexilor
