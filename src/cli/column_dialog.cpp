/*
 * Answers a rectification run's questions from a ColumnPolicy and records in flags what went
 * wrong, for the caller to turn into an exit code. Yes/No questions and alternatives are chosen by
 * topic. Numbers come from the options or from the value the question already shows. Entry data
 * are built from the problem options once ProblemOptionsFault finds no fault. Topics without a
 * policy fall through to CliDialog, which ends the program.
 */
#include "cli/column_dialog.h"

#include <cstdlib>

#include "engine/column/column_entry_check.h"
#include "engine/column/column_problem.h"
#include "engine/shell/format.h"

namespace vexilor::cli {

namespace {

// The value the question shows as current: keeping it keeps the constant.
Real CurrentReal(const NumberRequest& request) {
  return std::strtold(request.InitialText.c_str(), nullptr);
}

std::uint16_t CurrentInteger(const NumberRequest& request) {
  return static_cast<std::uint16_t>(std::strtoul(request.InitialText.c_str(), nullptr, 10));
}

}  // namespace

Answer ColumnDialog::ShowMessage(MessageKind kind, ButtonSet buttons, const std::string& text,
                                 Topic topic) {
  // Questions are not printed; every other Yes/No question is answered No.
  if (buttons == ButtonSet::YesNo) {
    // Topics are distinct, so at most one of these tests applies; LoadOrEstimate is always
    // answered Yes, and the others follow their policy flag.
    bool yes = false;
    if (topic == Topic::LoadOrEstimate) yes = true;
    if (topic == Topic::WriteBlock) yes = policy_.WriteBlock;
    if (topic == Topic::ViewApproximate) yes = policy_.Approximate;
    if (topic == Topic::StoreQuestion) yes = policy_.Store;
    return yes ? Answer::Yes : Answer::No;
  }
  if (topic == Topic::NoColumnBlock) {
    // The file holds no column data block: with --from-file there is
    // nothing to calculate; otherwise the problem options follow.
    if (!policy_.FromFile) return Answer::Ok;
    // The flag is set first so the caller returns the bad-input exit code; Closed answers the box
    // as dismissed.
    badInput_ = true;
    Print(policy_.FileName + ": the file holds no column data block to use with --from-file");
    return Answer::Closed;
  }
  // These only set flags that are read after the run; the message itself is still printed below.
  if (topic == Topic::RunError) runError_ = true;
  if (topic == Topic::DataFileNotKept) outputFailed_ = true;
  if (kind == MessageKind::Confirmation)
    return buttons == ButtonSet::Yes ? Answer::Yes : Answer::Ok;
  return CliDialog::ShowMessage(kind, buttons, text, topic);
}

int ColumnDialog::ChooseAlternative(const AlternativesRequest& request) {
  // Each answer is an index among the question's alternatives, picked by the matching policy flag;
  // an unknown topic reaches CliDialog, which ends the program.
  switch (request.Id) {
    case Topic::ColumnSource:
      return policy_.FromFile ? 1 : 0;
    case Topic::Units:
      return policy_.Problem.Molar ? 1 : 0;
    case Topic::InitialApproximation:
      return policy_.InitAsFeed ? 1 : 0;
    case Topic::SlowConvergence:
      return 1;  // keep the constants and go on
    case Topic::LocalMethodFailed:
      return 1;  // no new break measure
    default:
      return CliDialog::ChooseAlternative(request);
  }
}

NumberAnswer ColumnDialog::AskNumber(const NumberRequest& request) {
  NumberAnswer answer;
  switch (request.Id) {
    case Topic::Pressure:
      answer.RealResult = policy_.Problem.PressureMmHg;
      return answer;
    case Topic::ConvergenceConstant:
      answer.RealResult = CurrentReal(request);
      return answer;
    case Topic::IterationLimit:
      answer.IntResult = CurrentInteger(request);
      return answer;
    default:
      return CliDialog::AskNumber(request);
  }
}

std::optional<ColumnEntryResult> ColumnDialog::EnterColumnData(const ColumnEntryRequest& request) {
  // The checks run first, so a faulty problem is printed and flagged, and no entry data are
  // returned.
  const auto fault =
      ProblemOptionsFault(policy_.Problem, request.CompCount, request.HeatingKind == Heating::Live);
  if (fault) {
    badInput_ = true;
    Print(*fault);
    return std::nullopt;
  }
  return EntryFromOptions(policy_.Problem, request.CompCount);
}

ColumnEntryResult EntryFromOptions(const ProblemOptions& problem, int components) {
  ColumnEntryResult entry;
  entry.HeatingKind = problem.LiveSteam ? Heating::Live : Heating::Dead;
  entry.SteamCons = problem.SteamKgPerHour;
  entry.SteamPress = problem.SteamPressure;
  entry.TotalNumb = problem.Trays;
  entry.FeedNumb = static_cast<std::uint16_t>(problem.Feeds.size());
  entry.CatchNumb = static_cast<std::uint16_t>(problem.Takeoffs.size());
  entry.Dephlegmator = problem.Dephlegmator;
  // Stages run from 0 to Trays+1, so 10 trays give 12 slots for the per-stage flows and
  // concentrations.
  const std::size_t stages = std::size_t{problem.Trays} + 2;
  entry.FeedCons.assign(stages, 0);
  entry.CatchCons.assign(stages, 0);
  entry.FeedConc.assign(static_cast<std::size_t>(components), std::vector<Real>(stages, 0));
  for (const FeedOption& feed : problem.Feeds) {
    entry.FeedTrays.push_back(feed.Tray);
    // The tray stays in FeedTrays even when out of range; the guard only keeps the per-stage
    // vectors from being written past their end.
    if (feed.Tray >= stages) continue;  // refused by the checks
    entry.FeedCons[feed.Tray] = feed.FlowPerHour;
    // The loop is bounded by both sizes, so a list of the wrong length cannot write past FeedConc;
    // with the n-1 percentages that ProblemOptionsFault demands, the last component's row stays 0.
    for (std::size_t k = 0; k < feed.Percent.size() && k < entry.FeedConc.size(); ++k)
      entry.FeedConc[k][feed.Tray] = feed.Percent[k];
  }
  for (const TakeoffOption& takeoff : problem.Takeoffs) {
    entry.CatchTrays.push_back(takeoff.Tray);
    if (takeoff.Tray < stages) entry.CatchCons[takeoff.Tray] = takeoff.FlowPerHour;
  }
  return entry;
}

std::optional<std::string> ProblemOptionsFault(const ProblemOptions& problem, int components,
                                               bool liveSteamPossible) {
  for (const FeedOption& feed : problem.Feeds) {
    // With 3 components, "5:100:40,30" passes, while "5:100:40" is refused with a message naming
    // tray 5, 2 wanted and 1 given.
    if (static_cast<int>(feed.Percent.size()) != components - 1) {
      return Format(
          "--feed %u: give the percentages of the first %d components of the data file "
          "(%zu given)",
          feed.Tray, components - 1, feed.Percent.size());
    }
  }
  if (problem.LiveSteam && !liveSteamPossible)
    return std::string("--heating live needs water among the components of the data file");
  // The entry is built and handed to the entry checks only once the shapes are right; their
  // message, or nullopt, is the result.
  return ColumnEntryProblem(EntryFromOptions(problem, components), components);
}

}  // namespace vexilor::cli
