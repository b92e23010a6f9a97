// vexilor-cli bubble / dew: the bubble or dew point of a mixture with the
// model of a VLE data file.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_dialog.h"
#include "cli/command.h"
#include "cli/exit_codes.h"
#include "cli/input_values.h"
#include "engine/shell/failures.h"
#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/physical_units.h"
#include "engine/thermo/vle_file.h"
#include "engine/thermo/vle_models.h"

namespace vexilor::cli {

namespace {

// Bracket of the bubble-temperature start, reduced (2.7 C to 54.6 C): the
// one the column calculation uses.
constexpr Real kBubbleLo = 1.01L;
constexpr Real kBubbleHi = 1.2L;
// Half-width of the bubble-pressure bracket around the estimate.
constexpr Real kPressureBracket = 0.1L;

constexpr TextPair kBubbleTemperatureLabel{"Bubble point temperature: ", "Температура кипения: "};
constexpr TextPair kBubblePressureLabel{"Bubble point pressure: ", "Давление кипения: "};
constexpr TextPair kDewTemperatureLabel{"Dew point temperature: ", "Температура точки росы: "};
constexpr TextPair kDewPressureLabel{"Dew point pressure: ", "Давление точки росы: "};
constexpr TextPair kMmHgOpen{" mm Hg (", " мм рт. ст. ("};
constexpr TextPair kPascalClose{" Pa)", " Па)"};
constexpr TextPair kModelLabel{"Model: ", "Модель: "};
constexpr TextPair kPressureLabel{"Pressure: ", "Давление: "};
constexpr TextPair kTemperatureLabel{"Temperature: ", "Температура: "};
constexpr TextPair kComponentLabel{"Component", "Компонент"};

// The pressure and temperature stay strings until RunEquilibrium parses them. An empty
// TemperatureC means the pressure was given and the temperature is sought.
struct EquilibriumOptions {
  bool Bubble = true;  //!< bubble point (x given) or dew point (y given)
  std::string FileName;
  std::string Fractions;
  std::string PressureMmHg;
  std::string TemperatureC;
  std::string Language = "en";
  bool Json = false;
};

// Tau is the reduced temperature and PressurePa is in pascals. The component vectors are
// fixed-size, and only their first N entries belong to the mixture.
struct EquilibriumResult {
  std::string ModelName;
  std::vector<std::string> Names;
  Real Tau = 0;
  Real PressurePa = 0;
  ComponentVector X{};
  ComponentVector Y{};
  ComponentVector Gamma{};
};

// Pads UTF-8 text with blanks to width characters.
std::string PadRight(const std::string& text, std::size_t width) {
  // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so a two-byte Cyrillic
  // letter counts once. "Компонент" is 18 bytes but 9 characters, so it gets 13 blanks to reach
  // 22.
  std::size_t characters = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  // Text already at or past the width still gets one blank, so the next column never runs into it.
  return characters >= width ? text + " " : text + std::string(width - characters, ' ');
}

std::string FoundLabel(bool bubble, bool findsTemperature) {
  if (bubble) {
    return findsTemperature ? kBubbleTemperatureLabel.String() : kBubblePressureLabel.String();
  }
  return findsTemperature ? kDewTemperatureLabel.String() : kDewPressureLabel.String();
}

std::string ResultText(const EquilibriumOptions& options, const EquilibriumResult& result) {
  // The option group guarantees that exactly one of pressure and temperature is given, so an empty
  // temperature means the temperature is the unknown.
  const bool findsTemperature = options.TemperatureC.empty();
  const std::string pressure = Format("%.4Lf", MmHgOf(result.PressurePa)) + kMmHgOpen.String() +
                               Format("%.2Lf", result.PressurePa) + kPascalClose.String();
  const std::string temperature =
      Format("%.4Lf", CelsiusOf(result.Tau)) + " °C (tau " + Format("%.8Lf", result.Tau) + ")";
  std::string text = kModelLabel.String() + result.ModelName + "\n";
  if (findsTemperature) {
    text += kPressureLabel.String() + pressure + "\n";
    text += FoundLabel(options.Bubble, true) + temperature + "\n";
  } else {
    text += kTemperatureLabel.String() + temperature + "\n";
    text += FoundLabel(options.Bubble, false) + pressure + "\n";
  }
  // The header's column names line up with the three %10.6Lf fields below, each 10 characters wide
  // and separated by a blank.
  text += PadRight(kComponentLabel.String(), 22) + "         x          y      gamma\n";
  for (std::size_t i = 0; i < result.Names.size(); ++i) {
    text += PadRight(result.Names[i], 22) +
            Format("%10.6Lf %10.6Lf %10.6Lf\n", result.X[i], result.Y[i], result.Gamma[i]);
  }
  return text;
}

// JSON numbers are doubles: the values are converted only here, on output.
std::string ResultJson(const EquilibriumOptions& options, const EquilibriumResult& result) {
  const std::size_t n = result.Names.size();
  // Writes only the first n entries of each fixed-size vector, one per named component.
  auto list = [n](const ComponentVector& values) {
    nlohmann::json array = nlohmann::json::array();
    for (std::size_t i = 0; i < n; ++i) array.push_back(static_cast<double>(values[i]));
    return array;
  };
  nlohmann::json json;
  json["point"] = options.Bubble ? "bubble" : "dew";
  json["model"] = result.ModelName;
  json["components"] = result.Names;
  json["t_C"] = static_cast<double>(CelsiusOf(result.Tau));
  json["tau"] = static_cast<double>(result.Tau);
  json["p_Pa"] = static_cast<double>(result.PressurePa);
  json["x"] = list(result.X);
  json["y"] = list(result.Y);
  json["gamma"] = list(result.Gamma);
  return json.dump(2) + "\n";
}

// The bubble pressure at tau is sum x_i gamma_i Psat_i, the models not
// depending on pressure; the search starts from a bracket around it.
Real BubblePressureEstimate(TVLEObj& model, const ComponentVector& x, Real tau) {
  ComponentVector gamma{};
  // PrepareComposition is called with x before the activity coefficients are asked for at the same
  // x.
  model.PrepareComposition(x);
  model.ActivityCoefficients(x, gamma, tau);
  Real sum = 0;
  for (int i = 0; i < model.Params.N; ++i) sum += x[i] * gamma[i] * model.VapourPressureOf(i, tau);
  // The sum is in pascals; Solve converts it to mm Hg for the bracket.
  return sum;
}

// what names the unknown, 'T' for temperature or 'P' for pressure; the second letter names the
// phase computed, 'y' for bubble and 'x' for dew. A bubble temperature search uses the reduced
// bracket 1.01 to 1.2. A bubble pressure search uses ±10% around the estimate, so an estimate of
// 760 mm Hg gives 684 to 836. The dew point passes a 0, 0 bracket.
void Solve(const EquilibriumOptions& options, TVLEObj& model, EquilibriumResult& result) {
  const bool findsTemperature = options.TemperatureC.empty();
  const char what = findsTemperature ? 'T' : 'P';
  if (options.Bubble) {
    Real lo = kBubbleLo;
    Real hi = kBubbleHi;
    if (!findsTemperature) {
      const Real estimateMmHg = MmHgOf(BubblePressureEstimate(model, result.X, result.Tau));
      lo = estimateMmHg * (1 - kPressureBracket);
      hi = estimateMmHg * (1 + kPressureBracket);
    }
    model.Equilibrium(what, 'y', lo, hi, result.Tau, result.PressurePa, result.X, result.Gamma,
                      result.Y);
  } else {
    model.Equilibrium(what, 'x', 0, 0, result.Tau, result.PressurePa, result.X, result.Gamma,
                      result.Y);
    result.X[model.Params.N] = 0;  // entry N held the found variable
  }
}

// Works in a fixed order: set the language, load the data file, parse the fractions and the one
// condition, build the model, solve, then print. Parse failures throw BadInput, which main turns
// into exit code 2.
int RunEquilibrium(const EquilibriumOptions& options) {
  SetLanguage(options.Language);
  CliDialog dialog;

  EquilibriumResult result;
  std::string fileName = options.FileName;
  std::uint16_t slotCount = 0;
  try {
    // The load fills the global VLEParams and CompNames, which the rest of this function reads.
    LoadVLEDataFile(dialog, false, fileName, result.ModelName, slotCount);
  } catch (const ProgramTermination& termination) {
    return ExitCodeOf(termination);  // the dialog has printed why
  }
  const int n = VLEParams.N;
  for (int i = 0; i < n; ++i) result.Names.push_back(CompNames[i]);

  const auto fractions = ParseMoleFractions(options.Fractions, options.Bubble ? "--x" : "--y", n);
  auto& given = options.Bubble ? result.X : result.Y;
  for (int i = 0; i < n; ++i) given[i] = fractions[i];
  if (options.TemperatureC.empty()) {
    const Real pressure = ParseReal(options.PressureMmHg, "--pressure");
    // Written as !(x > 0) so that NaN is refused as well as zero and negatives.
    if (!(pressure > 0)) throw BadInput("--pressure must be above 0 mm Hg");
    result.PressurePa = PascalOf(pressure);
  } else {
    const Real celsius = ParseReal(options.TemperatureC, "--temperature");
    // As with the pressure, NaN fails this test too.
    if (!(celsius > -kZeroCelsius)) throw BadInput("--temperature must be above -273.15 C");
    result.Tau = ReducedOf(celsius);
  }

  // The model is built only after every input has been checked.
  const auto model = CreateVLEObj(dialog, VLEParams);
  try {
    Solve(options, *model, result);
  } catch (const NumericFailure& failure) {
    dialog.ShowMessage(MessageKind::Error, ButtonSet::Ok,
                       std::string("no solution found: ") + failure.what(), Topic::FrontEnd);
    return kExitNoConvergence;
  } catch (const ProgramTermination&) {
    return kExitNoConvergence;
  }

  const std::string output =
      options.Json ? ResultJson(options, result) : ResultText(options, result);
  // A failed write or flush of stdout is shown through the dialog and ends the command with
  // kExitBadInput.
  if (std::fputs(output.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    dialog.ShowMessage(MessageKind::Error, ButtonSet::Ok, "cannot write the result",
                       Topic::FrontEnd);
    return kExitBadInput;
  }
  return kExitSuccess;
}

void AddEquilibriumCommand(CLI::App& app, CommandAction& selected, bool bubble) {
  // The options live in a shared_ptr because CLI11 writes into their fields during parsing, and
  // the action stored in selected reads them after this function has returned.
  auto options = std::make_shared<EquilibriumOptions>();
  options->Bubble = bubble;
  const std::string given = bubble ? "--x" : "--y";
  auto* command = app.add_subcommand(
      bubble ? "bubble" : "dew",
      bubble ? "Bubble point of a liquid: its boiling temperature (or pressure) and vapour"
             : "Dew point of a vapour: its condensation temperature (or pressure) and liquid");
  command->add_option("FILE.dat", options->FileName, "VLE data file")->required();
  command
      ->add_option(
          given, options->Fractions,
          bubble ? "Liquid mole fractions X1,X2[,...]" : "Vapour mole fractions Y1,Y2[,...]")
      ->required();
  auto* condition = command->add_option_group("condition", "Exactly one of these");
  condition->add_option("--pressure", options->PressureMmHg,
                        "Pressure, mm Hg (find the temperature)");
  condition->add_option("--temperature", options->TemperatureC,
                        "Temperature, deg C (find the pressure)");
  // Exactly one of --pressure and --temperature; giving both or neither is a usage error at parse
  // time.
  condition->require_option(1);
  command->add_option("--lang", options->Language, "Language of names and texts")
      ->check(CLI::IsMember({"en", "ru"}));
  command->add_flag("--json", options->Json, "Print JSON instead of text");
  // The callback only records the action; main runs selected after parsing is complete. Because
  // selected is captured by reference, it must outlive parsing.
  command->callback(
      [options, &selected] { selected = [options] { return RunEquilibrium(*options); }; });
}

}  // namespace

void AddEquilibriumCommands(CLI::App& app, CommandAction& selected) {
  // Registers the bubble command first, then the dew command.
  AddEquilibriumCommand(app, selected, true);
  AddEquilibriumCommand(app, selected, false);
}

}  // namespace vexilor::cli
