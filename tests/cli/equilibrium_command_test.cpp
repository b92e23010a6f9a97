// vexilor-cli bubble and dew, run as a separate program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "engine/shell/lang.h"
#include "engine/thermo/builtin_fixture.h"
#include "engine/thermo/vle_file.h"
#include "engine/thermo/vle_fixtures.h"
#include "engine/thermo/vle_models.h"
#include "support/scripted_dialog.h"

namespace vexilor {
namespace {

using testing::MakeParams;
using testing::ReadBytes;
using testing::RunResult;
using testing::TempFolder;
using testing::WriteBytes;
using Bytes = std::vector<std::uint8_t>;

// Fixture for the equilibrium commands. Each test writes its data files into its own temporary
// folder and runs the command-line program there as a child process. The base fixture sets up the
// built-in component database.
class CliTest : public testing::BuiltInDatabaseTest {
 protected:
  // The test folder is the program's working directory, so any file the program leaves lands in
  // the test's own folder.
  RunResult Run(const std::vector<std::string>& arguments) {
    return testing::RunProgram(VEXILOR_CLI_PATH, arguments, folder_.File(""));
  }

  // The file is named after the model letter's character plus ".dat". Two calls with the same
  // letter in one test therefore overwrite the same file. The parameters come from MakeParams for
  // the given component indexes.
  std::string DataFile(ActivityModel letter, const std::vector<std::uint16_t>& indexes) {
    const std::string name = folder_.File(std::string(1, static_cast<char>(letter)) + ".dat");
    WriteVLEDataFile(name, MakeParams(letter, indexes));
    return name;
  }

