/*
 * Minimises the mean square of the column residuals by conjugate gradients. Run alternates a whole
 * trial step along the direction, a golden-section search over the bracket that step leaves, and a
 * Polak-Ribiere update of the direction, until the break measure exceeds the objective or the
 * iteration budget runs out. When an iteration limit is passed, SlowConvergenceDialogue asks for a
 * new convergence constant and limit, or offers to stop. ColumnObjective is the function
 * minimised: it sums the squared residuals and refreshes one progress line in the results text.
 */
#include "engine/column/global_method.h"

#include <cmath>
#include <string>

#include "engine/column/column_equations.h"
#include "engine/column/run_texts.h"
#include "engine/numerics/gradient_minimiser.h"
#include "engine/shell/failures.h"
#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/numeric_checks.h"
#include "engine/shell/results_text.h"
#include "engine/shell/user_dialog.h"

namespace vexilor {

namespace {

constexpr const char* kRoutine = "GlobalSearch";
constexpr Real kStartAlpha = 0.2L;
// The first slow-convergence dialogue comes after 50 iterations; the user's answer replaces this
// limit for the rest of the search.
constexpr std::uint16_t kStartIterationLimit = 50;
// An expansion this long means the objective has no minimum along the
// direction; it would otherwise go on for ever.
constexpr int kExpansionLimit = 10000;
constexpr std::uint16_t kProgressEvaluations = 20;
// Significant digits of the general format: prompts and progress line.
constexpr int kPromptDigits = 15;
constexpr int kProgressDigits = 10;

}  // namespace

GlobalSearch::GlobalSearch(UserDialog& dialog, GlobalObjective objective, int highestIndex,
                           bool blockInFile, std::uint32_t maxIterations)
    : objective_(std::move(objective)),
      count_(highestIndex + 1),
      dialog_(dialog),
      blockInFile_(blockInFile),
      maxIterations_(maxIterations) {}

void GlobalSearch::NumGradient(const SolverVector& x, SolverVector& g) {
  NumericGradient(static_cast<std::uint8_t>(count_ - 1), objective_, x, alpha_, g);
}

Real GlobalSearch::GoldenSection(Real alpha, const SolverVector& x, const SolverVector& d,
                                 Real eps) {
  return GoldenSearch(static_cast<std::uint8_t>(count_ - 1), objective_, x, d, alpha, eps);
}

void GlobalSearch::Run(Real& c, std::uint16_t& counter, SolverVector& x, Real& fBest,
                       Real breakMeasure, Real eps) {
  counter = 0;
  fBest = objective_(x);
  alpha_ = kStartAlpha;
  status_ = kGlobalConverged;
  iterationLimit_ = kStartIterationLimit;

  SolverVector g{};
  SolverVector gNew{};
  SolverVector d{};
  NumGradient(x, g);
  Real gg = 0;
  // The search starts along steepest descent; gg keeps |g|^2 for the first Polak-Ribiere quotient.
  for (int i = 0; i < count_; ++i) {
    d[i] = -g[i];
    gg += g[i] * g[i];
  }

  SolverVector trial = x;
  SolverVector expanded = x;
  SolverVector xNew = x;
  for (;;) {
    // A whole step along d first; while whole steps improve, the base
    // point moves on and the line search brackets from there.
    for (int i = 0; i < count_; ++i) trial[i] = x[i] + d[i];
    Real fTrial = objective_(trial);
    if (fTrial > fBest) {
      // A worse whole step means the minimum lies within it, so the golden section searches t in
      // [0, c] from x.
      alpha_ = c;
    } else {
      // While whole steps improve, x is left one step behind the best trial point, and the
      // interval becomes [0, 2c] from there.
      alpha_ = 2 * c;
      for (int expansion = 0;; ++expansion) {
        if (expansion == kExpansionLimit)
          throw NumericFailure(kRoutine, "no minimum along the direction", fTrial);
        for (int i = 0; i < count_; ++i) expanded[i] = trial[i] + d[i];
        const Real fExpanded = objective_(expanded);
        // The negated comparison also ends the expansion when fExpanded is NaN.
        if (!(fExpanded < fTrial)) break;
        x = trial;
        trial = expanded;
        fBest = fTrial;
        fTrial = fExpanded;
      }
    }
    // The step along d is the result of the golden section, not the last whole step; x stays the
    // base point until the update below.
    alpha_ = GoldenSection(alpha_, x, d, eps);
    for (int i = 0; i < count_; ++i) xNew[i] = x[i] + alpha_ * d[i];
    NumGradient(xNew, gNew);
    fBest = objective_(xNew);

    ++counter;
    ++totalIterations_;
    // The dialogue runs only after counter passes the limit. Returning here keeps xNew without
    // updating the direction.
    if (counter > iterationLimit_ && SlowConvergenceDialogue(c, counter)) {
      x = xNew;
      return;
    }

    Real ggNew = 0;
    for (int i = 0; i < count_; ++i) ggNew += gNew[i] * gNew[i];
    Real beta = 0;
    // Every count_-th iteration restarts with beta = 0, i.e. steepest descent. With 3 unknowns
    // this happens at iterations 3, 6, 9 and so on. A dialogue resets counter to 0, so the next
    // direction is also steepest descent.
    if (counter % count_ != 0) {
      if (gg == 0) throw NumericFailure(kRoutine, "zero gradient in the Polak-Ribiere step", gg);
      Real product = 0;
      for (int i = 0; i < count_; ++i) product += gNew[i] * (gNew[i] - g[i]);
      beta = product / gg;
    }
    // The test uses fBest at xNew, but the return waits until x, g and d are updated, so a later
    // call resumes from the new point.
    const bool converged = breakMeasure > std::fabs(fBest);
    gg = ggNew;
    for (int i = 0; i < count_; ++i) {
      d[i] = beta * d[i] - gNew[i];
      x[i] = xNew[i];
      g[i] = gNew[i];
    }
    if (converged) return;
    // maxIterations_ counts iterations over all calls, while counter is reset by each dialogue.
    if (maxIterations_ != 0 && totalIterations_ >= maxIterations_) {
      status_ = kGlobalStopped;
      return;
    }
  }
}

bool GlobalSearch::SlowConvergenceDialogue(Real& c, std::uint16_t& counter) {
  using namespace run_texts;
  std::string prefix;
  if (blockInFile_) {
    dialog_.Beep();
    AlternativesRequest choice;
    choice.Id = Topic::SlowConvergence;
    choice.Caption = kParameterCaption.Get();
    choice.GroupCaption = "";
    choice.Prompt = kSlowPrompt.Get();
    choice.Alternatives = {std::string(kSlowKeep.Get()), std::string(kSlowChange.Get())};
    // Alternative 0 keeps the approximation: the search stops and Run returns at once.
    if (dialog_.ChooseAlternative(choice) == 0) {
      status_ = kGlobalStopped;
      return true;
    }
  } else {
    prefix = kSlowRecommendation.Get();
  }

  // The number dialog's caption stays as its previous use left it.
  NumberRequest constant;
  constant.Id = Topic::ConvergenceConstant;
  const std::string current = FormatGeneral(c, kPromptDigits);
  constant.Prompt = prefix + std::string(kNewConvConst.Get()) + current + ")";
  // ValueKind 0 asks for a real number, read from RealResult; the limit below uses 1 and
  // IntResult.
  constant.ValueKind = 0;
  constant.InitialText = current;
  c = dialog_.AskNumber(constant).RealResult;

  NumberRequest limit;
  limit.Id = Topic::IterationLimit;
  const std::string iterations = std::to_string(iterationLimit_);
  limit.Prompt = std::string(kNewIterationLimit.Get()) + iterations + ")";
  limit.ValueKind = 1;
  limit.InitialText = iterations;
  iterationLimit_ = dialog_.AskNumber(limit).IntResult;

  counter = 0;  // the next direction is the steepest descent
  return false;
}

std::string GlobalProgressLine(std::uint32_t iterations, const std::string& rootMeanSquare) {
  constexpr TextPair kProgress{" number of iterations %1; mean-square discrepancy %2",
                               " число итераций %1; среднеквадратичная невязка %2"};
  return Fill(kProgress.Get(), {std::to_string(iterations), rootMeanSquare});
}

ColumnObjective::ColumnObjective(ColumnEquations& equations, ColumnSolution& solution,
                                 ResultsText& text, int unknowns, int progressLine,
                                 const std::uint16_t& counter, const Real& fBest)
    : equations_(equations),
      solution_(solution),
      text_(text),
      unknowns_(unknowns),
      progressLine_(progressLine),
      counter_(counter),
      fBest_(fBest) {}

Real ColumnObjective::operator()(const SolverVector& u) {
  // residuals_ is a member, so each evaluation reuses it without allocating.
  equations_.ColumnResiduals(u, residuals_);
  Real sum = 0;
  for (int i = 0; i < unknowns_; ++i) sum += residuals_[i] * residuals_[i];
  // The dephlegmator duty of the local method is the overall balance where
  // the global method stops, unless the setting fixes the top.
  if (!equations_.TopFixed()) solution_.DephlHeatFixed = solution_.DephlHeat;
  // The line is replaced every 20th evaluation, not every iteration. It shows the search's counter
  // and the root of its fBest, which may lag behind the point being evaluated.
  if (++evaluationCounter_ == kProgressEvaluations) {
    const std::string root = FormatGeneral(std::sqrt(fBest_), kProgressDigits);
    text_.DeleteAt(progressLine_);
    text_.Append(GlobalProgressLine(counter_, root));
    evaluationCounter_ = 0;
  }
  // The objective is the mean, not the sum: with 4 unknowns and squares adding to 0.08 it returns
  // 0.02.
  return RequireFinite(sum / unknowns_, "ColumnObjective", "mean square of the residuals");
}

}  // namespace vexilor
