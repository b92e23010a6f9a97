/*
 * Fits the energy parameters of one binary pair to its measured equilibrium. LoadPairPoints copies
 * the pair out of EquilWork and computes the per-point volumes and vapour pressure. FitPair then
 * prepares the model's per-point terms, picks start values and a tolerance, and hands one of the
 * four objectives to GradientMinimize. Every objective runs through the shared Evaluate frame,
 * which recomputes gamma1 only when the model or parameters differ from the last completed
 * evaluation, and ends in SumSquaredDeviation. Any step that rewrites per-point data clears
 * LastValid so that a stale gamma1 is never reused.
 */
#include "engine/estimation/fitting.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/estimation/unifac_groups.h"
#include "engine/numerics/correct_rounding.h"
#include "engine/numerics/gradient_minimiser.h"
#include "engine/shell/failures.h"
#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/numeric_checks.h"
#include "engine/shell/physical_units.h"
#include "engine/shell/results_text.h"
#include "engine/shell/user_dialog.h"

namespace vexilor {

// One instance serves every pair. FitPair passes its Iterations and CurrentValue to
// GradientMinimize, and WriteReportLine reads them back for the report.
FitCounters FitProgress;

namespace {

// PairFit holds no UNIFAC start values, so FitPair starts every group parameter from this value.
constexpr Real kUnifacStart = 0.1L;
// NRTL, with its third parameter alpha, is minimised to a tolerance ten times tighter than the
// kTolerance the other three models use.
constexpr Real kNrtlTolerance = 1e-6L;
constexpr Real kTolerance = 1e-5L;
// Significant digits of the error in the report line.
constexpr int kErrorDigits = 10;

// An activity coefficient where the arithmetic overflowed, divided by zero
// or took an invalid operation is a floating-point fault of the fit.
constexpr const char* kGammaNotFinite = "activity coefficient is not finite";

Real Square(Real value) {
  return value * value;
}

// Writes the report line under the pair heading, replacing the previous
// one of the same pair, so the heading keeps a single progress line.
void WriteReportLine(const PairFit& fit) {
  // With no target text the line is skipped, but SumSquaredDeviation still resets the evaluation
  // counter.
  if (fit.Text == nullptr) return;
  // E comes from the minimiser's current value, not from the S just computed. For example,
  // CurrentValue = 4e-4 over N = 25 points gives sqrt(1.6e-5) = 0.004.
  const std::string error =
      FormatGeneral(std::sqrt(FitProgress.CurrentValue / fit.N), kErrorDigits);
  constexpr TextPair kReportLine{
      " Number of iterations %1;  root-mean-square error for system %2:  E = %3",
      " Число итераций %1;  среднеквадратичная погрешность для системы %2:  E = %3"};
  const std::string line =
      Fill(kReportLine.Get(), {std::to_string(FitProgress.Iterations), fit.SystemName, error});
  ResultsText& text = *fit.Text;
  // Inserting at ProgressLine pushes the earlier report down to ProgressLine + 1, where it is then
  // deleted. The bound check leaves the text alone when nothing follows the new line.
  text.InsertAt(fit.ProgressLine, line);
  if (fit.ProgressLine + 1 < text.Count()) text.DeleteAt(fit.ProgressLine + 1);
}

}  // namespace

// EquilWork must already hold the pair, and its NPts must not exceed kMaxEquilPoints, since the
// arrays are indexed unchecked. LastValid is cleared because every per-point value changes.
void LoadPairPoints(PairFit& fit, const Pro& first, const Pro& second) {
  fit.N = EquilWork.NPts;
  fit.P = EquilWork.P;
  fit.WilsonInit = EquilWork.WilsonInit;
  fit.UniquacInit = EquilWork.UniquacInit;
  fit.NrtlInit = EquilWork.NrtlInit;
  fit.LastValid = false;
  for (std::size_t n = 0; n < fit.N; ++n) {
    fit.Tau[n] = EquilWork.Tau[n];
    fit.X1[n] = EquilWork.X[n];
    fit.Y1[n] = EquilWork.Y[n];
    // The molar volumes take a Celsius temperature, while the vapour pressure takes the reduced
    // temperature Tau directly.
    const Real celsius = CelsiusOf(fit.Tau[n]);
    fit.VK[n] = MolarVolume(first, celsius);
    fit.VKK[n] = MolarVolume(second, celsius);
    fit.PsK[n] = VapourPressure(first, fit.Tau[n]);
    // Both ratios are kept so that the Wilson and NRTL objectives multiply rather than divide at
    // every evaluation.
    fit.VolumeRatio[n] = fit.VKK[n] / fit.VK[n];
    fit.InverseVolumeRatio[n] = fit.VK[n] / fit.VKK[n];
  }
}

// Needs r1, q1, r2, q2 set beforehand. Every value used as a divisor passes RequireDivisor before
// it is divided by.
void PrepareUniquacPoints(PairFit& fit) {
  // The ratios of the combinatorial part, guarded as the model object
  // guards them.
  constexpr const char* kRoutine = "PrepareUniquacPoints";
  const Real r1 = RequireDivisor(fit.r1, kRoutine, "r");
  const Real r2 = RequireDivisor(fit.r2, kRoutine, "r");
  const Real q1 = fit.q1, q2 = fit.q2;
  // z/2 = 5: l_i = 5 (r_i - q_i) - r_i + 1.
  const Real l1 = 5 * (r1 - q1) - r1 + 1;
  const Real l2 = 5 * (r2 - q2) - r2 + 1;
  // Theta and the combinatorial terms are replaced below, so any cached gamma1 no longer matches
  // them.
  fit.LastValid = false;
  for (std::size_t n = 0; n < fit.N; ++n) {
    const Real x1 = fit.X1[n];
    const Real x2 = 1 - x1;
    const Real sumR = RequireDivisor(r1 * x1 + r2 * x2, kRoutine, "sum of r x");
    const Real sumQ = RequireDivisor(q1 * x1 + q2 * x2, kRoutine, "sum of q x");
    fit.Theta1[n] = q1 * x1 / sumQ;
    fit.Theta2[n] = q2 * x2 / sumQ;
    // These two terms depend only on composition. UniquacObjective multiplies in the residual
    // part, which depends on the parameters.
    fit.Combinatorial[n] = r1 / sumR * Power(q1 / r1 * sumR / sumQ, 5 * q1);
    fit.CombinatorialExponent[n] = r2 * x2 / sumR * (l1 - r1 * l2 / r2);
  }
}

// fit.Unifac must already point at the pair, with its Groups and Blocks set. Both per-point
// results depend on composition only, so they are computed once per fit.
void PrepareUnifacPoints(PairFit& fit) {
  const UnifacPair& pair = *fit.Unifac;
  const std::array<Real, 2> q{fit.q1, fit.q2};
  const std::array<Real, 2> r{fit.r1, fit.r2};
  fit.LastValid = false;
  for (std::size_t n = 0; n < fit.N; ++n) {
    const std::array<Real, 2> x{fit.X1[n], 1 - fit.X1[n]};
    CombinatorialFactors(2, q, r, x, fit.CombFactors[n]);
    MixtureGroupFractions(2, pair.Groups.G, pair.Groups.Numbers, pair.Groups.Letters, pair.Blocks,
                          x, fit.GroupFractions[n]);
  }
}

// Reads the Gamma1 that the last Evaluate left in place.
Real SumSquaredDeviation(PairFit& fit) {
  Real S = 0;
  for (std::size_t n = 0; n < fit.N; ++n)
    S += Square(fit.Y1[n] - fit.Gamma1[n] * fit.X1[n] * fit.PsK[n] / fit.P);
  ++FitProgress.Total;
  // The pre-increment makes the report fall on the 200th call since the last reset; the count then
  // starts again from zero.
  if (++FitProgress.Evaluations < kReportEvaluations) return S;
  WriteReportLine(fit);
  FitProgress.Evaluations = 0;
  return S;
}

namespace {

// The frame every objective shares: prepare(), then gamma1 of every point
// by the model, unless the parameters repeat those of the last evaluation,
// whose results are then all still in place; then the sum of squares,
// which also counts the evaluation for the report.
template <typename Model, typename Prepare>
Real Evaluate(PairFit& fit, ActivityModel kind, const SolverVector& p, int count, Model model,
              Prepare prepare) {
  // Only the first count entries are compared and cached; entries beyond them never affect the
  // cache.
  const auto end = p.begin() + count;
  // Exact equality is required. Any Load or Prepare call, a change of model, or any differing
  // parameter forces recomputation.
  if (!fit.LastValid || fit.LastModel != kind ||
      !std::equal(p.begin(), end, fit.LastParameters.begin())) {
    // Cleared first so that a RequireFinite throw partway through the loop leaves the cache
    // invalid rather than marking half-written gamma1 as valid.
    fit.LastValid = false;
    prepare();
    for (std::size_t n = 0; n < fit.N; ++n) {
      // X2 is written before model(n) runs because the Wilson and NRTL lambdas read x2 from this
      // array.
      fit.X2[n] = 1 - fit.X1[n];
      fit.Gamma1[n] = model(n);
    }
    std::copy(p.begin(), end, fit.LastParameters.begin());
    fit.LastModel = kind;
    fit.LastValid = true;
  }
  // Runs on a cache hit too, so the sum is recomputed and the report counter advances on every
  // call.
  return SumSquaredDeviation(fit);
}

// For Wilson, NRTL and UNIQUAC the per-point terms do not depend on the parameters, so prepare
// does nothing.
template <typename Model>
Real Evaluate(PairFit& fit, ActivityModel kind, const SolverVector& p, int count, Model model) {
  return Evaluate(fit, kind, p, count, model, [] {});
}

}  // namespace

Real WilsonObjective(PairFit& fit, const SolverVector& p) {
  return Evaluate(fit, ActivityModel::Wilson, p, 2, [&](std::size_t n) {
    const Real x1 = fit.X1[n];
    const Real x2 = fit.X2[n];
    const Real tau = fit.Tau[n];
    // The parameters are reduced energies divided by tau. With p0 = 0, L12 is just the volume
    // ratio VKK / VK.
    const Real L12 = fit.VolumeRatio[n] * Exp(-p[0] / tau);
    const Real L21 = fit.InverseVolumeRatio[n] * Exp(-p[1] / tau);
    const Real S1 = x1 + L12 * x2;
    return RequireFinite(Exp(x2 * (L12 / S1 - L21 / (L21 * x1 + x2))) / S1, "WilsonObjective",
                         kGammaNotFinite);
  });
}

Real NrtlObjective(PairFit& fit, const SolverVector& p) {
  // alpha is fitted as the third parameter, which is why NRTL passes count 3 to Evaluate.
  const Real alpha = p[2];
  return Evaluate(fit, ActivityModel::Nrtl, p, 3, [&](std::size_t n) {
    const Real x1 = fit.X1[n];
    const Real x2 = fit.X2[n];
    const Real tau = fit.Tau[n];
    const Real t12 = p[0] / tau;
    const Real t21 = p[1] / tau;
    const Real G12 = fit.VolumeRatio[n] * Exp(-alpha * t12);
    const Real G21 = fit.InverseVolumeRatio[n] * Exp(-alpha * t21);
    return RequireFinite(
        Exp(x2 * x2 * (t21 * Square(G21 / (x1 + G21 * x2)) + G12 * t12 / Square(G12 * x1 + x2))),
        "NrtlObjective", kGammaNotFinite);
  });
}

Real UniquacObjective(PairFit& fit, const SolverVector& p) {
  const Real q1 = fit.q1;
  return Evaluate(fit, ActivityModel::Uniquac, p, 2, [&](std::size_t n) {
    const Real tau = fit.Tau[n];
    const Real t12 = Exp(-p[0] / tau);
    const Real t21 = Exp(-p[1] / tau);
    const Real theta1 = fit.Theta1[n];
    const Real theta2 = fit.Theta2[n];
    const Real exponent =
        fit.CombinatorialExponent[n] +
        q1 * theta2 * (t21 / (theta1 + theta2 * t21) - t12 / (theta1 * t12 + theta2));
    return RequireFinite(fit.Combinatorial[n] * Exp(exponent) / Power(theta1 + theta2 * t21, q1),
                         "UniquacObjective", kGammaNotFinite);
  });
}

// On every cache miss this rewrites the global group tables and the pair's matrices, so the tables
// end up holding the last evaluated vector.
Real UnifacObjective(PairFit& fit, const SolverVector& p) {
  UnifacPair& pair = *fit.Unifac;
  const MixtureGroups& list = pair.Groups;
  // groups holds the address of pair.Matrix, so UnifacCoefficients reads the matrix that
  // storeParameters has just refilled.
  const UnifacGroups groups{2,      pair.Blocks, list.G, list.Numbers, list.Letters,
                            list.Q, &pair.Matrix};
  // The trial parameters go into the group tables, and from there into the
  // pair's matrix and each component's own.
  const auto storeParameters = [&] {
    // position is the parameter's index in p, in the order ForEachGroupParameter visits the group
    // pairs.
    ForEachGroupParameter(list, [&](int l, int n, int position) {
      StoreGroupParameter(list, l, n, p[static_cast<std::size_t>(position)]);
    });
    FillGroupMatrix(list.G, list.Numbers, list.Letters, pair.Matrix);
    for (GroupBlock& block : pair.Blocks) FillOwnGroupMatrix(block);
  };
  std::array<Real, 2> gamma{};
  return Evaluate(
      fit, ActivityModel::Unifac, p, GroupParameterCount(list),
      [&](std::size_t n) {
        UnifacCoefficients(groups, fit.GroupFractions[n], fit.CombFactors[n], fit.Tau[n], gamma);
        // Only the first component's coefficient enters the objective; gamma[1] is ignored.
        return RequireFinite(gamma[0], "UnifacObjective", kGammaNotFinite);
      },
      storeParameters);
}

int FitParameterCount(ActivityModel model, const PairFit& fit) {
  switch (model) {
    case ActivityModel::Wilson:
    case ActivityModel::Uniquac:
      return 2;
    case ActivityModel::Nrtl:
      return 3;
    case ActivityModel::Unifac:
      // Depends on UnifacVariant through InteractingGroupCount, and requires fit.Unifac to be set.
      return GroupParameterCount(fit.Unifac->Groups);
  }
  return 0;
}

SolverVector FitPair(UserDialog& dialog, ActivityModel model, PairFit& fit) {
  const int count = FitParameterCount(model, fit);
  // Checked before anything is prepared, so an oversized UNIFAC pair throws without touching the
  // fit or the tables.
  if (count > static_cast<int>(kSolverSize)) {
    throw std::length_error("the pair " + fit.SystemName + " has " + std::to_string(count) +
                            " UNIFAC group parameters; no more than " +
                            std::to_string(kSolverSize) + " can be fitted");
  }
  // Keeps gamma1 cached from an earlier pair or model from being reused at the first evaluation.
  fit.LastValid = false;
  // Entries past count stay zero and are never compared by the cache.
  SolverVector x{};
  ObjectiveProc objective;
  Real tolerance = kTolerance;
  switch (model) {
    case ActivityModel::Wilson:
      std::copy(fit.WilsonInit.begin(), fit.WilsonInit.end(), x.begin());
      objective = [&fit](const SolverVector& p) { return WilsonObjective(fit, p); };
      break;
    case ActivityModel::Nrtl:
      std::copy(fit.NrtlInit.begin(), fit.NrtlInit.end(), x.begin());
      objective = [&fit](const SolverVector& p) { return NrtlObjective(fit, p); };
      tolerance = kNrtlTolerance;
      break;
    case ActivityModel::Uniquac:
      PrepareUniquacPoints(fit);
      std::copy(fit.UniquacInit.begin(), fit.UniquacInit.end(), x.begin());
      objective = [&fit](const SolverVector& p) { return UniquacObjective(fit, p); };
      break;
    case ActivityModel::Unifac:
      PrepareUnifacPoints(fit);
      std::fill_n(x.begin(), count, kUnifacStart);
      objective = [&fit](const SolverVector& p) { return UnifacObjective(fit, p); };
      break;
  }
  // With a single interacting group, m(m - 1) = 0. The zero-filled vector is returned without
  // calling the minimiser, whose argument count - 1 would otherwise wrap to 255 in uint8_t.
  if (count == 0) return x;  // nothing to fit: the groups have no partner

  BusyCursor busy(dialog);
  // The minimiser receives count - 1 rather than count, plus FitProgress's fields, which
  // WriteReportLine later reads.
  GradientMinimize(dialog, static_cast<std::uint8_t>(count - 1), FitProgress.Iterations,
                   FitProgress.CurrentValue, objective, x, tolerance);
  return x;
}

}  // namespace vexilor
