// How the engineer states the work of the dephlegmator (the condenser on
// top of the column). With the steam, the feeds and the takeoffs given, the
// column balances leave exactly one quantity at the top free: the heat the
// dephlegmator removes, or equivalently how much of the vapour from the top
// tray it returns as reflux. The setting decides it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/shell/lang.h"
#include "engine/shell/real.h"

namespace vexilor {

enum class DephlegmatorMode : std::uint8_t {
  //! The heat load is the overall enthalpy balance where the global method
  //! stops; Newton's method then keeps it.
  Documented = 0,
  //! No vapour leaves the dephlegmator; its heat load follows.
  TotalCondensation = 1,
  //! The reflux to the top tray is Value times the distillate (the takeoff
  //! from the dephlegmator).
  RefluxRatio = 2,
  //! The heat load is Value, kW (negative: heat removed).
  HeatLoad = 3,
};

//! The unit every heat load of the dephlegmator is shown in.
inline constexpr TextPair kKilowatt{" kwt", " кВт"};

struct DephlegmatorSetting {
  DephlegmatorMode Mode = DephlegmatorMode::Documented;
  //! The reflux ratio, or the heat load in kW; unused otherwise.
  Real Value = 0;

  //! One of the modes in which the engineer fixes the top.
  bool Specified() const { return Mode != DephlegmatorMode::Documented; }
  bool operator==(const DephlegmatorSetting&) const = default;
};

//! What the setting fixes, in the language lang: "total condensation, no
//! vapour leaves it", "reflux ratio 2.5", "heat load given -500.00 kwt",
//! or, as documented, "heat load left by the global method".
std::string DephlegmatorSettingText(const DephlegmatorSetting& setting, std::uint8_t lang);

//! The name of a mode in files and on the command line: "documented",
//! "total", "reflux" or "duty".
constexpr std::string_view DephlegmatorModeName(DephlegmatorMode mode) {
  switch (mode) {
    case DephlegmatorMode::TotalCondensation:
      return "total";
    case DephlegmatorMode::RefluxRatio:
      return "reflux";
    case DephlegmatorMode::HeatLoad:
      return "duty";
    case DephlegmatorMode::Documented:
      break;
  }
  return "documented";
}

}  // namespace vexilor
