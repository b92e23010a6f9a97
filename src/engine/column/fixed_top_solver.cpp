#include "engine/column/fixed_top_solver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/numerics/correct_rounding.h"
#include "engine/shell/failures.h"

namespace vexilor {

namespace {

// Close enough for the documented Newton's method to finish in a step or
// two: residuals of about 1e-10 of the flows and heats they balance.
constexpr Real kReachedMeanSquare = 1e-20L;
// A damped iteration that stalls below this has still reached the
// solution within the rounding of the bubble points.
constexpr Real kStalledButClose = 1e-14L;
// Iterations of a straight attempt, and of a step along the way from an
// easier design (from a solution of the design next to it).
constexpr int kStraightIterations = 50;
constexpr int kStepIterations = 25;
// Iterations of all ways together: a design none of them reaches within
// these is given up (the largest columns take a few seconds for them).
constexpr int kIterationBudget = 800;
// Shares of the takeoffs to begin with when the design itself is out of
// reach: a column that takes less is easier to solve.
constexpr Real kFirstShares[] = {0.25L, 0.05L};
// The first step along the way, as a share of the whole way, at the most
// and at the least.
constexpr Real kFirstStep = 0.25L;
constexpr Real kShortestStep = 1.0L / 1024;
// Steps along the curve of solutions, in the unknowns (log-ratios of
// fractions, flows over the flow scale) and the parameter together.
constexpr int kArcSteps = 400;
constexpr Real kLongestArc = 2;
constexpr Real kShortestArc = 1e-6L;
// Share of its distance from 0 that a flow keeps at least in one step, so
// that flows bounded there never reach it exactly.
constexpr Real kKept = 0.1L;
// The largest change of a log-ratio of fractions in one step: a fraction
// changes by a factor of about 150 at the most.
constexpr Real kLongestLogStep = 5;
// Log-ratios are kept within this: fractions of e^-2000 are 0 to every
// balance, and their exponentials stay finite.
constexpr Real kLargestLogRatio = 2000;
// A fraction of 0 (a component absent from the feed) is taken as this.
constexpr Real kSmallestFraction = 1e-30L;

// A flow above 0 may fall to a tenth of itself in one step; one on or
// below 0 does not fall further.
void KeepAbove(Real value, Real& change) {
  if (change >= 0) return;
  if (value <= 0) {
    change = 0;
  } else if (value + change < kKept * value) {
    change = (kKept - 1) * value;
  }
}

// The damped iterations see the fractions of a stage through the logarithms
// of their ratios to the last component's fraction, w_k = ln(x_k / x_last):
// every w gives fractions within 0..1 summing to 1, and a component that
// is nearly exhausted on a stage (its fraction falling by orders of
// magnitude, as a light component's does down a stripping section) changes
// its w by a few units where its fraction changes by a factor of thousands.
// Newton's method on the fractions themselves keeps overshooting to
// negative fractions there.
class LogRatioFractions {
 public:
  LogRatioFractions(int components, int stages) : n_(components), stages_(stages) {}

  void FromFractions(SolverVector& u) const {
    for (int j = 0; j < stages_; ++j) {
      const int base = j * (n_ + 1);
      Real last = 1;
      for (int k = 0; k < n_ - 1; ++k) last -= u[base + k];
      if (!(last > 0)) last = kSmallestFraction;
      for (int k = 0; k < n_ - 1; ++k) {
        const Real ratio = (u[base + k] > 0 ? u[base + k] : kSmallestFraction) / last;
        u[base + k] = std::clamp<Real>(Ln(ratio), -kLargestLogRatio, kLargestLogRatio);
      }
    }
  }

  void ToFractions(SolverVector& u) const {
    for (int j = 0; j < stages_; ++j) {
      const int base = j * (n_ + 1);
      Real sum = 1;
      for (int k = 0; k < n_ - 1; ++k) {
        u[base + k] = Exp(std::clamp<Real>(u[base + k], -kLargestLogRatio, kLargestLogRatio));
        sum += u[base + k];
      }
      for (int k = 0; k < n_ - 1; ++k) u[base + k] /= sum;
    }
  }

 private:
  int n_;
  int stages_;
};

// Steps of the damped iterations: a log-ratio moves at most
// kLongestLogStep; with flowsBounded a flow does not cross 0 (the slot of
// the dephlegmator's heat term is free). Near a bound the linear model of
// the equations is poor, so a step that would cross it takes the flow only
// a good part of the way there; the rest of the step stays as Newton's
// method made it.
class BoundedSteps {
 public:
  BoundedSteps(int components, int stages, int dutySlot, bool flowsBounded)
      : n_(components), stages_(stages), dutySlot_(dutySlot), flowsBounded_(flowsBounded) {}

