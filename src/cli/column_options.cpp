/*
 * Turns the typed options of the column command into a ColumnPolicy and RunOptions.
 * AddColumnOptions binds each option to a ColumnOptions field and makes --from-file exclude every
 * problem option. After parsing, ProblemGiven tells whether the problem is complete, PolicyOf
 * parses it unless --from-file is given, and LimitsOf takes the limits. Values are read as text
 * and converted here, so each fault surfaces as BadInput naming its option.
 */
#include "cli/column_options.h"

#include <CLI/CLI.hpp>
#include <cmath>

#include "cli/exit_codes.h"
#include "cli/input_values.h"

namespace vexilor::cli {

namespace {

// Splits on every separator and keeps empty pieces, so "a::b" gives three parts and "" gives one
// empty part; the result is never empty.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // With npos as the length, substr takes the rest of the text.
    parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Whether value is a whole number within low..high. The range is tested
// first: converting a real beyond the range of an integer type is undefined.
bool WholeWithin(Real value, int low, int high) {
  // A NaN fails every comparison and is refused; 3.5 is in range but differs from its trunc of 3,
  // so it is refused too.
  return value >= low && value <= high && value == std::trunc(value);
}

std::uint8_t ParseTray(const std::string& text, const std::string& option) {
  const Real value = ParseReal(text, option);
  // A value such as 256 or 2.5 is refused here, before the narrowing cast to uint8_t.
  if (!WholeWithin(value, 0, 255))
    throw BadInput("invalid tray number '" + text + "' for " + option);
  return static_cast<std::uint8_t>(value);
}

// The entry dialog keeps the later of two rows on one tray; on the command
// line two options naming one tray are a slip, and merging them silently
// would calculate another column than the one typed.
template <class Stream>
void RefuseRepeatedTrays(const std::vector<Stream>& streams, const std::string& option) {
  // Each stream is compared with every earlier one, so the first repeat is reported: feeds on
  // trays 3, 5, 3 give "--feed names tray 3 twice".
  for (std::size_t i = 0; i < streams.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (streams[i].Tray == streams[j].Tray) {
        throw BadInput(option + " names tray " + std::to_string(streams[i].Tray) +
                       " twice: give one " + option + " per tray");
      }
    }
  }
}

}  // namespace

ProblemOptions ParseProblem(const ColumnOptions& options) {
  ProblemOptions problem;
  // The same whole-number test as for a stream's tray, but starting from 1: zero trays is refused,
  // and 255 is the largest accepted.
  const Real trays = ParseReal(options.Trays, "--trays");
  if (!WholeWithin(trays, 1, 255))
    throw BadInput("--trays must be a whole number of trays from 1 on, not '" + options.Trays +
                   "'");
  problem.Trays = static_cast<std::uint16_t>(trays);
  problem.Molar = options.Units == "molar";
  problem.LiveSteam = options.Heating == "live";
  problem.SteamKgPerHour = ParseReal(options.Steam, "--steam");
  problem.SteamPressure = ParseReal(options.SteamPressure, "--steam-pressure");
  problem.PressureMmHg = ParseReal(options.Pressure, "--pressure");
  // The negated test also refuses a NaN pressure, which a plain <= 0 test would let through.
  if (!(problem.PressureMmHg > 0)) throw BadInput("--pressure must be above 0 mm Hg");
  for (const std::string& text : options.Feeds) {
    const auto parts = Split(text, ':');
    // A feed must split into exactly three parts: "5:100:40,30" gives tray 5, 100 per hour and
    // percentages 40 and 30; an extra or missing colon is refused.
    if (parts.size() != 3)
      throw BadInput("--feed takes TRAY:FLOW_PER_HOUR:PCT1[,PCT2...], not '" + text + "'");
    FeedOption feed;
    feed.Tray = ParseTray(parts[0], "--feed");
    feed.FlowPerHour = ParseReal(parts[1], "--feed");
    feed.Percent = ParseRealList(parts[2], "--feed");
    problem.Feeds.push_back(feed);
  }
  // When the option is left empty, Dephlegmator keeps its default setting, which is the same one
  // that "documented" gives.
  if (!options.Dephlegmator.empty()) problem.Dephlegmator = ParseDephlegmator(options.Dephlegmator);
  for (const std::string& text : options.Takeoffs) {
    const auto parts = Split(text, ':');
    if (parts.size() != 2) throw BadInput("--takeoff takes TRAY:FLOW_PER_HOUR, not '" + text + "'");
    problem.Takeoffs.push_back(
        {ParseTray(parts[0], "--takeoff"), ParseReal(parts[1], "--takeoff")});
  }
  // Repeats are checked only after every stream has parsed, so a malformed value is reported
  // before a repeated tray.
  RefuseRepeatedTrays(problem.Feeds, "--feed");
  RefuseRepeatedTrays(problem.Takeoffs, "--takeoff");
  return problem;
}

DephlegmatorSetting ParseDephlegmator(const std::string& text) {
  DephlegmatorSetting setting;
  const auto parts = Split(text, ':');
  // Split never returns an empty list, so parts[0] always exists.
  const std::string& mode = parts[0];
  if (parts.size() == 1 && mode == "documented") return setting;
  if (parts.size() == 1 && mode == "total") {
    setting.Mode = DephlegmatorMode::TotalCondensation;
    return setting;
  }
  // Only these two modes take a value: "reflux:2.5" gives RefluxRatio 2.5, while "total:1" or
  // "duty" alone fall through to the error.
  if (parts.size() == 2 && (mode == "reflux" || mode == "duty")) {
    setting.Mode = mode == "reflux" ? DephlegmatorMode::RefluxRatio : DephlegmatorMode::HeatLoad;
    setting.Value = ParseReal(parts[1], "--dephlegmator");
    return setting;
  }
  throw BadInput("--dephlegmator takes documented, total, reflux:R or duty:KW, not '" + text + "'");
}