  TempFolder folder_;
};

// ---------------------------------------------------------- results

struct PointCase {
  // Becomes part of the gtest name, through the lambda at the end of the instantiation, and is
  // what PrintTo shows.
  const char* name;
  // True runs the bubble command with liquid fractions in --x; false runs dew with vapour
  // fractions in --y.
  bool bubble;
  ActivityModel letter;
  std::vector<std::uint16_t> indexes;
  // Text handed to the program; it must state the same numbers as given, which the engine run in
  // this process receives.
  std::string fractions;
  // Placed in x for a bubble point or in y for a dew point before the engine is called.
  ComponentVector given;
  bool temperatureGiven;  //!< else the pressure, 760 mm Hg
};

// Lets gtest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PointCase& c, std::ostream* os) {
  *os << c.name;
}

class CliPointTest : public CliTest, public ::testing::WithParamInterface<PointCase> {};

// Runs one point through the program with --json, then computes the same point in this process.
// Every reported number must match to within EXPECT_DOUBLE_EQ's few units in the last place, so
// the JSON may not round or recompute anything differently from the engine.
TEST_P(CliPointTest, JsonHoldsWhatTheEngineFinds) {
  const auto& c = GetParam();
  const std::string file = DataFile(c.letter, c.indexes);
  // The vector starts with the command, the data file, the composition option and its text; the
  // condition is appended below.
  std::vector<std::string> arguments = {c.bubble ? "bubble" : "dew", file, c.bubble ? "--x" : "--y",
                                        c.fractions, "--json"};
  // A given temperature means the pressure is sought, and the reverse. That is why the
  // "bubble_temperature_*" cases have temperatureGiven false.
  if (c.temperatureGiven) {
    arguments.insert(arguments.end(), {"--temperature", "70"});
  } else {
    arguments.insert(arguments.end(), {"--pressure", "760"});
  }
  const RunResult run = Run(arguments);
  // ASSERT stops the test on a failed run, so the parse below never sees an error text; stderr is
  // shown with the failure.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // parse throws if stdout holds anything but one JSON document, which fails the test.
  const auto json = nlohmann::json::parse(run.out);

  // The same point through the engine.
  Lang = 1;
  ::vexilor::testing::ScriptedDialog dialog;
  // A modifiable copy of the path is handed to the load together with modelName and slots, which
  // it fills; modelName is compared with the JSON below.
  std::string fileName = file;
  std::string modelName;
  std::uint16_t slots = 0;
  LoadVLEDataFile(dialog, false, fileName, modelName, slots);
  // The load leaves the file's parameters in VLEParams, from which both the model object and the
  // component count n are taken.
  auto model = CreateVLEObj(dialog, VLEParams);
  const int n = VLEParams.N;
  ComponentVector x{};
  ComponentVector y{};
  ComponentVector gamma{};
  (c.bubble ? x : y) = c.given;
  // tau is the temperature divided by 273.15 K: 70 °C gives (70 + 273.15) / 273.15 = 70 / 273.15 +
  // 1 ≈ 1.2563. When the temperature is sought, the checks below take tau as Equilibrium leaves
  // it.
  Real tau = 70 / 273.15L + 1;
  // 760 mm Hg at 133.3 Pa each is 101308 Pa, the figure the text test expects in its header line.
  Real P = 760 * 133.3L;
  // Names the unknown for Equilibrium: 'P' when the temperature is fixed, 'T' otherwise.
  const char what = c.temperatureGiven ? 'P' : 'T';
  if (c.bubble && c.temperatureGiven) {
    // The command brackets the bubble pressure around its estimate.
    ComponentVector g{};
    // g is scratch for this estimate only; gamma stays for Equilibrium to fill.
    model->PrepareComposition(x);
    model->ActivityCoefficients(x, g, tau);
    // First estimate of the bubble pressure: the sum over components of x_i times gamma_i times
    // the vapour pressure at tau, divided by 133.3 to give mm Hg. The search is bracketed between
    // 0.9 and 1.1 times it.
    Real estimate = 0;
    for (int i = 0; i < n; ++i) estimate += x[i] * g[i] * model->VapourPressureOf(i, tau);
    estimate /= 133.3L;
    model->Equilibrium(what, 'y', 0.9L * estimate, 1.1L * estimate, tau, P, x, gamma, y);
  } else if (c.bubble) {
    // Bubble temperature: fixed bounds 1.01 and 1.2 are passed, with no estimate computed first.
    model->Equilibrium(what, 'y', 1.01L, 1.2L, tau, P, x, gamma, y);
  } else {
    // Dew point: x is the sought composition, and both bounds are passed as 0.
    model->Equilibrium(what, 'x', 0, 0, tau, P, x, gamma, y);
  }

  EXPECT_EQ(json["model"], modelName);
  EXPECT_EQ(json["point"], c.bubble ? "bubble" : "dew");
  EXPECT_DOUBLE_EQ(json["tau"].get<double>(), static_cast<double>(tau));
  // t_C is derived from tau: tau ≈ 1.2563 gives (tau - 1) * 273.15 = 70 °C back.
  EXPECT_DOUBLE_EQ(json["t_C"].get<double>(), static_cast<double>((tau - 1) * 273.15L));
  EXPECT_DOUBLE_EQ(json["p_Pa"].get<double>(), static_cast<double>(P));
  // ASSERT keeps the loop from indexing past the end of a shorter JSON array.
  ASSERT_EQ(json["components"].size(), static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // No --lang was passed, so names are expected in their English form.
    EXPECT_EQ(json["components"][i], ComponentBase[c.indexes[i]].NameEn);
    EXPECT_DOUBLE_EQ(json["x"][i].get<double>(), static_cast<double>(x[i]));
    EXPECT_DOUBLE_EQ(json["y"][i].get<double>(), static_cast<double>(y[i]));
    EXPECT_DOUBLE_EQ(json["gamma"][i].get<double>(), static_cast<double>(gamma[i]));
  }
}

// The case names state the quantity the command finds, not the one it is given.
INSTANTIATE_TEST_SUITE_P(Points, CliPointTest,
                         ::testing::Values(PointCase{"bubble_temperature_wilson",
                                                     true,
                                                     ActivityModel::Wilson,
                                                     {0, 1},
                                                     "0.3,0.7",
                                                     {0.3L, 0.7L},
                                                     false},
                                           PointCase{"bubble_temperature_unifac",
                                                     true,
                                                     ActivityModel::Unifac,
                                                     {0, 1, 2, 3},
                                                     "0.25,0.25,0.25,0.25",
                                                     {0.25L, 0.25L, 0.25L, 0.25L},
                                                     false},
                                           PointCase{"bubble_pressure_nrtl",
                                                     true,
                                                     ActivityModel::Nrtl,
                                                     {0, 2},
                                                     "0.6,0.4",
                                                     {0.6L, 0.4L},
                                                     true},
                                           PointCase{"dew_temperature_uniquac",
                                                     false,
                                                     ActivityModel::Uniquac,
                                                     {0, 1, 3},
                                                     "0.2,0.3,0.5",
                                                     {0.2L, 0.3L, 0.5L},
                                                     false},
                                           PointCase{"dew_pressure_wilson",
                                                     false,
                                                     ActivityModel::Wilson,
                                                     {0, 1},
                                                     "0.5,0.5",
                                                     {0.5L, 0.5L},
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the plain-text report in English and in Russian. The first lines restate the model and
// the given condition; the found value and one line per component follow.
TEST_F(CliTest, TextNamesTheModelComponentsAndFoundValueInTheLanguage) {
  const std::string file = DataFile(ActivityModel::Wilson, {0, 1});
  const RunResult english = Run({"bubble", file, "--x", "0.4,0.6", "--pressure", "760"});
  ASSERT_EQ(english.exitCode, 0) << english.err;
  EXPECT_EQ(english.err, "");
  // rfind at position 0 is a prefix test, so the report must start with exactly these two lines;
  // 101308.00 Pa is 760 * 133.3.
  EXPECT_EQ(english.out.rfind("Model: Wilson\nPressure: 760.0000 mm Hg (101308.00 Pa)\n", 0), 0u)
      << english.out;
  EXPECT_NE(english.out.find("Bubble point temperature: "), std::string::npos);
  // The leading newline makes sure each component name starts a line.
  EXPECT_NE(english.out.find("\ncomp.1 "), std::string::npos);
  EXPECT_NE(english.out.find("\ncomp.2 "), std::string::npos);

  // This run switches to Russian and to a given temperature, so its header names the temperature
  // instead of the pressure.
  const RunResult russian =
      Run({"dew", file, "--y", "0.4,0.6", "--temperature", "90", "--lang", "ru"});
  ASSERT_EQ(russian.exitCode, 0) << russian.err;
  EXPECT_EQ(russian.out.rfind("Модель: Wilson\nТемпература: 90.0000 °C", 0), 0u) << russian.out;
  EXPECT_NE(russian.out.find("Давление точки росы: "), std::string::npos);
  EXPECT_NE(russian.out.find("\nкомп.1 "), std::string::npos);
}

// ---------------------------------------------------------- failures

struct BadCallCase {
  const char* name;
  std::vector<std::string> arguments;  //!< "FILE" stands for a Wilson file of comp.1, comp.2
  int exitCode;
  std::string message;  //!< part of stderr; FILE as above
};

void PrintTo(const BadCallCase& c, std::ostream* os) {
  *os << c.name;
}

class CliBadCallTest : public CliTest, public ::testing::WithParamInterface<BadCallCase> {};

// Each case makes one malformed call and expects its exit code, an empty stdout, and its message
// somewhere in stderr.
TEST_P(CliBadCallTest, FailsWithAMessageOnStderrAndItsExitCode) {
  const auto& c = GetParam();
  // The damaged files are all built from a valid Wilson file, so every case finds the same folder
  // contents.
  const std::string file = DataFile(ActivityModel::Wilson, {0, 1});
  const std::string missing = folder_.File("missing.dat");
  const std::string truncated = folder_.File("truncated.dat");
  const std::string wrongLetter = folder_.File("letter.dat");
  Bytes whole = ReadBytes(file);
  // Keeps only the first seven slots of kSlotSize bytes, less than the whole file.
  WriteBytes(truncated, Bytes(whole.begin(), whole.begin() + 7 * kSlotSize));
  // Changed in memory after truncated.dat has been written, so only letter.dat carries the 'Z' the
  // wrong_model_letter case relies on.
  whole[0] = 'Z';
  WriteBytes(wrongLetter, whole);
  // Replaces each placeholder at its first occurrence only. The match is case-sensitive, so "File"
  // in a message stays while "FILE" is replaced.
  auto substitute = [&](std::string text) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"FILE", file},
                                     {"MISSING", missing},
                                     {"TRUNCATED", truncated},
                                     {"LETTER", wrongLetter}}) {
      if (const auto at = text.find(key); at != std::string::npos)
        text.replace(at, key.size(), value);
    }
    return text;
  };
  std::vector<std::string> arguments;
  for (const auto& argument : c.arguments) arguments.push_back(substitute(argument));

