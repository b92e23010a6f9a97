/*
 * Generates random column designs that can be reproduced, and turns each into a display name and
 * the command-line options that describe it. GenerateColumnDesigns passes one Random through
 * Generate for every design, so each design depends on all draws before it. The same seed
 * therefore gives the same sequence, and a larger count only appends designs. Generate picks the
 * components and model, then the feeds, then the takeoffs as shares of the total feed, then the
 * steam from the product flow and a heat load from the steam's latent heat, rounding values as
 * Tenths or Whole do.
 */
#include "support/column_designs.h"

#include <algorithm>
#include <random>

#include "engine/column/column_problem.h"
#include "engine/shell/format.h"
#include "engine/thermo/component_base.h"

namespace vexilor::testing {

namespace {

// Component index whose presence in a design allows live steam.
constexpr std::uint16_t kWater = 1;
constexpr ActivityModel kModels[] = {ActivityModel::Wilson, ActivityModel::Nrtl,
                                     ActivityModel::Uniquac, ActivityModel::Unifac};

// Uniform choices from the standard's Mersenne twister, whose output is
// the same on every machine (the library's distributions need not be).
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  int Between(int low, int high) {
    // Reduces the raw draw modulo the width of the range, inclusive at both ends: Between(2, 4)
    // takes engine_() % 3 and adds 2.
    return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
  }
  bool Chance(int percent) { return Between(0, 99) < percent; }

