/*
 * Runs the interactive estimation of activity-model parameters for two to four components. The
 * user picks Wilson, NRTL, UNIQUAC or UNIFAC. The constants of each component are loaded into the
 * shared CompNames and CompConstants tables. Then each unordered pair gets its parameters fitted
 * to measured equilibrium points, typed in by the user, or taken another way when no data exist.
 * EstimationDialogue carries the choices, the UNIFAC group blocks and the current pair fit between
 * these steps, and appends headings and per-pair reports to the results text. A pair without data
 * under a binary model can switch the run to UNIFAC, which restarts the set-up with that model.
 */
#include "engine/estimation/estimation_dialogue.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/estimation/fitting.h"
#include "engine/estimation/parameter_grid.h"
#include "engine/estimation/unifac_groups.h"
#include "engine/shell/cp1251.h"
#include "engine/shell/failures.h"
#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/results_text.h"
#include "engine/shell/user_dialog.h"
#include "engine/thermo/component_base.h"
#include "engine/thermo/equilibrium_data.h"
#include "quorvel.h"

namespace vexilor {

namespace {

// Component names are kept as the 20-character name fields hold them.
constexpr std::size_t kNameCharacters = 20;
// Significant digits of the parameters in the pair reports.
constexpr int kReportDigits = 6;
// Energy parameters are shown in kJ/mol: the reduced value times R in
// J/(mol K) and then 273.15 K in thousands.
constexpr Real kGasConstant = 8.3144L;
constexpr Real kReferenceTemperatureThousands = 0.27315L;

constexpr TextPair kMethodCaption{"Choose of phase equilibrium calculation method",
                                  "Выбор метода расчета фазового равновесия"};
constexpr TextPair kMethodPrompt{
    "Choice of experimental data processing and\r\nphase equilibrium calculation method "
    "between\r\nvapour and liquid phases",
    "Выберите метод обработки экспериментальных\r\nданных и расчета фазового равновесия "
    "между\r\nпаровой и жидкой фазами"};
constexpr TextPair kMethodWarning{"Choose one of equilibrium calculation methods.",
                                  "Выберите один из методов расчета равновесия."};
constexpr TextPair kHeading{
    " Calculation of power parameters of intermolecular (intergroup)interaction.",
    "Расчет энергетических параметров межмолекулярного (межгруппового) взаимодействия"};
constexpr TextPair kEnergyUnit{" kJ/mole;", " кДж/моль;"};
constexpr TextPair kFitSuffix{" and root-mean-square error of calculation.",
                              " и среднеквадратичная погрешность расчетов."};
constexpr TextPair kTypedSuffix{".\r\nPower parameters are set by the user",
                                ".\r\nЭнергетические параметры заданы пользователем"};
constexpr TextPair kWaitText{
    "please wait ! There is a calculation of power\n\rparameters of intermolecular "
    "(intergroup) interaction",
    "пожалуйста подождите ! Идет расчет энергетических\n\rпараметров межмолекулярного "
    "(межгруппового) взаимодействия"};
constexpr TextPair kVariantCaption{"Choice of variant", "Выбор варианта"};
// HandlePair fills %1 and %2 with the pair's names and %3 with the model name, then appends a
// suffix naming the source of the values.
constexpr TextPair kPairTitle{
    "Power parameters of binary interaction of molecules (structural groups)\r\ncomponent "
    "%1-%2 of model %3",
    "Энергетические параметры бинарных взаимодействий молекул (структурных групп)\r\n"
    "компонентов %1-%2 модели %3"};
constexpr TextPair kPairWithoutPoints{
    "Experimental data on equilibrium in the system %1-%2 hold no points.",
    "Экспериментальные данные по равновесию в системе %1-%2 не содержат ни одной точки."};
// The question for a pair without measurements: %1-%2 the pair, %3 the
// model, %4 the third way on.
constexpr TextPair kWithoutDataPrompt{
    "Experimental data on equilibrium in the system %1-%2 are absent.\r\n  Select one of the "
    "following variants:\r\n     1 -  set energy parameters of model %3 independently;\r\n"
    "     2 - to complete activity of the program\r\n%4",
    "  Экспериментальные данные по равновесию в системе %1-%2 отсутствуют.\r\n  Выберите "
    "один из следующих вариантов:\r\n     1 - задать энергетические параметры модели %3 "
    "самостоятельно;\r\n     2 - завершить работу программы\r\n%4"};
// This third way is offered when the model is already UNIFAC; under a binary model, kUnifacWay
// offers a switch to UNIFAC instead.
constexpr TextPair kLiteratureWay{
    "     3 - to take advantage of Tervanik data from\r\n        reference literature (is "
    "recommended)",
    "     3 - воспользоваться данными Терваника из\r\n        справочной литературы "
    "(рекомендуется)"};
constexpr TextPair kUnifacWay{
    "     3 - to repeat calculation with usage of UNIFAC method\r\n          (is recommended)",
    "     3 - повторить расчет с использованием метода UNIFAC\r\n          (рекомендуется)"};
// Padded with spaces, so the alternatives read as " variant 1", " variant 2" and " variant 3".
constexpr TextPair kVariantWord{" variant ", " вариант "};
constexpr TextPair kGridCaptionStart{"Input of power parameters for method ",
                                     "Ввод энергетических параметров для метода "};

// Indexed by the answer of the method dialog: 0 Wilson, 1 NRTL, 2 UNIQUAC, 3 UNIFAC.
constexpr ActivityModel kModels[] = {ActivityModel::Wilson, ActivityModel::Nrtl,
                                     ActivityModel::Uniquac, ActivityModel::Unifac};

// What the dialogue shows of a binary model: its grid columns, the labels
// of its report and of its entry prompt.
struct BinaryModelTexts {
  ActivityModel Model;
  const char* Name;
  // Either 2 or 3; only NRTL has a third column, for its alpha, and the other models leave the
  // third header and label empty.
  int Columns;
  std::array<const char*, 3> Headers;
  std::array<const char*, 3> ReportLabels;
  // Only two prompt labels, because the alpha line of the NRTL prompt is added separately.
  std::array<const char*, 2> PromptLabels;
};

// Holds only the three binary models, so UNIFAC has no entry here; ModelName handles it before any
// lookup.
constexpr BinaryModelTexts kBinaryModels[] = {
    {ActivityModel::Wilson,
     "Wilson",
     2,
     {"    L12-L11", "    L21-L22", ""},
     {"  l12-l11 = ", "  l21-l22 = ", ""},
     {" L12-L11 ", " L21-L22 "}},
    {ActivityModel::Nrtl,
     "NRTL",
     3,
     {"    g12-g22", "    g21-g22", "     alp12"},
     {"  g12-g22 = ", "  g21-g11 = ", "  alp12="},
     {" g12-g22 ", " g21-g22 "}},
    {ActivityModel::Uniquac,
     "UNIQUAC",
     2,
     {"    u12-u22", "    u21-u22", ""},
     {"  u12-u22 = ", "  u21-u11 = ", ""},
     {" u12-u22 ", " u21-u22 "}},
};

// A linear search over the three entries; it throws for any other letter, which ModelName avoids
// for UNIFAC.
const BinaryModelTexts& BinaryModel(ActivityModel model) {
  for (const auto& texts : kBinaryModels)
    if (texts.Model == model) return texts;
  // The enum value is cast to char, so the message shows the model letter itself.
  throw std::invalid_argument(std::string("no binary model of letter ") + static_cast<char>(model));
}

std::string ModelName(ActivityModel model) {
  return model == ActivityModel::Unifac ? "UNIFAC" : BinaryModel(model).Name;
}

// F(v): the general format with six significant digits.
std::string Shown(Real value) {
  // Six significant digits in the general format, so 2.2710832 shows as 2.27108.
  return FormatGeneral(value, kReportDigits);
}

// A reduced energy parameter in kJ/mol.
Real InKilojoules(Real reduced) {
  // Undoes the division by EnergyScale only as far as the reduced unit: the reduced value is
  // multiplied by R and by 273.15 K in thousands.
  return reduced * kGasConstant * kReferenceTemperatureThousands;
}

// A template, so the const and non-const EnergyParameter overloads share one switch; auto& becomes
// Real& or const Real& according to Params.
template <typename Params>
auto& EnergyEntry(Params& params, int i, int j) {
  switch (params.ModelLetter) {
    case ActivityModel::Wilson:
      return params.WilsonA[i][j];
    case ActivityModel::Nrtl:
      return params.NrtlB[i][j];
    case ActivityModel::Uniquac:
      return params.UniquacA[i][j];
    // UNIFAC and every other letter have no binary energy matrix, so any request for one throws
    // here.
    default:
      throw std::invalid_argument(std::string("no energy matrix for model letter ") +
                                  static_cast<char>(params.ModelLetter));
  }
}

// Whether EquilBase holds points for the ordered pair (the availability
// rule may know of pairs a smaller database lacks).
bool PairHasPoints(std::uint16_t i, std::uint16_t j) {
  // The bounds check matters because the availability rule can name a pair beyond a smaller
  // database; such a pair counts as having no points.
  if (i >= EquilBase.size() || j >= EquilBase[i].Row.size()) return false;
  return EquilBase[i].Row[j].NPts > 0;
}

class EstimationDialogue {
 public:
  // Holds references: modelLetter and params are written through as the user chooses and as the
  // fits finish, so the caller sees the final model.
  EstimationDialogue(UserDialog& dialog, int NComp, std::span<const std::uint16_t> indexes,
                     ActivityModel& modelLetter, TVLEParams& params, ResultsText& text)
      : dialog_(dialog),
        NComp_(NComp),
        indexes_(indexes),
        modelLetter_(modelLetter),
        params_(params),
        text_(text) {}

