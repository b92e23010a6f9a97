/*
 * Turns a column design that cannot be met into messages for the engineer, in the chosen language.
 * ImpossibleBeforeSolving checks only the entered flows, and ImpossibilityReasons reads negative
 * flows and fractions of an evaluated column. LimitReasons compares the design with the problem at
 * which the way towards it ended, and LiquidSplits scans every component pair for compositions
 * where the activity model's liquid is unstable. Flows are held per second and shown per hour, in
 * kg/h or kmol/h by the design's units, through HourFlows and Flow. Each function returns a list
 * of sentences; LimitReasons never returns an empty one.
 */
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
  // Multiplying a per-second flow by Factor gives the per-hour figure shown. Unit is filled by
  // HourFlowsOf.
  Real Factor = kSecondsPerHour;
  std::string Unit;
};

constexpr TextPair kKmolPerHour{"kmol/h", "кмоль/ч"};
constexpr TextPair kKgPerHour{"kg/h", "кг/ч"};

// Why a design cannot work; %1, %2, ... are the flows, trays and names
// each text tells.
constexpr TextPair kVapourShortOfReflux{
    "the vapour reaching the dephlegmator (%1) is less than the reflux and the distillate "
    "together (%2): the heating is too weak for this reflux ratio; increase the steam, lower "
    "the reflux ratio or the distillate",
    "пара, приходящего в дефлегматор (%1), меньше, чем флегмы и дистиллята вместе (%2): "
    "обогрев слишком слаб для этого флегмового числа; увеличьте расход пара, уменьшите "
    "флегмовое число или дистиллят"};
constexpr TextPair kHeatLoadTooLarge{
    "the heat load removes more heat than condensing all the vapour reaching the dephlegmator "
    "(%1) gives: lower the heat load or increase the steam",
    "тепловая нагрузка отводит больше тепла, чем дает конденсация всего пара, приходящего в "
    "дефлегматор (%1): уменьшите тепловую нагрузку или увеличьте расход пара"};
constexpr TextPair kHeatLoadTooSmall{
    "the heat load condenses less than the distillate (%1): raise the heat load or reduce the "
    "distillate",
    "тепловая нагрузка конденсирует меньше, чем дистиллят (%1): увеличьте тепловую нагрузку "
    "или уменьшите дистиллят"};
constexpr TextPair kVapourShortOfDistillate{
    "the vapour reaching the dephlegmator (%1) is less than the distillate (%2): the heating "
    "is too weak to lift the distillate; increase the steam or reduce the distillate",
    "пара, приходящего в дефлегматор (%1), меньше, чем дистиллята (%2): обогрев слишком слаб, "
    "чтобы поднять дистиллят; увеличьте расход пара или уменьшите дистиллят"};
constexpr TextPair kTakeoffsTakeAll{
    "the takeoffs (%1) take all that the feeds and the live steam bring (%2): nothing is left "
    "to leave the still; reduce the takeoffs",
    "отборы (%1) забирают все, что приносят питание и острый пар (%2): из куба нечему "
    "уходить; уменьшите отборы"};
constexpr TextPair kNoHeatingSteam{
    "without heating steam no vapour rises in the column; give a steam flow",
    "без греющего пара в колонне не поднимается пар; задайте расход пара"};
constexpr TextPair kTakeoffExceedsLiquid{
    "the takeoff on tray %1 (%2) is larger than the liquid that reaches it (%3): reduce the "
    "takeoff or take it lower in the column",
    "отбор с тарелки %1 (%2) больше, чем приходящей на нее жидкости (%3): уменьшите отбор или "
    "перенесите его ниже по колонне"};
constexpr TextPair kNoLiquidBelowTray{
    "no liquid flows down from tray %1: the takeoffs above it take more than the reflux "
    "brings; reduce them or increase the reflux",
    "с тарелки %1 не стекает жидкость: отборы выше нее забирают больше, чем приносит флегма; "
    "уменьшите их или увеличьте флегму"};
