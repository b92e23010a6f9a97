// The battery of sensible column designs through the rectification run of
// the program: for each way of fixing the top, how many designs are solved
// with all flows positive, how many are found impossible (with the reason),
// how many fail, and how long the runs take.
//
//   column_battery [--seed S] [--count N]
//                  [--modes total,reflux,duty,reflux-any,duty-any,documented]
//                  [--folder DIR] [--list] [--only NUMBER] [--text]
//
// reflux and duty ask for a share (70 to 98 %) of the reflux ratio and of
// the heat load of the design's column with total condensation, as an
// engineer fitting the top to the steam would; reflux-any and duty-any ask
// for a reflux ratio of 0.5 to 4 and a heat load of 30 to 90 % of the
// steam's heat whatever the steam can give, and show what the solver says
// of designs that are often impossible.
// --list prints every run: the design, the outcome, the time and the
// reasons; --only runs one design of the battery, --text prints the
// results text of every run. The parameters are estimated from the built-in data once per
// mixture and model, into DIR (a temporary folder by default).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/thermo/builtin_data.h"
#include "support/column_designs.h"
#include "support/design_runner.h"

namespace vexilor {
namespace {

using testing::ColumnDesign;

enum class Outcome { Solved, Impossible, Failed };

struct Tally {
  int Solved = 0;
  int Impossible = 0;
  int Failed = 0;
  int NotAsked = 0;  // sensible modes of designs impossible with total condensation
  std::vector<double> Seconds;
  std::map<std::string, int> Reasons;
};

Outcome OutcomeOf(const RunResult& result) {
  if (result.PhysicallyImpossible) return Outcome::Impossible;
  if (result.Ending == RunEnding::Precise) return Outcome::Solved;
  return Outcome::Failed;
}

const char* Name(Outcome outcome) {
  switch (outcome) {
    case Outcome::Solved:
      return "solved";
    case Outcome::Impossible:
      return "impossible";
    case Outcome::Failed:
      break;
  }
  return "FAILED";
}

// The reason's kind: its words up to the first figure.
std::string Kind(const std::string& reason) {
  const auto digit = reason.find_first_of("(0123456789");
  return reason.substr(0, digit);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

DephlegmatorMode ModeNamed(const std::string& name) {
  if (name == "total") return DephlegmatorMode::TotalCondensation;
  if (name == "reflux" || name == "reflux-any") return DephlegmatorMode::RefluxRatio;
  if (name == "duty" || name == "duty-any") return DephlegmatorMode::HeatLoad;
  if (name == "documented") return DephlegmatorMode::Documented;
  std::fprintf(stderr, "column_battery: unknown mode %s\n", name.c_str());
  std::exit(1);
}

int Main(int argc, char** argv) {
  std::uint32_t seed = 2026;
  int count = 100;
  std::vector<std::string> modes = {"total", "reflux", "duty", "reflux-any", "duty-any"};
  std::string folder;
  bool list = false;
  bool text = false;
  int only = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--seed" && hasValue) {
      seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--count" && hasValue) {
      count = std::atoi(argv[++i]);
    } else if (arg == "--modes" && hasValue) {
      modes.clear();
      std::string text = argv[++i];
      for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        modes.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else if (arg == "--folder" && hasValue) {
      folder = argv[++i];
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--text") {
      text = true;
    } else if (arg == "--only" && hasValue) {
      only = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: column_battery [--seed S] [--count N] [--modes LIST] [--folder DIR] "
                   "[--list]\n");
      return 1;
    }
  }
  if (folder.empty()) {
    folder = (std::filesystem::temp_directory_path() / "vexilor-battery").string();
  }
  std::filesystem::create_directories(folder);

  LoadBuiltInData();
  Lang = 1;
  const std::vector<ColumnDesign> designs = testing::GenerateColumnDesigns(seed, count);
  testing::ParameterFiles parameters(folder);
  std::map<std::string, Tally> tallies;
  for (const ColumnDesign& design : designs) {
    if (only >= 0 && design.Number != only) continue;
    const std::string& file = parameters.For(design);
    // The sensible reflux ratio and heat load follow from total condensation.
    std::optional<FinishedRun> total;
    for (const std::string& mode : modes) {
      const bool sensible = mode == "reflux" || mode == "duty";
      DephlegmatorSetting setting = testing::SettingFor(design, ModeNamed(mode));
      if (sensible) {
        if (!total) {
          const auto run = testing::RunDesign(
              design, file, testing::SettingFor(design, DephlegmatorMode::TotalCondensation));
          if (run.Result.Ending != RunEnding::Precise || run.Result.PhysicallyImpossible) {
            ++tallies[mode].NotAsked;
            continue;
          }
          total = run.Result.Solution;
        }
        setting = testing::SensibleSettingFor(design, setting.Mode, *total);
      }
      const auto run = testing::RunDesign(design, file, setting);
      const Outcome outcome = OutcomeOf(run.Result);
      Tally& tally = tallies[mode];
      (outcome == Outcome::Solved       ? tally.Solved
       : outcome == Outcome::Impossible ? tally.Impossible
                                        : tally.Failed)++;
      tally.Seconds.push_back(run.Seconds);
      for (const std::string& reason : run.Result.ImpossibleReasons) ++tally.Reasons[Kind(reason)];
      if (text) {
        for (const std::string& line : run.Text.Lines()) std::printf("%s\n", line.c_str());
      }
      if (list) {
        std::printf("%-48s %-10s %-10s %8.3f s", design.Name().c_str(), mode.c_str(), Name(outcome),
                    run.Seconds);
        if (only >= 0) {
          const std::string value =
              setting.Specified() && setting.Mode != DephlegmatorMode::TotalCondensation
                  ? ":" + FormatGeneral(setting.Value, 15)
                  : "";
          std::printf("\n      vexilor-cli column %s %s --dephlegmator %s%s", file.c_str(),
                      design.Options().c_str(),
                      std::string(DephlegmatorModeName(setting.Mode)).c_str(), value.c_str());
        }
        for (const std::string& reason : run.Result.ImpossibleReasons)
          std::printf("\n      %s", reason.c_str());
        std::printf("\n");
        std::fflush(stdout);
      }
    }
  }

  std::printf("\nseed %u, %d designs\n", seed, count);
  std::printf("%-11s %8s %11s %8s %10s %10s %10s\n", "mode", "solved", "impossible", "failed",
              "median s", "worst s", "not asked");
  for (const std::string& mode : modes) {
    const Tally& t = tallies[mode];
    const double total = static_cast<double>(t.Seconds.size());
    if (t.Seconds.empty()) continue;
    std::printf("%-11s %7.1f%% %10.1f%% %7.1f%% %10.3f %10.3f %10d\n", mode.c_str(),
                100 * t.Solved / total, 100 * t.Impossible / total, 100 * t.Failed / total,
                Median(t.Seconds), *std::max_element(t.Seconds.begin(), t.Seconds.end()),
                t.NotAsked);
    for (const auto& [reason, times] : t.Reasons)
      std::printf("            %3d x %s\n", times, reason.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace vexilor

int main(int argc, char** argv) {
  return vexilor::Main(argc, argv);
}