  // A switch to UNIFAC leaves the model letter as UNIFAC, and HandlePair switches only from a
  // binary model, so the second pass always finishes the loop.
  void Run() {
    ChooseMethod();
    // Only a binary model switches to UNIFAC, so this runs at most twice.
    while (!RunModel()) {
    }
  }

 private:
  enum class PairEnd { Done, SwitchToUnifac };

  void ChooseMethod() {
    ChooseMethodRequest request;
    request.Id = Topic::EstimationMethod;
    request.Caption = kMethodCaption.Get();
    request.Prompt = kMethodPrompt.Get();
    request.WarningText = kMethodWarning.Get();
    const int choice = dialog_.ChooseEquilibriumMethod(request);
    // Any answer outside the four models throws, rather than indexing past kModels.
    if (choice < 0 || choice > 3) throw std::out_of_range("method choice outside 0..3");
    modelLetter_ = kModels[choice];
    params_.ModelLetter = modelLetter_;
    params_.N = static_cast<std::uint8_t>(NComp_);
    // Copies the database index of each component, in the caller's order.
    for (int k = 0; k < NComp_; ++k) params_.Indexes[k] = indexes_[k];
  }

  // The estimation from the model set-up on; false when the user switched
  // to UNIFAC and the estimation is to start again with it.
  bool RunModel() {
    const bool unifac = modelLetter_ == ActivityModel::Unifac;
    if (unifac) SetUpUnifac(dialog_);
    text_.Append(kHeading.Get());
    text_.Append("");
    LoadComponentData();
    // Short-circuit order: binary models always run the pair loop; UNIFAC runs it when
    // UnifacVariant is not 1, and otherwise only if AskUnifacFitting agrees, so the question is
    // asked only in that case.
    const bool pairLoop = !unifac || UnifacVariant != 1 || AskUnifacFitting(dialog_);
    if (pairLoop) {
      for (int i = 0; i < NComp_; ++i) {
        // j starts at i, so each unordered pair is handled once: three components give (0,1),
        // (0,2) and (1,2), and each diagonal entry is zeroed in all three matrices.
        for (int j = i; j < NComp_; ++j) {
          if (i == j) {
            params_.WilsonA[i][i] = 0;
            params_.NrtlB[i][i] = 0;
            params_.UniquacA[i][i] = 0;
            continue;
          }
          // Returning at once drops the remaining pairs; Run then starts RunModel again under
          // UNIFAC.
          if (HandlePair(i, j) == PairEnd::SwitchToUnifac) return false;
        }
      }
    }
    // Builds the UNIFAC parameters from the group blocks stored by LoadComponentData.
    if (unifac) CompleteUnifac(NComp_, blocks_, params_);
    return true;
  }