constexpr TextPair kNoVapourFromStage{
    "the heating is too weak to lift any vapour from stage %1; increase the steam",
    "обогрев слишком слаб, чтобы поднять пар со ступени %1; увеличьте расход пара"};
// %2 takes the advice that ImpossibilityReasons picks by the dephlegmator mode.
constexpr TextPair kStillRunsDry{
    "the vapour leaving the dephlegmator (%1) and the takeoffs take more than the feeds and the "
    "steam bring: nothing is left to leave the still; %2",
    "пар, уходящий из дефлегматора (%1), и отборы забирают больше, чем приносят питание и пар: "
    "из куба нечему уходить; %2"};
constexpr TextPair kReduceTakeoffs{"reduce the takeoffs", "уменьшите отборы"};
constexpr TextPair kRaiseRefluxAdvice{
    "raise the reflux ratio, reduce the steam or the takeoffs",
    "увеличьте флегмовое число, уменьшите расход пара или отборы"};
constexpr TextPair kRemoveHeatAdvice{"remove more heat, reduce the steam or the takeoffs",
                                     "отводите больше тепла, уменьшите расход пара или отборы"};
constexpr TextPair kComponentLacking{
    "the products would need more %1 than the feeds bring; change the takeoffs",
    "продуктам потребовалось бы больше компонента %1, чем приносит питание; измените отборы"};
// Where the way to a design ended: %1 the share, reflux ratio or heat load.
constexpr TextPair kAtTakeoffShare{"with %1 % of the takeoffs asked for",
                                   "при %1 % заданных отборов"};
constexpr TextPair kAtRefluxRatio{"at a reflux ratio of %1", "при флегмовом числе %1"};
constexpr TextPair kAtHeatLoad{"at a heat load of %1 kwt", "при тепловой нагрузке %1 кВт"};
// %3 is the phrase LimitReasons builds from kAtTakeoffShare, kAtRefluxRatio or kAtHeatLoad,
// telling where the way ended.
constexpr TextPair kComponentExhausted{
    "the products would need more %1 than the feeds bring (%2): %3 they already take all of "
    "it; reduce the takeoffs",
    "продуктам потребовалось бы больше компонента %1, чем приносит питание (%2): уже %3 они "
    "забирают его весь; уменьшите отборы"};
constexpr TextPair kTrayRunsDry{
    "the takeoff on tray %1 (%2) is larger than the liquid that reaches it: there is none left "
    "below it already %3; reduce it or take it lower in the column",
    "отбор с тарелки %1 (%2) больше, чем приходящей на нее жидкости: ниже нее жидкости не "
    "остается уже %3; уменьшите отбор или перенесите его ниже"};
constexpr TextPair kNoSuchColumn{"no column of this design exists %1 or beyond: %2",
                                 "колонны такой конструкции не существует %1 и далее: %2"};
constexpr TextPair kRefluxThisSide{"choose a reflux ratio on this side of that value",
                                   "задайте флегмовое число не дальше этого значения"};
constexpr TextPair kHeatLoadThisSide{"choose a heat load on this side of that value",
                                     "задайте тепловую нагрузку не дальше этого значения"};
// %1 is repeated so that the percentages refer to the first component of the pair. %3 and %4 are
// the first and last scanned shares at which the mixing energy curves downwards.
constexpr TextPair kLiquidSplit{
    "the model splits the liquid of %1 and %2 into two liquid phases at %3 to %4 % (molar) of "
    "%1",
    "модель разделяет жидкость из %1 и %2 на две жидкие фазы при %3 до %4 % (мольн.) %1"};
constexpr TextPair kImpossibleDesign{"This column cannot work as designed:",
                                     "Такая колонна работать не может:"};

// Factor keeps its default; only the unit label depends on the units kind.
HourFlows HourFlowsOf(const ColumnProblem& problem) {
  HourFlows flows;
  flows.Unit = (problem.UnitsKind == Units::Molar ? kKmolPerHour : kKgPerHour).String();
  return flows;
}

