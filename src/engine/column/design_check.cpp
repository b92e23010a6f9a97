#include "engine/column/design_check.h"

#include "engine/column/physical_check.h"

#include "engine/numerics/correct_rounding.h"
#include "engine/shell/failures.h"
#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/physical_units.h"

namespace vexilor {

namespace {

// A fraction of a component absent from a pair: the models need every
// fraction above 0.
constexpr Real kTrace = 1e-12L;

// Flows in messages are per hour, as the engineer enters them.
struct HourFlows {
  Real Factor = kSecondsPerHour;
  std::string Unit;
};

HourFlows HourFlowsOf(const ColumnProblem& problem) {
  HourFlows flows;
  flows.Unit = problem.UnitsKind == Units::Molar ? std::string(ByLang("kmol/h", "кмоль/ч"))
                                                 : std::string(ByLang("kg/h", "кг/ч"));
  return flows;
}

std::string Flow(Real perSecond, const HourFlows& flows) {
  return Format("%.1Lf ", perSecond * flows.Factor) + flows.Unit;
}

Real TotalTakeoff(const ColumnProblem& problem) {
  Real total = 0;
  for (const Real flow : problem.CatchFlow) total += flow;
  return total;
}

// The top stage's reason: which of its flows the setting drives negative.
void TopReasons(const ColumnProblem& p, const ColumnSolution& s, const HourFlows& flows,
                std::vector<std::string>& reasons) {
  const int top = p.TrayCount + 1;
  const Real arriving = s.VapFlow[top - 1];
  const Real liquid = s.LiqFlow[top];
  const Real vapour = s.VapFlow[top];
  const Real distillate = p.Distillate();
  const bool english = Lang == 1;
  if (vapour < 0) {
    if (p.Dephlegmator.Mode == DephlegmatorMode::RefluxRatio) {
      reasons.push_back(
          english ? "the vapour reaching the dephlegmator (" + Flow(arriving, flows) +
                        ") is less than the reflux and the distillate together (" +
                        Flow(liquid + distillate, flows) +
                        "): the heating is too weak for this reflux ratio; increase the steam, "
                        "lower the reflux ratio or the distillate"
                  : "пара, приходящего в дефлегматор (" + Flow(arriving, flows) +
                        "), меньше, чем флегмы и дистиллята вместе (" +
                        Flow(liquid + distillate, flows) +
                        "): обогрев слишком слаб для этого флегмового числа; увеличьте расход "
                        "пара, уменьшите флегмовое число или дистиллят");
    } else {
      reasons.push_back(
          english ? "the heat load removes more heat than condensing all the vapour reaching "
                    "the dephlegmator (" +
                        Flow(arriving, flows) + ") gives: lower the heat load or increase the steam"
                  : "тепловая нагрузка отводит больше тепла, чем дает конденсация всего пара, "
                    "приходящего в дефлегматор (" +
                        Flow(arriving, flows) +
                        "): уменьшите тепловую нагрузку или увеличьте расход пара");
    }
  }
  if (liquid < 0) {
    if (p.Dephlegmator.Mode == DephlegmatorMode::HeatLoad) {
      reasons.push_back(english ? "the heat load condenses less than the distillate (" +
                                      Flow(distillate, flows) +
                                      "): raise the heat load or reduce the distillate"
                                : "тепловая нагрузка конденсирует меньше, чем дистиллят (" +
                                      Flow(distillate, flows) +
                                      "): увеличьте тепловую нагрузку или уменьшите дистиллят");
    } else {
      reasons.push_back(
          english ? "the vapour reaching the dephlegmator (" + Flow(arriving, flows) +
                        ") is less than the distillate (" + Flow(distillate, flows) +
                        "): the heating is too weak to lift the distillate; increase the steam "
                        "or reduce the distillate"
                  : "пара, приходящего в дефлегматор (" + Flow(arriving, flows) +
                        "), меньше, чем дистиллята (" + Flow(distillate, flows) +
                        "): обогрев слишком слаб, чтобы поднять дистиллят; увеличьте расход "
                        "пара или уменьшите дистиллят");
    }
  }
}

}  // namespace

std::vector<std::string> ImpossibleBeforeSolving(const ColumnProblem& p) {
  std::vector<std::string> reasons;
  const HourFlows flows = HourFlowsOf(p);
  const bool english = Lang == 1;
  const Real brought = p.TotalFeed() + p.LiveSteamFlow[0];
  const Real taken = TotalTakeoff(p);
  // Every product leaves as liquid but the still's bottoms and the vapour
  // of the dephlegmator, which cannot be negative: the bottoms is what the
  // feeds and the live steam bring less the takeoffs, at most.
  if (taken >= brought) {
    reasons.push_back(english ? "the takeoffs (" + Flow(taken, flows) +
                                    ") take all that the feeds and the live steam bring (" +
                                    Flow(brought, flows) +
                                    "): nothing is left to leave the still; reduce the "
                                    "takeoffs"
                              : "отборы (" + Flow(taken, flows) +
                                    ") забирают все, что приносят питание и "
                                    "острый пар (" +
                                    Flow(brought, flows) +
                                    "): из куба нечему уходить; уменьшите отборы");
  }
  if (!(p.SteamFlow > 0)) {
    reasons.push_back(english ? "without heating steam no vapour rises in the column; give a "
                                "steam flow"
                              : "без греющего пара в колонне не поднимается пар; задайте "
                                "расход пара");
  }
  return reasons;
}

std::vector<std::string> ImpossibilityReasons(const ColumnProblem& p, const ColumnSolution& s,
                                              const std::vector<std::string>& names) {
  std::vector<std::string> reasons;
  const HourFlows flows = HourFlowsOf(p);
  const bool english = Lang == 1;
  const int top = p.TrayCount + 1;
  TopReasons(p, s, flows, reasons);
  for (int j = top - 1; j >= 1; --j) {
    if (s.LiqFlow[j] < 0 && p.CatchFlow[j] > 0) {
      // What reaches the tray as liquid is what leaves it downwards plus
      // the takeoff.
      const Real reaching = s.LiqFlow[j] + p.CatchFlow[j];
      reasons.push_back(
          english ? Format("the takeoff on tray %d (", j) + Flow(p.CatchFlow[j], flows) +
                        ") is larger than the liquid that reaches it (" + Flow(reaching, flows) +
                        "): reduce the takeoff or take it lower in the column"
                  : Format("отбор с тарелки %d (", j) + Flow(p.CatchFlow[j], flows) +
                        ") больше, чем приходящей на нее жидкости (" + Flow(reaching, flows) +
                        "): уменьшите отбор или перенесите его ниже по колонне");
    } else if (s.LiqFlow[j] < 0) {
      reasons.push_back(english ? Format("no liquid flows down from tray %d: the takeoffs above it "
                                         "take more than the reflux brings; reduce them or "
                                         "increase the reflux",
                                         j)
                                : Format("с тарелки %d не стекает жидкость: отборы выше нее "
                                         "забирают больше, чем приносит флегма; уменьшите их или "
                                         "увеличьте флегму",
                                         j));
    }
  }
  for (int j = 0; j < top; ++j) {
    if (s.VapFlow[j] < 0) {
      reasons.push_back(english ? Format("the heating is too weak to lift any vapour from stage "
                                         "%d; increase the steam",
                                         j)
                                : Format("обогрев слишком слаб, чтобы поднять пар со ступени %d; "
                                         "увеличьте расход пара",
                                         j));
      break;
    }
  }
  if (s.LiqFlow[0] < 0) {
    // The vapour leaving the dephlegmator is what the setting lets go.
    const bool reflux = p.Dephlegmator.Mode == DephlegmatorMode::RefluxRatio;
    const std::string advice =
        p.Dephlegmator.Mode == DephlegmatorMode::TotalCondensation
            ? (english ? "reduce the takeoffs" : "уменьшите отборы")
        : english ? std::string(reflux ? "raise the reflux ratio" : "remove more heat") +
                        ", reduce the steam or the takeoffs"
                  : std::string(reflux ? "увеличьте флегмовое число" : "отводите больше тепла") +
                        ", уменьшите расход пара или отборы";
    reasons.push_back(english
                          ? "the vapour leaving the dephlegmator (" + Flow(s.VapFlow[top], flows) +
                                ") and the takeoffs take more than the feeds and the steam "
                                "bring: nothing is left to leave the still; " +
                                advice
                          : "пар, уходящий из дефлегматора (" + Flow(s.VapFlow[top], flows) +
                                "), и отборы забирают больше, чем приносят питание и пар: из "
                                "куба нечему уходить; " +
                                advice);
  }
  // A composition beyond 0..1 means a product would need more of a
  // component than the feeds bring.
  for (std::size_t k = 0; k < names.size() && k < s.LiqConc.size(); ++k) {
    bool lacking = false;
    for (int j = 0; j <= top; ++j) {
      const auto stage = static_cast<std::size_t>(j);
      lacking = lacking || !(s.LiqConc[k][stage] >= 0) ||
                !(s.VapConc[k][stage] >= -VapourSlack(s, stage));
    }
    if (!lacking) continue;
    reasons.push_back(english ? "the products would need more " + names[k] +
                                    " than the feeds bring; change the takeoffs"
                              : "продуктам потребовалось бы больше компонента " + names[k] +
                                    ", чем приносит питание; измените отборы");
  }
  return reasons;
}

std::vector<std::string> LimitReasons(const ColumnProblem& design, const ColumnProblem& atLimit,
                                      const ColumnSolution& s, Real reached,
                                      const std::vector<std::string>& names) {
  // What leaves at the limit against what comes in: a share this close to
  // all of it means the products cannot take more of the component.
  constexpr Real kExhausted = 0.999L;
  // A liquid this small against the flow scale is all taken off.
  constexpr Real kDry = 1e-3L;
  std::vector<std::string> reasons;
  const HourFlows flows = HourFlowsOf(design);
  const bool english = Lang == 1;
  const int top = design.TrayCount + 1;
  const int n = design.ComponentCount();
  // Where the way ended: a share of the takeoffs, or another setting.
  std::string where;
  if (atLimit.Dephlegmator == design.Dephlegmator) {
    where = Format(
        english ? "with %.0Lf %% of the takeoffs asked for" : "при %.0Lf %% заданных отборов",
        100 * reached);
  } else if (atLimit.Dephlegmator.Mode == DephlegmatorMode::RefluxRatio) {
    where = (english ? "at a reflux ratio of " : "при флегмовом числе ") +
            FormatGeneral(atLimit.Dephlegmator.Value, 4);
  } else {
    where = (english ? "at a heat load of " : "при тепловой нагрузке ") +
            Format("%.1Lf", atLimit.Dephlegmator.Value) + (english ? " kwt" : " кВт");
  }
  for (int k = 0; k < n; ++k) {
    Real brought = 0;
    Real taken = s.VapFlow[top] * s.VapConc[k][top];
    for (int j = 0; j <= top; ++j) {
      brought += atLimit.FeedFlow[j] * atLimit.FeedComp[k][j] +
                 atLimit.LiveSteamFlow[j] * atLimit.LiveSteamComp[k][j];
      taken += atLimit.CatchFlow[j] * s.LiqConc[k][j];
    }
    if (!(brought > 0) || taken < kExhausted * brought) continue;
    const std::string name = names[static_cast<std::size_t>(k)];
    reasons.push_back(english ? "the products would need more " + name + " than the feeds bring (" +
                                    Flow(brought, flows) + "): " + where +
                                    " they already take all of it; reduce the takeoffs"
                              : "продуктам потребовалось бы больше компонента " + name +
                                    ", чем приносит питание (" + Flow(brought, flows) + "): уже " +
                                    where + " они забирают его весь; уменьшите отборы");
  }
  for (int j = 1; j < top; ++j) {
    if (!(atLimit.CatchFlow[j] > 0) || s.LiqFlow[j] > kDry * s.FlowScale) continue;
    reasons.push_back(
        english ? Format("the takeoff on tray %d (", j) + Flow(design.CatchFlow[j], flows) +
                      ") is larger than the liquid that reaches it: there is none "
                      "left below it already " +
                      where + "; reduce it or take it lower in the column"
                : Format("отбор с тарелки %d (", j) + Flow(design.CatchFlow[j], flows) +
                      ") больше, чем приходящей на нее жидкости: ниже нее жидкости "
                      "не остается уже " +
                      where + "; уменьшите отбор или перенесите его ниже");
  }
  if (reasons.empty()) {
    const bool takeoffs = atLimit.Dephlegmator == design.Dephlegmator;
    reasons.push_back(english ? "no column of this design exists " + where + " or beyond: " +
                                    (takeoffs ? "reduce the takeoffs"
                                     : atLimit.Dephlegmator.Mode == DephlegmatorMode::RefluxRatio
                                         ? "choose a reflux ratio on this side of that value"
                                         : "choose a heat load on this side of that value")
                              : "колонны такой конструкции не существует " + where + " и далее: " +
                                    (takeoffs ? "уменьшите отборы"
                                     : atLimit.Dephlegmator.Mode == DephlegmatorMode::RefluxRatio
                                         ? "задайте флегмовое число не дальше этого значения"
                                         : "задайте тепловую нагрузку не дальше этого значения"));
  }
  return reasons;
}

namespace {

// The Gibbs energy of mixing over RT of a liquid at the reduced temperature
// tau, over the components whose fractions are not negligible.
Real MixingEnergy(TVLEObj& model, const ComponentVector& x, Real tau, int n) {
  ComponentVector gamma{};
  model.PrepareComposition(x);
  model.ActivityCoefficients(x, gamma, tau);
  Real g = 0;
  for (int k = 0; k < n; ++k)
    if (x[k] > kTrace) g += x[k] * Ln(x[k] * gamma[k]);
  return g;
}

}  // namespace

std::vector<std::string> LiquidSplits(TVLEObj& model, const std::vector<std::string>& names,
                                      Real pressure) {
  // Mole fractions of the first of a pair, from 2 % to 98 %; the curvature
  // of the mixing energy by central differences.
  constexpr int kSteps = 49;
  constexpr Real kStep = 0.02L;
  constexpr Real kDifference = 1e-4L;
  std::vector<std::string> splits;
  const int n = static_cast<int>(names.size());
  for (int first = 0; first < n; ++first) {
    for (int second = first + 1; second < n; ++second) {
      Real from = -1;
      Real to = -1;
      for (int step = 1; step <= kSteps; ++step) {
        const Real share = step * kStep;
        auto liquid = [&](Real x) {
          ComponentVector fractions{};
          for (int k = 0; k < n; ++k) fractions[k] = kTrace;
          fractions[first] = x;
          fractions[second] = 1 - x;
          return fractions;
        };
        try {
          ComponentVector x = liquid(share);
          ComponentVector gamma{};
          ComponentVector y{};
          Real tau = 0;
          Real P = pressure;
          model.Equilibrium('T', 'y', 1.01L, 1.2L, tau, P, x, gamma, y);
          const Real curvature = MixingEnergy(model, liquid(share + kDifference), tau, n) -
                                 2 * MixingEnergy(model, liquid(share), tau, n) +
                                 MixingEnergy(model, liquid(share - kDifference), tau, n);
          if (curvature < 0) {
            if (from < 0) from = share;
            to = share;
          }
        } catch (const NumericFailure&) {
          // No bubble point there: nothing to say of its stability.
        }
      }
      if (from < 0) continue;
      const std::string range =
          Format("%.0Lf", 100 * from) + (Lang == 1 ? " to " : " до ") + Format("%.0Lf", 100 * to);
      splits.push_back(
          Lang == 1 ? "the model splits the liquid of " + names[first] + " and " + names[second] +
                          " into two liquid phases at " + range + " % (molar) of " + names[first]
                    : "модель разделяет жидкость из " + names[first] + " и " + names[second] +
                          " на две жидкие фазы при " + range + " % (мольн.) " + names[first]);
    }
  }
  return splits;
}

std::string ImpossibleDesignTitle() {
  return std::string(
      ByLang("This column cannot work as designed:", "Такая колонна работать не может:"));
}

}  // namespace vexilor
