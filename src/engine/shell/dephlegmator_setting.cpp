#include "engine/shell/dephlegmator_setting.h"

#include "engine/shell/format.h"
#include "engine/shell/lang.h"

namespace vexilor {

std::string DephlegmatorSettingText(const DephlegmatorSetting& setting, std::uint8_t lang) {
  switch (setting.Mode) {
    case DephlegmatorMode::TotalCondensation:
      return std::string(PickText(lang, "total condensation, no vapour leaves it",
                                  "полная конденсация, пар из него не выходит"));
    case DephlegmatorMode::RefluxRatio:
      return std::string(PickText(lang, "reflux ratio ", "флегмовое число ")) +
             FormatGeneral(setting.Value, 15);
    case DephlegmatorMode::HeatLoad:
      return std::string(PickText(lang, "heat load given ", "заданная тепловая нагрузка ")) +
             Format("%.2Lf", setting.Value) + std::string(PickText(lang, " kwt", " кВт"));
    case DephlegmatorMode::Documented:
      break;
  }
  return std::string(PickText(lang, "heat load left by the global method",
                              "тепловая нагрузка по глобальному методу"));
}

}  // namespace vexilor