std::string Flow(Real perSecond, const HourFlows& flows) {
  // Rounds to one decimal, so a flow giving 180 per hour reads "180.0 kg/h" in mass units.
  return Format("%.1Lf ", perSecond * flows.Factor) + flows.Unit;
}

// Sums the takeoff of every stage, the dephlegmator's distillate included.
Real TotalTakeoff(const ColumnProblem& problem) {
  Real total = 0;
  for (const Real flow : problem.CatchFlow) total += flow;
  return total;
}

// The top stage's reason: which of its flows the setting drives negative.
void TopReasons(const ColumnProblem& p, const ColumnSolution& s, const HourFlows& flows,
                std::vector<std::string>& reasons) {
  // arriving is the vapour rising from the last tray. liquid and vapour are the reflux and the
  // vapour leaving the dephlegmator.
  const int top = p.TrayCount + 1;
  const Real arriving = s.VapFlow[top - 1];
  const Real liquid = s.LiqFlow[top];
  const Real vapour = s.VapFlow[top];
  const Real distillate = p.Distillate();
  // With a reflux ratio, the message sets the arriving vapour against reflux plus distillate,
  // which it would have to cover. Every other mode is blamed on the heat load removing too much.
  if (vapour < 0) {
    if (p.Dephlegmator.Mode == DephlegmatorMode::RefluxRatio) {
      reasons.push_back(Fill(kVapourShortOfReflux.Get(),
                             {Flow(arriving, flows), Flow(liquid + distillate, flows)}));
    } else {
      reasons.push_back(Fill(kHeatLoadTooLarge.Get(), {Flow(arriving, flows)}));
    }
  }
  // A negative reflux under a heat load means too little vapour is condensed for the distillate.
  // In the other modes, the arriving vapour itself is reported short of the distillate.
  if (liquid < 0) {
    if (p.Dephlegmator.Mode == DephlegmatorMode::HeatLoad) {
      reasons.push_back(Fill(kHeatLoadTooSmall.Get(), {Flow(distillate, flows)}));
    } else {
      reasons.push_back(
          Fill(kVapourShortOfDistillate.Get(), {Flow(arriving, flows), Flow(distillate, flows)}));
    }
  }
}

}  // namespace

std::vector<std::string> ImpossibleBeforeSolving(const ColumnProblem& p) {
  std::vector<std::string> reasons;
  const HourFlows flows = HourFlowsOf(p);
  // brought counts every feed plus only the live steam entering the still, stage 0.
  const Real brought = p.TotalFeed() + p.LiveSteamFlow[0];
  const Real taken = TotalTakeoff(p);
  // Every product leaves as liquid but the still's bottoms and the vapour
  // of the dephlegmator, which cannot be negative: the bottoms is what the
  // feeds and the live steam bring less the takeoffs, at most.
  if (taken >= brought) {
    reasons.push_back(Fill(kTakeoffsTakeAll.Get(), {Flow(taken, flows), Flow(brought, flows)}));
  }
  // The negated comparison gives the message for zero, negative and NaN steam flows alike.
  if (!(p.SteamFlow > 0)) {
    reasons.push_back(kNoHeatingSteam.String());
  }
  return reasons;
}

