// The solution and output of a rectification run: the global method with
// its framing, the local method, the results text of the precise solution,
// the result commands and the database question.
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/column/column_block.h"
#include "engine/column/design_check.h"
#include "engine/column/physical_check.h"
#include "engine/column/results_report.h"
#include "engine/column/run_state.h"
#include "engine/column/run_texts.h"
#include "engine/shell/failures.h"
#include "engine/shell/results_text.h"

namespace vexilor {

namespace {

using namespace run_texts;

// Tolerance of both methods.
constexpr Real kMethodTolerance = 1e-9L;

// The global method from the entered or stored approximation. A failure
// is reported and the run goes on from the point reached.
void RunGlobalMethod(RunState& run) {
  ColumnProblem& p = run.Problem;
  const int unknowns = p.UnknownCount();
  run.Solution.Phase = 0;
  // The same counter and fBest variables are handed both to the objective and to search.Run.
  std::uint16_t counter = 0;
  Real fBest = 0;
  ColumnObjective objective(*run.Equations, run.Solution, run.Text, unknowns, run.Text.Count(),
                            counter, fBest);
  // The lambda captures objective by reference. This works because objective is declared first and
  // therefore outlives search.
  GlobalSearch search(
      run.Dialog, [&objective](const SolverVector& x) { return objective(x); }, unknowns - 1,
      run.BlockInFile, run.Options.MaxGlobalIterations);

  // Both flags sit outside the block so they can be acted on after the SolutionStage destructor
  // has reset the wait display.
  bool failed = false;
  std::optional<ColumnFileError> keepFailure;
  {
    // For a global stage, the constructor may throw RunStopped before the try below. That
    // exception leaves RunGlobalMethod directly.
    SolutionStage stage(run.Dialog, kGlobalWait, kGlobalStatus, true);
    try {
      search.Run(p.ConvConst, counter, p.Approx, fBest, p.BreakMeasure, kMethodTolerance);
      run.GlobalStatus = search.GlobalStatus();
    } catch (const std::exception&) {
      failed = true;
    }
    run.Result.GlobalIterations = search.TotalIterations();
    // Kept in the file, a stopped calculation can continue from here.
    if (!failed && run.BlockInFile) {
      try {
        RewriteControlConstants(run.DataFile, run.SlotCount, p);
      } catch (const ColumnFileError& error) {
        keepFailure = error;
      }
    }
  }
  if (failed) {
    run.GlobalStatus = kGlobalStopped;
    run.Dialog.ShowMessage(MessageKind::Error, ButtonSet::Yes, kGlobalError.String(),
                           Topic::GlobalMethodFailed);
  }
  // EndRun throws RunEnded, so a failed rewrite ends the run after the dialog is shown.
  if (keepFailure)
    EndRun(run.Dialog, MessageKind::Error, ButtonSet::Ok, keepFailure->what(), keepFailure->Id());
}

// Appends the title, the dephlegmator line when the top is fixed, one row per stage from 0 to
// StageCount() - 1, and finally the heat load.
void AppendSolution(RunState& run, const std::string& title, Real flowFactor) {
  run.Text.Append(title);
  if (run.Problem.Dephlegmator.Specified())
    run.Text.Append(DephlegmatorLine(run.Problem.Dephlegmator));
  for (int j = 0; j < run.Problem.StageCount(); ++j)
    run.Text.Append(StageRow(j, run.Solution, flowFactor));
  run.Text.Append(HeatLoadLine(run.Solution.DephlHeatFixed));
}

}  // namespace

// If a stop is pending at a global stage, RunStopped is thrown before the busy cursor and the
// clock are turned on. Because the constructor did not finish, the destructor does not run.
SolutionStage::SolutionStage(UserDialog& dialog, const TextPair& waitText,
                             const TextPair& statusText, bool global)
    : dialog_(dialog), global_(global) {
  dialog_.SetWaitLabel(std::string(waitText.Get()));
  dialog_.SetStatusText(std::string(statusText.Get()));
  if (global_ && dialog_.ProcessEvents()) throw RunStopped();
  dialog_.SetBusyCursor(true);
  dialog_.SetClockRunning(true);
}

SolutionStage::~SolutionStage() {
  dialog_.SetClockRunning(false);
  dialog_.SetStatusText("");
  // Only a non-global stage clears the wait label and processes pending events. A global stage
  // leaves its wait label showing.
  if (!global_) {
    dialog_.SetWaitLabel("");
    // A stop asked for now comes too late to matter.
    static_cast<void>(dialog_.ProcessEvents());
  }
  dialog_.SetBusyCursor(false);
}

// Problem and solution values are taken as stored, per second and without FlowFactor; only the
// unit texts come from UnitsOf. If absolute() fails, the data file name is kept as given.
FinishedRun MakeFinishedRun(const RunState& run) {
  const ColumnProblem& p = run.Problem;
  const ColumnSolution& s = run.Solution;
  FinishedRun finished;
  finished.Lang = Lang;
  finished.TrayCount = p.TrayCount;
  finished.UnitsKind = p.UnitsKind;
  finished.HeatingKind = p.HeatingKind;
  finished.SteamFlow = p.SteamFlow;
  finished.SteamPressure = p.SteamPressure;
  finished.ColumnPressure = p.ColumnPressure;
  finished.TrayEfficiency = kTrayEfficiency;
  finished.DephlHeatFixed = s.DephlHeatFixed;
  finished.Dephlegmator = p.Dephlegmator;
  finished.ModelName = run.ModelName;
  std::error_code error;
  const auto path = std::filesystem::absolute(run.DataFile, error);
  finished.VleFilePath = error ? run.DataFile : path.string();
  finished.CompNames = run.Names;
  finished.MolMass = run.MolarMasses;
  const ReportUnits units = UnitsOf(p.UnitsKind);
  finished.FlowUnit = units.FlowUnit;
  finished.ConcUnit = units.ConcUnit;
  finished.FeedTrays = p.FeedTrays;
  finished.CatchTrays = p.CatchTrays;
  finished.FeedFlow = p.FeedFlow;
  finished.CatchFlow = p.CatchFlow;
  finished.FeedComp = p.FeedComp;
  finished.Temp = s.Temp;
  finished.LiqFlow = s.LiqFlow;
  finished.VapFlow = s.VapFlow;
  finished.LiqConc = s.LiqConc;
  finished.VapConc = s.VapConc;
  return finished;
}

// The warning goes both to the results text and to a dialog. The function returns whether anything
// infeasible was found.
bool WarnIfPhysicallyImpossible(RunState& run) {
  const Infeasibility found = FindInfeasibility(run.Solution);
  if (!found.Any()) return false;
  const std::string warning = InfeasibilityWarning(found);
  run.Text.Append(warning);
  run.Dialog.ShowMessage(MessageKind::Warning, ButtonSet::Ok, warning, Topic::PhysicallyImpossible);
  run.Result.PhysicallyImpossible = true;
  return true;
}

void ShowApproximateSolution(RunState& run, const std::string& resultsHeader) {
  run.Solution.Phase = 0;
  SolverVector residuals{};
  // The residuals are evaluated at the stored approximation before printing, and the residual
  // vector itself is discarded. Any failure ends the run, with the error text appended to the
  // message.
  try {
    run.Equations->ColumnResiduals(run.Problem.Approx, residuals);
  } catch (const std::exception& error) {
    EndRun(run.Dialog, MessageKind::Error, ButtonSet::Ok,
           kApproximateFailed.String() + error.what(), Topic::ApproximateFailed);
  }
  AppendSolution(run, ApproximateTitle(resultsHeader), UnitsOf(run.Problem.UnitsKind).FlowFactor);
  WarnIfPhysicallyImpossible(run);
  run.Result.Solution = MakeFinishedRun(run);
  run.Result.Ending = RunEnding::Approximate;
}

void SolveColumn(RunState& run) {
  ColumnProblem& p = run.Problem;
  // With live steam, the steam's heat Qs is put in as stage 0's heat input.
  if (!p.DeadSteam()) run.Heat.HeatInput[0] = run.Heat.Qs;

  run.Text.Append(StartHeader(p.TrayCount));
  const bool topFixed = p.Dephlegmator.Specified();
  if (topFixed) {
    // Returns early when no start is found with the top fixed. RunLocalMethod returning false
    // below ends the run the same way.
    if (!FindStartWithTopFixed(run)) return;
  } else {
    RunGlobalMethod(run);
  }

  const ReportUnits units = UnitsOf(p.UnitsKind);
  const std::string header = ResultsHeader(p, run.ModelName, run.Names);
  if (!RunLocalMethod(run, header)) return;

  // Stage order, for keyboard and file data alike.
  p.RebuildTrayLists();
  AppendSolution(run, PreciseTitle(header), units.FlowFactor);
  run.Text.Append(FeedTakeoffTable(p, run.Names, units));
  WarnIfPhysicallyImpossible(run);
  if (topFixed) {
    // Design impossibility is checked only when the dephlegmator fixes the top.
    if (const auto reasons = ImpossibilityReasons(p, run.Solution, run.Names); !reasons.empty())
      ReportImpossibleDesign(run, reasons);
  }
  run.Result.Solution = MakeFinishedRun(run);
  run.Result.Ending = RunEnding::Precise;

  // The results are marked available before the store question, so declining or a failed store
  // still leaves a finished precise run.
  run.Dialog.ResultsAvailable();
  // The store is tried only when the answer is Yes and a store exists. A store error is only
  // shown, and the run still ends with the Done lamp.
  if (run.Dialog.ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, kStoreQuestion.String(),
                             Topic::StoreQuestion) == Answer::Yes &&
      run.Store != nullptr) {
    try {
      run.Store->StoreCalculation(*run.Result.Solution);
    } catch (const std::exception& error) {
      run.Dialog.ShowMessage(MessageKind::Error, ButtonSet::Ok, error.what(), Topic::StoreFailed);
    }
  }
  run.Dialog.SetRunLamp(RunLamp::Done);
}

}  // namespace vexilor