  const RunResult run = Run(arguments);
  // In the cases, 1 is used for calls refused at the option level (missing, conflicting or unknown
  // options, no command, unknown language). 2 is used for bad files and bad values.
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(substitute(c.message)), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CliBadCallTest,
    ::testing::Values(
        BadCallCase{"missing_file",
                    {"bubble", "MISSING", "--x", "0.5,0.5", "--pressure", "760"},
                    2,
                    "File MISSING is not retrieved"},
        BadCallCase{"missing_file_in_russian",
                    {"bubble", "MISSING", "--x", "0.5,0.5", "--pressure", "760", "--lang", "ru"},
                    2,
                    "Файл MISSING не найден"},
        BadCallCase{"truncated_file",
                    {"dew", "TRUNCATED", "--y", "0.5,0.5", "--pressure", "760"},
                    2,
                    "Datafile TRUNCATED is not complete"},
        BadCallCase{"wrong_model_letter",
                    {"bubble", "LETTER", "--x", "0.5,0.5", "--pressure", "760"},
                    2,
                    "wrong parameter in DataFile"},
        BadCallCase{"too_many_fractions",
                    {"bubble", "FILE", "--x", "0.5,0.25,0.25", "--pressure", "760"},
                    2,
                    "--x needs 2 mole fractions"},
        BadCallCase{"fractions_not_summing_to_one",
                    {"dew", "FILE", "--y", "0.5,0.5000001", "--pressure", "760"},
                    2,
                    "--y: mole fractions sum to"},
        BadCallCase{"negative_fraction",
                    {"bubble", "FILE", "--x", "1.5,-0.5", "--pressure", "760"},
                    2,
                    "is negative"},
        BadCallCase{"fraction_not_a_number",
                    {"bubble", "FILE", "--x", "0.5,half", "--pressure", "760"},
                    2,
                    "invalid number 'half' for --x"},
        BadCallCase{"zero_pressure",
                    {"bubble", "FILE", "--x", "0.5,0.5", "--pressure", "0"},
                    2,
                    "--pressure must be above 0"},
        BadCallCase{"temperature_below_absolute_zero",
                    {"bubble", "FILE", "--x", "0.5,0.5", "--temperature", "-300"},
                    2,
                    "--temperature must be above -273.15"},
        BadCallCase{
            "pressure_and_temperature",
            {"bubble", "FILE", "--x", "0.5,0.5", "--pressure", "760", "--temperature", "80"},
            1,
            "--pressure"},
        BadCallCase{"neither_pressure_nor_temperature",
                    {"bubble", "FILE", "--x", "0.5,0.5"},
                    1,
                    "--pressure"},
        BadCallCase{"no_command", {}, 1, "subcommand"},
        BadCallCase{"unknown_language",
                    {"bubble", "FILE", "--x", "0.5,0.5", "--pressure", "760", "--lang", "de"},
                    1,
                    "--lang"}),
    [](const auto& info) { return std::string(info.param.name); });

// A huge negative Wilson parameter makes the calculation overflow; the program must end with exit
// 3, an empty stdout and "no solution found".
TEST_F(CliTest, CalculationThatOverflowsExitsWithNoConvergence) {
  TVLEParams params = MakeParams(ActivityModel::Wilson, {0, 1});
  // Only this entry is changed; all other values stay as MakeParams gives them.
  params.WilsonA[0][1] = -1e6L;
  const std::string file = folder_.File("overflow.dat");
  WriteVLEDataFile(file, params);
  const RunResult run = Run({"bubble", file, "--x", "0.5,0.5", "--pressure", "760"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("no solution found"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vexilor
