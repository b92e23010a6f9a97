// vexilor-cli column, run as a separate program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "engine/column/column_fixtures.h"
#include "engine/results/finished_run.h"
#include "engine/shell/cp1251.h"
#include "engine/shell/results_text.h"
#include "engine/thermo/builtin_fixture.h"
#include "engine/thermo/vle_file.h"
#include "store/data_module.h"
#include "store/stored_calculation.h"
#include "support/file_faults.h"

namespace vexilor {
namespace {

using testing::ExampleArguments;
using testing::ReadText;
using testing::RunResult;
using testing::TempFolder;

// An empty last line, as left by a text that ends in a line break, is dropped so that the printed
// and expected line counts match.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

class ColumnCommandTest : public testing::BuiltInDatabaseTest {
 protected:
  void SetUp() override {
    BuiltInDatabaseTest::SetUp();
    // Each test gets a fresh folder holding an ethanol-water Wilson VLE file, whose path is kept
    // in file_.
    file_ = testing::WriteVLEFile(folder_, "ethanol-water.dat", testing::EthanolWaterWilson());
  }

  RunResult Run(std::vector<std::string> arguments) {
    // stdout and stderr are captured into run.out and run.err in the test folder.
    return testing::RunProgram(VEXILOR_CLI_PATH, arguments, folder_.File(""));
  }

