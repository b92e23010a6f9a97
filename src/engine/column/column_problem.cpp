/*
 * Implements the ColumnProblem helpers and the checks on entered data: summing feeds, converting
 * the steam flow, sizing the per-stage arrays, listing feed and takeoff stages, bounding the tray
 * count, choosing a default break measure and validating the tray count and dephlegmator setting.
 * Allocate must come before RebuildTrayLists, which indexes FeedFlow and CatchFlow by every stage.
 * The validators return nullopt when the value can be used, and otherwise a message in the
 * language lang.
 */
#include "engine/column/column_problem.h"

#include <cmath>

#include "engine/shell/lang.h"

namespace vexilor {

namespace {

// Flows and stage numbers below this magnitude count as no stream.
constexpr Real kStreamThreshold = 1e-8L;

constexpr TextPair kTrayCountOutOfRange{
    "The total number of trays must lie between 1 and %1 for a mixture of %2 components (%3 "
    "was given)",
    "Общее число тарелок для смеси из %2 компонентов должно быть от 1 до %1 (задано %3)"};
constexpr TextPair kRefluxRatioNotPositive{"The reflux ratio must be a number above 0",
                                           "Флегмовое число должно быть числом больше 0"};
constexpr TextPair kRefluxNeedsDistillate{
    "A reflux ratio needs a distillate: give a takeoff from the dephlegmator (tray %1)",
    "Для флегмового числа нужен дистиллят: задайте отбор из дефлегматора (тарелка %1)"};
constexpr TextPair kHeatLoadNotNegative{
    "The heat load on the dephlegmator must be a number below 0 kwt (heat removed)",
    "Тепловая нагрузка на дефлегматор должна быть числом меньше 0 кВт (тепло отводится)"};
constexpr TextPair kUnknownDephlegmatorMode{"Unknown way of work of the dephlegmator",
                                            "Неизвестный режим работы дефлегматора"};

}  // namespace

Real ColumnProblem::TotalFeed() const {
  Real total = 0;
  for (const Real flow : FeedFlow) total += flow;
  return total;
}

Real ColumnProblem::SteamFlowKgPerHour() const {
  return SteamKgPerHour(UnitsKind, SteamFlow);
}

// TrayCount is set first because StageCount() is TrayCount + 2. For example, 3 trays and 2
// components give FeedComp two rows of 5 zeros. assign discards any earlier contents.
void ColumnProblem::Allocate(std::uint16_t trayCount, int components) {
  TrayCount = trayCount;
  const auto stages = static_cast<std::size_t>(StageCount());
  const auto count = static_cast<std::size_t>(components);
  FeedComp.assign(count, std::vector<Real>(stages, 0));
  LiveSteamComp.assign(count, std::vector<Real>(stages, 0));
  FeedFlow.assign(stages, 0);
  LiveSteamFlow.assign(stages, 0);
  CatchFlow.assign(stages, 0);
}

void ColumnProblem::RebuildTrayLists() {
  FeedTrays.clear();
  CatchTrays.clear();
  // The lists are cleared and refilled in increasing stage order. A flow at or below 1e-8 in
  // magnitude, negative noise included, is not listed.
  for (int j = 0; j < StageCount(); ++j) {
    if (std::fabs(FeedFlow[j]) > kStreamThreshold)
      FeedTrays.push_back(static_cast<std::uint8_t>(j));
    if (std::fabs(CatchFlow[j]) > kStreamThreshold)
      CatchTrays.push_back(static_cast<std::uint8_t>(j));
  }
}

int MaxTrayCount(int components) {
  // Uses integer division. For 3 components, 65 / 4 = 16 and 16 - 2 = 14 trays, so the (14 + 2)(3
  // + 1) = 64 unknowns fit the capacity.
  return kTrayCapacity / (components + 1) - 2;
}

Real DefaultBreakMeasure(Units units, ActivityModel model, int trayCount) {
  // Columns: mass units with fewer than 10 trays, mass units with 10 or
  // more, then the same for molar units. Found by trial: small enough for
  // Newton's method to converge from the point reached, large enough for
  // the global method to get there.
  struct Row {
    ActivityModel Model;
    Real Values[4];
  };
  static constexpr Row kTable[] = {{ActivityModel::Wilson, {6e-8L, 1.55e-6L, 1e-5L, 1.5e-6L}},
                                   {ActivityModel::Nrtl, {2e-5L, 1.19e-6L, 1e-5L, 1e-7L}},
                                   {ActivityModel::Uniquac, {4e-6L, 2e-6L, 4e-6L, 4e-6L}},
                                   {ActivityModel::Unifac, {2e-6L, 2e-6L, 2e-5L, 2.2e-6L}}};
  // The column index is 0 or 2 for mass or molar units, plus 1 for 10 or more trays. For example,
  // NRTL in molar units with 12 trays reads column 3, giving 1e-7.
  const int column = (units == Units::Mass ? 0 : 2) + (trayCount < 10 ? 0 : 1);
  for (const Row& row : kTable)
    if (row.Model == model) return row.Values[column];
  // A model not in the table falls back to 1e-7.
  return 1e-7L;
}

std::optional<std::string> TrayCountProblem(long trayCount, int components, std::uint8_t lang) {
  const int most = MaxTrayCount(components);
  // Counts 1 to MaxTrayCount inclusive pass; zero, negative or larger counts get the message.
  if (trayCount >= 1 && trayCount <= most) return std::nullopt;
  return Fill(kTrayCountOutOfRange(lang),
              {std::to_string(most), std::to_string(components), std::to_string(trayCount)});
}

std::optional<std::string> DephlegmatorProblem(const DephlegmatorSetting& setting,
                                               Real distillatePerHour, int trayCount,
                                               std::uint8_t lang) {
  switch (setting.Mode) {
    case DephlegmatorMode::RefluxRatio:
      // The negated conjunction refuses NaN, which fails every comparison, as well as infinities.
      if (!(std::isfinite(setting.Value) && setting.Value > 0)) {
        return std::string(kRefluxRatioNotPositive(lang));
      }
      // A NaN distillate is refused too. The message names the dephlegmator as stage NT + 1.
      if (!(distillatePerHour > 0)) {
        return Fill(kRefluxNeedsDistillate(lang), {std::to_string(trayCount + 1)});
      }
      return std::nullopt;
    case DephlegmatorMode::HeatLoad:
      if (!(std::isfinite(setting.Value) && setting.Value < 0)) {
        return std::string(kHeatLoadNotNegative(lang));
      }
      return std::nullopt;
    case DephlegmatorMode::TotalCondensation:
    case DephlegmatorMode::Documented:
      return std::nullopt;
  }
  // Reached only for a Mode outside the named cases, since every case above returns.
  return std::string(kUnknownDephlegmatorMode(lang));
}

}  // namespace vexilor
