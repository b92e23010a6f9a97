/*
 * Defines the results tables as data, builds each definition once on first use, and turns the
 * definitions into SQL. The same definitions drive table and index creation and the layout check
 * of an existing database. Through ResultsTables, they also set the order in which callers walk
 * the tables. CheckLayout only reads, while CreateTables writes inside the caller's transaction;
 * failing statements throw QueryFailed with SQLite's error.
 */
#include "store/schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <stdexcept>

namespace vexilor::store {
namespace {

std::string Numbered(const char* prefix, int number) {
  return prefix + std::to_string(number);
}

// Positions matter: RComp1 to RComp7 take positions 12 to 18, RM1 to RM7 positions 19 to 25, and
// RfileVLE position 29.
TableDef MakeInitData() {
  TableDef table{"InitData", {}, "", ""};
  auto& f = table.Fields;
  f = {{"Rect_Id", FieldType::AutoIncrement},
       {"RDate", FieldType::Date},
       {"RquantTrays", FieldType::SmallInt, 0, true},
       {"RquantFeeds", FieldType::SmallInt, 0, true},
       {"RquantCatch", FieldType::SmallInt, 0, true},
       {"RtrayEff", FieldType::Double},
       {"RheatStCons", FieldType::Double, 0, true},
       {"RheatStPres", FieldType::Double},
       {"RheatKind", FieldType::Text, 6},
       {"RPressure", FieldType::Double},
       {"RMethod", FieldType::Text, 7},
       {"RquantComp", FieldType::SmallInt}};
  for (int k = 1; k <= kMaxStoredComponents; ++k)
    f.push_back({Numbered("RComp", k), FieldType::Text, 20});
  for (int k = 1; k <= kMaxStoredComponents; ++k)
    f.push_back({Numbered("RM", k), FieldType::Double});
  f.push_back({"RdimConc", FieldType::Text, 10});
  f.push_back({"RdimConsum", FieldType::Text, 10});
  f.push_back({"RLang", FieldType::SmallInt});
  f.push_back({"RfileVLE", FieldType::Text, 40});
  f.push_back({"RmolMass", FieldType::SmallInt});
  return table;
}

TableDef MakeAddData() {
  // The index AddDat_Rect is built on ARect, the field that holds the owning calculation's
  // Rect_Id.
  TableDef table{"AddData", {}, "AddDat_Rect", "ARect"};
  auto& f = table.Fields;
  f = {{"AddDat_Id", FieldType::AutoIncrement},
       {"Apurpose", FieldType::Text, 10},
       {"ATrayNum", FieldType::SmallInt, 0, true},
       {"AConsum", FieldType::Double, 0, true}};
  for (int k = 1; k <= kMaxStoredComponents; ++k)
    f.push_back({Numbered("Aconc_", k), FieldType::Double});
  f.push_back({"ARect", FieldType::SmallInt});
  return table;
}

TableDef MakeRctResult() {
  TableDef table{"RctResult", {}, "Result_rect", "TRect"};
  auto& f = table.Fields;
  f = {{"TRes_Id", FieldType::AutoIncrement},
       {"TrayNmb", FieldType::SmallInt},
       {"Temper", FieldType::Double},
       {"TLiqCons", FieldType::Double},
       {"TVapCons", FieldType::Double}};
  // Liquid and vapour concentrations alternate: component k sits at 2k+3, 2k+4.
  for (int k = 1; k <= kMaxStoredComponents; ++k) {
    f.push_back({Numbered("TXcomp", k), FieldType::Double});
    f.push_back({Numbered("TYcomp", k), FieldType::Double});
  }
  f.push_back({"TRect", FieldType::SmallInt, 0, true});
  return table;
}

// How the top of each calculation was fixed, and what it came to: added
// after the first databases were made, so an older database gets it when
// it is opened and its calculations have no row (made as documented).
TableDef MakeDephlData() {
  TableDef table{"DephlData", {}, "Dephl_Rect", "DRect"};
  table.Fields = {{"Dephl_Id", FieldType::AutoIncrement}, {"DMode", FieldType::Text, 10, true},
                  {"DValue", FieldType::Double},          {"DHeatLoad", FieldType::Double},
                  {"DReflux", FieldType::Double},         {"DVapOut", FieldType::Double},
                  {"DRect", FieldType::SmallInt, 0, true}};
  table.CreatedWhenMissing = true;
  return table;
}

void Execute(QSqlQuery& query, const std::string& sql) {
  // Every failure leaves this file as QueryFailed carrying the query's last error; turning it into
  // a message for the user is left to the caller.
  if (!query.exec(QString::fromStdString(sql))) throw QueryFailed{query.lastError()};
}

//! Names of the table's fields in table order; none when there is no such table.
std::vector<QString> FieldNames(QSqlQuery& query, const TableDef& table) {
  // PRAGMA table_info gives one row per column in table order.
  Execute(query, "PRAGMA table_info(" + table.Name + ")");
  std::vector<QString> names;
  while (query.next()) names.push_back(query.value(1).toString());
  return names;
}

std::optional<LayoutProblem> FieldProblem(const TableDef& table,
                                          const std::vector<QString>& names) {
  // Names are compared position by position, ignoring case, and the first mismatch is reported
  // with the expected name: an InitData lacking only RmolMass has 30 names, so the check stops at
  // i = 30 and reports RmolMass at position 30.
  for (std::size_t i = 0; i < table.Fields.size(); ++i) {
    const QString expected = QString::fromStdString(table.Fields[i].Name);
    if (i >= names.size() || names[i].compare(expected, Qt::CaseInsensitive) != 0) {
      return LayoutProblem{table.Name, table.Fields[i].Name, static_cast<int>(i)};
    }
  }
  // Every expected field matched but the table has more: the first surplus column is reported as
  // Extra, at the position just after the layout's last field.
  if (names.size() > table.Fields.size()) {
    return LayoutProblem{table.Name, names[table.Fields.size()].toStdString(),
                         static_cast<int>(table.Fields.size()), true};
  }
  return std::nullopt;
}

bool HasNoTables(QSqlQuery& query) {
  Execute(query, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
  return query.next() && query.value(0).toLongLong() == 0;
}

}  // namespace

int TableDef::FieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    if (Fields[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

const FieldDef& TableDef::Field(std::string_view name) const {
  const int index = FieldIndex(name);
  // Asking for a name the table lacks is a programming error, so this throws logic_error instead
  // of returning -1 as FieldIndex does.
  if (index < 0) throw std::logic_error("no field " + std::string(name) + " in " + Name);
  return Fields[static_cast<std::size_t>(index)];
}

const TableDef& InitDataTable() {
  // Built once on the first call, with initialisation the language makes thread-safe; the
  // reference stays valid for the rest of the program.
  static const TableDef table = MakeInitData();
  return table;
}

const TableDef& AddDataTable() {
  static const TableDef table = MakeAddData();
  return table;
}

const TableDef& RctResultTable() {
  static const TableDef table = MakeRctResult();
  return table;
}

const TableDef& DephlDataTable() {
  static const TableDef table = MakeDephlData();
  return table;
}

std::vector<const TableDef*> ResultsTables() {
  return {&InitDataTable(), &AddDataTable(), &RctResultTable(), &DephlDataTable()};
}

std::string SqlType(const FieldDef& field) {
  switch (field.Type) {
    case FieldType::AutoIncrement:
      return "INTEGER PRIMARY KEY AUTOINCREMENT";
    case FieldType::Date:
      return "DATE";
    case FieldType::SmallInt:
      return "SMALLINT";
    case FieldType::Double:
      return "DOUBLE";
    case FieldType::Text:
      // SQLite does not enforce a VARCHAR width, so writers cut texts to Width themselves.
      return "VARCHAR(" + std::to_string(field.Width) + ")";
  }
  return "";
}

std::string CreateTableSql(const TableDef& table) {
  // For AddData this gives "CREATE TABLE AddData (AddDat_Id INTEGER PRIMARY KEY AUTOINCREMENT,
  // Apurpose VARCHAR(10), ATrayNum SMALLINT NOT NULL, ...)".
  std::string sql = "CREATE TABLE " + table.Name + " (";
  for (std::size_t i = 0; i < table.Fields.size(); ++i) {
    const FieldDef& field = table.Fields[i];
    if (i > 0) sql += ", ";
    sql += field.Name + " " + SqlType(field);
    if (field.Required) sql += " NOT NULL";
  }
  return sql + ")";
}

void CreateTables(QSqlDatabase& database, const std::vector<const TableDef*>& tables) {
  QSqlQuery query(database);
  for (const TableDef* table : tables) {
    // Statements run in list order, and the first one that fails throws, leaving later tables
    // uncreated; what happens to the earlier ones is up to the caller's transaction.
    Execute(query, CreateTableSql(*table));
    if (!table->IndexName.empty()) {
      Execute(query, "CREATE INDEX " + table->IndexName + " ON " + table->Name + " (" +
                         table->LinkField + ")");
    }
  }
}

LayoutCheck CheckLayout(QSqlDatabase& database) {
  QSqlQuery query(database);
  LayoutCheck check;
  // A file with no table at all is taken as new and gets the whole layout.
  if (HasNoTables(query)) {
    check.ToCreate = ResultsTables();
    return check;
  }
  for (const TableDef* table : ResultsTables()) {
    const std::vector<QString> names = FieldNames(query, *table);
    // Only a table marked CreatedWhenMissing may be absent; it is queued for creation and the
    // check moves on, while any other missing table is a problem with an empty field name.
    if (names.empty() && table->CreatedWhenMissing) {
      check.ToCreate.push_back(table);
      continue;
    }
    if (names.empty()) {
      check.Problem = LayoutProblem{table->Name, "", -1};
    } else {
      check.Problem = FieldProblem(*table, names);
    }
    if (check.Problem) {
      // With a problem found, nothing is to be created, so a caller never adds tables to a file
      // that is not a results database.
      check.ToCreate.clear();
      return check;
    }
  }
  return check;
}

std::optional<LayoutProblem> FindLayoutProblem(QSqlDatabase& database) {
  return CheckLayout(database).Problem;
}

}  // namespace vexilor::store
