// The approximation of a column whose top the engineer fixes (total
// condensation, a reflux ratio or a heat load). The equations are then
// square and their solution unique in the region of real columns, so
// Newton's method itself, damped to converge from the initial
// approximation, takes the place of the search on the mean square: it asks
// nothing and either reaches the solution, or shows that the design has
// none with all flows positive, or fails and says so.
#include <algorithm>
#include <cmath>

#include "engine/column/column_block.h"
#include "engine/column/design_check.h"
#include "engine/column/fixed_top_solver.h"
#include "engine/column/results_report.h"
#include "engine/column/run_state.h"
#include "engine/column/run_texts.h"
#include "engine/shell/failures.h"
#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/results_text.h"

namespace vexilor {

namespace {

using namespace run_texts;

// Close enough for the documented Newton's method to finish in a step or
// two: residuals of about 1e-10 of the flows and heats they balance.
constexpr Real kReachedMeanSquare = 1e-20L;
// A damped iteration that stalls below this has still reached the
// solution within the rounding of the bubble points.
constexpr Real kStalledButClose = 1e-14L;
constexpr int kIterationLimit = 400;
// Share of its distance from a bound that an unknown keeps at least in one
// step, so that flows and fractions never reach the bound exactly.
constexpr Real kKept = 0.1L;
constexpr int kProgressDigits = 10;

constexpr TextPair kSolverFailed{
    "The solver did not find the solution of the column equations after %1 iterations. This is "
    "a failure of the solver, not a proof that the column cannot work.",
    "Решатель не нашел решения уравнений колонны за %1 итераций. Это отказ решателя, а не "
    "доказательство того, что колонна не может работать."};
// What may stand in its way: a liquid the model splits in two.
constexpr TextPair kLiquidMaySplit{
    " A column with one liquid on every tray may not exist here:",
    " Колонны с одной жидкостью на каждой тарелке здесь может не быть:"};

// The progress line of the search, the last line of the results text.
class ProgressLine {
 public:
  ProgressLine(ResultsText& text, int line) : text_(text), line_(line) {}
  void Show(int iterations, Real meanSquare) {
    text_.DeleteAt(line_);
    text_.Append(GlobalProgressLine(static_cast<std::uint32_t>(iterations),
                                    FormatGeneral(std::sqrt(meanSquare), kProgressDigits)));
  }

 private:
  ResultsText& text_;
  int line_;
};

void ReportSolverFailure(RunState& run, const FixedTopOutcome& result) {
  std::string text = Fill(kSolverFailed.Get(), {std::to_string(result.Iterations)});
  // What may stand in its way: a liquid the model splits in two.
  const auto splits = LiquidSplits(*run.Model, run.Names, run.Problem.ColumnPressure);
  if (!splits.empty()) {
    text += kLiquidMaySplit.Get();
    for (const std::string& split : splits) text += "\r\n  - " + split + ".";
  }
  run.Text.Append(text);
  run.Result.SolverFailed = true;
  EndRun(run.Dialog, MessageKind::Error, ButtonSet::Ok, text, Topic::FixedTopSolverFailed);
}

}  // namespace

void ReportImpossibleDesign(RunState& run, const std::vector<std::string>& reasons) {
  std::string message = ImpossibleDesignTitle();
  run.Text.Append(message);
  for (const std::string& reason : reasons) {
    run.Text.Append("  - " + reason + ".");
    message += "\r\n  - " + reason + ".";
  }
  run.Result.PhysicallyImpossible = true;
  run.Result.ImpossibleReasons = reasons;
  run.Dialog.ShowMessage(MessageKind::Warning, ButtonSet::Ok, message, Topic::ImpossibleDesign);
}

bool FindStartWithTopFixed(RunState& run) {
  ColumnProblem& p = run.Problem;
  ColumnEquations& equations = *run.Equations;
  if (const auto reasons = ImpossibleBeforeSolving(p); !reasons.empty()) {
    ReportImpossibleDesign(run, reasons);
    return false;
  }

  ProgressLine progress(run.Text, run.Text.Count());
  FixedTopOutcome outcome;
  {
    SolutionStage stage(run.Dialog, kGlobalWait, kGlobalStatus, true);
    run.Solution.Phase = 0;
    FixedTopSolver solver(p, equations, [&progress](int iterations, Real meanSquare) {
      progress.Show(iterations, meanSquare);
    });
    outcome = solver.Solve(run.Unknowns);
    run.Result.GlobalIterations = static_cast<std::uint32_t>(outcome.Iterations);
  }
  if (!outcome.Solved) {
    // Only a curve of solutions that turns back proves that no column of
    // this design exists (of this kind: a solution elsewhere, unconnected,
    // is not ruled out); where the solver merely stopped, it says so.
    if (outcome.HasLimit && outcome.TurnedBack) {
      ReportImpossibleDesign(run, LimitReasons(p, outcome.LimitProblem, outcome.LimitSolution,
                                               outcome.Reached, run.Names));
      return false;
    }
    ReportSolverFailure(run, outcome);
  }
  p.Approx = run.Unknowns;
  equations.FlowsFromUnknowns(p.Approx);
  run.GlobalStatus = kGlobalConverged;
  // Kept in the file, the calculation can be repeated from here.
  if (run.BlockInFile) {
    try {
      RewriteControlConstants(run.DataFile, run.SlotCount, p);
    } catch (const ColumnFileError& error) {
      EndRun(run.Dialog, MessageKind::Error, ButtonSet::Ok, error.what(), error.Id());
    }
  }
  return true;
}

}  // namespace vexilor
