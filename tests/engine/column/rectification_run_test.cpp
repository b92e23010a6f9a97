// Whole rectification runs, from the first question to the database
// question, with the questions answered by a script.
#include "engine/column/rectification_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "engine/column/column_block.h"
#include "engine/column/column_fixtures.h"
#include "engine/column/physical_check.h"
#include "engine/shell/results_text.h"
#include "engine/thermo/builtin_fixture.h"
#include "support/scripted_dialog.h"

namespace vexilor {
namespace {

using testing::EthanolWaterWilson;
using testing::MakeEntry;
using testing::ScriptedDialog;
using testing::TempFolder;
using testing::WriteVLEFile;

// Slots of the VLE section of a binary Wilson file.
constexpr std::uint16_t kSlots = 10;
// Iterations of the global method in tests: below the 50 after which it
// asks about slow convergence, enough for Newton's method to converge.
constexpr std::uint32_t kGlobalIterations = 40;

// Keeps a copy of every run handed to the store, so the tests can tell whether the run reached the
// database step and what it passed.
struct RecordingStore : ResultsStore {
  void StoreCalculation(const FinishedRun& run) override { Runs.push_back(run); }
  std::vector<FinishedRun> Runs;
};

struct EntryCase {
  const char* Name;
  int Units;  // 0 mass, 1 molar: the alternative chosen
  // 'l' for live steam, 'd' for dead steam, as the case names show.
  char Heating;
  int Init;  // 0 all equal, 1 as the main feed
};

// A small ethanol-water column of three trays.
ColumnEntryResult SmallColumn(int units, char heating) {
  // Mass units: 3 trays and 600 kg/h of steam at 3 kgf/cm2. The feed is 1000 kg/h at 20 % on tray
  // 2. The takeoffs are 150 kg/h from stage 4, the dephlegmator, and 100 kg/h from tray 3.
  if (units == 0) return MakeEntry(3, heating, 600, 3, {{2, 1000, {20}}}, {{4, 150}, {3, 100}});
  // Molar units: a feed of 50 kmol/h at 10 % and a single takeoff of 8 kmol/h from the
  // dephlegmator.
  return MakeEntry(3, heating, 600, 3, {{2, 50, {10}}}, {{4, 8}});
}

class RectificationRunTest : public testing::BuiltInDatabaseTest {
 protected:
  void SetUp() override {
    BuiltInDatabaseTest::SetUp();
    Lang = 1;
    // Each test gets a fresh binary Wilson file for ethanol and water in its own temporary folder.
    // Tests that write a block or cut the file change only their own copy.
    file_ = WriteVLEFile(folder_, "ethanol-water.dat", EthanolWaterWilson());
  }

  // The set-up of keyboard entry, up to the question to write the block;
  // each step checks the question it answers.
  void ScriptKeyboard(const ColumnEntryResult& entry, int units, int init, bool writeBlock) {
    // The topics make the script fail if the run asks its questions in a different order.
    dialog_.AnswerMessage(Answer::Yes, Topic::LoadOrEstimate)
        .AnswerOpenFile(file_, Topic::OpenDataFile)
        .AnswerAlternative(units, Topic::Units)
        .AnswerColumnData(entry)
        .AnswerReal(760, Topic::Pressure)
        .AnswerAlternative(init, Topic::InitialApproximation)
        .AnswerMessage(writeBlock ? Answer::Yes : Answer::No, Topic::WriteBlock);
  }

  // The set-up of a run from the block in the file.
  void ScriptFromFile() {
    // Alternative 1 takes the column from the block in the file. Units, pressure and start then
    // come from the block, so they are not asked.
    dialog_.AnswerMessage(Answer::Yes, Topic::LoadOrEstimate)
        .AnswerOpenFile(file_, Topic::OpenDataFile)
        .AnswerAlternative(1, Topic::ColumnSource);
  }

  // By default the global method gets kGlobalIterations, below the point where it asks about slow
  // convergence.
  RunResult Run(RunOptions options = {kGlobalIterations, 0, std::nullopt}) {
    return RunRectification(dialog_, text_, &store_, options);
  }

  // A column written into the file at entry (the run is stopped right
  // after), whose stored break measure is then replaced.
  void PrepareBlock(Real breakMeasure) {
    // The block is written at entry; stopping at the first event ends the run before any solving,
    // leaving the block as entered.
    ScriptKeyboard(SmallColumn(0, 'l'), 0, 0, true);
    dialog_.RequestStopAtEvent(1);
    Run();
    // The block is read with the file's kSlots VLE slots and 2 components, since these locate and
    // size it.
    ColumnProblem stored = ReadColumnBlock(file_, kSlots, 2).Problem;
    stored.BreakMeasure = breakMeasure;
    RewriteBreakMeasure(file_, kSlots, stored);
    // A fresh dialog and an empty text let the next run's script and output start from nothing.
    dialog_ = ScriptedDialog();
    text_.Clear();
  }

