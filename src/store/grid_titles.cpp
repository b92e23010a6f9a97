/*
 * Builds the column titles of the calculations, streams and trays grids in the language and with
 * the units stored in the current InitData row. Each list follows the field order of its table.
 * Empty titles pad the hidden columns, and the flow and concentration unit texts are appended to
 * the titles of flows and contents.
 */
#include "store/grid_titles.h"

#include "engine/shell/lang.h"

namespace vexilor::store {

namespace {

constexpr TextPair kCalcId{"Calc Id", "№ Расчета"};
constexpr TextPair kDate{"Date", "Дата"};
constexpr TextPair kQuantityOfColumnTrays{"Quantity of column trays", "Число тарелок колонны"};
constexpr TextPair kQuantityOfFeedTrays{"Quantity of feed trays", "Число тарелок питания"};
constexpr TextPair kQuantityOfCatchTrays{"Quantity of catch trays", "Число тарелок отбора"};
constexpr TextPair kTrayEfficiency{"Tray efficiency", "Эффективность тарелки"};
constexpr TextPair kHeatingSteamConsumpKg{"heating steam consump., kg/h",
                                          "Расход греющего пара, кг/ч"};
constexpr TextPair kHeatingSteamPressKg{"heating steam press., kg/sm2",
                                        "Давление греющего пара, кг/см2"};
constexpr TextPair kHeatingKindSteamLive{"heating kind (steam live/dead)",
                                         "Вид обогрева (пар острый/глухой)"};
constexpr TextPair kPressureInAColumn{"Pressure in a column, mm hg",
                                      "Давление в колонне, мм.рт.ст."};
constexpr TextPair kEquilCalcMethod{"equil. calc. method", "Метод расчета равновесия"};
constexpr TextPair kQuantityOfComps{"Quantity of comps.", "Количество компонентов"};
constexpr TextPair kNameOfComponent{"Name of component ", "Наименование компонента "};
constexpr TextPair kDataFileForVle{"Data file for VLE calculation", "Файл данных для расчета VLE"};
constexpr TextPair kItemsInDb{"№ Items in DB", "№ Поз. в БД"};
constexpr TextPair kPurposeOfStream{"Purpose of stream", "Назначение потока"};
constexpr TextPair kOfTray{"№ of Tray", "№ Тарелки"};
constexpr TextPair kConsump{"Consump., ", "Расход, "};
constexpr TextPair kContentsInAFlow{", contents in a flow, ", ", содержание в потоке, "};
constexpr TextPair kTemperatureDegC{"Temperature, deg.C", "Температура, гр.С"};
constexpr TextPair kFluidPhaseConsump{"Fluid phase consump., ", "Расход жидкой фазы, "};
constexpr TextPair kVapourPhaseConsump{"Vapour phase consump., ", "Расход паровой фазы, "};
constexpr TextPair kContentsInLiquid{", contents in liquid, ", ", содержание в жидкости, "};
constexpr TextPair kContentsInVapour{", contents in vapour, ", ", содержание в паре, "};

}  // namespace

GridTitles RetitleGrids(const InitDataRow& current) {
  // Any RLang other than 1 falls back to 2, so a stored value outside the two languages still
  // picks one of the TextPair texts.
  const std::uint8_t lang = current.RLang == 1 ? 1 : 2;
  const auto text = [lang](const TextPair& title) { return std::string(title(lang)); };
  // The units come from the stored calculation, so the titles show the units its numbers were
  // written in: with a flow unit of kg/h, the fourth stream title reads "Consump., kg/h".
  const std::string& flowUnit = current.RdimConsum;
  const std::string& concUnit = current.RdimConc;
  // Component k, counted from 1, is RComp[k - 1], so RComp needs at least kTitledComponents
  // entries.
  const auto name = [&current](int k) { return current.RComp[static_cast<std::size_t>(k - 1)]; };

  GridTitles titles;
  ColumnTitles& calc = titles.Calculations;
  calc = {text(kCalcId),
          text(kDate),
          text(kQuantityOfColumnTrays),
          text(kQuantityOfFeedTrays),
          text(kQuantityOfCatchTrays),
          text(kTrayEfficiency),
          text(kHeatingSteamConsumpKg),
          text(kHeatingSteamPressKg),
          text(kHeatingKindSteamLive),
          text(kPressureInAColumn),
          text(kEquilCalcMethod),
          text(kQuantityOfComps)};
  for (int k = 1; k <= kTitledComponents; ++k) {
    calc.push_back(text(kNameOfComponent) + std::to_string(k));
  }
  // resize pads the list with empty titles up to 29 entries, so the VLE file title pushed next
  // lands at 0-based position 29, which is RfileVLE's position in InitData; RmolMass after it gets
  // no title.
  calc.resize(29);  // RComp6, RComp7, RM1 .. RM7, RdimConc, RdimConsum, RLang: hidden
  calc.push_back(text(kDataFileForVle));

  ColumnTitles& streams = titles.Streams;
  streams = {text(kItemsInDb), text(kPurposeOfStream), text(kOfTray), text(kConsump) + flowUnit};
  for (int k = 1; k <= kTitledComponents; ++k) {
    streams.push_back(name(k) + text(kContentsInAFlow) + concUnit);
  }
  // Twelve titles, one for each AddData field from AddDat_Id to ARect, the key's title being
  // kItemsInDb.
  streams.resize(12);  // Aconc_6, Aconc_7, ARect: hidden

  ColumnTitles& trays = titles.Trays;
  trays = {text(kOfTray), text(kTemperatureDegC), text(kFluidPhaseConsump) + flowUnit,
           text(kVapourPhaseConsump) + flowUnit};
  for (int k = 1; k <= kTitledComponents; ++k) {
    // Liquid and vapour titles alternate for each component, in the same order as TXcomp k and
    // TYcomp k in RctResult.
    trays.push_back(name(k) + text(kContentsInLiquid) + concUnit);
    trays.push_back(name(k) + text(kContentsInVapour) + concUnit);
  }
  // Nineteen titles cover the RctResult fields after TRes_Id, starting with TrayNmb, so title i
  // belongs to field i + 1 and the key has none.
  trays.resize(19);  // TXcomp6, TYcomp6, TXcomp7, TYcomp7, TRect: hidden
  return titles;
}

}  // namespace vexilor::store
