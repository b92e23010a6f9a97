/*
 * Measures how well a finished run closes its balances, stage by stage from the still at 0 to the
 * top at TrayCount + 1. The liquid, vapour and feed enthalpies of each stage are mixed from
 * per-component table values at that stage's temperature. Then, for every stage, the total flow,
 * each component and the enthalpy are balanced, and the worst relative error of each kind is kept.
 * A separate overall enthalpy balance over the whole column gathers the feeds, takeoffs, steam,
 * the still's liquid and the top's vapour and heat load.
 */
#include "support/column_balances.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/thermo/component_base.h"

namespace vexilor::testing {

namespace {

// A balance as the sum of its terms, and the largest of them.
class Balance {
 public:
  // Keeps the largest magnitude among the terms, so Relative can compare the leftover with the
  // biggest flow in the balance.
  void Add(Real term) {
    sum_ += term;
    largest_ = std::max(largest_, std::fabs(term));
  }
  // The leftover divided by the largest term, which makes the result independent of the flow
  // scale; for example, terms 2 and -1.9 give 0.1 / 2 = 0.05. It is 0 when every term was 0.
  Real Relative() const { return largest_ > 0 ? std::fabs(sum_) / largest_ : 0; }

 private:
  Real sum_ = 0;
  Real largest_ = 0;
};

}  // namespace

BalanceClosure CheckBalances(const FinishedRun& run, const char* waterName) {
  // Enthalpies per kg or per kmol, as the run used them.
  const EnthalpyTables tables = MakeEnthalpyTables(run.UnitsKind);
  const int n = run.ComponentCount();
  const int top = run.TrayCount + 1;
  const bool dead = run.DeadSteam();
  // Heat brought in by the steam. With dead steam, the condensate takes Qc back out; live steam
  // also enters stage 0 as a material flow.
  const Real Qs = run.SteamFlow * tables.SteamAt(run.SteamPressure);
  const Real Qc = dead ? run.SteamFlow * tables.CondensateAt(run.SteamPressure) : 0;
  // Live steam counts as water in the component balance only when a component with that name is
  // present; otherwise no component receives it.
  const auto water = std::find(run.CompNames.begin(), run.CompNames.end(), waterName);

  std::vector<Real> HL(static_cast<std::size_t>(top + 1));
  std::vector<Real> HV(HL.size());
  std::vector<Real> HF(HL.size());
  for (int j = 0; j <= top; ++j) {
    const auto s = static_cast<std::size_t>(j);
    const Real t = run.TemperatureC(j);
    for (int k = 0; k < n; ++k) {
      const std::string& name = run.CompNames[static_cast<std::size_t>(k)];
      const Real liquid = tables.LiquidAt(name, t);
      HL[s] += run.LiqConc[k][s] * liquid;
      HV[s] += run.VapConc[k][s] * tables.VapourAt(name, t);
      // Feed enthalpy is mixed from the liquid values, and only where the feed exceeds 1e-6; all
      // other stages keep HF at 0.
      if (run.FeedFlow[s] > 1e-6L) HF[s] += run.FeedComp[k][s] * liquid;
    }
  }

  BalanceClosure closure;
  Balance overall;
  for (int j = 0; j <= top; ++j) {
    const auto s = static_cast<std::size_t>(j);
    // Vapour rises from the stage below and liquid falls from the stage above; the still has
    // nothing below it and the top nothing above it.
    const Real below = j > 0 ? run.VapFlow[s - 1] : 0;
    const Real above = j < top ? run.LiqFlow[s + 1] : 0;
    const Real steam = j == 0 && !dead ? run.SteamFlow : 0;
    const Real F = run.FeedFlow[s];
    const Real W = run.CatchFlow[s];
    const Real V = run.VapFlow[s];
    const Real L = run.LiqFlow[s];

    Balance material;
    for (const Real term : {below, above, -V, -L, steam, F, -W}) material.Add(term);
    closure.Material = std::max(closure.Material, material.Relative());

    for (int k = 0; k < n; ++k) {
      Balance component;
      component.Add(j > 0 ? below * run.VapConc[k][s - 1] : 0);
      component.Add(j < top ? above * run.LiqConc[k][s + 1] : 0);
      component.Add(-V * run.VapConc[k][s]);
      // Takeoffs leave with the liquid composition of their own stage, as the stored streams do.
      component.Add(-(L + W) * run.LiqConc[k][s]);
      if (water != run.CompNames.end() && k == water - run.CompNames.begin()) component.Add(steam);
      component.Add(F * run.FeedComp[k][s]);
      closure.Component = std::max(closure.Component, component.Relative());
    }

    Balance enthalpy;
    enthalpy.Add(j > 0 ? below * HV[s - 1] : 0);
    enthalpy.Add(j < top ? above * HL[s + 1] : 0);
    enthalpy.Add(-V * HV[s]);
    enthalpy.Add(-(L + W) * HL[s]);
    enthalpy.Add(F * HF[s]);
    // The overall balance takes in feeds and removes takeoffs at every stage; the still's liquid
    // and the top's vapour and heat load are added once, at the two ends.
    overall.Add(F * HF[s]);
    overall.Add(-W * HL[s]);
    if (j == 0) {
      enthalpy.Add(dead ? Qs - Qc : Qs);
      overall.Add(dead ? Qs - Qc : Qs);
      overall.Add(-L * HL[s]);
    }
    if (j == top) {
      enthalpy.Add(run.HeatLoad());
      overall.Add(run.HeatLoad());
      overall.Add(-V * HV[s]);
    }
    closure.Enthalpy = std::max(closure.Enthalpy, enthalpy.Relative());
  }
  closure.Overall = overall.Relative();
  return closure;
}

}  // namespace vexilor::testing
