// The checks of a column data entry before a run takes it over: what the
// entry cannot refuse while single fields and cells are typed (a tray
// count the solver cannot hold, trays outside the column, negative flows,
// feed compositions that do not add up, a steam pressure beyond the steam
// tables). Each fault says where it lies, so that a dialog can show the
// field or cell to correct.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/shell/lang.h"
#include "engine/shell/user_dialog.h"

namespace vexilor {

//! The part of a column data entry a fault lies in.
enum class EntryField { Whole, SteamCons, SteamPress, TotalNumb, FeedGrid, CatchGrid, Dephlegmator };

struct ColumnEntryFault {
  EntryField Field = EntryField::Whole;
  //! In the grids: the stream (0 for the first row of streams) and the
  //! column, 1 tray, 2 flow, 3 + k the concentration of component k.
  int Stream = -1;
  int Column = -1;
  std::string Message;  //!< in the language asked for
};

//! The first fault of an entry of `components` components, checked in the
//! order tray count, completeness, steam flow, steam pressure, feeds (tray,
//! flow, composition), takeoffs (tray, flow), the dephlegmator setting;
//! nullopt when a run can take it over.
std::optional<ColumnEntryFault> FindColumnEntryFault(const ColumnEntryResult& entry, int components,
                                                     std::uint8_t lang = Lang);

//! The message of the first fault, or nullopt.
std::optional<std::string> ColumnEntryProblem(const ColumnEntryResult& entry, int components);

}  // namespace vexilor
