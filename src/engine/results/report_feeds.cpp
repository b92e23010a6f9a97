/*
 * Turns a finished run into report tables. Each connection declares its columns, gives a row count
 * on Open, and then fills one row at a time through a RowWriter, which checks the number and type
 * of every value against the declared columns. ReadConnection runs that sequence, and
 * CurrentRunFeeds reads its three connections in turn into three tables. The counted connections
 * share the feeds' ReportRow cursor, which Open resets, so one connection is read to its end
 * before the next opens. The component columns follow the size of the component base, and those
 * beyond the run's components are written as nulls.
 */
#include "engine/results/report_feeds.h"

#include <stdexcept>

#include "engine/shell/lang.h"
#include "engine/shell/physical_units.h"
#include "engine/thermo/component_base.h"

namespace vexilor {

namespace {

constexpr auto kText = ReportColumnType::Text;
constexpr auto kInteger = ReportColumnType::Integer;
constexpr auto kFloat = ReportColumnType::Float;

// Shown in the Purpose column of a takeoff row, as kFeedPurpose is for a feed row.
constexpr TextPair kTakeoffPurpose{"Select. of fract.", "Отбор фракции"};

// The component columns are sized by the component base and not by the run, so every run's tables
// have the same columns.
std::size_t BaseRecords() {
  return ComponentBase.size();
}

// Used only in the mismatch message of Put.
const char* TypeName(ReportColumnType type) {
  switch (type) {
    case ReportColumnType::Text:
      return "text";
    case ReportColumnType::Integer:
      return "integer";
    case ReportColumnType::Float:
      return "floating-point";
  }
  // Reached only by a value outside the three enumerators.
  return "?";
}

}  // namespace

// A linear search that returns the first column with that name, or -1 when no column has it.
int ReportTable::ColumnIndex(std::string_view name) const {
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    if (Columns[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

// An unknown column name throws std::out_of_range, and so do the at() calls for a row or column
// beyond the table.
const ReportValue& ReportTable::Value(std::size_t row, std::string_view column) const {
  const int index = ColumnIndex(column);
  if (index < 0) {
    throw std::out_of_range("feed " + Name + " has no column " + std::string(column));
  }
  return Rows.at(row).at(static_cast<std::size_t>(index));
}

std::string NumberedColumnName(std::string_view prefix, std::size_t index) {
  std::string name(prefix);
  // A single character is appended and numbering starts from 1, so index 0 gives "Comp1" and index
  // 2 gives "Conc_3".
  name.push_back(static_cast<char>('1' + index));
  return name;
}

// Keeps a reference to the columns, so they must outlive the writer; one slot is reserved per
// column.
RowWriter::RowWriter(const std::vector<ReportColumn>& columns) : columns_(columns) {
  values_.reserve(columns.size());
}

void RowWriter::Text(std::string_view value) {
  Put(kText, std::string(value));
}
void RowWriter::Integer(std::int64_t value) {
  Put(kInteger, value);
}
void RowWriter::Float(Real value) {
  Put(kFloat, value);
}

// A null fits a column of any type, so it skips the type check that Put applies.
void RowWriter::Null() {
  if (values_.size() >= columns_.size()) {
    throw std::logic_error("row written past its last column");
  }
  values_.emplace_back(std::monostate{});
}

void RowWriter::Put(ReportColumnType type, ReportValue value) {
  if (values_.size() >= columns_.size()) {
    throw std::logic_error("row written past its last column");
  }
  // The next value is checked against the column at position values_.size(): the third call is
  // checked against the third declared column, so writes must follow the declaration order.
  const ReportColumn& column = columns_[values_.size()];
  if (column.Type != type) {
    throw std::logic_error("column " + column.Name + " is " + TypeName(column.Type) +
                           ", written as " + TypeName(type));
  }
  values_.push_back(std::move(value));
}

// Rvalue-qualified, so the values are moved out and the writer is used up; a row shorter than its
// columns throws here.
ReportRecord RowWriter::Finish() && {
  if (values_.size() != columns_.size()) {
    throw std::logic_error("row has " + std::to_string(values_.size()) + " values for " +
                           std::to_string(columns_.size()) + " columns");
  }
  return std::move(values_);
}

ReportTable ReadConnection(CustomConnection& connection) {
  ReportTable table;
  table.Name = std::string(connection.Name());
  // The columns are declared before Open and before any row, because each RowWriter checks against
  // them.
  connection.DeclareColumns(table.Columns);
  const int rowCount = connection.Open();
  // A row count of zero or below leaves a table with columns and no rows.
  for (int r = 0; r < rowCount; ++r) {
    RowWriter writer(table.Columns);
    connection.WriteRow(writer);
    table.Rows.push_back(std::move(writer).Finish());
  }
  return table;
}

CurrentRunFeeds::CurrentRunFeeds(const FinishedRun& run) : run_(run) {}

std::vector<ReportTable> CurrentRunFeeds::ReadAll() {
  std::vector<ReportTable> tables;
  tables.push_back(ReadConnection(InitCustomConnect));
  tables.push_back(ReadConnection(AddCustomConnection));
  tables.push_back(ReadConnection(ResultCustomConnection));
  return tables;
}

// --- header -------------------------------------------------------------

void CurrentRunFeeds::InitConnection::DeclareColumns(std::vector<ReportColumn>& columns) const {
  // These ten columns must stay in the order InitConnection::WriteRow writes them.
  columns.insert(columns.end(), {{"QuantTrays", kInteger, 12},
                                 {"TrayEff", kFloat, 12},
                                 {"HeatStCons", kFloat, 12},
                                 {"HeatStPres", kFloat, 12},
                                 {"HeatKind", kText, 12},
                                 {"Pressure", kFloat, 12},
                                 {"Method", kText, 12},
                                 {"QuantComp", kInteger, 12},
                                 {"DimConc", kText, 12},
                                 {"DimConsum", kText, 12}});
  for (std::size_t i = 0; i < BaseRecords(); ++i) {
    columns.push_back({NumberedColumnName("Comp", i), kText, 12});
  }
}

void CurrentRunFeeds::InitConnection::WriteRow(RowWriter& row) {
  const FinishedRun& run = feeds_.run_;
  row.Integer(run.TrayCount);
  row.Float(run.TrayEfficiency);
  row.Float(run.SteamFlowKgPerHour());
  row.Float(run.SteamPressure);
  // The text is picked by the global Lang flag, not by the run's own language field.
  row.Text((run.DeadSteam() ? kDeadSteamKind : kLiveSteamKind)(Lang));
  // ColumnPressure is held in Pa and converted by MmHgOf for this column.
  row.Float(MmHgOf(run.ColumnPressure));
  row.Text(run.ModelName);
  row.Integer(run.ComponentCount());
  row.Text(run.ConcUnit);
  row.Text(run.FlowUnit);
  for (std::size_t i = 0; i < BaseRecords(); ++i) {
    // Null fills the columns past the run's components, so Finish sees a complete row.
    if (i < run.CompNames.size()) {
      row.Text(run.CompNames[i]);
    } else {
      row.Null();
    }
  }
}

// --- connections with an open event ---------------------------------------

int CurrentRunFeeds::CountedConnection::Open() {
  rowCount_ = CountRows();
  // Resets the cursor shared through feeds_ before the first row.
  feeds_.ReportRow = 0;
  return rowCount_;
}

void CurrentRunFeeds::CountedConnection::WriteRow(RowWriter& row) {
  // A call past rowCount_ writes nothing but still advances the cursor.
  if (feeds_.ReportRow < rowCount_) WriteRowAt(feeds_.ReportRow, row);
  ++feeds_.ReportRow;
}

// --- streams ------------------------------------------------------------

void CurrentRunFeeds::StreamConnection::DeclareColumns(std::vector<ReportColumn>& columns) const {
  columns.insert(columns.end(),
                 {{"Purpose", kText, 16}, {"TrayNum", kInteger, 4}, {"Consum", kFloat, 6}});
  for (std::size_t i = 0; i < BaseRecords(); ++i) {
    columns.push_back({NumberedColumnName("Conc_", i), kFloat, 12});
  }
}

int CurrentRunFeeds::StreamConnection::CountRows() const {
  return static_cast<int>(Run().FeedTrays.size() + Run().CatchTrays.size());
}

void CurrentRunFeeds::StreamConnection::WriteRowAt(int r, RowWriter& row) const {
  const FinishedRun& run = Run();
  // Feed rows come first: with FeedTrays {3} and CatchTrays {0, 7}, r = 0 is the feed on stage 3,
  // r = 1 the takeoff from stage 0 and r = 2 the takeoff from stage 7.
  const int feedCount = static_cast<int>(run.FeedTrays.size());
  const bool feed = r < feedCount;
  const std::size_t stage = feed ? run.FeedTrays.at(static_cast<std::size_t>(r))
                                 : run.CatchTrays.at(static_cast<std::size_t>(r - feedCount));
  // A takeoff leaves with the liquid of its tray; a feed brings its own composition.
  const auto& flow = feed ? run.FeedFlow : run.CatchFlow;
  const auto& composition = feed ? run.FeedComp : run.LiqConc;
  row.Text((feed ? kFeedPurpose : kTakeoffPurpose)(Lang));
  row.Integer(static_cast<std::int64_t>(stage));
  // Flows are stored per second; FlowFactor gives 1 in mass units and 3600 in molar units, so 0.5
  // kmol/s is reported as 1800 kmol/h.
  row.Float(flow.at(stage) * run.FlowFactor());
  for (std::size_t i = 0; i < BaseRecords(); ++i) {
    if (i < run.CompNames.size()) {
      // Fractions are reported as percent: 0.25 becomes 25.
      row.Float(composition.at(i).at(stage) * 100);
    } else {
      row.Null();
    }
  }
}

// --- trays --------------------------------------------------------------

void CurrentRunFeeds::TrayConnection::DeclareColumns(std::vector<ReportColumn>& columns) const {
  columns.insert(columns.end(), {{"TrayNmb", kInteger, 4},
                                 {"Temper", kFloat, 6},
                                 {"LiqCons", kFloat, 6},
                                 {"VapCons", kFloat, 6}});
  for (std::size_t i = 0; i < BaseRecords(); ++i) {
    // X and Y columns alternate per component, matching the order in which WriteRowAt writes each
    // pair.
    columns.push_back({NumberedColumnName("Xcomp_", i), kFloat, 6});
    columns.push_back({NumberedColumnName("Ycomp_", i), kFloat, 6});
  }
}

int CurrentRunFeeds::TrayConnection::CountRows() const {
  // One row per stage, NT + 2 in all: stage 0 is the still and NT + 1 the dephlegmator.
  return Run().StageCount();
}

void CurrentRunFeeds::TrayConnection::WriteRowAt(int j, RowWriter& row) const {
  const FinishedRun& run = Run();
  const auto stage = static_cast<std::size_t>(j);
  row.Integer(j);
  // Temp holds T/273.15, and CelsiusOf turns it into deg C.
  row.Float(CelsiusOf(run.Temp.at(stage)));
  row.Float(run.LiqFlow.at(stage) * run.FlowFactor());
  row.Float(run.VapFlow.at(stage) * run.FlowFactor());
  for (std::size_t i = 0; i < BaseRecords(); ++i) {
    if (i < run.CompNames.size()) {
      row.Float(run.LiqConc.at(i).at(stage) * 100);
      row.Float(run.VapConc.at(i).at(stage) * 100);
    } else {
      // Two nulls, one for the X column and one for the Y column of a missing component.
      row.Null();
      row.Null();
    }
  }
}

}  // namespace vexilor