 private:
  std::mt19937 engine_;
};

// Values as an engineer types them: whole kg/h, tenths of kmol/h and of
// percent, so that the same design typed into the program is the same.
Real Tenths(Real value) {
  // Rounds half up by adding 0.5 before truncation: 33.333 becomes 333.83, then 333, then 33.3.
  return static_cast<Real>(static_cast<long long>(value * 10 + 0.5L)) / 10;
}

Real Whole(Real value) {
  return static_cast<Real>(static_cast<long long>(value + 0.5L));
}

// Draws count distinct indexes from 0 to 3 without replacement by erasing each pick from all, then
// sorts them so Components stays ascending; count must not exceed 4.
std::vector<std::uint16_t> PickComponents(Random& random, int count) {
  std::vector<std::uint16_t> all{0, 1, 2, 3};
  std::vector<std::uint16_t> chosen;
  while (static_cast<int>(chosen.size()) < count) {
    const int at = random.Between(0, static_cast<int>(all.size()) - 1);
    chosen.push_back(all[static_cast<std::size_t>(at)]);
    all.erase(all.begin() + at);
  }
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

// Percentages of the first n-1 components, each at least a few percent.
std::vector<Real> Composition(Random& random, int n) {
  std::vector<Real> weights;
  Real sum = 0;
  // Weights from 5 to 100 keep every component present. Only the first n-1 shares are returned,
  // because the last is whatever remains of 100: weights 20 and 80 give {20.0}.
  for (int k = 0; k < n; ++k) {
    weights.push_back(random.Between(5, 100));
    sum += weights.back();
  }
  std::vector<Real> percent;
  for (int k = 0; k + 1 < n; ++k) percent.push_back(Tenths(100 * weights[k] / sum));
  return percent;
}

// Mean molar mass of a feed given in mole percent of the first n-1
// components, kg/kmol.
Real MeanMolarMass(const std::vector<std::uint16_t>& components, const std::vector<Real>& percent) {
  Real rest = 100;
  Real mass = 0;
  for (std::size_t k = 0; k < percent.size(); ++k) {
    mass += percent[k] * ComponentBase[components[k]].MolMass;
    rest -= percent[k];
  }
  // The last component takes the remainder: {40} for two components gives (40·M0 + 60·M1)/100.
  mass += rest * ComponentBase[components.back()].MolMass;
  return mass / 100;
}

int FreeTray(Random& random, int trays, const std::vector<int>& taken) {
  // Terminates because Generate has taken at most three trays before its last call and always has
  // at least four trays.
  for (;;) {
    const int tray = random.Between(1, trays);
    if (std::find(taken.begin(), taken.end(), tray) == taken.end()) return tray;
  }
}

ColumnDesign Generate(Random& random, int number) {
  ColumnDesign design;
  design.Number = number;
  const int n = random.Between(2, 4);
  design.Components = PickComponents(random, n);
  design.ModelLetter = kModels[random.Between(0, 3)];
  cli::ProblemOptions& p = design.Problem;
  const bool water = std::find(design.Components.begin(), design.Components.end(), kWater) !=
                     design.Components.end();
  p.LiveSteam = water && random.Chance(60);
  p.Molar = random.Chance(50);
  p.Trays = static_cast<std::uint16_t>(random.Between(4, MaxTrayCount(n)));
  const int trays = p.Trays;
  p.PressureMmHg = 760;
  p.SteamPressure = random.Between(2, 6);

  // Feeds: the main one in the middle part of the column.
  std::vector<int> taken;
  cli::FeedOption main;
  main.Tray = static_cast<std::uint8_t>(random.Between(2, trays - 1));
  // Molar flows are 50 to 500 kmol/h, and mass flows are 2000 to 20000 kg/h in steps of 100.
  main.FlowPerHour = p.Molar ? Real(random.Between(50, 500)) : Real(random.Between(20, 200) * 100);
  main.Percent = Composition(random, n);
  taken.push_back(main.Tray);
  p.Feeds.push_back(main);
  Real totalFeed = main.FlowPerHour;
  if (random.Chance(25)) {
    cli::FeedOption second;
    second.Tray = static_cast<std::uint8_t>(FreeTray(random, trays, taken));
    second.FlowPerHour = Whole(main.FlowPerHour * random.Between(20, 60) / 100);
    second.Percent = Composition(random, n);
    taken.push_back(second.Tray);
    p.Feeds.push_back(second);
    totalFeed += second.FlowPerHour;
  }

  // The distillate and the side fractions, shares of the feed.
  const auto share = [&](int low, int high) {
    const Real flow = totalFeed * random.Between(low, high) / 100;
    return p.Molar ? Tenths(flow) : Whole(flow);
  };
  Real products = share(10, 35);
  // The distillate is taken at trays+1, one past the last tray, and is 10 to 35 percent of the
  // total feed.
  p.Takeoffs.push_back({static_cast<std::uint8_t>(trays + 1), products});
  const int sides = random.Between(0, 2);
  for (int s = 0; s < sides; ++s) {
    const int tray = FreeTray(random, trays, taken);
    taken.push_back(tray);
    const Real flow = share(2, 8);
    p.Takeoffs.push_back({static_cast<std::uint8_t>(tray), flow});
    products += flow;
  }

  // Steam to lift the products a few times over (kg/hour whatever the
  // units of the column).
  const Real productsKg =
      p.Molar ? products * MeanMolarMass(design.Components, main.Percent) : products;
  // Molar product flows were turned into kg/h with the main feed's mean molar mass. Steam is 150
  // to 300 percent of that, rounded to tens and never below 500: 1000 kg/h and a draw of 20 give
  // Whole(200)·10 = 2000.
  p.SteamKgPerHour = std::max<Real>(500, Whole(productsKg * random.Between(15, 30) / 100) * 10);

  design.RefluxRatio = Real(random.Between(5, 40)) / 10;
  const EnthalpyTables perKg = MakeEnthalpyTables(Units::Mass);
  const Real latent = perKg.SteamAt(p.SteamPressure) - perKg.CondensateAt(p.SteamPressure);
  // SteamKgPerHour/3600 gives kg/s. This is multiplied by the latent heat at the steam pressure
  // and by 30 to 90 percent, then negated so the load is a removal, and kept in tenths.
  design.HeatLoadKW = -Tenths(p.SteamKgPerHour / 3600 * latent * random.Between(30, 90) / 100);
  design.InitAsFeed = random.Chance(50);
  design.ShareOfTotal = Real(random.Between(70, 98)) / 100;
  return design;
}

}  // namespace

std::string ColumnDesign::Name() const {
  std::string mixture;
  for (const std::uint16_t index : Components)
    mixture += (mixture.empty() ? "" : "+") + ComponentBase[index].NameEn;
  // Number is zero-padded to three digits, and ModelLetter is printed as its character value.
  return Format("%03d %c %s %s %s %u trays", Number, static_cast<char>(ModelLetter),
                mixture.c_str(), Problem.Molar ? "molar" : "mass",
                Problem.LiveSteam ? "live" : "dead", Problem.Trays);
}

std::string ColumnDesign::Options() const {
  const cli::ProblemOptions& p = Problem;
  std::string text = Format(
      "--trays %u --units %s --heating %s --steam %s --steam-pressure %s "
      "--pressure %s",
      p.Trays, p.Molar ? "molar" : "mass", p.LiveSteam ? "live" : "dead",
      FormatGeneral(p.SteamKgPerHour, 15).c_str(), FormatGeneral(p.SteamPressure, 15).c_str(),
      FormatGeneral(p.PressureMmHg, 15).c_str());
  for (const cli::FeedOption& feed : p.Feeds) {
    // Each feed becomes tray:flow: followed by the comma-joined percents of its first n-1
    // components.
    text += Format(" --feed %u:%s:", feed.Tray, FormatGeneral(feed.FlowPerHour, 15).c_str());
    for (std::size_t k = 0; k < feed.Percent.size(); ++k)
      text += (k > 0 ? "," : "") + FormatGeneral(feed.Percent[k], 15);
  }
  for (const cli::TakeoffOption& takeoff : p.Takeoffs)
    text +=
        Format(" --takeoff %u:%s", takeoff.Tray, FormatGeneral(takeoff.FlowPerHour, 15).c_str());
  return text + (InitAsFeed ? " --init feed" : " --init equal");
}

std::vector<ColumnDesign> GenerateColumnDesigns(std::uint32_t seed, int count) {
  Random random(seed);
  std::vector<ColumnDesign> designs;
  for (int i = 0; i < count; ++i) designs.push_back(Generate(random, i));
  return designs;
}

}  // namespace vexilor::testing
