/*
 * Builds the line of text, in the language lang, that states how the top of the column was fixed:
 * a fixed text for total condensation, the label followed by the value for a reflux ratio or a
 * given heat load, and the global-method text otherwise.
 */
#include "engine/shell/dephlegmator_setting.h"

#include "engine/shell/format.h"
#include "engine/shell/lang.h"

namespace vexilor {

namespace {

constexpr TextPair kTotalCondensation{"total condensation, no vapour leaves it",
                                      "полная конденсация, пар из него не выходит"};
constexpr TextPair kRefluxRatioLabel{"reflux ratio ", "флегмовое число "};
constexpr TextPair kHeatLoadGiven{"heat load given ", "заданная тепловая нагрузка "};
constexpr TextPair kHeatLoadOfGlobalMethod{"heat load left by the global method",
                                           "тепловая нагрузка по глобальному методу"};

}  // namespace

std::string DephlegmatorSettingText(const DephlegmatorSetting& setting, std::uint8_t lang) {
  switch (setting.Mode) {
    case DephlegmatorMode::TotalCondensation:
      return std::string(kTotalCondensation(lang));
    case DephlegmatorMode::RefluxRatio:
      return std::string(kRefluxRatioLabel(lang)) + FormatGeneral(setting.Value, 15);
    case DephlegmatorMode::HeatLoad:
      // The heat load is written with two decimals, followed by the kilowatt unit in the same
      // language.
      return std::string(kHeatLoadGiven(lang)) + Format("%.2Lf", setting.Value) +
             std::string(kKilowatt(lang));
    // Documented and any value outside the enumerators fall through to the global-method text
    // after the switch.
    case DephlegmatorMode::Documented:
      break;
  }
  return std::string(kHeatLoadOfGlobalMethod(lang));
}

}  // namespace vexilor
