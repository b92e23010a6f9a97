// The column problem: everything one rectification calculation needs
// besides the equilibrium data. Stages are numbered from the bottom: 0 the
// still, 1..NT the trays, NT+1 the dephlegmator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/shell/dephlegmator_setting.h"
#include "engine/shell/lang.h"
#include "engine/shell/physical_units.h"
#include "engine/shell/real.h"
#include "engine/shell/user_dialog.h"
#include "engine/thermo/vle_params.h"

namespace vexilor {

//! Highest solver index a column may use: the unknowns fill one SolverVector.
inline constexpr std::uint16_t kTrayCapacity = 65;
//! Convergence constant of the global method for entered data.
inline constexpr Real kDefaultConvConst = 0.6L;
//! Heating steam pressures the steam tables cover, kgf/cm2.
inline constexpr Real kMinSteamPressure = 1;
inline constexpr Real kMaxSteamPressure = 10;

struct ColumnProblem {
  std::uint16_t TrayCount = 0;  //!< NT
  Units UnitsKind = Units::Mass;
  Heating HeatingKind = Heating::Dead;
  Real SteamFlow = 0;           //!< per second: kg/s (mass units) or kmol/s (molar units)
  Real SteamPressure = 0;       //!< kgf/cm2
  Real ColumnPressure = 0;      //!< Pa
  std::vector<std::vector<Real>> FeedComp;       //!< [component][stage], fractions
  std::vector<std::vector<Real>> LiveSteamComp;  //!< [component][stage], fractions
  std::vector<Real> FeedFlow;                    //!< per stage, per second
  std::vector<Real> LiveSteamFlow;               //!< per stage, per second
  std::vector<Real> CatchFlow;                   //!< takeoff per stage, per second
  Real ConvConst = kDefaultConvConst;            //!< bounds the global method's line search
  Real BreakMeasure = 0;                         //!< stop criterion of the global method
  SolverVector Approx{};                         //!< the unknowns in solver order
  std::vector<std::uint8_t> FeedTrays;           //!< stages with a feed
  std::vector<std::uint8_t> CatchTrays;          //!< stages with a takeoff
  //! How the top works; stored behind the block only when specified.
  DephlegmatorSetting Dephlegmator;

  int ComponentCount() const { return static_cast<int>(FeedComp.size()); }
  int StageCount() const { return TrayCount + 2; }
  //! Unknowns of the column, (NT + 2)(n + 1).
  int UnknownCount() const { return StageCount() * (ComponentCount() + 1); }
  bool DeadSteam() const { return IsDeadSteam(HeatingKind); }
  bool LiveSteam() const { return IsLiveSteam(HeatingKind); }
  //! The takeoff from the dephlegmator, per second.
  Real Distillate() const { return CatchFlow[TrayCount + 1]; }
  //! Sum of the feed flows, per second.
  Real TotalFeed() const;
  //! Heating steam in kg/hour, as entered.
  Real SteamFlowKgPerHour() const;

  //! Sizes every per-stage array for trayCount trays and components
  //! components, all zero.
  void Allocate(std::uint16_t trayCount, int components);
  //! FeedTrays and CatchTrays rebuilt from the flows, in stage order: a
  //! stage whose |flow| exceeds 1e-8 is listed.
  void RebuildTrayLists();
};

//! Most trays a column of `components` components can have:
//! kTrayCapacity div (n + 1) - 2 (19, 14 and 11 for 2, 3 and 4).
int MaxTrayCount(int components);

//! The default break measure of entered data by units, model letter and
//! number of trays.
Real DefaultBreakMeasure(Units units, ActivityModel model, int trayCount);

//! Why a tray count cannot be used for `components` components (in the
//! language lang), or nullopt when it can.
std::optional<std::string> TrayCountProblem(long trayCount, int components,
                                            std::uint8_t lang = Lang);

//! Why a dephlegmator setting cannot be used for a column of trayCount
//! trays with this distillate (per hour), or nullopt: a reflux ratio needs
//! a distillate and must be above 0; a heat load must be below 0 (heat
//! removed); values must be finite. In the language lang.
std::optional<std::string> DephlegmatorProblem(const DephlegmatorSetting& setting,
                                               Real distillatePerHour, int trayCount,
                                               std::uint8_t lang = Lang);

}  // namespace vexilor
