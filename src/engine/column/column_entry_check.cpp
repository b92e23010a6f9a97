/*
 * Checks a column data entry in a fixed order and returns only the first fault found, with the
 * field, grid row and grid column it lies in. FindColumnEntryFault checks the tray count first,
 * then the sizes of the per-tray arrays, so that every later check may index trays 0..N+1. It then
 * checks the steam values and hands each stream grid to StreamFault before the dephlegmator
 * setting. ColumnEntryProblem keeps only the message. Messages are language pairs filled with tray
 * numbers.
 */
#include "engine/column/column_entry_check.h"

#include "engine/column/column_problem.h"
#include "engine/shell/lang.h"

namespace vexilor {

namespace {

// Percentages are typed; their sum may miss 100 by rounding only.
constexpr Real kPercentTolerance = 1e-9L;
// Grid columns of a stream row.
constexpr int kTrayColumn = 1;
constexpr int kFlowColumn = 2;
constexpr int kFirstPercentColumn = 3;

constexpr TextPair kTablesIncomplete{"All fields of this tables should be filled",
                                     "Все поля этих таблиц должны быть заполнены"};
constexpr TextPair kNegativeSteamFlow{"The heating steam flow must not be negative",
                                      "Расход греющего пара не может быть отрицательным"};
constexpr TextPair kSteamPressureOutOfRange{
    "The pressure of the heating steam must lie between 1 and 10 kgf/sm2",
    "Давление греющего пара должно быть от 1 до 10 кГс/см2"};
constexpr TextPair kFeedTraysMissing{"Set number of Feed trays of the column",
                                     "Задайте число тарелок питания колонны"};
constexpr TextPair kCatchTraysMissing{"Set number of Catch trays of the column",
                                      "Задайте число тарелок отбора колонны"};
constexpr TextPair kFeedTrayOutside{"Feed tray number %1 lies outside 0..%2",
                                    "Номер тарелки питания %1 вне диапазона 0..%2"};
constexpr TextPair kCatchTrayOutside{"Catch tray number %1 lies outside 0..%2",
                                     "Номер тарелки отбора %1 вне диапазона 0..%2"};
constexpr TextPair kNegativeFlow{"The flow on tray %1 must not be negative",
                                 "Расход на тарелке %1 не может быть отрицательным"};
constexpr TextPair kFeedPercentsWrong{
    "The concentrations of the feed on tray %1 must not be negative and must sum to at most "
    "100 %",
    "Концентрации компонентов в питании тарелки %1 должны быть неотрицательными, а их сумма - "
    "не более 100 %"};

// A stream and column of -1 mark a fault that belongs to a whole field rather than a grid cell.
ColumnEntryFault Fault(EntryField field, std::string message, int stream = -1, int column = -1) {
  return ColumnEntryFault{field, stream, column, std::move(message)};
}

// Trays run 0..TotalNumb+1, so with TotalNumb 10 the highest allowed tray is 11. Takeoff rows get
// only the tray and flow checks; only feeds carry a composition.
std::optional<ColumnEntryFault> StreamFault(const ColumnEntryResult& entry, int components,
                                            bool feed, std::uint8_t lang) {
  const EntryField grid = feed ? EntryField::FeedGrid : EntryField::CatchGrid;
  const int last = entry.TotalNumb + 1;
  const auto& trays = feed ? entry.FeedTrays : entry.CatchTrays;
  const auto& flows = feed ? entry.FeedCons : entry.CatchCons;
  if (trays.empty()) {
    return Fault(grid, std::string((feed ? kFeedTraysMissing : kCatchTraysMissing)(lang)));
  }
  for (std::size_t stream = 0; stream < trays.size(); ++stream) {
    const int row = static_cast<int>(stream);
    const std::uint8_t tray = trays[stream];
    // The tray number is unsigned, so only the upper bound can fail. Within that bound, indexing
    // the flow arrays is covered by the size check in FindColumnEntryFault.
    if (tray > last) {
      const std::string message = Fill((feed ? kFeedTrayOutside : kCatchTrayOutside)(lang),
                                       {std::to_string(tray), std::to_string(last)});
      return Fault(grid, message, row, kTrayColumn);
    }
    // The negated comparison also rejects NaN flows.
    if (!(flows[tray] >= 0)) {
      return Fault(grid, Fill(kNegativeFlow(lang), {std::to_string(tray)}), row, kFlowColumn);
    }
    if (!feed) continue;
    Real sum = 0;
    int offending = -1;
    // Only components-1 percentages are typed, and the last component takes the rest. The first
    // negative one picks the cell, but the sum still runs over all of them. For example, with 3
    // components, 60 + 45 = 105 exceeds 100, so the fault points at the first percentage column.
    for (int k = 0; k + 1 < components; ++k) {
      if (!(entry.FeedConc[k][tray] >= 0) && offending < 0) offending = k;
      sum += entry.FeedConc[k][tray];
    }
    if (offending >= 0 || sum > 100 + kPercentTolerance) {
      return Fault(grid, Fill(kFeedPercentsWrong(lang), {std::to_string(tray)}), row,
                   kFirstPercentColumn + (offending >= 0 ? offending : 0));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ColumnEntryFault> FindColumnEntryFault(const ColumnEntryResult& entry, int components,
                                                     std::uint8_t lang) {
  // The tray count comes first because the stage count used by every later check is derived from
  // it.
  if (auto problem = TrayCountProblem(entry.TotalNumb, components, lang))
    return Fault(EntryField::TotalNumb, *problem);
  // The dialog sizes its per-tray arrays for trays 0..N+1; anything shorter
  // is incomplete and must not be indexed.
  const std::size_t stages = std::size_t{entry.TotalNumb} + 2;
  // FeedConc needs one row per typed component, which is components-1 rows, hence the +1.
  bool complete = entry.FeedCons.size() >= stages && entry.CatchCons.size() >= stages &&
                  entry.FeedConc.size() + 1 >= static_cast<std::size_t>(components);
  for (std::size_t k = 0; complete && k + 1 < static_cast<std::size_t>(components); ++k)
    complete = entry.FeedConc[k].size() >= stages;
  if (!complete) {
    return Fault(EntryField::Whole, std::string(kTablesIncomplete(lang)));
  }
  if (!(entry.SteamCons >= 0)) {
    return Fault(EntryField::SteamCons, std::string(kNegativeSteamFlow(lang)));
  }
  // The negated range test also rejects a NaN pressure.
  if (!(entry.SteamPress >= kMinSteamPressure && entry.SteamPress <= kMaxSteamPressure)) {
    return Fault(EntryField::SteamPress, std::string(kSteamPressureOutOfRange(lang)));
  }
  if (auto fault = StreamFault(entry, components, true, lang)) return fault;
  if (auto fault = StreamFault(entry, components, false, lang)) return fault;
  // stages-1 is the top stage, so the takeoff flow from the dephlegmator is checked against its
  // setting.
  if (auto problem = DephlegmatorProblem(entry.Dephlegmator, entry.CatchCons[stages - 1],
                                         entry.TotalNumb, lang))
    return Fault(EntryField::Dephlegmator, *problem);
  return std::nullopt;
}

// The check uses the default interface language for its message.
std::optional<std::string> ColumnEntryProblem(const ColumnEntryResult& entry, int components) {
  if (auto fault = FindColumnEntryFault(entry, components)) return fault->Message;
  return std::nullopt;
}

}  // namespace vexilor