  bool TextHas(const std::string& line) const {
    const auto& lines = text_.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  bool Shown(const std::string& message) const {
    const auto texts = dialog_.MessageTexts();
    return std::find(texts.begin(), texts.end(), message) != texts.end();
  }

  TempFolder folder_;
  std::string file_;
  ScriptedDialog dialog_;
  LineList text_;
  RecordingStore store_;
};

// One entered column solved through the whole run, from the first
// question to the database question answered Yes: what the run asked,
// showed, wrote and handed over.
struct EnteredRun {
  std::string File;
  RunResult Result;
  ScriptedDialog Dialog;
  LineList Text;
  std::vector<FinishedRun> Stored;
};

// Each case's run is made once, by the first of its tests, and shared by
// the others; every test reads one aspect of it.
class EnteredColumnTest : public RectificationRunTest,
                          public ::testing::WithParamInterface<EntryCase> {
 protected:
  void SetUp() override {
    RectificationRunTest::SetUp();
    // The map is keyed by case name. The first test of a case runs the column; the others reuse
    // it.
    std::unique_ptr<const EnteredRun>& shared = SharedRuns()[GetParam().Name];
    if (!shared) shared = RunTheCase();
    run_ = shared.get();
    // An ASSERT in SetUp skips the test body when the shared run did not end precisely. Every test
    // of that case then fails in the same way.
    ASSERT_EQ(run_->Result.Ending, RunEnding::Precise);
    ASSERT_TRUE(run_->Result.Solution.has_value());
  }

  const EnteredRun& Entered() const { return *run_; }
  const FinishedRun& Solution() const { return *run_->Result.Solution; }

 private:
  // A function-local static, so the shared runs outlive each fixture and stay until the program
  // ends.
  static std::map<std::string, std::unique_ptr<const EnteredRun>>& SharedRuns() {
    static std::map<std::string, std::unique_ptr<const EnteredRun>> runs;
    return runs;
  }

  std::unique_ptr<const EnteredRun> RunTheCase() {
    const EntryCase& c = GetParam();
    ScriptKeyboard(SmallColumn(c.Units, c.Heating), c.Units, c.Init, false);
    // Yes to the store question makes the run hand its solution to store_.
    dialog_.AnswerMessage(Answer::Yes, Topic::StoreQuestion);
    auto run = std::make_unique<EnteredRun>();
    run->Result = Run();
    run->File = file_;
    // Moved out so that the fixture's members, about to be destroyed, no longer hold the run's
    // records.
    run->Dialog = std::move(dialog_);
    run->Text = std::move(text_);
    run->Stored = std::move(store_.Runs);
    return run;
  }

  const EnteredRun* run_ = nullptr;
};

TEST_P(EnteredColumnTest, IsSolvedAndHandedToTheStore) {
  EXPECT_TRUE(Entered().Dialog.ScriptDone());
  ASSERT_EQ(Entered().Stored.size(), 1u);
  // The stored copy has the same temperatures as the solution returned.
  EXPECT_EQ(Entered().Stored[0].Temp, Solution().Temp);
}

TEST_P(EnteredColumnTest, AsksTheQuestionsOfTheSetUp) {
  const EntryCase& c = GetParam();
  const ScriptedDialog& dialog = Entered().Dialog;
  const ColumnEntryRequest& request = dialog.ColumnRequests.at(0);
  // The request's units value is the chosen alternative plus one.
  EXPECT_EQ(request.UnitsKind, static_cast<Units>(c.Units + 1));
  EXPECT_EQ(request.CompCount, 2);
  EXPECT_EQ(request.CompNames, (std::vector<std::string>{"comp.1", "comp.2"}));
  EXPECT_EQ(request.HeatingKind, Heating::Live) << "water is a component: live steam is possible";
  EXPECT_EQ(request.TrayCapacity, 65);
  EXPECT_EQ(request.SteamCons, 3000);
  const AlternativesRequest& units = dialog.AlternativeRequests.at(0);
  EXPECT_EQ(units.Caption, "The definition of the parameter");
  EXPECT_EQ(units.GroupCaption, std::optional<std::string>(""));
  EXPECT_EQ(units.Alternatives, (std::vector<std::string>{"mass flow: kg/hour; densities: % mass;",
                                                          "molar flow: kmol/hour; densities: % "
                                                          "molar;"}));
  // The second alternatives question is the choice of initial approximation.
  EXPECT_EQ(dialog.AlternativeRequests.at(1).WindowHeight, 260);
  const NumberRequest& pressure = dialog.NumberRequests.at(0);
  EXPECT_EQ(pressure.Prompt, "Set pressure in a column, mm.of mercury (for example 760)");
  EXPECT_EQ(pressure.InitialText, "760");
}

TEST_P(EnteredColumnTest, ShowsItsProgressAndLeavesTheWindowWithTheResults) {
  const ScriptedDialog& dialog = Entered().Dialog;
  // The lamp goes on at the start and shows done at the end, with no off in between.
  EXPECT_EQ(dialog.Lamps, (std::vector<RunLamp>{RunLamp::On, RunLamp::Done}));
  EXPECT_EQ(dialog.ResultsAvailableCalls, 1);
  EXPECT_EQ(dialog.BusyDepth, 0);
  // One on/off pair of the clock per phase: first the initial approximation, then the exact
  // solution, matching the four status texts.
  EXPECT_EQ(dialog.ClockStates, (std::vector<bool>{true, false, true, false}));
  ASSERT_EQ(dialog.WaitLabels.size(), 3u);
  EXPECT_EQ(dialog.WaitLabels[2], "");
  EXPECT_EQ(dialog.StatusTexts,
            (std::vector<std::string>{"Time of the initial approximation searching:", "",
                                      "Time of search of the exact solution:", ""}));
  EXPECT_EQ(dialog.MessageTexts().back(),
            "   The program operation is successfully completed.\r\n Wish to place results of "
            "calculation in a database (y/n) ? ");
}

// Start header, progress line, discrepancy table (one row per stage),
// precise solution.
TEST_P(EnteredColumnTest, WritesTheDiscrepanciesAndThePreciseSolution) {
  const LineList& text = Entered().Text;
  EXPECT_EQ(text.Line(0), "          Total number of trays of rectification column is 3");
  EXPECT_EQ(text.Line(3).substr(0, 22), " number of iterations ");
  // The discrepancy table's header, then one row per stage: rows 7 to 11 are stages 0 to 4 of the
  // 3-tray column.
  EXPECT_EQ(text.Line(6).substr(0, 5), "  N  ");
  EXPECT_EQ(text.Line(7).substr(0, 5), "  0  ");
  EXPECT_EQ(text.Line(11).substr(0, 5), "  4  ");
  EXPECT_EQ(text.Line(12), "             THE PRECISE SOLUTION OF THE PROBLEM IS RECEIVED!");
}

TEST_P(EnteredColumnTest, HandsOverACopyInTheUnitsOfTheEntry) {
  const EntryCase& c = GetParam();
  const FinishedRun& run = Solution();
  EXPECT_EQ(run.UnitsKind, static_cast<Units>(c.Units + 1));
  // Flows are handed over per second: 600 kg/h becomes 600 / 3600 kg/s. In molar units it is first
  // divided by 18.015 kg/kmol for water.
  const Real steam = c.Units == 0 ? 600 / 3600.0L : 600 / 18.015L / 3600;
  EXPECT_EQ(run.SteamFlow, steam);
  // 760 mm Hg at 133.3 Pa per mm.
  EXPECT_EQ(run.ColumnPressure, 760 * 133.3L);
  EXPECT_EQ(run.ModelName, "Wilson");
  EXPECT_EQ(run.VleFilePath, Entered().File);
  // The molar entry has only the dephlegmator takeoff, so only stage 4 is listed.
  EXPECT_EQ(run.CatchTrays,
            (std::vector<std::uint8_t>(c.Units == 0 ? std::vector<std::uint8_t>{3, 4}
                                                    : std::vector<std::uint8_t>{4})));
}

// What enters the column leaves it: bottoms, takeoffs and the vapour from
// the dephlegmator. The fields hold the last evaluation of Newton's method,
// a point of its last Jacobian, one small difference step away from the
// solution.
TEST_P(EnteredColumnTest, WhatEntersTheColumnLeavesIt) {
  const FinishedRun& run = Solution();
  // For NT trays the stages run 0..NT+1, and NT + 1 is the dephlegmator.
  const int top = run.TrayCount + 1;
  // Dead steam heats without entering the column, so only live steam counts as material in.
  const Real liveSteam = run.DeadSteam() ? 0 : run.SteamFlow;
  // What leaves besides the takeoffs: the still's liquid at stage 0 and the vapour from the
  // dephlegmator.
  Real in = liveSteam, out = run.LiqFlow[0] + run.VapFlow[top];
  Real ethanolIn = 0,
       ethanolOut = run.LiqFlow[0] * run.LiqConc[0][0] + run.VapFlow[top] * run.VapConc[0][top];
  for (int j = 0; j <= top; ++j) {
    in += run.FeedFlow[j];
    out += run.CatchFlow[j];
    ethanolIn += run.FeedFlow[j] * run.FeedComp[0][j];
    // A takeoff leaves with the liquid composition of its stage.
    ethanolOut += run.CatchFlow[j] * run.LiqConc[0][j];
  }
  // The tolerance is loose, 1e-5, because the fields are a difference step away from the solution,
  // not the solution itself.
  EXPECT_NEAR(out / in, 1, 1e-5L);
  EXPECT_NEAR(ethanolOut / ethanolIn, 1, 1e-5L);
}

TEST_P(EnteredColumnTest, PhysicallyImpossibleSolutionIsKeptWithAWarning) {
  const FinishedRun& run = Solution();
  // Only the profiles are copied over, which is all FindInfeasibility reads here.
  ColumnSolution shown;
  shown.Temp = run.Temp;
  shown.LiqFlow = run.LiqFlow;
  shown.VapFlow = run.VapFlow;
  shown.LiqConc = run.LiqConc;
  shown.VapConc = run.VapConc;
  const Infeasibility found = FindInfeasibility(shown);
  // The run's flag must agree with the check made again on the solution handed over.
  EXPECT_EQ(Entered().Result.PhysicallyImpossible, found.Any());
  if (found.Any()) {
    // The warning is the last line of the text and is also shown as a message.
    EXPECT_EQ(Entered().Text.Lines().back(), InfeasibilityWarning(found));
    const auto texts = Entered().Dialog.MessageTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), InfeasibilityWarning(found)), texts.end());
  }
}