  // The small three-tray column of the engine's tests; its dephlegmator
  // ends with less than no vapour.
  std::vector<std::string> SmallColumn(std::vector<std::string> more = {}) {
    // With --trays 3 the tray numbers run 0..4: the feed goes to tray 2 and the takeoffs to trays
    // 4 and 3. Index 1 holds the data file and index 3 the tray count, and other tests overwrite
    // both by index.
    std::vector<std::string> arguments = {"column",
                                          file_,
                                          "--trays",
                                          "3",
                                          "--units",
                                          "mass",
                                          "--heating",
                                          "live",
                                          "--steam",
                                          "600",
                                          "--steam-pressure",
                                          "3",
                                          "--pressure",
                                          "760",
                                          "--feed",
                                          "2:1000:20",
                                          "--takeoff",
                                          "4:150",
                                          "--takeoff",
                                          "3:100",
                                          "--max-global-iterations",
                                          "40"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }

  TempFolder folder_;
  std::string file_;
};

TEST_F(ColumnCommandTest, ExamplePrintsTheExpectedResultsText) {
  std::vector<std::string> arguments = ExampleArguments("ethanol-water");
  const std::string text = folder_.File("out.txt");
  const std::string json = folder_.File("out.json");
  // The example's own options come first, and --text and --json are added after them.
  arguments.insert(arguments.end(), {"--text", text, "--json", json});
  const RunResult run = Run(arguments);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");

  // The expected results text is compared line by line, so a mismatch reports the index of its
  // line.
  const auto expected = Lines(ReadText(std::string(VEXILOR_CLI_DATA_DIR) + "/ethanol-water.txt"));
  const auto printed = Lines(run.out);
  ASSERT_EQ(printed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(printed[i], expected[i]) << i;

  // Saved as the Save command saves the results text.
  std::string saved;
  // Each printed line is recoded from UTF-8 to CP1251 and ended with \r\n. A file with the same
  // text but a different encoding or other line ends fails the check.
  for (const std::string& line : printed) saved += Utf8ToCp1251(line) + "\r\n";
  EXPECT_EQ(ReadText(text), saved);
}

TEST_F(ColumnCommandTest, AResultsTextThatCannotBeWrittenLeavesTheEarlierFileAndItsBackup) {
  const std::filesystem::path out = folder_.File("out");
  std::filesystem::create_directory(out);
  const std::string text = (out / "results.txt").string();
  testing::WriteBytes(text, {'o', 'l', 'd'});
  testing::WriteBytes((out / "results.bak").string(), {'o', 'l', 'd', 'e', 'r'});
  RunResult run;
  {
    // The read-only folder lasts only for the run; leaving the block restores access before the
    // files are checked.
    testing::ReadOnlyFolder readOnly(out.string());
    // If the folder still accepts new files, the write failure cannot be caused, so the test
    // skips.
    if (!readOnly.Refuses()) GTEST_SKIP() << "this file system cannot refuse new files";
    run = Run(SmallColumn({"--text", text}));
  }
  // Exit code 4 is expected for a results text that cannot be written. Both the file and its .bak
  // must keep their earlier bytes.
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_NE(run.err.find("vexilor-cli: cannot write " + text + ": "), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(text), "old");
  EXPECT_EQ(ReadText((out / "results.bak").string()), "older");
}

TEST_F(ColumnCommandTest, ExampleSolutionKeepsItsBalances) {
  std::vector<std::string> arguments = ExampleArguments("ethanol-water");
  const std::string json = folder_.File("out.json");
  arguments.insert(arguments.end(), {"--json", json});
  ASSERT_EQ(Run(arguments).exitCode, 0);
  const auto summary = nlohmann::json::parse(ReadText(json));
  EXPECT_EQ(summary["solution"], "precise");
  EXPECT_FALSE(summary["physically_impossible"].get<bool>());
  EXPECT_EQ(summary["units"]["flow"], " kg/sec");
  EXPECT_EQ(summary["iterations"]["global"], 300);
  const auto& stages = summary["stages"];
  ASSERT_EQ(stages.size(), 10u);

  // 8000 kg/h of feed with 20 % ethanol and 3000 kg/h of live steam come
  // in; the bottoms, the two takeoffs and the vapour from the dephlegmator
  // go out. The values are those of the last evaluation, a point of
  // Newton's last Jacobian.
  const double feed = 8000 / 3600.0, steam = 3000 / 3600.0, takeoff = 300 / 3600.0;
  const auto& still = stages[0];
  const auto& top = stages[9];
  // Total out is the still's liquid, two takeoffs of 300 kg/h each and the top vapour; its ratio
  // to the total in must be 1 within 1e-6.
  const double out = still["L"].get<double>() + 2 * takeoff + top["V"].get<double>();
  EXPECT_NEAR(out / (feed + steam), 1, 1e-6);
  // Each outgoing stream is weighed by its ethanol fraction x[0] or y[0]. One takeoff is taken at
  // stage 7's liquid and the other at the top's liquid, and together they balance the 20 % ethanol
  // of the feed alone.
  const double ethanolOut = still["L"].get<double>() * still["x"][0].get<double>() +
                            takeoff * stages[7]["x"][0].get<double>() +
                            takeoff * top["x"][0].get<double>() +
                            top["V"].get<double>() * top["y"][0].get<double>();
  EXPECT_NEAR(ethanolOut / (feed * 0.2), 1, 1e-6);
  // From stage 1 upward each stage must be cooler than the one below it, with both flows positive;
  // stage 0's flows are not checked in this loop.
  for (std::size_t j = 1; j < stages.size(); ++j) {
    EXPECT_LT(stages[j]["t_C"].get<double>(), stages[j - 1]["t_C"].get<double>()) << j;
    EXPECT_GT(stages[j]["L"].get<double>(), 0) << j;
    EXPECT_GT(stages[j]["V"].get<double>(), 0) << j;
  }
  EXPECT_GT(top["x"][0].get<double>(), 0.2) << "the distillate is richer in ethanol than the feed";
  EXPECT_NEAR(summary["condenser_duty_kW"].get<double>(), -1612.54, 0.005);
}

TEST_F(ColumnCommandTest, EveryExampleSolvesWithAllFlowsPositive) {
  // For these examples only the sign of the flows is checked, not the balances.
  for (const char* name : {"ethanol-water-molar", "ethanol-water-methanol"}) {
    std::vector<std::string> arguments = ExampleArguments(name);
    const std::string json = folder_.File(std::string(name) + ".json");
    arguments.insert(arguments.end(), {"--json", json});
    const RunResult run = Run(arguments);
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
    const auto stages = nlohmann::json::parse(ReadText(json))["stages"];
    for (const auto& stage : stages) {
      EXPECT_GT(stage["L"].get<double>(), 0) << name;
      EXPECT_GT(stage["V"].get<double>(), 0) << name;
    }
  }
}

TEST_F(ColumnCommandTest, BadInputIsRefusedWithAClearMessage) {
  struct Case {
    std::vector<std::string> Change;  // option and the value that replaces it
    std::string Message;
  };
  const std::vector<Case> cases = {
      {{"--trays", "20"}, "between 1 and 19 for a mixture of 2 components"},
      {{"--feed", "7:1000:20"}, "Feed tray number 7 lies outside 0..4"},
      {{"--takeoff", "9:150"}, "Catch tray number 9 lies outside 0..4"},
      {{"--feed", "2:1000:120"}, "must sum to at most 100 %"},
      {{"--feed", "2:1000:20,30"}, "--feed 2: give the percentages of the first 1 components"},
      {{"--feed", "2:1000"}, "--feed takes TRAY:FLOW_PER_HOUR:PCT1"},
      {{"--pressure", "0"}, "--pressure must be above 0 mm Hg"},
      {{"--steam-pressure", "12"}, "between 1 and 10 kgf/sm2"},
      {{"--steam", "-5"}, "steam flow must not be negative"},
      {{"--trays", "3.5"}, "--trays must be a whole number"},
  };
  // Each case replaces the value after the first occurrence of its option in SmallColumn's list;
  // for --takeoff that is 4:150. The message is looked up as a substring of stderr.
  for (const Case& c : cases) {
    std::vector<std::string> arguments = SmallColumn();
    const auto option = std::find(arguments.begin(), arguments.end(), c.Change[0]);
    ASSERT_NE(option, arguments.end());
    *(option + 1) = c.Change[1];
    const RunResult run = Run(arguments);
    // Exit code 2 marks input that the program parses but refuses.
    EXPECT_EQ(run.exitCode, 2) << c.Message;
    EXPECT_NE(run.err.find(c.Message), std::string::npos) << run.err;
  }

  // A missing data file and a file without a stored column block, each used with --from-file, also
  // end with exit code 2.
  const RunResult missing = Run({"column", folder_.File("none.dat"), "--from-file"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("none.dat is not retrieved"), std::string::npos) << missing.err;
  const RunResult noBlock = Run({"column", file_, "--from-file"});
  EXPECT_EQ(noBlock.exitCode, 2);
  EXPECT_NE(noBlock.err.find("holds no column data block"), std::string::npos) << noBlock.err;
}

// The entry dialog keeps the later of two rows on one tray; on the command
// line the second option is a slip and is refused, not merged.
TEST_F(ColumnCommandTest, TwoStreamsOnOneTrayAreRefused) {
  // Appending a second --takeoff 4:150 or --feed 2:1000:20 repeats a tray SmallColumn already
  // uses; nothing may be printed on stdout before the refusal.
  for (const auto& [more, message] :
       {std::pair<std::vector<std::string>, std::string>{
            {"--takeoff", "4:150"}, "--takeoff names tray 4 twice: give one --takeoff per tray"},
        {{"--feed", "2:1000:20"}, "--feed names tray 2 twice: give one --feed per tray"}}) {
    const RunResult run = Run(SmallColumn(more));
    EXPECT_EQ(run.exitCode, 2) << message;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

TEST_F(ColumnCommandTest, IncompleteOrContradictoryCommandsAreUsageErrors) {
  // Exit code 1 is for usage errors: a command missing its required options, --from-file together
  // with explicit column options, or an unknown --init value.
  EXPECT_EQ(Run({"column", file_, "--trays", "3"}).exitCode, 1);
  EXPECT_EQ(Run({"column", file_, "--from-file", "--trays", "3"}).exitCode, 1);
  EXPECT_EQ(Run(SmallColumn({"--init", "middle"})).exitCode, 1);
  // An empty argument before an unknown option once hung the parser.
  const RunResult empty = Run({"column", file_, "", "--unknown"});
  EXPECT_EQ(empty.exitCode, 1);
  // The empty argument is named by its position, counting "column" as argument 1 and the data file
  // as 2.
  EXPECT_NE(empty.err.find("argument 3 is empty"), std::string::npos) << empty.err;
}

// Tray numbers far beyond any integer type (converting them was undefined)
// and fractions of a tray are refused with the option named.
TEST_F(ColumnCommandTest, TrayNumbersThatAreNoTraysAreUsageErrors) {
  struct Case {
    const char* option;
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"--trays", "7777777777777777777777", "--trays must be a whole number of trays from 1 on"},
      {"--trays", "-1e300", "--trays must be a whole number of trays from 1 on"},
      {"--trays", "2.5", "--trays must be a whole number of trays from 1 on"},
      {"--takeoff", "7777777777777777777777:5", "invalid tray number '7777777777777777777777'"},
      {"--takeoff", "-1e30:5", "invalid tray number '-1e30'"},
      {"--feed", "1e300:500:10", "invalid tray number '1e300'"},
      {"--feed", "1.5:500:10", "invalid tray number '1.5'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = SmallColumn();
    // --trays replaces the tray count at index 3; a tray option is appended as one more stream.
    // Huge, exponent-form and fractional values all give the same message.
    if (std::string(c.option) == "--trays") {
      arguments[3] = c.value;
    } else {
      arguments.insert(arguments.end(), {c.option, c.value});
    }
    const RunResult run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2) << c.option << " " << c.value;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST_F(ColumnCommandTest, PhysicallyImpossibleSolutionIsShownAndFails) {
  const RunResult run = Run(SmallColumn());
  // The small column solves precisely yet has negative vapour on tray 4, so the run ends with exit
  // code 3 and the warning appears on both stdout and stderr.
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.out.find("THE PRECISE SOLUTION OF THE PROBLEM IS RECEIVED!"), std::string::npos);
  const std::string warning =
      "Warning! The solution is physically impossible: negative vapour flow on trays 4.";
  EXPECT_NE(run.out.find(warning), std::string::npos);
  EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
}

TEST_F(ColumnCommandTest, WrittenBlockIsTheSourceOfTheNextRun) {
  // The first run writes its column data block into the data file and ends with exit 3 because its
  // solution is impossible. The second run reads the block back with --from-file.
  const RunResult first = Run(SmallColumn({"--write-block"}));
  ASSERT_EQ(first.exitCode, 3) << first.err;
  const RunResult second = Run({"column", file_, "--from-file", "--max-global-iterations", "40"});
  EXPECT_TRUE(second.exitCode == 0 || second.exitCode == 3) << second.err;
  const auto table = [](const std::string& out) {
    // Everything from the feed and takeoff table onward must be the same in the two runs.
    return out.substr(out.find("             FEED AND TAKEOFF FLOWS OF FRACTIONS"));
  };
  EXPECT_EQ(table(second.out), table(first.out));
}

TEST_F(ColumnCommandTest, FailedLocalMethodShowsTheApproximationWhenAsked) {
  // With a single Newton iteration the precise method fails. --approximate makes the run show the
  // approximate solution, still with exit code 3 and without the feed and takeoff table.
  const RunResult shown =
      Run(SmallColumn({"--write-block", "--max-newton-iterations", "1", "--approximate"}));
  EXPECT_EQ(shown.exitCode, 3);
  EXPECT_NE(shown.out.find("        THE APPROXIMATE SOLUTION OF THE PROBLEM IS RECEIVED!"),
            std::string::npos);
  EXPECT_NE(shown.err.find("no precise solution: Newton's method did not converge after 1 "
                           "iterations (--max-newton-iterations 1)"),
            std::string::npos)
      << shown.err;
  EXPECT_EQ(shown.out.find("FEED AND TAKEOFF"), std::string::npos);

  TempFolder other;
  const std::string fresh =
      testing::WriteVLEFile(other, "fresh.dat", testing::EthanolWaterWilson());
  std::vector<std::string> arguments =
      SmallColumn({"--max-newton-iterations", "1", "--approximate"});
  // The same failing run on a data file in another folder, without --write-block, reports on
  // stderr that the data could not be loaded from that file, again with exit code 3.
  arguments[1] = fresh;
  const RunResult unread = Run(arguments);
  EXPECT_EQ(unread.exitCode, 3);
  EXPECT_NE(unread.err.find("It was not possible to load the data from the file" + fresh),
            std::string::npos)
      << unread.err;
}

// The small column's documented dephlegmator lets vapour in from above;
// fixed by the engineer, the same column works, and says how.
TEST_F(ColumnCommandTest, ADephlegmatorSettingFixesTheTopAndIsReported) {
  struct Case {
    const char* Setting;
    const char* Mode;
    const char* Line;
  };
  // Setting is the value given to --dephlegmator, Mode is what the JSON reports and Line is what
  // the results text prints.
  const Case cases[] = {
      {"total", "total", "Dephlegmator: total condensation, no vapour leaves it"},
      {"reflux:3.5", "reflux", "Dephlegmator: reflux ratio 3.5"},
      {"duty:-300", "duty", "Dephlegmator: heat load given -300.00 kwt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Setting);
    const std::string json = folder_.File("out.json");
    const RunResult run = Run(SmallColumn({"--dephlegmator", c.Setting, "--json", json}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(c.Line), std::string::npos);
    // The discrepancies shown are those of the solution, every one zero.
    std::istringstream lines(run.out.substr(run.out.find("discrepancies on trays")));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    int rows = 0;
    while (std::getline(lines, line) && line.find("PRECISE") == std::string::npos) {
      std::istringstream fields(line);
      std::string tray, value;
      fields >> tray;
      while (fields >> value) EXPECT_TRUE(value == "0.000000" || value == "-0.000000") << line;
      ++rows;
    }
    // At least one row must have been checked, so a missing table cannot pass.
    EXPECT_GT(rows, 0);
    const auto data = nlohmann::json::parse(ReadText(json));
    const auto& top = data["dephlegmator"];
    EXPECT_EQ(top["mode"], c.Mode);
    const auto& last = data["stages"].back();
    // The dephlegmator figures in the JSON must be the same numbers as the top stage's vapour and
    // the condenser duty.
    EXPECT_DOUBLE_EQ(top["vapour_out"].get<double>(), last["V"].get<double>());
    EXPECT_DOUBLE_EQ(top["heat_load_kW"].get<double>(), data["condenser_duty_kW"].get<double>());
    // Total condensation has no value and no vapour out; the reflux and duty modes echo the value
    // given.
    if (std::string(c.Mode) == "total") {
      EXPECT_TRUE(top["value"].is_null());
      EXPECT_EQ(top["vapour_out"].get<double>(), 0);
    } else if (std::string(c.Mode) == "reflux") {
      EXPECT_DOUBLE_EQ(top["value"].get<double>(), 3.5);
      EXPECT_NEAR(top["reflux_ratio"].get<double>(), 3.5, 1e-12);
    } else {
      EXPECT_DOUBLE_EQ(top["value"].get<double>(), -300);
      EXPECT_DOUBLE_EQ(top["heat_load_kW"].get<double>(), -300);
    }
    for (const auto& stage : data["stages"]) {
      EXPECT_GT(stage["L"].get<double>(), 0);
      // V may be zero, as under total condensation, but never negative.
      EXPECT_GE(stage["V"].get<double>(), 0);
    }
  }
  // As documented the results text has no such line, and JSON says so.
  const std::string json = folder_.File("documented.json");
  // Only the documented run's text and JSON are checked, not its exit code.
  const RunResult documented = Run(SmallColumn({"--json", json}));
  EXPECT_EQ(documented.out.find("Dephlegmator:"), std::string::npos);
  const auto data = nlohmann::json::parse(ReadText(json));
  EXPECT_EQ(data["dephlegmator"]["mode"], "documented");
  EXPECT_TRUE(data["dephlegmator"]["value"].is_null());
}

TEST_F(ColumnCommandTest, DephlegmatorSettingsThatCannotBeUsedAreRefused) {
  struct Case {
    std::vector<std::string> More;
    std::string Message;
  };
  // Each case ends with exit 2: an unknown mode, reflux without a ratio or with a non-number, a
  // ratio not above 0, or a heat load not below 0.
  const std::vector<Case> cases = {
      {{"--dephlegmator", "sideways"}, "--dephlegmator takes documented, total, reflux:R"},
      {{"--dephlegmator", "reflux"}, "--dephlegmator takes documented, total, reflux:R"},
      {{"--dephlegmator", "reflux:abc"}, "--dephlegmator"},
      {{"--dephlegmator", "reflux:0"}, "The reflux ratio must be a number above 0"},
      {{"--dephlegmator", "duty:50"}, "must be a number below 0 kwt"},
  };
  for (const Case& c : cases) {
    const RunResult run = Run(SmallColumn(c.More));
    EXPECT_EQ(run.exitCode, 2) << c.Message;
    EXPECT_NE(run.err.find(c.Message), std::string::npos) << run.err;
  }
  // A reflux ratio needs a distillate: a column without a takeoff from the
  // dephlegmator has none.
  std::vector<std::string> arguments = SmallColumn({"--dephlegmator", "reflux:2"});
  *(std::find(arguments.begin(), arguments.end(), "4:150")) = "2:150";
  const RunResult run = Run(arguments);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("A reflux ratio needs a distillate"), std::string::npos) << run.err;
}

TEST_F(ColumnCommandTest, AStoredColumnContinuesWithItsSettingUnlessAnotherIsGiven) {
  // This time the run ends with exit 0 because total condensation fixes the top.
  const RunResult first = Run(SmallColumn({"--dephlegmator", "total", "--write-block"}));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string json = folder_.File("stored.json");
  // The block stored with the data file carries the total condensation setting into the
  // --from-file run; a --dephlegmator option on a later run overrides it.
  ASSERT_EQ(Run({"column", file_, "--from-file", "--json", json}).exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(ReadText(json))["dephlegmator"]["mode"], "total");
  ASSERT_EQ(
      Run({"column", file_, "--from-file", "--dephlegmator", "reflux:2", "--json", json}).exitCode,
      0);
  EXPECT_EQ(nlohmann::json::parse(ReadText(json))["dephlegmator"]["mode"], "reflux");
}

// Water and methanol with NRTL under dead steam: as documented the
// dephlegmator condenses more vapour than reaches it; with total
// condensation the column has all its flows positive.
TEST_F(ColumnCommandTest,
       ADeadSteamColumnWithNegativeVapourAsDocumentedWorksWithTotalCondensation) {
  const std::string file = folder_.File("water-methanol.dat");
  // The estimate command first writes an NRTL data file for comp.2 and comp.3, and the column runs
  // on that file.
  ASSERT_EQ(
      Run({"estimate", "--model", "nrtl", "--components", "comp.2,comp.3", "--out", file}).exitCode,
      0);
  std::vector<std::string> arguments = {
      "column",     file,   "--trays", "6",         "--units",          "mass",
      "--heating",  "dead", "--steam", "1000",      "--steam-pressure", "2",
      "--pressure", "760",  "--feed",  "5:2000:15", "--takeoff",        "7:150"};
  const std::string documentedJson = folder_.File("documented.json");
  std::vector<std::string> documented = arguments;
  documented.insert(documented.end(), {"--json", documentedJson});
  const RunResult asDocumented = Run(documented);
  // As documented, the run ends with exit 3 and a negative vapour_out in the JSON.
  EXPECT_EQ(asDocumented.exitCode, 3);
  EXPECT_LT(
      nlohmann::json::parse(ReadText(documentedJson))["dephlegmator"]["vapour_out"].get<double>(),
      0);

  const std::string totalJson = folder_.File("total.json");
  std::vector<std::string> total = arguments;
  total.insert(total.end(), {"--dephlegmator", "total", "--json", totalJson});
  const RunResult condensed = Run(total);
  ASSERT_EQ(condensed.exitCode, 0) << condensed.err;
  const auto solution = nlohmann::json::parse(ReadText(totalJson));
  for (const auto& stage : solution["stages"]) {
    EXPECT_GT(stage["L"].get<double>(), 0);
    EXPECT_GE(stage["V"].get<double>(), 0);
  }
}

TEST_F(ColumnCommandTest, RussianRunPrintsRussianTexts) {
  // Only the Russian heading and the mixture's name are looked up; the exit code is not checked.
  const RunResult run = Run(SmallColumn({"--lang", "ru"}));
  EXPECT_NE(run.out.find("             ПОЛУЧЕНО ТОЧНОЕ РЕШЕНИЕ ЗАДАЧИ!"), std::string::npos);
  EXPECT_NE(run.out.find("смеси комп.1-комп.2"), std::string::npos);
}

// The result commands: the database, the report and the pictures, written
// from the working folder that holds the report templates.
TEST_F(ColumnCommandTest, SolutionGoesIntoTheDatabaseTheReportAndThePictures) {
  for (const char* name : {"RctCustom.ReportEn.html", "Report.css"}) {
    std::filesystem::copy_file(std::string(VEXILOR_RESOURCES_DIR) + "/" + name, folder_.File(name));
  }
  const auto saved = std::filesystem::current_path();
  // The templates are copied into the test folder, which becomes the working folder that the child
  // inherits. It is restored right after the run, before any assertion can return early.
  std::filesystem::current_path(folder_.File(""));
  std::vector<std::string> arguments = ExampleArguments("ethanol-water");
  arguments.insert(arguments.end(),
                   {"--store", folder_.File("results.db"), "--report", folder_.File("report.html"),
                    "--picture", folder_.File("column.png")});
  const RunResult run = Run(arguments);
  std::filesystem::current_path(saved);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(ReadText(folder_.File("report.html")).find("comp.1"), std::string::npos);
  // The check looks for column-1.png rather than the column.png that was given.
  EXPECT_TRUE(std::filesystem::exists(folder_.File("column-1.png")));

  int argc = 1;
  char name[] = "cli_tests";
  char* argv[] = {name, nullptr};
  // A QCoreApplication exists before TDM opens the database through Qt SQL.
  QCoreApplication application(argc, argv);
  store::TDM dm(QString::fromStdString(folder_.File("results.db")));
  const std::vector<int> ids = store::CalculationIds(dm);
  ASSERT_EQ(ids.size(), 1u);
  const auto stored = store::LoadCalculation(dm, ids[0]);
  ASSERT_TRUE(stored.has_value());
  // Ten tray rows and three stream rows: the example's stages 0..N+1, and its feed plus two
  // takeoffs.
  EXPECT_EQ(stored->Trays.size(), 10u);
  EXPECT_EQ(stored->Streams.size(), 3u);
}

// A folder scripts/run never prepared has no layouts: the program's own
// copies serve, and a copy edited in the working folder wins.
TEST_F(ColumnCommandTest, AReportTakesTheWorkingFoldersLayoutOrElseTheProgramsOwn) {
  // The helper changes into folder_ and changes back when it leaves scope, even when an ASSERT
  // returns early.
  struct WorkingFolder {
    explicit WorkingFolder(const std::string& folder) { std::filesystem::current_path(folder); }
    ~WorkingFolder() { std::filesystem::current_path(saved); }
    std::filesystem::path saved = std::filesystem::current_path();
  } working(folder_.File(""));
  const auto reportTo = [](const std::string& file) {
    std::vector<std::string> arguments = ExampleArguments("ethanol-water");
    arguments.insert(arguments.end(), {"--report", file});
    return arguments;
  };
  // With no layout in folder_, the report is built from the program's own copy and still names
  // comp.1.
  RunResult run = Run(reportTo(folder_.File("own.html")));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(ReadText(folder_.File("own.html")).find("comp.1"), std::string::npos);

  {
    std::ofstream edited(folder_.File("RctCustom.ReportEn.html"));
    // An edited layout in the working folder: the {{#InitCustomConnect}} section renders Comp1, so
    // the output must hold "edited comp.1".
    edited << "<p>edited {{#InitCustomConnect}}{{Comp1}}{{/InitCustomConnect}}</p>";
  }
  run = Run(reportTo(folder_.File("edited.html")));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(ReadText(folder_.File("edited.html")).find("edited comp.1"), std::string::npos);
}

}  // namespace
}  // namespace vexilor