  Real operator()(const SolverVector& x, SolverVector& dx) const {
    const int block = n_ + 1;
    for (int j = 0; j < stages_; ++j) {
      const int base = j * block;
      for (int k = 0; k < n_ - 1; ++k)
        dx[base + k] = std::clamp(dx[base + k], -kLongestLogStep, kLongestLogStep);
      for (int i = base + n_ - 1; flowsBounded_ && i < base + block; ++i)
        if (i != dutySlot_) KeepAbove(x[i], dx[i]);
    }
    return 1;
  }

 private:
  int n_;
  int stages_;
  int dutySlot_;
  bool flowsBounded_;
};

// Restores a value of the problem when the solver leaves, also on the
// exception path.
template <class T>
class Restore {
 public:
  explicit Restore(T& value) : value_(value), saved_(value) {}
  ~Restore() { value_ = std::move(saved_); }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;
  const T& Saved() const { return saved_; }

 private:
  T& value_;
  T saved_;
};

Real Distance(const SolverVector& a, const SolverVector& b, int count) {
  Real sum = 0;
  for (int i = 0; i < count; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum);
}

}  // namespace

SolverVector FirstStepBases(const ColumnProblem& problem, int dutySlot, const SolverVector& u) {
  // The step is a tenth of its base; it stays within this share of the room.
  constexpr Real kShareOfRoom = 1e-4L;
  constexpr Real kLargestBase = 0.1L;  // Newton's own first step base
  constexpr Real kSmallestRoom = 1e-15L;
  const int n = problem.ComponentCount();
  SolverVector bases{};
  for (int j = 0; j < problem.StageCount(); ++j) {
    const int base = j * (n + 1);
    Real rest = 1;
    for (int k = 0; k < n - 1; ++k) rest -= u[base + k];
    for (int i = base; i <= base + n; ++i) {
      Real room = std::max<Real>(std::fabs(u[i]), i == dutySlot ? 1e-3L : 1e-6L);
      if (i < base + n - 1) room = std::min({u[i], 1 - u[i], rest});
      bases[i] = std::min(kLargestBase, 10 * kShareOfRoom * std::max(room, kSmallestRoom));
    }
  }
  return bases;
}

FixedTopSolver::FixedTopSolver(ColumnProblem& problem, ColumnEquations& equations,
                               IterationReport report)
    : problem_(problem), equations_(equations), report_(std::move(report)) {}

bool FixedTopSolver::Reached(const DampedNewtonResult& result) const {
  return result.End == DampedNewtonEnd::Converged || result.MeanSquare < kStalledButClose;
}

DampedNewtonResult FixedTopSolver::Attempt(SolverVector& u, Region region, int iterationLimit) {
  const LogRatioFractions coordinates(problem_.ComponentCount(), problem_.StageCount());
  const ResidualProc residual = [this, &coordinates](const SolverVector& w, SolverVector& F) {
    SolverVector x = w;
    coordinates.ToFractions(x);
    Residuals(x, F);
  };
  const BoundedSteps steps(problem_.ComponentCount(), problem_.StageCount(), equations_.DutySlot(),
                           region == Region::Physical);
  DampedNewtonSettings settings;
  settings.Tolerance = kReachedMeanSquare;
  settings.IterationLimit = std::min(iterationLimit, kIterationBudget - iterations_);
  if (settings.IterationLimit <= 0) return DampedNewtonResult{};
  const int before = iterations_;
  const IterationReport report = [&](int iterations, Real meanSquare) {
    iterations_ = before + iterations;
    meanSquare_ = meanSquare;
    if (report_) report_(iterations_, meanSquare);
  };
  SolverVector w = u;
  coordinates.FromFractions(w);
  DampedNewtonResult result;
  try {
    result = DampedNewtonSolve(problem_.UnknownCount(), w, residual, steps, settings, report);
  } catch (const NumericFailure&) {
    // The residuals fault at the very start: this way is closed.
    result.End = DampedNewtonEnd::Stalled;
    result.MeanSquare = 1;
  }
  coordinates.ToFractions(w);
  u = w;
  meanSquare_ = result.MeanSquare;
  return result;
}

FixedTopSolver::FollowEnd FixedTopSolver::Follow(SolverVector& u,
                                                 const std::function<void(Real)>& set) {
  const int count = problem_.UnknownCount();
  const int at = count;  // the parameter's place behind the unknowns
  const LogRatioFractions coordinates(problem_.ComponentCount(), problem_.StageCount());

  // A first step with the parameter fixed gives the curve's direction.
  SolverVector first = u;
  Real firstParameter = 0;
  for (Real step = kFirstStep; step >= kShortestStep && firstParameter == 0; step /= 2) {
    set(step);
    first = u;
    if (Reached(Attempt(first, Region::FractionsOnly, kStepIterations))) firstParameter = step;
  }
  if (firstParameter == 0) {
    set(0);
    return {};
  }
  SolverVector previous = u;
  SolverVector current = first;
  coordinates.FromFractions(previous);
  coordinates.FromFractions(current);
  previous[at] = 0;
  current[at] = firstParameter;

  // Then along the curve by its arc length in the unknowns and the
  // parameter together: where the solution moves far for a small change of
  // the design (the profile of a sharp split moving through the trays) the
  // steps stay short in the unknowns, and a turning point is passed.
  Real best = firstParameter;
  SolverVector bestPoint = current;
  bool turnedBack = false;
  Real length = Distance(previous, current, count + 1);
  for (int steps = 0; steps < kArcSteps && length >= kShortestArc; ++steps) {
    SolverVector tangent{};
    const Real span = Distance(previous, current, count + 1);
    for (int i = 0; i <= count; ++i) tangent[i] = (current[i] - previous[i]) / span;
    SolverVector predicted{};
    for (int i = 0; i <= count; ++i) predicted[i] = current[i] + length * tangent[i];
    SolverVector next = predicted;
    if (!CorrectOnArc(next, predicted, tangent, set)) {
      length /= 2;
      continue;
    }
    if (next[at] >= 1) {
      // Past the design: the solution there lies between the last two
      // points.
      const Real share = (1 - current[at]) / (next[at] - current[at]);
      SolverVector there{};
      for (int i = 0; i < count; ++i) there[i] = current[i] + share * (next[i] - current[i]);
      coordinates.ToFractions(there);
      set(1);
      if (Reached(Attempt(there, Region::FractionsOnly, kStepIterations))) {
        u = there;
        return {1, false};
      }
      length /= 2;
      continue;
    }
    previous = current;
    current = next;
    if (current[at] > best) {
      best = current[at];
      bestPoint = current;
    }
    // A curve may turn back and forth; only one that comes back past the
    // easier design shows that it never reaches the design asked for.
    if (current[at] < 0) {
      turnedBack = true;
      break;
    }
    length = std::min(length * 1.5L, kLongestArc);
  }
  coordinates.ToFractions(bestPoint);
  u = bestPoint;
  set(best);
  return {best, turnedBack};
}

bool FixedTopSolver::CorrectOnArc(SolverVector& y, const SolverVector& predicted,
                                  const SolverVector& tangent,
                                  const std::function<void(Real)>& set) {
  const int count = problem_.UnknownCount();
  const LogRatioFractions coordinates(problem_.ComponentCount(), problem_.StageCount());
  // The equations at the point, and the point's distance along the tangent
  // from the prediction: the correction stays on the plane through the
  // prediction normal to the curve.
  const ResidualProc residual = [&](const SolverVector& point, SolverVector& F) {
    set(point[count]);
    SolverVector x = point;
    coordinates.ToFractions(x);
    Residuals(x, F);
    Real along = 0;
    for (int i = 0; i <= count; ++i) along += tangent[i] * (point[i] - predicted[i]);
    F[count] = along;
  };
  const BoundedSteps steps(problem_.ComponentCount(), problem_.StageCount(), equations_.DutySlot(),
                           false);
  DampedNewtonSettings settings;
  settings.Tolerance = kReachedMeanSquare;
  settings.IterationLimit = std::min(kStepIterations, kIterationBudget - iterations_);
  if (settings.IterationLimit <= 0) return false;
  const int before = iterations_;
  const IterationReport report = [&](int iterations, Real meanSquare) {
    iterations_ = before + iterations;
    meanSquare_ = meanSquare;
    if (report_) report_(iterations_, meanSquare);
  };
  try {
    return Reached(DampedNewtonSolve(count + 1, y, residual, steps, settings, report));
  } catch (const NumericFailure&) {
    return false;
  }
}

void FixedTopSolver::KeepLimit(const SolverVector& u, FixedTopOutcome& outcome) {
  SolverVector residuals{};
  try {
    equations_.ColumnResiduals(u, residuals);
  } catch (const NumericFailure&) {
    return;
  }
  outcome.HasLimit = true;
  outcome.LimitProblem = problem_;
  outcome.LimitSolution = equations_.Solution();
}

FixedTopOutcome FixedTopSolver::TakeoffsFromAShare(SolverVector& u) {
  FixedTopOutcome outcome;
  Restore<std::vector<Real>> takeoffs(problem_.CatchFlow);
  const SolverVector start = problem_.Approx;
  for (const Real first : kFirstShares) {
    auto scale = [&](Real parameter) {
      const Real share = first + (1 - first) * parameter;
      for (std::size_t j = 0; j < problem_.CatchFlow.size(); ++j)
        problem_.CatchFlow[j] = share * takeoffs.Saved()[j];
    };
    scale(0);
    u = start;
    equations_.UnknownsFromFlows(u);
    if (!Reached(Attempt(u, Region::FractionsOnly, kStraightIterations))) continue;
    const FollowEnd end = Follow(u, scale);
    outcome.Reached = first + (1 - first) * end.Reached;
    outcome.Solved = end.Reached == 1;
    outcome.TurnedBack = end.TurnedBack;
    if (!outcome.Solved) KeepLimit(u, outcome);
    return outcome;
  }
  return outcome;
}

FixedTopOutcome FixedTopSolver::FromTotalCondensation(SolverVector& u) {
  Restore<DephlegmatorSetting> setting(problem_.Dephlegmator);
  const DephlegmatorSetting target = setting.Saved();
  problem_.Dephlegmator = DephlegmatorSetting{DephlegmatorMode::TotalCondensation, 0};
  FixedTopOutcome outcome = Solve(u);
  if (!outcome.Solved) {
    outcome.Reached = -1;
    return outcome;
  }
  // The column with total condensation has a reflux ratio and a heat load:
  // the same column with that setting is where the way begins.
  equations_.FlowsFromUnknowns(u);
  const ColumnSolution& s = equations_.Solution();
  const int top = problem_.TrayCount + 1;
  const Real from = target.Mode == DephlegmatorMode::RefluxRatio
                        ? s.LiqFlow[top] / problem_.CatchFlow[top]
                        : -s.DephlHeatFixed;
  problem_.Dephlegmator = DephlegmatorSetting{target.Mode, from};
  equations_.UnknownsFromFlows(u);
  const FollowEnd end = Follow(
      u, [&](Real share) { problem_.Dephlegmator.Value = from + share * (target.Value - from); });
  outcome.Reached = end.Reached;
  outcome.Solved = end.Reached == 1;
  outcome.TurnedBack = end.TurnedBack;
  if (!outcome.Solved) KeepLimit(u, outcome);
  return outcome;
}

void FixedTopSolver::Residuals(const SolverVector& x, SolverVector& F) {
  equations_.ColumnResiduals(x, F);
  if (offsetShare_ == 0) return;
  for (int i = 0; i < problem_.UnknownCount(); ++i) F[i] -= offsetShare_ * offset_[i];
}

bool FixedTopSolver::FromNewtonHomotopy(SolverVector& u) {
  struct NoOffset {
    Real& Share;
    ~NoOffset() { Share = 0; }
  } restore{offsetShare_};
  u = problem_.Approx;
  equations_.UnknownsFromFlows(u);
  try {
    equations_.ColumnResiduals(u, offset_);
  } catch (const NumericFailure&) {
    return false;
  }
  offsetShare_ = 1;
  return Follow(u, [this](Real share) { offsetShare_ = 1 - share; }).Reached == 1;
}

bool FixedTopSolver::Straight(SolverVector& u, Region region) {
  u = problem_.Approx;
  equations_.UnknownsFromFlows(u);
  return Reached(Attempt(u, region, kStraightIterations));
}

bool FixedTopSolver::FromIdealMixture(SolverVector& u) {
  // Back to the model itself whatever happens.
  struct ModelShare {
    ColumnEquations& Equations;
    ~ModelShare() { Equations.SetActivityShare(1); }
  } restore{equations_};
  equations_.SetActivityShare(0);
  if (!Straight(u, Region::FractionsOnly)) return false;
  return Follow(u, [this](Real share) { equations_.SetActivityShare(share); }).Reached == 1;
}

FixedTopOutcome FixedTopSolver::Solve(SolverVector& u) {
  FixedTopOutcome outcome;
  if (Straight(u, Region::Physical) || Straight(u, Region::FractionsOnly)) {
    outcome.Solved = true;
    outcome.Reached = 1;
  } else {
    outcome = problem_.Dephlegmator.Mode == DephlegmatorMode::TotalCondensation
                  ? TakeoffsFromAShare(u)
                  : FromTotalCondensation(u);
    // The same column with an ideal liquid has none of the azeotropes and
    // plateaus that can hold the other ways back; from there the real
    // liquid's non-ideality is brought in step by step. Where that reaches
    // the design, a limit found on another way was not the design's.
    SolverVector fromIdeal{};
    if (!outcome.Solved && (FromNewtonHomotopy(fromIdeal) || FromIdealMixture(fromIdeal))) {
      u = fromIdeal;
      outcome = FixedTopOutcome{};
      outcome.Solved = true;
      outcome.Reached = 1;
    }
  }
  outcome.Iterations = iterations_;
  outcome.MeanSquare = meanSquare_;
  return outcome;
}

}  // namespace vexilor