  void LoadComponentData() {
    const bool needsSums =
        modelLetter_ == ActivityModel::Uniquac || modelLetter_ == ActivityModel::Unifac;
    for (int k = 0; k < NComp_; ++k) {
      const Pro& record = ComponentBase.at(indexes_[k]);
      // Names are cut to the 20-character name fields; the pair titles and the fit look components
      // up by these cut names.
      CompNames[k] = CutToCharacters(NameByLang(record), kNameCharacters);
      GroupBlock groups;
      GetProperty(dialog_, CompNames[k], "all", 0, groups, CompConstants.A[k], CompConstants.B[k],
                  CompConstants.C[k], CompConstants.M[k]);
      // Only UNIQUAC and UNIFAC use r and q, so the group sums are skipped for the other models.
      if (needsSums) GroupSums(groups, CompConstants.r[k], CompConstants.q[k]);
      if (modelLetter_ == ActivityModel::Unifac) blocks_[k] = groups;
    }
  }

  PairEnd HandlePair(int i, int j) {
    const std::string& first = CompNames[i];
    const std::string& second = CompNames[j];
    pairTitle_ = Fill(kPairTitle.Get(), {first, second, ModelName(modelLetter_)});

    std::uint8_t absent = 0;
    Baseloop(indexes_[i], indexes_[j], &absent);
    // Baseloop sets absent to 1 when the database has no measurements for the pair; any other
    // value counts as having data.
    bool hasData = absent != 1;
    // Data that the rule reports but that hold zero points are warned about and then treated as
    // missing.
    if (hasData && !PairHasPoints(indexes_[i], indexes_[j])) {
      dialog_.ShowMessage(MessageKind::Warning, ButtonSet::Ok,
                          Fill(kPairWithoutPoints.Get(), {first, second}),
                          Topic::PairWithoutPoints);
      hasData = false;
    }

    // Reset for every pair, so nothing from the previous pair's fit carries over.
    fit_ = PairFit{};
    fit_.Text = &text_;
    fit_.SystemName = first + "-" + second;
    fit_.r1 = CompConstants.r[i];
    fit_.q1 = CompConstants.q[i];
    fit_.r2 = CompConstants.r[j];
    fit_.q2 = CompConstants.q[j];

    PairSource source = PairSource::Fit;
    GridRequest grid;
    if (!hasData) {
      // Shifts the answer 0..2 to the variant numbers 1..3 printed in the prompt.
      paramSource_ = AskWithoutData(first, second) + 1;
      switch (paramSource_) {
        case 1:
          source = PairSource::Typed;
          grid = NewParameterGrid();
          pairTitle_ += kTypedSuffix.Get();
          break;
        case 2:
          // Variant 2 ends the whole program, not just this estimation.
          throw ProgramTermination();
        // Variant 3: under a binary model the run switches to UNIFAC; under UNIFAC the literature
        // values are used.
        default:
          if (modelLetter_ != ActivityModel::Unifac) {
            modelLetter_ = ActivityModel::Unifac;
            params_.ModelLetter = ActivityModel::Unifac;
            return PairEnd::SwitchToUnifac;
          }
          source = PairSource::Literature;
          break;
      }
    } else {
      SelectEquil(dialog_, indexes_[i], indexes_[j]);
      LoadPairPoints(fit_, FindComponent(first), FindComponent(second));
      pairTitle_ += kFitSuffix.Get();
      dialog_.SetWaitLabel(std::string(kWaitText.Get()));
      // Lets the dialog redraw so the wait label shows before the fit blocks.
      dialog_.ProcessEvents();
    }

    text_.Append(pairTitle_);
    // The fit receives the line count taken just after the title is appended.
    fit_.ProgressLine = text_.Count();
    if (modelLetter_ == ActivityModel::Unifac) {
      UnifacPair pair = MakeUnifacPair(blocks_[i], blocks_[j]);
      // pairTitle_ is reused from here on to hold the report line of the pair, which is appended
      // under the title.
      pairTitle_ = HandleUnifacPair(dialog_, source, pair, fit_, grid, text_);
    } else {
      pairTitle_ = ObtainBinaryParameters(source, i, j, grid);
    }
    text_.Append(pairTitle_);
    text_.Append("");
    // Clears the wait label, which was set only on the fit path; clearing it is harmless on the
    // other paths.
    dialog_.SetWaitLabel("");
    dialog_.ProcessEvents();
    return PairEnd::Done;
  }

