// Physical constants and conversions, and the kinds of units and heating a
// column is calculated in: one place for every layer and front end.
//
// Temperatures: the property tables are in deg C; models, bubble points and
// the column work with the reduced temperature tau = T / 273.15 K, so
// t [deg C] = (tau - 1) * 273.15. Pressures: Pa inside, mm Hg in tables and
// on entry. Flows: per second inside the column, per hour on entry.
#pragma once

#include <cstdint>

#include "engine/shell/real.h"

namespace vexilor {

//! 0 deg C in K, the temperature everything is reduced by: tau = T / 273.15 K,
//! energy parameters divided by R * 273.15 K, UNIFAC group parameters by
//! 273.15 K.
inline constexpr Real kZeroCelsius = 273.15L;

//! Pa per mm Hg, as the system has always converted (not 133.322).
inline constexpr Real kPascalPerMmHg = 133.3L;

//! Molar mass of the heating steam (water), kg/kmol.
inline constexpr Real kSteamMolarMass = 18.015L;

inline constexpr Real kSecondsPerHour = 3600;

//! Pressure in Pa of a pressure in mm Hg.
constexpr Real PascalOf(Real mmHg) {
  return mmHg * kPascalPerMmHg;
}

//! Pressure in mm Hg of a pressure in Pa.
constexpr Real MmHgOf(Real pascal) {
  return pascal / kPascalPerMmHg;
}

//! A flow per second of a flow per hour.
constexpr Real PerSecondOf(Real perHour) {
  return perHour / kSecondsPerHour;
}

//! A flow per hour of a flow per second.
constexpr Real PerHourOf(Real perSecond) {
  return perSecond * kSecondsPerHour;
}

//! Temperature in deg C of the reduced temperature tau.
constexpr Real CelsiusOf(Real tau) {
  return (tau - 1) * kZeroCelsius;
}

//! Reduced temperature tau = T / 273.15 K of a temperature in deg C.
constexpr Real ReducedOf(Real celsius) {
  return celsius / kZeroCelsius + 1;
}

//! Units of the flows and concentrations of a column; the values are the
//! byte the column data block and the results database hold.
enum class Units : std::uint8_t {
  Mass = 1,   //!< kg, fractions by mass
  Molar = 2,  //!< kmol, mole fractions
};

//! Factor from the column's flows per second to the flows the results show:
//! 1 in mass units (kg/s), 3600 in molar units (kmol/h).
constexpr Real ReportedFlowFactor(Units units) {
  return units == Units::Molar ? kSecondsPerHour : 1;
}

//! Heating steam in kg/hour of the column's steam flow per second (kg/s in
//! mass units, kmol/s in molar units).
constexpr Real SteamKgPerHour(Units units, Real steamFlow) {
  return units == Units::Molar ? steamFlow * kSteamMolarMass * kSecondsPerHour
                               : steamFlow * kSecondsPerHour;
}

//! The column's steam flow per second of heating steam entered in kg/hour.
constexpr Real SteamFlowOf(Units units, Real kgPerHour) {
  return units == Units::Molar ? kgPerHour / kSteamMolarMass / kSecondsPerHour
                               : kgPerHour / kSecondsPerHour;
}

//! Heating of the still, as the column data block holds it: dead steam
//! 'd', live steam 'l'; blocks may hold the capital letters, which mean the
//! same.
enum class Heating : char {
  Dead = 'd',
  Live = 'l',
  DeadCapital = 'D',
  LiveCapital = 'L',
};

constexpr bool IsDeadSteam(Heating heating) {
  return heating == Heating::Dead || heating == Heating::DeadCapital;
}

constexpr bool IsLiveSteam(Heating heating) {
  return heating == Heating::Live || heating == Heating::LiveCapital;
}

}  // namespace vexilor
