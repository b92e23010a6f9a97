// Layout of the results database: the tables InitData (one row per stored
// calculation), AddData (its feed and takeoff streams), RctResult (its
// trays) and DephlData (how its dephlegmator worked), with every field's
// name, position, type, width and required mark.
#pragma once

#include <QSqlError>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QSqlDatabase;

namespace vexilor::store {

enum class FieldType {
  AutoIncrement,  //!< integer key assigned when a row is posted, read-only
  Date,
  SmallInt,  //!< 16-bit integer
  Double,    //!< 64-bit float
  Text       //!< at most Width characters
};

struct FieldDef {
  std::string Name;
  FieldType Type;
  int Width = 0;  //!< characters, Text fields only
  bool Required = false;
};

struct TableDef {
  std::string Name;
  std::vector<FieldDef> Fields;  //!< in table order; programs address fields by position
  std::string IndexName;         //!< index of the link field (empty for InitData)
  std::string LinkField;         //!< field holding the Rect_Id of the calculation
  //! A table added after the first databases were made: a database that
  //! lacks it gets it when it is opened, instead of being refused.
  bool CreatedWhenMissing = false;

  //! Position of the named field, -1 when the table has none.
  int FieldIndex(std::string_view name) const;
  const FieldDef& Field(std::string_view name) const;  //!< throws std::logic_error
};

//! Largest number of components a stored calculation has room for.
inline constexpr int kMaxStoredComponents = 7;

const TableDef& InitDataTable();
const TableDef& AddDataTable();
const TableDef& RctResultTable();
//! How the dephlegmator worked in each calculation: DMode "documented",
//! "total", "reflux" or "duty", DValue the reflux ratio or heat load asked
//! for, DHeatLoad (kW), DReflux (the reflux over the distillate) and
//! DVapOut (the vapour leaving, in the calculation's flow unit), linked by
//! DRect.
const TableDef& DephlDataTable();
//! Every table, in the order they are created. A table added later goes at
//! the end with CreatedWhenMissing set, its link field holding Rect_Id:
//! creation, the layout check and deleting a calculation follow this list.
std::vector<const TableDef*> ResultsTables();

//! Declared SQL type of a field ("SMALLINT", "VARCHAR(20)", ...).
std::string SqlType(const FieldDef& field);
//! CREATE TABLE statement of a table.
std::string CreateTableSql(const TableDef& table);

//! Creates the tables and the indexes of their link fields. Throws
//! DatabaseError with SQLite's text; the caller owns the transaction.
void CreateTables(QSqlDatabase& database, const std::vector<const TableDef*>& tables);

//! Where an existing database departs from the layout above.
struct LayoutProblem {
  std::string Table;
  std::string Field;   //!< the expected field; empty when the whole table is missing
  int Position = -1;   //!< position of that field
  bool Extra = false;  //!< Field is one the layout does not have, at Position
};

//! What an open database needs before calculations can be stored in it.
struct LayoutCheck {
  std::optional<LayoutProblem> Problem;  //!< set: not a results database
  //! Tables to create: all of them in a database without any table (a new
  //! file), those marked CreatedWhenMissing that an older one lacks.
  std::vector<const TableDef*> ToCreate;
};

//! Compares the tables of an open database with the layout above: every
//! table present with exactly its fields, by name and in order. Reads only.
//! Throws QueryFailed when the file cannot be read as a database.
LayoutCheck CheckLayout(QSqlDatabase& database);

//! CheckLayout's problem alone.
std::optional<LayoutProblem> FindLayoutProblem(QSqlDatabase& database);

//! A statement failed; carries SQLite's error for the caller to report.
struct QueryFailed {
  QSqlError Error;
};

}  // namespace vexilor::store