  // The three ways on for a pair without measurements; the index chosen.
  int AskWithoutData(const std::string& first, const std::string& second) {
    const std::string model = ModelName(modelLetter_);
    const bool unifac = modelLetter_ == ActivityModel::Unifac;
    AlternativesRequest request;
    request.Id = Topic::PairWithoutData;
    request.Caption = kVariantCaption.Get();
    request.GroupCaption = std::nullopt;
    request.Columns = 2;
    const std::string variant = kVariantWord.String();
    request.Alternatives = {variant + "1", variant + "2", variant + "3"};
    request.Prompt = Fill(kWithoutDataPrompt.Get(),
                          {first, second, model, (unifac ? kLiteratureWay : kUnifacWay).Get()});
    const int choice = dialog_.ChooseAlternative(request);
    if (choice < 0 || choice > 2) throw std::out_of_range("alternative outside 0..2");
    return choice;
  }

  Real& Energy(int i, int j) { return EnergyParameter(params_, i, j); }

  std::string ObtainBinaryParameters(PairSource source, int i, int j, GridRequest& grid) {
    const BinaryModelTexts& model = BinaryModel(modelLetter_);
    const bool nrtl = modelLetter_ == ActivityModel::Nrtl;
    if (source == PairSource::Fit) {
      // The fit returns the two energies in x[0] and x[1] and, for NRTL, alpha in x[2]; alpha is
      // stored for both orders of the pair.
      const SolverVector x = FitPair(dialog_, modelLetter_, fit_);
      Energy(i, j) = x[0];
      Energy(j, i) = x[1];
      if (nrtl) params_.NrtlAlpha[i][j] = params_.NrtlAlpha[j][i] = x[2];
    } else {
      const GridAnswer answer = AskTypedParameters(model, i, j, grid);
      // Typed values are divided by EnergyScale to store them in reduced form; the report converts
      // them back with InKilojoules.
      Energy(i, j) = TypedValue(answer, 0) / EnergyScale;
      Energy(j, i) = TypedValue(answer, 1) / EnergyScale;
      if (nrtl) params_.NrtlAlpha[i][j] = params_.NrtlAlpha[j][i] = TypedValue(answer, 2);
    }
    const std::string unit(kEnergyUnit.Get());
    std::string report = model.ReportLabels[0] + Shown(InKilojoules(Energy(i, j))) + unit +
                         model.ReportLabels[1] + Shown(InKilojoules(Energy(j, i))) + unit;
    if (nrtl) report += model.ReportLabels[2] + Shown(params_.NrtlAlpha[i][j]);
    return report;
  }