void AddColumnOptions(CLI::App& command, ColumnOptions& options) {
  command.add_option("FILE.dat", options.FileName, "VLE data file")->required();
  auto* fromFile = command.add_flag(
      "--from-file", options.FromFile,
      "Take the column from the data file's column block (the file is written back: the "
      "approximation reached by the global method is kept there)");
  command
      .add_option("--init", options.Init, "Initial liquid: equal fractions, or as in the main feed")
      ->check(CLI::IsMember({"equal", "feed"}));
  command.add_flag("--write-block", options.WriteBlock,
                   "Write the column given on the command line into the data file as its block");
  command.add_option("--lang", options.Language, "Language of the texts")
      ->check(CLI::IsMember({"en", "ru"}));
  command.add_option("--text", options.TextFile,
                     "Save the results text (Windows-1251, CRLF; the old file kept as .bak)");
  command.add_option("--json", options.JsonFile, "Write a JSON summary of the solution");
  command.add_option("--store", options.StoreFile, "Store the solution in this results database");
  command.add_option(
      "--report", options.ReportFile,
      "Write the report of the solution (.pdf, .html, .odt, .txt; templates from the "
      "working folder)");
  command.add_option("--picture", options.PictureFile,
                     "Save the pictorial results as PNG pages (OUT.png gives OUT-1.png, ...)");
  // CLI11 refuses a --store-wait outside 0 to 86400 seconds while parsing.
  command
      .add_option("--store-wait", options.StoreWaitSeconds,
                  "Seconds to wait for a results database that another program is writing "
                  "before the store fails (exit 4)")
      ->capture_default_str()
      ->check(CLI::Range(0u, 86400u));
  command
      .add_option("--max-global-iterations", options.MaxGlobalIterations,
                  "Iterations after which the global method stops and Newton's method starts")
      ->check(CLI::Range(1u, 4000000000u));
  command
      .add_option("--max-newton-iterations", options.MaxNewtonIterations,
                  "Newton iterations after which the local method counts as failed")
      ->check(CLI::Range(1, 65535));
  command.add_flag("--approximate", options.Approximate,
                   "After a failed local method print the approximate solution (needs the column "
                   "block in the data file: --write-block or --from-file)");

  command.add_option(
      "--dephlegmator", options.Dephlegmator,
      "How the top works: documented (the heat load the global method leaves), total "
      "(total condensation), reflux:R (reflux R times the distillate) or duty:KW (heat load, "
      "negative: heat removed); with --from-file in place of the stored one");

  auto* problem = command.add_option_group("PROBLEM", "The column, unless --from-file");
  const std::vector<CLI::Option*> problemOptions = {
      problem->add_option("--trays", options.Trays, "Number of trays N (stages 0..N+1)"),
      problem->add_option("--units", options.Units, "Flows and fractions by mass or by moles")
          ->check(CLI::IsMember({"mass", "molar"})),
      problem->add_option("--heating", options.Heating, "Live steam into the still, or dead steam")
          ->check(CLI::IsMember({"live", "dead"})),
      problem->add_option("--steam", options.Steam, "Heating steam flow, kg/hour"),
      problem->add_option("--steam-pressure", options.SteamPressure,
                          "Heating steam pressure, kgf/cm2 (1 to 10)"),
      problem->add_option("--pressure", options.Pressure, "Column pressure, mm Hg"),
      problem->add_option("--feed", options.Feeds,
                          "TRAY:FLOW_PER_HOUR:PCT1[,PCT2...] percentages of components 1..n-1 "
                          "(repeatable)"),
      problem->add_option("--takeoff", options.Takeoffs, "TRAY:FLOW_PER_HOUR (repeatable)")};
  // CLI11 refuses --from-file together with any problem option at parse time, so PolicyOf never
  // sees both.
  for (CLI::Option* option : problemOptions) fromFile->excludes(option);
}

bool ProblemGiven(const ColumnOptions& options) {
  // Every problem option must be present, with at least one --feed and one --takeoff; a partial
  // set gives false, and RunColumn then reports the usage.
  return !(options.Trays.empty() || options.Units.empty() || options.Heating.empty() ||
           options.Steam.empty() || options.SteamPressure.empty() || options.Pressure.empty() ||
           options.Feeds.empty() || options.Takeoffs.empty());
}

ColumnPolicy PolicyOf(const ColumnOptions& options) {
  ColumnPolicy policy;
  policy.FileName = options.FileName;
  policy.FromFile = options.FromFile;
  // This is the only place ParseProblem can throw; with --from-file, Problem stays default and the
  // run takes the file's block.
  if (!options.FromFile) policy.Problem = ParseProblem(options);
  policy.InitAsFeed = options.Init == "feed";
  policy.WriteBlock = options.WriteBlock;
  policy.Approximate = options.Approximate;
  // Storing is asked for simply by naming a --store file.
  policy.Store = !options.StoreFile.empty();
  return policy;
}

RunOptions LimitsOf(const ColumnOptions& options) {
  RunOptions limits;
  limits.MaxGlobalIterations = options.MaxGlobalIterations;
  limits.MaxNewtonIterations = options.MaxNewtonIterations;
  // The dephlegmator goes into the limits only with --from-file, where it replaces the stored one;
  // otherwise ParseProblem has already put it in the problem, so it is parsed once either way.
  if (options.FromFile && !options.Dephlegmator.empty())
    limits.Dephlegmator = ParseDephlegmator(options.Dephlegmator);
  return limits;
}

}  // namespace vexilor::cli
