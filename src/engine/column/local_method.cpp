// The locally converging method: Newton's method on the column equations
// from the point the global method reached, with the discrepancy table in
// the results text, and the convergence dialogue when it fails.
#include "engine/column/column_block.h"
#include "engine/column/fixed_top_solver.h"
#include "engine/column/results_report.h"
#include "engine/column/run_state.h"
#include "engine/column/run_texts.h"
#include "engine/numerics/newton_solver.h"
#include "engine/shell/failures.h"
#include "engine/shell/format.h"
#include "engine/shell/results_text.h"

namespace vexilor {

namespace {

using namespace run_texts;

constexpr Real kNewtonTolerance = 1e-9L;
constexpr int kPromptDigits = 15;

// The user may tighten the break measure for the next attempt; a data file
// holding the block keeps it.
void AskNewBreakMeasure(RunState& run) {
  ColumnProblem& p = run.Problem;
  NumberRequest request;
  request.Id = Topic::BreakMeasure;
  request.Caption = kParameterCaption.String();
  const std::string current = FormatGeneral(p.BreakMeasure, kPromptDigits);
  request.Prompt = kNewBreakMeasure.String() + current + ")";
  request.ValueKind = 0;
  request.InitialText = current;
  p.BreakMeasure = run.Dialog.AskNumber(request).RealResult;
  if (!run.BlockInFile) return;
  try {
    RewriteBreakMeasure(run.DataFile, run.SlotCount, p);
  } catch (const ColumnFileError& error) {
    run.Dialog.ShowMessage(MessageKind::Error, ButtonSet::Ok, error.what(), error.Id());
  }
}

// After a failed Newton's method: explain, offer a new break measure or the
// restart advice, then offer the approximate solution the global method
// left in the data file.
void ConvergenceDialogue(RunState& run, const std::string& resultsHeader) {
  run.Dialog.LocalMethodFailed();
  if (run.GlobalStatus == kGlobalConverged) {
    run.Dialog.Beep();
    AlternativesRequest choice;
    choice.Id = Topic::LocalMethodFailed;
    choice.Caption = kParameterCaption.String();
    choice.GroupCaption = "";
    choice.Prompt = kLocalFailedPrompt.String();
    choice.Alternatives = {kChangeBreakMeasure.String(), kLeaveProgram.String()};
    if (run.Dialog.ChooseAlternative(choice) == 0) AskNewBreakMeasure(run);
  } else {
    run.Dialog.ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, kRestartAdvice.String(),
                           Topic::RestartAdvice);
  }

  if (run.Dialog.ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, kViewApproximate.String(),
                             Topic::ViewApproximate) != Answer::Yes)
    return;
  // Only a block of this problem holds its approximation; whatever else the
  // file holds behind the VLE data belongs to another problem.
  if (!run.BlockInFile) {
    EndRun(run.Dialog, MessageKind::Error, ButtonSet::Ok, LoadFailureMessage(run.DataFile),
           Topic::DataFileNotLoaded);
  }
  try {
    ReadApproximation(run.DataFile, run.SlotCount, run.Problem);
  } catch (const ColumnFileError& error) {
    EndRun(run.Dialog, MessageKind::Error, ButtonSet::Ok, error.what(), error.Id());
  }
  ShowApproximateSolution(run, resultsHeader);
}

}  // namespace

bool RunLocalMethod(RunState& run, const std::string& resultsHeader) {
  ColumnProblem& p = run.Problem;
  ColumnEquations& equations = *run.Equations;
  run.Text.Append(LocalTableHeader(p.ComponentCount()));
  equations.SetDiscrepancyBase(run.Text.Count());
  run.Solution.Phase = 1;

  // With the top fixed Newton's method works on the unknowns of those
  // equations, and a singular Jacobian is a failure of this run only.
  const bool topFixed = p.Dephlegmator.Specified();
  SolverVector& x = topFixed ? run.Unknowns : p.Approx;
  bool converged = false;
  {
    SolutionStage stage(run.Dialog, kLocalWait, kLocalStatus, false);
    std::uint16_t counter = 0;
    const std::uint16_t limit = run.Options.MaxNewtonIterations;
    SolverVector residuals{};
    const ResidualProc residual = [&](const SolverVector& x, SolverVector& F) {
      if (limit != 0 && counter >= limit)
        throw NumericFailure("NewtonSolve", "no convergence within the iteration limit", counter);
      equations.ColumnResiduals(x, F);
    };
    try {
      const SolverVector firstSteps = FirstStepBases(p, equations.DutySlot(), x);
      NewtonSolve(static_cast<std::uint16_t>(p.UnknownCount() - 1), x, residuals, counter, residual,
                  kNewtonTolerance,
                  topFixed ? OnSingular::Throw() : OnSingular::EndProgram(run.Dialog),
                  topFixed ? &firstSteps : nullptr);
      if (topFixed) {
        // Newton's last residuals were those of a difference point; with the
        // first steps of the top's unknowns still coarse, the table would
        // show a residual the solution does not have.
        equations.ColumnResiduals(x, residuals);
        p.Approx = x;
        equations.FlowsFromUnknowns(p.Approx);
      }
      converged = true;
    } catch (const std::exception& e) {
      converged = false;
    }
    run.Result.NewtonIterations = counter;
  }
  if (!converged && topFixed) {
    run.Result.SolverFailed = true;
    const std::string text = kFixedTopNewtonFailed.String();
    run.Text.Append(text);
    EndRun(run.Dialog, MessageKind::Error, ButtonSet::Ok, text, Topic::FixedTopSolverFailed);
  }
  if (!converged) ConvergenceDialogue(run, resultsHeader);
  return converged;
}

}  // namespace vexilor