  GridAnswer AskTypedParameters(const BinaryModelTexts& model, int i, int j, GridRequest& grid) {
    const std::string unit(kEnergyUnit.Get());
    const std::string entry(kEntryWord.Get());
    for (int column = 0; column < model.Columns; ++column)
      AddParameterColumn(grid, model.Headers[column], column < 2 ? unit : "");
    grid.Id = Topic::TypedParameters;
    grid.Caption = std::string(kGridCaptionStart.Get()) + model.Name;
    // The prompt names the two components as 1 and 2, so the user knows which order each energy
    // difference refers to.
    grid.Prompt = entry + model.PromptLabels[0] + unit + " (1- " + CompNames[i] + "; 2- " +
                  CompNames[j] + ");" + "\r\n" + entry + model.PromptLabels[1] + unit;
    if (model.Columns == 3) grid.Prompt += "\r\n" + entry + " alp12";
    return dialog_.EnterNumberGrid(grid);
  }

  UserDialog& dialog_;
  int NComp_;
  std::span<const std::uint16_t> indexes_;
  ActivityModel& modelLetter_;
  TVLEParams& params_;
  ResultsText& text_;
  std::array<GroupBlock, kMaxComponents> blocks_{};  // UNIFAC: each component's own groups
  // Stored for the pair just handled and overwritten by the next pair.
  int paramSource_ = 0;  // the last answer to the question for a pair without data, 1..3
  std::string pairTitle_;
  PairFit fit_;
};

}  // namespace

Real& EnergyParameter(TVLEParams& params, int i, int j) {
  return EnergyEntry(params, i, j);
}

// Returns a copy through the const branch of EnergyEntry; it throws for UNIFAC, as the non-const
// overload does.
Real EnergyParameter(const TVLEParams& params, int i, int j) {
  return EnergyEntry(params, i, j);
}

void EstimateParameters(UserDialog& dialog, int NComp, std::span<const std::uint16_t> indexes,
                        ActivityModel& modelLetter, TVLEParams& params, ResultsText& text) {
  // Checked before any dialog opens: a count below two or above kMaxComponents, or fewer indexes
  // than components, throws instead of running.
  if (NComp < 2 || NComp > kMaxComponents || indexes.size() < static_cast<std::size_t>(NComp))
    throw std::invalid_argument("EstimateParameters takes 2 to 4 components");
  EstimationDialogue(dialog, NComp, indexes, modelLetter, params, text).Run();
}

}  // namespace vexilor
