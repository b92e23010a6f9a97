/*
 * Builds the fixtures shared by the column tests: a two-component Wilson model with fixed
 * interaction energies, a column problem around it, a helper that writes VLE parameters to a file,
 * and entry records for the entry check. EquationsColumn is filled in two steps. The constructor
 * sets the model and the problem, then the test sets flows and compositions. Build then derives
 * the heat data, a fresh solution and the equations from them.
 */
#include "engine/column/column_fixtures.h"

#include "engine/thermo/component_base.h"
#include "engine/thermo/vle_file.h"

namespace vexilor::testing {

namespace {

constexpr Real kKiloJoulePerCalorie = 4.184e-3L;
constexpr Real kEnergyScale = 2.27107836L;  // R * 273.15 K, kJ/mol

}  // namespace

TVLEParams EthanolWaterWilson() {
  TVLEParams params = MakeParams(ActivityModel::Wilson, {0, 1});
  // Wilson energies in cal/mol become dimensionless by converting to kJ and dividing by R·273.15
  // K: 382.30 · 4.184e-3 = 1.5995 kJ, and 1.5995 / 2.27108 ≈ 0.7043.
  params.WilsonA[0][1] = 382.30L * kKiloJoulePerCalorie / kEnergyScale;
  params.WilsonA[1][0] = 955.45L * kKiloJoulePerCalorie / kEnergyScale;
  return params;
}

EquationsColumn::EquationsColumn(UserDialog& dialog, std::uint16_t trays, std::uint8_t units,
                                 char heating, Real steamFlow)
    : Dialog(dialog) {
  const TVLEParams params = EthanolWaterWilson();
  const auto names = NamesOf(params);
  const ComponentConstants constants = ConstantsOf(params);
  Names = {names[0], names[1]};
  MolarMasses = {constants.M[0], constants.M[1]};
  Model = CreateVLEObj(Dialog, params, names, constants);
  Problem.Allocate(trays, 2);
  Problem.UnitsKind = static_cast<Units>(units);
  Problem.HeatingKind = static_cast<Heating>(heating);
  Problem.SteamFlow = steamFlow;
  Problem.SteamPressure = 3;
  // 760 mmHg at 133.3 Pa each, about 101308 Pa.
  Problem.ColumnPressure = 760 * 133.3L;
  // Live steam enters stage 0 as the pure second component, at the same flow as SteamFlow.
  if (Problem.LiveSteam()) {
    Problem.LiveSteamFlow[0] = steamFlow;
    Problem.LiveSteamComp[1][0] = 1;
  }
}

ColumnEquations& EquationsColumn::Build() {
  Heat.Enthalpy = MakeEnthalpyTables(Problem.UnitsKind);
  // Qs is the heat brought by the steam. For dead steam, Qc is the heat carried off by its
  // condensate; for live steam, the whole of Qs is put into stage 0.
  Heat.Qs = Problem.SteamFlow * Heat.Enthalpy.SteamAt(Problem.SteamPressure);
  Heat.Qc = Problem.DeadSteam()
                ? Problem.SteamFlow * Heat.Enthalpy.CondensateAt(Problem.SteamPressure)
                : 0;
  Heat.HeatInput.assign(static_cast<std::size_t>(Problem.StageCount()), 0);
  if (Problem.LiveSteam()) Heat.HeatInput[0] = Heat.Qs;
  Heat.TotalFeed = Problem.TotalFeed();
  Heat.WaterName = "comp.2";
  // Solution is reallocated on every call, so a second Build starts the equations from a fresh
  // state.
  Solution.Allocate(Problem.StageCount(), 2);
  Equations = std::make_unique<ColumnEquations>(Dialog, Problem, Solution, *Model, Names,
                                                MolarMasses, Heat, Text);
  return *Equations;
}

std::string WriteVLEFile(const TempFolder& folder, const std::string& name,
                         const TVLEParams& params) {
  const std::string path = folder.File(name);
  WriteVLEDataFile(path, params);
  return path;
}

ColumnEntryResult MakeEntry(std::uint16_t trays, char heating, Real steamKgPerHour,
                            Real steamPressure, const std::vector<FeedStream>& feeds,
                            const std::vector<TakeoffStream>& takeoffs, int components) {
  ColumnEntryResult entry;
  entry.HeatingKind = static_cast<Heating>(heating);
  entry.SteamCons = steamKgPerHour;
  entry.SteamPress = steamPressure;
  entry.TotalNumb = trays;
  entry.FeedNumb = static_cast<std::uint16_t>(feeds.size());
  entry.CatchNumb = static_cast<std::uint16_t>(takeoffs.size());
  // Arrays span the trays plus two stages, indices 0..trays+1; for 8 trays that is 0..9.
  const std::size_t stages = std::size_t{trays} + 2;
  entry.FeedCons.assign(stages, 0);
  entry.CatchCons.assign(stages, 0);
  entry.FeedConc.assign(static_cast<std::size_t>(components), std::vector<Real>(stages, 0));
  for (const FeedStream& feed : feeds) {
    entry.FeedTrays.push_back(feed.Tray);
    // Out-of-range trays are still listed in FeedTrays but write nothing, so the arrays stay in
    // bounds.
    if (feed.Tray >= stages) continue;  // a tray the entry must refuse
    entry.FeedCons[feed.Tray] = feed.FlowPerHour;
    // Percentages fill the first components in order; later components stay 0.
    for (std::size_t k = 0; k < feed.Percent.size(); ++k)
      entry.FeedConc[k][feed.Tray] = feed.Percent[k];
  }
  for (const TakeoffStream& takeoff : takeoffs) {
    entry.CatchTrays.push_back(takeoff.Tray);
    if (takeoff.Tray < stages) entry.CatchCons[takeoff.Tray] = takeoff.FlowPerHour;
  }
  return entry;
}

ColumnEntryResult EthanolWaterEntry() {
  return MakeEntry(8, 'l', 3000, 3, {{5, 5000, {15}}}, {{7, 300}, {9, 700}});
}

}  // namespace vexilor::testing
