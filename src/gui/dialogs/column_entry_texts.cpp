/*
 * Builds the texts of the column data entry dialog that change with what was entered: unit texts,
 * the tray limit, example hints and refusal messages. Each TextPair holds an English and a Russian
 * text, and lang picks between them. The hint templates carry numbered placeholders, and Fill
 * replaces them with example values built here from the counts typed so far. Each example builder
 * joins per-stream or per-component items with Join, and FeedHint and CatchHint combine those
 * lists with the unit texts from EntryUnits.
 */
#include "gui/dialogs/column_entry_texts.h"

#include "engine/shell/format.h"

namespace vexilor::gui {

namespace {

// The unit texts keep their leading blanks and trailing semicolon because the hints insert them
// directly after a word, as in "flows%2(for example".
constexpr TextPair kMolarFlowUnit{" kmol/hour;", " кмоль/час;"};
constexpr TextPair kMolarConcUnit{"  % molar;", "  % мольн;"};
constexpr TextPair kMassFlowUnit{" kg/hour;", " кг/час;"};
constexpr TextPair kMassConcUnit{"  % mass;", "  % масс;"};
constexpr TextPair kPressureUnit{" kgf/sm2; ", " кГс/см2; "};
// %1 the trays, %2 the flow unit, %3 the first flow, %4 the concentration
// unit, %5 the concentrations.
constexpr TextPair kFeedHint{
    "Set numbers of feed trays (for example %1), considering\r\n"
    "a cube of a column by a tray with number  0, consumptions of\r\n"
    "corresponding flows%2(for example %3 etc.),\r\n"
    "and concentrations of components in this flows (for example %5).",
    "Задайте номера тарелок питания (например %1), считая куб\r\n"
    "колонны тарелкой с номером  0, расходы соответствующих потоков%2\r\n"
    "(например %3 и т.д.), и концентрации компонентов в этих\r\n"
    "потоках %4 (например %5)."};
// %1 the trays, %2 the dephlegmator, %3 the flow unit, %4 the flows.
constexpr TextPair kCatchHint{
    "Set numbers of catch trays (for example %1), considering\r\n"
    "a dephlegmator by a tray with number %2 and consumptions\r\n"
    "of corresponding flows%3(for example %4).",
    "Задайте номера тарелок отбора (например %1), считая\r\n"
    "дефлегматор  тарепкой с  номером %2 и  расходы\r\n"
    "соответствующих потоков %3 (например %4)."};
constexpr TextPair kTotalTraysHint{
    "Enter a total number of trays of a column but\r\nno more then %1 (for example 8)",
    "Введите общее число тарелок колонны но\r\nне более %1 (например 8)"};
constexpr TextPair kSteamConsHint{"Set flow of a heating steam, kg/hour (for example %1)",
                                  "Задайте расход греющего пара, кг/час (например %1)"};
constexpr TextPair kTooManyTrays{"The number is more than %1", "Число больше %1"};
constexpr TextPair kTotalOutOfRange{"Total number of column trays should be from 1 to %1",
                                    "Общее число тарелок колонны должно быть от 1 до %1"};
constexpr TextPair kTrayOutOfRange{"Number of a tray should be from 0 to %1",
                                   "Номер тарелки должен быть от 0 до %1"};

// Numbers inside texts: the shortest general form (3000, 6.7).
std::string Number(Real value) {
  return FormatGeneral(value, 15);
}

// Calls item for indices 0 to count - 1 and puts separator only between items, so a count of zero
// or less gives an empty string.
template <typename Item>
std::string Join(int count, std::string_view separator, Item item) {
  std::string joined;
  for (int index = 0; index < count; ++index) {
    if (index > 0) joined += separator;
    joined += item(index);
  }
  return joined;
}

}  // namespace

EntryUnitTexts EntryUnits(std::uint8_t lang, Units unitsKind) {
  // Any Units value other than Molar takes the mass texts, and the pressure text is the same for
  // both.
  const bool molar = unitsKind == Units::Molar;
  return EntryUnitTexts{(molar ? kMolarFlowUnit : kMassFlowUnit)(lang),
                        (molar ? kMolarConcUnit : kMassConcUnit)(lang), kPressureUnit(lang)};
}

int MaxTrays(std::uint16_t trayCapacity, int compCount) {
  // Integer division, for example a capacity of 1000 with 3 components gives 1000 / 4 - 2 = 248
  // trays.
  return trayCapacity / (compCount + 1) - 2;
}

std::string FeedExampleTrays(int totalNumb, int feedNumb) {
  // For 8 trays and 3 feeds, stream 1 gives 8 / 2 + 1 = 5, stream 2 gives (8 - 2) / 2 + 1 = 4 and
  // stream 3 gives (8 - 3) / 3 + 1 = 2, so the text is "5;  4;  2".
  return Join(feedNumb, ";  ", [totalNumb](int index) {
    const int stream = index + 1;
    // Integer division truncates toward zero, also for a short column.
    return std::to_string(stream == 1 ? totalNumb / 2 + 1 : (totalNumb - stream) / stream + 1);
  });
}

std::string FeedExampleConcentrations(Units unitsKind, int compCount) {
  const bool molar = unitsKind == Units::Molar;
  // Only compCount - 1 values are listed, one fewer than the components. With 4 molar components
  // the text is "6.7;  92;  1", and every item from the third on repeats 1, or 2 for mass.
  return Join(compCount - 1, ";  ", [molar](int index) {
    if (index == 0) return Number(molar ? 6.7L : 15);
    if (index == 1) return Number(molar ? 92 : 81);
    return Number(molar ? 1 : 2);
  });
}

std::string CatchExampleTrays(int totalNumb, int catchNumb) {
  return Join(catchNumb, ", ", [totalNumb](int index) {
    // For 8 trays and 3 takeoffs the text is "9, 6, 6": the dephlegmator, then 8 - 2, then 2 + 4.
    if (index == 0) return std::to_string(totalNumb + 1);
    if (index == 1) return std::to_string(totalNumb - 2);
    return std::to_string(index + 4);
  });
}

std::string CatchExampleFlows(Units unitsKind, int catchNumb) {
  const bool molar = unitsKind == Units::Molar;
  return Join(catchNumb, ", ", [molar](int index) {
    // Molar gives 9, 65 and then 2 for every further takeoff; mass gives 780, 2950 and then 100.
    if (index == 0) return Number(molar ? 9 : 780);
    if (index == 1) return Number(molar ? 65 : 2950);
    return Number(molar ? 2 : 100);
  });
}

std::string FeedHint(std::uint8_t lang, Units unitsKind, int compCount, int totalNumb,
                     int feedNumb) {
  const EntryUnitTexts units = EntryUnits(lang, unitsKind);
  // Stream i would flow 19690/(i+1)^2 kg/hour (959 kmol/hour); the hint
  // shows the first.
  const std::string firstFlow = Number(unitsKind == Units::Molar ? 959 : 19690);
  const std::string trays = FeedExampleTrays(totalNumb, feedNumb);
  const std::string concentrations = FeedExampleConcentrations(unitsKind, compCount);
  // The list order follows the placeholders %1 to %5 of kFeedHint.
  return Fill(kFeedHint(lang), {trays, units.Flow, firstFlow, units.Concentration, concentrations});
}

std::string CatchHint(std::uint8_t lang, Units unitsKind, int totalNumb, int catchNumb) {
  const EntryUnitTexts units = EntryUnits(lang, unitsKind);
  const std::string trays = CatchExampleTrays(totalNumb, catchNumb);
  const std::string flows = CatchExampleFlows(unitsKind, catchNumb);
  // The dephlegmator is numbered N + 1, the same number the first example takeoff tray shows.
  const std::string dephlegmator = std::to_string(totalNumb + 1);
  return Fill(kCatchHint(lang), {trays, dephlegmator, units.Flow, flows});
}

std::string TotalTraysHint(std::uint8_t lang, int maxTrays) {
  return Fill(kTotalTraysHint(lang), {std::to_string(maxTrays)});
}

std::string SteamConsHint(std::uint8_t lang, Real steamCons) {
  return Fill(kSteamConsHint(lang), {Number(steamCons)});
}

std::string TooManyTraysMessage(std::uint8_t lang, int maxTrays) {
  return Fill(kTooManyTrays(lang), {std::to_string(maxTrays)});
}

std::string TotalOutOfRangeMessage(std::uint8_t lang, int maxTrays) {
  return Fill(kTotalOutOfRange(lang), {std::to_string(maxTrays)});
}

// The highest allowed tray is passed in by the caller rather than derived from a tray count here.
std::string TrayOutOfRangeMessage(std::uint8_t lang, int highestTray) {
  return Fill(kTrayOutOfRange(lang), {std::to_string(highestTray)});
}

}  // namespace vexilor::gui
