#include "cli/column_output.h"

#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/shell/results_file.h"
#include "engine/shell/whole_file.h"
#include "render/pictures/pictorial_data.h"
#include "render/pictures/picture_files.h"
#include "render/reports/current_run_report.h"
#include "render/reports/report_error.h"
#include "store/database_error.h"
#include "store/store_calculation.h"

namespace vexilor::cli {

namespace {

// Fonts and text layout need a QGuiApplication; a batch program makes one
// on the offscreen platform the first time a report or a picture is drawn.
void EnsureGuiApplication() {
  // Returns at once if any application object already exists, whether made here or elsewhere. This
  // way the message handler, the platform and the object are each set up only once.
  if (QGuiApplication::instance() != nullptr) return;
  // Qt's note that no runtime folder is set says nothing to a batch user;
  // every other message passes.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
  });
  // The offscreen platform is chosen only when the user has set none, so an explicit
  // QT_QPA_PLATFORM is kept.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The argument count and vector are static because Qt keeps references to them for the
  // application's lifetime. The static unique_ptr keeps the application alive until the program
  // exits.
  static int argc = 1;
  static char name[] = "vexilor-cli";
  static char* argv[] = {name, nullptr};
  static auto application = std::make_unique<QGuiApplication>(argc, argv);
}

QString Path(const std::string& fileName) {
  return QString::fromStdString(fileName);
}

// JSON numbers are doubles: values are converted only here, on output.
double Number(Real value) {
  return static_cast<double>(value);
}

}  // namespace

// A nullopt from the engine passes through as success. Any reason it returns gets the file name
// prepended.
std::optional<std::string> WriteWholeFile(const std::string& fileName, const std::string& text) {
  if (const auto cause = vexilor::WriteWholeFile(fileName, text))
    return "cannot write " + fileName + ": " + *cause;
  return std::nullopt;
}

std::optional<std::string> WriteResultsFile(const std::string& fileName,
                                            const std::vector<std::string>& lines) {
  if (const auto cause = vexilor::WriteResultsFile(fileName, lines))
    return "cannot write " + fileName + ": " + *cause;
  return std::nullopt;
}

// Expects a result that holds a Solution, which is dereferenced at once.
std::string ColumnJson(const RunResult& result) {
  const FinishedRun& run = *result.Solution;
  // Flows (L, V, vapour out) are multiplied by this factor into the flow unit; concentrations are
  // written as they are.
  const Real factor = run.FlowFactor();
  nlohmann::json json;
  // Any ending other than Precise is written as "approximate".
  json["solution"] = result.Ending == RunEnding::Precise ? "precise" : "approximate";
  json["physically_impossible"] = result.PhysicallyImpossible;
  json["model"] = run.ModelName;
  json["components"] = run.CompNames;
  json["units"] = {
      {"flow", run.FlowUnit}, {"concentration", run.ConcUnit}, {"flow_factor", Number(factor)}};
  // The heat load on the dephlegmator as the results text prints it.
  json["condenser_duty_kW"] = Number(-run.DephlHeatFixed);
  const DephlegmatorSetting& setting = run.Dephlegmator;
  // Only the reflux-ratio and heat-load modes carry a number in Value; every other mode writes
  // null.
  const bool valued =
      setting.Mode == DephlegmatorMode::RefluxRatio || setting.Mode == DephlegmatorMode::HeatLoad;
  // An absent reflux ratio becomes a JSON null, not a number.
  const auto reflux = run.RefluxRatio();
  json["dephlegmator"] = {
      {"mode", DephlegmatorModeName(setting.Mode)},
      {"value", valued ? nlohmann::json(Number(setting.Value)) : nlohmann::json(nullptr)},
      {"heat_load_kW", Number(run.HeatLoad())},
      {"reflux_ratio", reflux ? nlohmann::json(Number(*reflux)) : nlohmann::json(nullptr)},
      {"vapour_out", Number(run.VapourOut() * factor)}};
  json["impossible_reasons"] = result.ImpossibleReasons;
  json["iterations"] = {{"global", result.GlobalIterations},
                        {"newton", result.NewtonIterations},
                        {"evaluations", result.Evaluations}};
  nlohmann::json stages = nlohmann::json::array();
  // Concentrations are indexed [component][stage]. With 3 components and 10 stages, this gives 10
  // stage objects, each with 3-entry x and y arrays in CompNames order.
  for (int j = 0; j < run.StageCount(); ++j) {
    const auto s = static_cast<std::size_t>(j);
    nlohmann::json x = nlohmann::json::array();
    nlohmann::json y = nlohmann::json::array();
    for (int k = 0; k < run.ComponentCount(); ++k) {
      x.push_back(Number(run.LiqConc[k][s]));
      y.push_back(Number(run.VapConc[k][s]));
    }
    stages.push_back({{"stage", j},
                      {"t_C", Number(run.TemperatureC(j))},
                      {"L", Number(run.LiqFlow[s] * factor)},
                      {"V", Number(run.VapFlow[s] * factor)},
                      {"x", x},
                      {"y", y}});
  }
  json["stages"] = stages;
  // Indented by two spaces, with a final newline so the output ends its last line.
  return json.dump(2) + "\n";
}

std::optional<std::string> WriteReport(const FinishedRun& run, const std::string& fileName) {
  EnsureGuiApplication();
  // Only ReportError is turned into a returned reason; any other exception passes to the caller.
  try {
    render::WriteCurrentRunReport(run, Path(fileName));
  } catch (const render::ReportError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

std::optional<std::string> WritePictures(const FinishedRun& run, const std::string& fileName) {
  EnsureGuiApplication();
  try {
    // The picture data is built in the run's own language, run.Lang.
    render::SavePicturePages(render::PictorialDataFromRun(run, run.Lang), Path(fileName));
  } catch (const render::PictureError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

void DatabaseFileStore::StoreCalculation(const FinishedRun& run) {
  bool told = false;
  // The store calls this while the database stays locked. It prints once, guarded by told, and
  // keeps waiting while waited < wait_. With a 30 s wait, a call at 29 999 ms continues and one at
  // 30 000 ms gives up; chrono compares the milliseconds and seconds exactly.
  const auto keepWaiting = [this, &told](std::chrono::milliseconds waited) {
    if (!told) {
      std::fprintf(stderr,
                   "vexilor-cli: waiting up to %lld s for the results database %s: another "
                   "program is writing it\n",
                   static_cast<long long>(wait_.count()), path_.c_str());
      told = true;
    }
    return waited < wait_;
  };
  try {
    store::StoreCalculationInFile(Path(path_), run, keepWaiting);
  } catch (const store::DatabaseError& error) {
    // Never reset, so after one failed store Failed() stays true for all later runs of this
    // object. The error is not rethrown.
    failed_ = true;
    std::fprintf(stderr, "vexilor-cli: %s; the calculation is not stored\n", error.what());
  }
}

}  // namespace vexilor::cli