std::vector<std::string> ImpossibilityReasons(const ColumnProblem& p, const ColumnSolution& s,
                                              const std::vector<std::string>& names) {
  std::vector<std::string> reasons;
  const HourFlows flows = HourFlowsOf(p);
  const int top = p.TrayCount + 1;
  TopReasons(p, s, flows, reasons);
  // Trays are walked from the top down; the dephlegmator is left to TopReasons and the still to
  // the bottoms check below.
  for (int j = top - 1; j >= 1; --j) {
    if (s.LiqFlow[j] < 0 && p.CatchFlow[j] > 0) {
      // What reaches the tray as liquid is what leaves it downwards plus
      // the takeoff.
      const Real reaching = s.LiqFlow[j] + p.CatchFlow[j];
      // A tray with a takeoff is blamed on its own takeoff. For example, a takeoff of 5 with -2
      // leaving downwards means 3 reached the tray. A tray without a takeoff is blamed on the
      // takeoffs above it.
      reasons.push_back(
          Fill(kTakeoffExceedsLiquid.Get(),
               {std::to_string(j), Flow(p.CatchFlow[j], flows), Flow(reaching, flows)}));
    } else if (s.LiqFlow[j] < 0) {
      reasons.push_back(Fill(kNoLiquidBelowTray.Get(), {std::to_string(j)}));
    }
  }
  // Stops at the lowest stage with negative vapour, so at most one such reason appears. The
  // dephlegmator's vapour is not checked here.
  for (int j = 0; j < top; ++j) {
    if (s.VapFlow[j] < 0) {
      reasons.push_back(Fill(kNoVapourFromStage.Get(), {std::to_string(j)}));
      break;
    }
  }
  if (s.LiqFlow[0] < 0) {
    // The vapour leaving the dephlegmator is what the setting lets go.
    const bool reflux = p.Dephlegmator.Mode == DephlegmatorMode::RefluxRatio;
    // With total condensation only the takeoffs are suggested. A reflux ratio gets the reflux
    // advice, and any other mode the heat advice.
    const TextPair& advice = p.Dephlegmator.Mode == DephlegmatorMode::TotalCondensation
                                 ? kReduceTakeoffs
                             : reflux ? kRaiseRefluxAdvice
                                      : kRemoveHeatAdvice;
    reasons.push_back(Fill(kStillRunsDry.Get(), {Flow(s.VapFlow[top], flows), advice.Get()}));
  }
  // A composition beyond 0..1 means a product would need more of a
  // component than the feeds bring.
  for (std::size_t k = 0; k < names.size() && k < s.LiqConc.size(); ++k) {
    bool lacking = false;
    for (int j = 0; j <= top; ++j) {
      const auto stage = static_cast<std::size_t>(j);
      // A liquid fraction below 0 or NaN marks the component. So does a vapour fraction below the
      // stage's VapourSlack allowance. Each component yields at most one message, however many
      // stages fail.
      lacking = lacking || !(s.LiqConc[k][stage] >= 0) ||
                !(s.VapConc[k][stage] >= -VapourSlack(s, stage));
    }
    if (!lacking) continue;
    reasons.push_back(Fill(kComponentLacking.Get(), {names[k]}));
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
  const int top = design.TrayCount + 1;
  const int n = design.ComponentCount();
  // Where the way ended: a share of the takeoffs, or another setting.
  std::string where;
  // An unchanged dephlegmator setting means the takeoffs were scaled, so reached is shown as a
  // percentage (0.83 gives "83"). Otherwise the setting's value at the limit is shown instead.
  if (atLimit.Dephlegmator == design.Dephlegmator) {
    where = Fill(kAtTakeoffShare.Get(), {Format("%.0Lf", 100 * reached)});
  } else if (atLimit.Dephlegmator.Mode == DephlegmatorMode::RefluxRatio) {
    where = Fill(kAtRefluxRatio.Get(), {FormatGeneral(atLimit.Dephlegmator.Value, 4)});
  } else {
    where = Fill(kAtHeatLoad.Get(), {Format("%.1Lf", atLimit.Dephlegmator.Value)});
  }
  for (int k = 0; k < n; ++k) {
    Real brought = 0;
    // taken starts with the component in the vapour leaving the top. The loop adds each stage's
    // takeoff times its liquid fraction, while brought sums feeds and live steam at every stage,
    // all with atLimit's flows.
    Real taken = s.VapFlow[top] * s.VapConc[k][top];
    for (int j = 0; j <= top; ++j) {
      brought += atLimit.FeedFlow[j] * atLimit.FeedComp[k][j] +
                 atLimit.LiveSteamFlow[j] * atLimit.LiveSteamComp[k][j];
      taken += atLimit.CatchFlow[j] * s.LiqConc[k][j];
    }
    // Reported when the products take at least 99.9 % of what comes in. With 2.0 brought, 1.999
    // taken qualifies (the bound is 1.998) but 1.99 does not. Components with nothing brought are
    // skipped.
    if (!(brought > 0) || taken < kExhausted * brought) continue;
    const std::string name = names[static_cast<std::size_t>(k)];
    reasons.push_back(Fill(kComponentExhausted.Get(), {name, Flow(brought, flows), where}));
  }
  for (int j = 1; j < top; ++j) {
    // A tray with a takeoff counts as dry when its downward liquid is at most 0.1 % of the flow
    // scale (0.01 for a scale of 10). The message shows the design's takeoff, not the one at the
    // limit.
    if (!(atLimit.CatchFlow[j] > 0) || s.LiqFlow[j] > kDry * s.FlowScale) continue;
    reasons.push_back(
        Fill(kTrayRunsDry.Get(), {std::to_string(j), Flow(design.CatchFlow[j], flows), where}));
  }
  // Fallback, so that the list is never empty: it states only where the way ended and the generic
  // advice.
  if (reasons.empty()) {
    const bool takeoffs = atLimit.Dephlegmator == design.Dephlegmator;
    const TextPair& advice = takeoffs ? kReduceTakeoffs
                             : atLimit.Dephlegmator.Mode == DephlegmatorMode::RefluxRatio
                                 ? kRefluxThisSide
                                 : kHeatLoadThisSide;
    reasons.push_back(Fill(kNoSuchColumn.Get(), {where, advice.Get()}));
  }
  return reasons;
}

namespace {

// The Gibbs energy of mixing over RT of a liquid at the reduced temperature
// tau, over the components whose fractions are not negligible.
Real MixingEnergy(TVLEObj& model, const ComponentVector& x, Real tau, int n) {
  ComponentVector gamma{};
  // The composition is prepared before the activity coefficients for the same x. The sum adds x
  // ln(x gamma), skipping fractions at or below kTrace.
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
      // Scans the shares 0.02, 0.04, ... 0.98 of the first component of each pair.
      for (int step = 1; step <= kSteps; ++step) {
        const Real share = step * kStep;
        // Every other component stays at kTrace so that the models see no zero fraction, while the
        // pair's two fractions add up to 1.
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
          // The bubble point of x at the given pressure yields tau. The curvature below is taken
          // at that temperature for all three liquids.
          model.Equilibrium('T', 'y', 1.01L, 1.2L, tau, P, x, gamma, y);
          // Second central difference g(x+h) - 2g(x) + g(x-h) with h = 1e-4, left unscaled by h
          // squared because only its sign is used. Below zero, the mixing energy curves downwards,
          // where a single liquid phase is unstable.
          const Real curvature = MixingEnergy(model, liquid(share + kDifference), tau, n) -
                                 2 * MixingEnergy(model, liquid(share), tau, n) +
                                 MixingEnergy(model, liquid(share - kDifference), tau, n);
          if (curvature < 0) {
            // from keeps the first unstable share and to the last. Unstable points at 0.30 and
            // 0.60 give "30 to 60 %" even if stable shares lie between them.
            if (from < 0) from = share;
            to = share;
          }
        } catch (const NumericFailure&) {
          // No bubble point there: nothing to say of its stability.
        }
      }
      // A pair with no unstable share, or where every bubble point failed, gives no message.
      if (from < 0) continue;
      splits.push_back(Fill(
          kLiquidSplit.Get(),
          {names[first], names[second], Format("%.0Lf", 100 * from), Format("%.0Lf", 100 * to)}));
    }
  }
  return splits;
}

std::string ImpossibleDesignTitle() {
  return kImpossibleDesign.String();
}

}  // namespace vexilor
