/*
 * Estimates model parameters for a design's mixture through the program's own estimation, stores
 * them as VLE data files, and runs a design's rectification through the command-line dialog with a
 * chosen dephlegmator setting. EstimationAnswers answers for the person during estimation.
 * ParameterFiles::For estimates only on a cache miss, and TemporaryParameterFiles keeps one cache
 * per process. SensibleSettingFor scales values from a solved total-condensation run, so that run
 * must come first.
 */
#include "support/design_runner.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "cli/cli_dialog.h"
#include "cli/column_dialog.h"
#include "engine/estimation/estimation_dialogue.h"
#include "engine/estimation/unifac_groups.h"
#include "engine/shell/lang.h"
#include "engine/thermo/component_base.h"
#include "engine/thermo/vle_file.h"

namespace vexilor::testing {

namespace {

// The estimation's answers: the model asked for, UNIFAC with its main
// groups fitted to the measurements, and "go on" to the minimiser's
// slow-convergence question; nothing is printed, and a question only a
// person can answer ends the estimation.
class EstimationAnswers : public cli::CliDialog {
 public:
  explicit EstimationAnswers(int method, std::FILE* quiet) : CliDialog(quiet), method_(method) {}
  Answer ShowMessage(MessageKind, ButtonSet buttons, const std::string&, Topic topic) override {
    // Retry on the slow-gradient topic keeps the minimiser going; any other Yes/No box is
    // declined, and every other box is acknowledged.
    if (topic == Topic::SlowGradient) return Answer::Retry;
    return buttons == ButtonSet::YesNo ? Answer::No : Answer::Ok;
  }
  int ChooseEquilibriumMethod(const ChooseMethodRequest&) override { return method_; }
  int ChooseAlternative(const AlternativesRequest& request) override {
    // Both UNIFAC choices take the first alternative; other alternatives go to the command-line
    // dialog's own handling.
    if (request.Id == Topic::UnifacVariant || request.Id == Topic::UnifacSource) return 0;
    return CliDialog::ChooseAlternative(request);
  }

 private:
  int method_;
};

// Index of the method in the estimation's method choice; Wilson and any unlisted letter give 0.
int MethodOf(ActivityModel modelLetter) {
  switch (modelLetter) {
    case ActivityModel::Nrtl:
      return 1;
    case ActivityModel::Uniquac:
      return 2;
    case ActivityModel::Unifac:
      return 3;
    default:
      return 0;
  }
}

std::FILE* Quiet() {
  // Opened once for the process, so every quiet dialog writes into the same sink.
  static std::FILE* sink = std::fopen("/dev/null", "w");
  return sink;
}

}  // namespace

TVLEParams EstimatedParameters(const std::vector<std::uint16_t>& components,
                               ActivityModel modelLetter) {
  EstimationAnswers answers(MethodOf(modelLetter), Quiet());
  LineList report;
  TVLEParams params;
  // letter is passed by reference but not read afterwards, and the report is discarded.
  ActivityModel letter = ActivityModel::Wilson;
  EstimateParameters(answers, static_cast<int>(components.size()), components, letter, params,
                     report);
  return params;
}

const std::string& ParameterFiles::For(const ColumnDesign& design) {
  const auto key = std::make_pair(design.Components, design.ModelLetter);
  const auto found = files_.find(key);
  if (found != files_.end()) return found->second;
  // Builds a name such as folder/N-0-2.dat: the model letter, then each component index.
  std::string name = folder_ + "/" + std::string(1, static_cast<char>(design.ModelLetter));
  for (const std::uint16_t index : design.Components) name += "-" + std::to_string(index);
  name += ".dat";
  WriteVLEDataFile(name, EstimatedParameters(design.Components, design.ModelLetter));
  // The returned reference stays valid because std::map never moves its elements on insertion.
  return files_.emplace(key, name).first->second;
}

ParameterFiles& TemporaryParameterFiles() {
  struct Folder {
    std::filesystem::path Path;
    Folder() {
      std::string name =
          (std::filesystem::temp_directory_path() / "vexilor-designs-XXXXXX").string();
      // mkdtemp replaces the XXXXXX in place, so name holds the created folder; on failure the
      // temporary directory itself is used.
      Path = ::mkdtemp(name.data()) != nullptr ? std::filesystem::path(name)
                                               : std::filesystem::temp_directory_path();
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(Path, ignored);
    }
  };
  static Folder folder;
  // Constructed after folder, so it is destroyed before the folder is removed.
  static ParameterFiles files(folder.Path.string());
  return files;
}

DephlegmatorSetting SettingFor(const ColumnDesign& design, DephlegmatorMode mode) {
  DephlegmatorSetting setting;
  setting.Mode = mode;
  if (mode == DephlegmatorMode::RefluxRatio) setting.Value = design.RefluxRatio;
  if (mode == DephlegmatorMode::HeatLoad) setting.Value = design.HeatLoadKW;
  return setting;
}

DephlegmatorSetting SensibleSettingFor(const ColumnDesign& design, DephlegmatorMode mode,
                                       const FinishedRun& totalRun) {
  DephlegmatorSetting setting;
  setting.Mode = mode;
  if (mode == DephlegmatorMode::RefluxRatio) {
    const Real ratio = totalRun.RefluxRatio().value_or(0) * design.ShareOfTotal;
    // Rounded half up to hundredths: a total-run ratio of 2.5 with a share of 0.9 gives 2.25. A
    // run without a reflux ratio gives 0.
    setting.Value = static_cast<Real>(static_cast<long long>(ratio * 100 + 0.5L)) / 100;
  } else if (mode == DephlegmatorMode::HeatLoad) {
    const Real load = totalRun.HeatLoad() * design.ShareOfTotal;
    // The negative load is negated, rounded to tenths and negated back: -1234.56·0.9 = -1111.104
    // becomes -1111.1.
    setting.Value = -static_cast<Real>(static_cast<long long>(-load * 10 + 0.5L)) / 10;
  }
  return setting;
}

DesignRun RunDesign(const ColumnDesign& design, const std::string& vleFile,
                    const DephlegmatorSetting& setting) {
  cli::ColumnPolicy policy;
  policy.FileName = vleFile;
  policy.Problem = design.Problem;
  // The design's Problem is copied, and only its dephlegmator is replaced.
  policy.Problem.Dephlegmator = setting;
  policy.InitAsFeed = design.InitAsFeed;
  cli::ColumnDialog dialog(policy, Quiet());
  RunOptions limits;
  limits.MaxGlobalIterations = 10000;
  limits.MaxNewtonIterations = 200;
  DesignRun run;
  const auto start = std::chrono::steady_clock::now();
  run.Result = RunRectification(dialog, run.Text, nullptr, limits);
  // Seconds covers only RunRectification.
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

}  // namespace vexilor::testing