// Each units choice is run once with live steam and once with dead steam, and each start once.
INSTANTIATE_TEST_SUITE_P(UnitsHeatingAndStart, EnteredColumnTest,
                         ::testing::Values(EntryCase{"MassLiveEqual", 0, 'l', 0},
                                           EntryCase{"MassDeadAsFeed", 0, 'd', 1},
                                           EntryCase{"MolarDeadEqual", 1, 'd', 0},
                                           EntryCase{"MolarLiveAsFeed", 1, 'l', 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RectificationRunTest, BlockWrittenAtEntryIsTheSourceOfTheNextRun) {
  // Takeoffs entered top first: the table lists them in stage order.
  ScriptKeyboard(SmallColumn(0, 'l'), 0, 0, true);
  // No to the store question: 967 then finds nothing stored.
  dialog_.AnswerMessage(Answer::No);
  const RunResult first = Run();
  ASSERT_EQ(first.Ending, RunEnding::Precise);
  EXPECT_TRUE(store_.Runs.empty());

  const ColumnBlock block = ReadColumnBlock(file_, kSlots, 2);
  EXPECT_EQ(block.Problem.TrayCount, 3);
  // The block keeps flows per second and fractions rather than percentages: 1000 kg/h is 1000 /
  // 3600 kg/s and 20 % is 0.2.
  EXPECT_EQ(block.Problem.FeedFlow[2], 1000 / 3600.0L);
  EXPECT_EQ(block.Problem.FeedComp[0][2], 0.2L);
  EXPECT_EQ(block.Problem.FeedComp[1][2], 1 - 0.2L);
  EXPECT_EQ(block.Problem.CatchFlow[4], 150 / 3600.0L);
  // Live steam enters at the still, stage 0, as pure water, the second component.
  EXPECT_EQ(block.Problem.LiveSteamFlow[0], 600 / 3600.0L);
  EXPECT_EQ(block.Problem.LiveSteamComp[1][0], 1);
  EXPECT_EQ(block.Problem.BreakMeasure, 6e-8L);
  EXPECT_EQ(block.Problem.ConvConst, 0.6L);
  // The part of the text from the flows table's title to the end, compared whole between the two
  // runs.
  const auto table = [](const LineList& text) {
    const auto& lines = text.Lines();
    const auto title =
        std::find(lines.begin(), lines.end(), "             FEED AND TAKEOFF FLOWS OF FRACTIONS");
    return std::vector<std::string>(title, lines.end());
  };
  const auto firstTable = table(text_);

  dialog_ = ScriptedDialog();
  text_.Clear();
  ScriptFromFile();
  dialog_.AnswerMessage(Answer::No);
  const RunResult second = Run();
  ASSERT_EQ(second.Ending, RunEnding::Precise);
  EXPECT_TRUE(dialog_.ScriptDone());
  const AlternativesRequest& source = dialog_.AlternativeRequests.at(0);
  EXPECT_EQ(source.Prompt,
            "Choose a source of the initial data for rectification process calculation.");
  EXPECT_EQ(source.GroupCaption,
            std::optional<std::string>("Wish to enter the initial data from:"));
  EXPECT_EQ(source.Alternatives, (std::vector<std::string>{" keyboard", " file"}));
  // No column data is asked for when the block is the source.
  EXPECT_TRUE(dialog_.ColumnRequests.empty());
  // The table from the block lists the takeoffs in the same stage order as the table from the
  // keyboard.
  EXPECT_EQ(table(text_), firstTable);
  EXPECT_EQ(second.Solution->CatchTrays, first.Solution->CatchTrays);
}

TEST_F(RectificationRunTest, KeptApproximationIsShownWhenNewtonFails) {
  // A measure of 1e-30 is never reached, so the global method runs into its question after 50
  // iterations.
  PrepareBlock(1e-30L);  // never reached: the method asks after 50 iterations
  ScriptFromFile();
  dialog_
      .AnswerAlternative(0, Topic::SlowConvergence)  // keep the approximation in the file
      .AnswerMessage(Answer::No, Topic::RestartAdvice)
      .AnswerMessage(Answer::Yes, Topic::ViewApproximate);
  const RunResult result = Run({0, 1, std::nullopt});

  EXPECT_TRUE(dialog_.ScriptDone());
  // 51: the question comes after the fifty-first iteration, whose point is what is kept.
  EXPECT_EQ(result.GlobalIterations, 51u);
  ASSERT_EQ(result.Ending, RunEnding::Approximate);
  // Index 1, since request 0 is the column source question.
  const AlternativesRequest& slow = dialog_.AlternativeRequests.at(1);
  EXPECT_EQ(slow.Alternatives.at(0), "to keep initial approximation values in a file");
  EXPECT_TRUE(
      Shown("The solution of a problem by locally converging method is not retrieved. "
            "For\r\nprolongation of calculation complete operation of the program and "
            "start it again."));
  EXPECT_EQ(dialog_.LocalMethodFailedCalls, 1);
  EXPECT_EQ(dialog_.ResultsAvailableCalls, 0);
  EXPECT_TRUE(store_.Runs.empty());
  EXPECT_TRUE(TextHas("        THE APPROXIMATE SOLUTION OF THE PROBLEM IS RECEIVED!"));
  // An approximate solution gets no flows table.
  EXPECT_FALSE(TextHas("             FEED AND TAKEOFF FLOWS OF FRACTIONS"));

  // The approximate solution is the global method's point, kept in the file.
  ColumnProblem kept = ReadColumnBlock(file_, kSlots, 2).Problem;
  // Two components give n + 1 = 3 unknowns per stage, and the first of each three is compared with
  // the liquid concentration of comp.1.
  for (int j = 0; j < kept.StageCount(); ++j)
    EXPECT_EQ(result.Solution->LiqConc[0][j], kept.Approx[j * 3]) << j;
}

TEST_F(RectificationRunTest, FailedNewtonAfterConvergedGlobalMethodAsksForABreakMeasure) {
  // A measure of 1 is met by the first global iteration, so Newton's method starts at once and
  // fails under these options.
  PrepareBlock(1);  // met after the first iteration
  ScriptFromFile();
  // Alternative 0 changes the break measure; the smaller value given is written into the block, as
  // 1053 checks.
  dialog_.AnswerAlternative(0, Topic::LocalMethodFailed)
      .AnswerReal(1e-7L, Topic::BreakMeasure)
      .AnswerMessage(Answer::No, Topic::ViewApproximate);
  const RunResult result = Run({0, 1, std::nullopt});

  EXPECT_TRUE(dialog_.ScriptDone());
  EXPECT_EQ(result.Ending, RunEnding::Ended);
  EXPECT_FALSE(result.Solution.has_value());
  const AlternativesRequest& question = dialog_.AlternativeRequests.back();
  EXPECT_EQ(question.Alternatives, (std::vector<std::string>{"to change value of break measure",
                                                             "to leave from the program"}));
  const NumberRequest& measure = dialog_.NumberRequests.back();
  EXPECT_EQ(measure.Caption, std::optional<std::string>("The definition of the parameter"));
  // The prompt and its proposed text show the measure stored before the change.
  EXPECT_EQ(measure.Prompt, "Enter new (smaller) value of break measure (the current value 1)");
  EXPECT_EQ(measure.InitialText, "1");
  EXPECT_EQ(ReadColumnBlock(file_, kSlots, 2).Problem.BreakMeasure, 1e-7L);
  EXPECT_FALSE(TextHas("        THE APPROXIMATE SOLUTION OF THE PROBLEM IS RECEIVED!"));
}

// Answers as scripted, and changes the data file when the source question
// comes: between the run's reading of the VLE section and its reading of
// the column block.
class FileChangingDialog : public ScriptedDialog {
 public:
  FileChangingDialog(std::string file, std::function<void(const std::string&)> change)
      : file_(std::move(file)), change_(std::move(change)) {}
  int ChooseAlternative(const AlternativesRequest& request) override {
    // The change is made at the first alternatives question only, the source question, then
    // cleared so later questions leave the file alone.
    if (change_) change_(file_);
    change_ = nullptr;
    return ScriptedDialog::ChooseAlternative(request);
  }

 private:
  std::string file_;
  std::function<void(const std::string&)> change_;
};

TEST_F(RectificationRunTest, AFileCutShortBetweenItsTwoReadsEndsTheRunWithTheLoadMessage) {
  PrepareBlock(6e-8L);
  // The whole file is kept so that each case starts from the same bytes.
  const auto whole = testing::ReadBytes(file_);
  const auto cutTo = [](std::uintmax_t size) {
    return [size](const std::string& file) { std::filesystem::resize_file(file, size); };
  };
  const std::pair<const char*, std::function<void(const std::string&)>> changes[] = {
      {"removed", [](const std::string& file) { std::filesystem::remove(file); }},
      {"cut to its VLE section", cutTo(16 * kSlots)},
      {"cut inside the block", cutTo(16 * kSlots + 100)},
      {"cut by one byte", cutTo(whole.size() - 1)},
  };
  for (const auto& [name, change] : changes) {
    testing::WriteBytes(file_, whole);
    FileChangingDialog dialog(file_, change);
    // The script ends at the source question. Any question after it would fail ScriptDone, so the
    // run must end there.
    dialog.AnswerMessage(Answer::Yes).AnswerOpenFile(file_).AnswerAlternative(1);
    RunResult result;
    { result = RunRectification(dialog, text_, &store_, {kGlobalIterations, 0, std::nullopt}); }
    EXPECT_EQ(result.Ending, RunEnding::Ended) << name;
    EXPECT_TRUE(dialog.ScriptDone()) << name;
    ASSERT_FALSE(dialog.Messages.empty()) << name;
    EXPECT_EQ(dialog.Messages.back().Kind, MessageKind::Error) << name;
    // The expected message has the path appended with no separator.
    EXPECT_EQ(dialog.Messages.back().Text,
              "It was not possible to load the data from the file" + file_)
        << name;
  }
}

TEST_F(RectificationRunTest, ApproximationWithoutABlockCannotBeShown) {
  // No block is written here, so the approximation has nowhere to be read back from.
  ScriptKeyboard(SmallColumn(0, 'l'), 0, 0, false);
  dialog_.AnswerMessage(Answer::No).AnswerMessage(Answer::Yes);
  // Only 5 global iterations, too few for Newton's method to converge, so the approximate solution
  // is reached.
  const RunResult result = Run({5, 1, std::nullopt});
  EXPECT_TRUE(dialog_.ScriptDone());
  EXPECT_EQ(result.Ending, RunEnding::Ended);
  EXPECT_EQ(dialog_.Messages.back().Kind, MessageKind::Error);
  EXPECT_EQ(dialog_.Messages.back().Text,
            "It was not possible to load the data from the file" + file_);
}

TEST_F(RectificationRunTest, FailedGlobalMethodIsReportedAndNewtonStartsFromThere) {
  PrepareBlock(6e-8L);
  // A stored liquid flow of the still far below zero: a file may hold it
  // (only NaN and infinities are refused on reading), and the global
  // method's arithmetic faults on it.
  ColumnProblem broken = ReadColumnBlock(file_, kSlots, 2).Problem;
  // Approx[1] is the second unknown of stage 0; by the comment above it is the still's liquid
  // flow.
  broken.Approx[1] = -5;
  // Writes the changed approximation back into the block in the file.
  RewriteControlConstants(file_, kSlots, broken);
  ScriptFromFile();
  dialog_.AnswerMessage(Answer::No).AnswerMessage(Answer::No);  // advice, view
  const RunResult result = Run();
  EXPECT_TRUE(dialog_.ScriptDone());
  EXPECT_EQ(result.Ending, RunEnding::Ended);
  EXPECT_TRUE(
      Shown("    Error during searching of the initial\n\rapproximation by the globally "
            "converging method"));
  EXPECT_EQ(dialog_.Messages.at(1).Buttons, ButtonSet::Yes);
  // Newton's method still starts from the global method's point, and fails from there.
  EXPECT_EQ(dialog_.LocalMethodFailedCalls, 1);
  EXPECT_EQ(dialog_.BusyDepth, 0);
}

TEST_F(RectificationRunTest, StopRequestEndsTheRunCleanly) {
  ScriptKeyboard(SmallColumn(0, 'l'), 0, 0, false);
  // Event 100 falls in the solution; the header has been written by then, as 1146 shows.
  dialog_.RequestStopAtEvent(100);
  const RunResult result = Run();
  EXPECT_EQ(result.Ending, RunEnding::Stopped);
  EXPECT_FALSE(result.Solution.has_value());
  EXPECT_EQ(dialog_.Messages.back().Text, "The calculation is stopped by the user.");
  EXPECT_EQ(dialog_.Lamps.back(), RunLamp::Off);
  EXPECT_EQ(dialog_.BusyDepth, 0);
  EXPECT_FALSE(dialog_.ClockStates.back());
  EXPECT_EQ(dialog_.StatusTexts.back(), "");
  EXPECT_EQ(text_.Line(0), "          Total number of trays of rectification column is 3");
  EXPECT_TRUE(store_.Runs.empty());
}

TEST_F(RectificationRunTest, EntryThatCannotBeUsedEndsTheRun) {
  struct Case {
    std::optional<ColumnEntryResult> Entry;
    std::vector<std::string> Messages;
  };
  // Every refused entry ends with this request to start again.
  const std::string anew = "Please enter input datas anew (the button \"Run\")";
  const std::vector<Case> cases = {
      {std::nullopt, {anew}},
      {MakeEntry(20, 'l', 600, 3, {{2, 1000, {20}}}, {{21, 100}}),
       {"The total number of trays must lie between 1 and 19 for a mixture of 2 components (20 "
        "was given)",
        anew}},
      {MakeEntry(3, 'l', 600, 3, {{7, 1000, {20}}}, {{4, 100}}),
       {"Feed tray number 7 lies outside 0..4", anew}}};
  for (const Case& c : cases) {
    dialog_ = ScriptedDialog();
    dialog_.AnswerMessage(Answer::Yes)
        .AnswerOpenFile(file_)
        .AnswerAlternative(0)
        .AnswerColumnData(c.Entry);
    const RunResult result = Run();
    EXPECT_EQ(result.Ending, RunEnding::Ended);
    auto shown = dialog_.MessageTexts();
    // The first two messages come before the entry and are the same in every case.
    shown.erase(shown.begin(), shown.begin() + 2);  // the load question and the information
    EXPECT_EQ(shown, c.Messages);
    EXPECT_EQ(dialog_.Messages.back().Buttons, ButtonSet::Yes);
  }
}

// An entry may have neither steam nor feed: the flows of the initial
// approximation then have nothing to be scaled by. The run ends with the
// fault named, before the block could be written, instead of solving a
// column of NaNs.
TEST_F(RectificationRunTest, EntryWithoutSteamOrFeedEndsTheRunAtTheApproximation) {
  dialog_.AnswerMessage(Answer::Yes, Topic::LoadOrEstimate)
      .AnswerOpenFile(file_, Topic::OpenDataFile)
      .AnswerAlternative(0, Topic::Units)
      .AnswerColumnData(MakeEntry(3, 'd', 0, 3, {{2, 0, {20}}}, {{4, 0}}))
      .AnswerReal(760, Topic::Pressure)
      .AnswerAlternative(0, Topic::InitialApproximation);
  const RunResult result = Run();
  EXPECT_EQ(result.Ending, RunEnding::Ended);
  EXPECT_TRUE(dialog_.ScriptDone());
  ASSERT_FALSE(dialog_.Messages.empty());
  EXPECT_EQ(dialog_.Messages.back().Id, Topic::RunError);
  EXPECT_EQ(dialog_.Messages.back().Text,
            "The calculation is ended by an error: BuildInitialApproximation: no steam and no "
            "feed to scale the flows (0)");
  // A size of kSlots * 16 = 160 bytes is the VLE section alone, so no block was appended.
  EXPECT_EQ(std::filesystem::file_size(file_), kSlots * 16u) << "a block was written";
}

TEST_F(RectificationRunTest, PressureAtOrBelowZeroIsAskedForAgain) {
  // 0 and -760 are refused and asked for again; 740 is taken.
  dialog_.AnswerMessage(Answer::Yes)
      .AnswerOpenFile(file_)
      .AnswerAlternative(0)
      .AnswerColumnData(SmallColumn(0, 'l'))
      .AnswerReal(0)
      .AnswerReal(-760)
      .AnswerReal(740);
  // The stop comes at the first event, after the pressure is taken and before the method starts.
  dialog_.RequestStopAtEvent(1);  // the pressure is taken over before the method starts
  dialog_.AnswerAlternative(0).AnswerMessage(Answer::No);
  Run();
  EXPECT_TRUE(dialog_.ScriptDone());
  ASSERT_EQ(dialog_.NumberRequests.size(), 3u);
  // The third request still proposes 760; neither refused value is proposed.
  EXPECT_EQ(dialog_.NumberRequests[2].InitialText, "760");
  const auto texts = dialog_.MessageTexts();
  const auto refusals = std::count(texts.begin(), texts.end(),
                                   "The pressure in a column must be above 0 mm.of mercury");
  EXPECT_EQ(refusals, 2);
  // A refused pressure is asked for again without ending the run, so no request to start again
  // appears.
  EXPECT_FALSE(Shown("Please enter input datas anew (the button \"Run\")"));
}

TEST_F(RectificationRunTest, InformationClosedOtherwiseThanWithOkEndsTheRun) {
  // The information message is closed rather than confirmed with its single button.
  dialog_.AnswerMessage(Answer::Yes).AnswerOpenFile(file_).AnswerSingleButton(Answer::Closed);
  const RunResult result = Run();
  EXPECT_EQ(result.Ending, RunEnding::Ended);
  EXPECT_EQ(dialog_.MessageTexts().back(),
            "Input of initial datas for\r\nrectification process calculation");
  EXPECT_TRUE(dialog_.AlternativeRequests.empty());
  // The lamp is switched on and never changed again.
  EXPECT_EQ(dialog_.Lamps, std::vector<RunLamp>{RunLamp::On});
}

TEST_F(RectificationRunTest, EstimatedParametersAreSavedAndTheRunGoesOnFromTheFile) {
  const std::string saved = folder_.File("Wilson.dat");
  // Known old contents, so the backup can be recognised afterwards.
  testing::WriteBytes(saved, {'o', 'l', 'd'});
  dialog_
      .AnswerMessage(Answer::No, Topic::LoadOrEstimate)  // estimate
      .AnswerComponents({true, false, false, false},
                        Topic::Components)  // one component is not a mixture
      .AnswerComponents({true, true, false, false}, Topic::Components)
      .AnswerMethod(0, Topic::EstimationMethod)  // Wilson
      .AnswerSaveFile(saved, Topic::SaveDataFile)
      .AnswerAlternative(0, Topic::Units)
      .AnswerColumnData(SmallColumn(0, 'l'))
      .AnswerReal(760, Topic::Pressure)
      .AnswerAlternative(0, Topic::InitialApproximation)
      .AnswerMessage(Answer::No, Topic::WriteBlock)
      .AnswerMessage(Answer::No, Topic::StoreQuestion);
  const RunResult result = Run();

  EXPECT_TRUE(dialog_.ScriptDone());
  EXPECT_EQ(result.Ending, RunEnding::Precise);
  ASSERT_EQ(dialog_.ComponentRequests.size(), 2u);
  EXPECT_EQ(dialog_.ComponentRequests[0].ItemNames,
            (std::vector<std::string>{"comp.1", "comp.2", "comp.3", "comp.4"}));
  EXPECT_TRUE(
      Shown("For calculation of vapor-liquid equilibrium choice not less than two "
            "components is required"));
  const auto topics = dialog_.MessageTopics();
  EXPECT_NE(std::find(topics.begin(), topics.end(), Topic::TooFewComponents), topics.end());
  EXPECT_NE(std::find(topics.begin(), topics.end(), Topic::SaveEstimated), topics.end());
  EXPECT_TRUE(
      Shown("For continuation of calculations it is necessary\r\nto save this obtained "
            "data in a file."));
  const FileDialogRequest& save = dialog_.SaveRequests.at(0);
  EXPECT_EQ(save.Title, "Saving file");
  EXPECT_EQ(save.Filter, "Datafiles|*.dat");
  EXPECT_EQ(save.DefaultExt, "dat");
  // The proposed name is the model's name.
  EXPECT_EQ(save.ProposedName, "Wilson");
  EXPECT_EQ(save.InitialDir, std::filesystem::current_path().string());
  // The estimation's report stays in the text before the column's.
  EXPECT_EQ(text_.Line(0),
            " Calculation of power parameters of intermolecular (intergroup)interaction.");
  // The file it was saved over is kept as the backup.
  EXPECT_EQ(testing::ReadBytes(folder_.File("Wilson.bak")),
            (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(result.Solution->VleFilePath, saved);
  // The run goes on from the saved file without asking for a file to open.
  EXPECT_TRUE(dialog_.OpenRequests.empty());
}

TEST_F(RectificationRunTest, EstimationNotSavedEndsTheRun) {
  dialog_.AnswerMessage(Answer::No)
      .AnswerComponents({true, true, false, false})
      .AnswerMethod(0)
      .AnswerSaveFile("");
  const RunResult result = Run();
  EXPECT_TRUE(dialog_.ScriptDone());
  EXPECT_EQ(result.Ending, RunEnding::Ended);
  EXPECT_EQ(dialog_.Messages.back().Text,
            "Please repeat calculation of equilibrium or\r\nload input datas from the file (the "
            "button \"Run\")");
  EXPECT_EQ(dialog_.Messages.back().Buttons, ButtonSet::Yes);
}

TEST_F(RectificationRunTest, RussianRunWritesRussianTexts) {
  // Lang 2 selects Russian names, units and texts.
  Lang = 2;
  ScriptKeyboard(SmallColumn(1, 'l'), 1, 1, false);
  dialog_.AnswerMessage(Answer::No);
  const RunResult result = Run();
  ASSERT_EQ(result.Ending, RunEnding::Precise);
  EXPECT_EQ(result.Solution->CompNames, (std::vector<std::string>{"комп.1", "комп.2"}));
  EXPECT_EQ(result.Solution->FlowUnit, "кмоль/ч");
  EXPECT_TRUE(TextHas("             ПОЛУЧЕНО ТОЧНОЕ РЕШЕНИЕ ЗАДАЧИ!"));
}

// The database is filled once; a molar run works on its own per-kmol copy
// of the enthalpy tables, so a later molar run, after a mass run or
// another molar one, solves the same column to the same bits.
TEST_F(RectificationRunTest, MolarRunsLeaveTheDatabaseAsLoadedAndRepeatBitForBit) {
  // Copies of the loaded tables, to compare after the runs.
  const std::vector<Real> liquid = ComponentBase[1].EnthL;
  const auto steam = SteamEnthalpy;
  auto solve = [this](int units) {
    ScriptKeyboard(SmallColumn(units, 'd'), units, 0, false);
    dialog_.AnswerMessage(Answer::No, Topic::StoreQuestion);
    RunResult result = Run();
    EXPECT_TRUE(dialog_.ScriptDone());
    dialog_ = ScriptedDialog();
    text_.Clear();
    return result;
  };
  // Molar first, then mass, then molar again. A molar run that changed the shared tables would
  // show at 1321 or make the third run differ.
  const RunResult first = solve(1);
  EXPECT_EQ(ComponentBase[1].EnthL, liquid);
  EXPECT_EQ(SteamEnthalpy, steam);
  solve(0);
  const RunResult again = solve(1);
  ASSERT_EQ(first.Ending, RunEnding::Precise);
  ASSERT_EQ(again.Ending, RunEnding::Precise);
  // Exact equality: the same inputs must produce the same bits.
  EXPECT_EQ(again.Solution->Temp, first.Solution->Temp);
  EXPECT_EQ(again.Solution->VapFlow, first.Solution->VapFlow);
  EXPECT_EQ(again.Solution->DephlHeatFixed, first.Solution->DephlHeatFixed);
}

}  // namespace
}  // namespace vexilor
