/*
 * Reads stored calculations back out of the results database through TDM's connection. Select
 * prepares each query, binds its values and runs it forward-only, and turns any failure into a
 * thrown error that names the database path. The field readers turn SQL NULL into nullopt, or into
 * 0 where the row struct keeps a plain number. LoadCalculation reads the InitData header first,
 * then the AddData and RctResult rows in key order, then the optional DephlData row. The
 * record-number functions first turn a 1-based position in Rect_Id order into a Rect_Id.
 */
#include "store/stored_calculation.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "store/data_module.h"
#include "store/database_failure.h"

namespace vexilor::store {
namespace {

// The message for any failed read, in English and Russian; %1 is given the database path and %2
// the query's error.
constexpr TextPair kCannotRead{"The results database %1 cannot be read: %2",
                               "Базу данных результатов %1 нельзя прочитать: %2"};

// Values are bound in list order to the ? placeholders, so callers pass them in the order they
// appear in sql. Forward-only fits the single pass of next() that each caller here makes.
QSqlQuery Select(TDM& dm, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery query(dm.Database());
  query.setForwardOnly(true);
  if (!query.prepare(sql)) ThrowFailure(kCannotRead, dm.Path(), query.lastError(), dm.Database());
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) ThrowFailure(kCannotRead, dm.Path(), query.lastError(), dm.Database());
  return query;
}

QVariant Value(const QSqlRecord& record, const std::string& name) {
  return record.value(QString::fromStdString(name));
}

// A NULL field becomes nullopt rather than 0, so an empty cell and a stored zero stay apart. A
// field the record lacks gives an invalid QVariant, which also counts as null.
OptionalReal RealOf(const QSqlRecord& record, const std::string& name) {
  const QVariant value = Value(record, name);
  return value.isNull() ? OptionalReal{} : OptionalReal{value.toDouble()};
}

OptionalInt IntOf(const QSqlRecord& record, const std::string& name) {
  const QVariant value = Value(record, name);
  return value.isNull() ? OptionalInt{} : OptionalInt{value.toInt()};
}

// NULL and missing fields give an empty string.
std::string TextOf(const QSqlRecord& record, const std::string& name) {
  return Value(record, name).toString().toStdString();
}

//! The per-component fields prefix1 .. prefix7.
PerComponent ComponentsOf(const QSqlRecord& record, const std::string& prefix) {
  // Field k goes to index k-1: with prefix "RM", RM1 fills values[0], RM2 fills values[1], and so
  // on up to kMaxStoredComponents.
  PerComponent values;
  for (int k = 1; k <= kMaxStoredComponents; ++k) {
    values[static_cast<std::size_t>(k - 1)] = RealOf(record, prefix + std::to_string(k));
  }
  return values;
}

}  // namespace

InitDataRow InitDataFromRecord(const QSqlRecord& r) {
  InitDataRow row;
  // Rect_Id and the three counts fall back to 0 on NULL because the row keeps them as plain ints;
  // the other numbers stay optional.
  row.Rect_Id = IntOf(r, "Rect_Id").value_or(0);
  // A NULL date gives an invalid QDate.
  row.RDate = Value(r, "RDate").toDate();
  row.RquantTrays = IntOf(r, "RquantTrays").value_or(0);
  row.RquantFeeds = IntOf(r, "RquantFeeds").value_or(0);
  row.RquantCatch = IntOf(r, "RquantCatch").value_or(0);
  row.RtrayEff = RealOf(r, "RtrayEff");
  row.RheatStCons = RealOf(r, "RheatStCons").value_or(0);
  row.RheatStPres = RealOf(r, "RheatStPres");
  row.RheatKind = TextOf(r, "RheatKind");
  row.RPressure = RealOf(r, "RPressure");
  row.RMethod = TextOf(r, "RMethod");
  row.RquantComp = IntOf(r, "RquantComp");
  for (int k = 1; k <= kMaxStoredComponents; ++k) {
    row.RComp[static_cast<std::size_t>(k - 1)] = TextOf(r, "RComp" + std::to_string(k));
  }
  row.RM = ComponentsOf(r, "RM");
  row.RdimConc = TextOf(r, "RdimConc");
  row.RdimConsum = TextOf(r, "RdimConsum");
  row.RLang = IntOf(r, "RLang");
  row.RfileVLE = TextOf(r, "RfileVLE");
  row.RmolMass = IntOf(r, "RmolMass");
  return row;
}

namespace {

AddDataRow ReadAddData(const QSqlRecord& r) {
  AddDataRow row;
  row.AddDat_Id = IntOf(r, "AddDat_Id").value_or(0);
  row.Apurpose = TextOf(r, "Apurpose");
  row.ATrayNum = IntOf(r, "ATrayNum").value_or(0);
  row.AConsum = RealOf(r, "AConsum").value_or(0);
  // Stream concentration fields carry an underscore before the index (Aconc_1), unlike the tray
  // and header component fields.
  row.Aconc = ComponentsOf(r, "Aconc_");
  row.ARect = IntOf(r, "ARect");
  return row;
}

RctResultRow ReadRctResult(const QSqlRecord& r) {
  RctResultRow row;
  row.TRes_Id = IntOf(r, "TRes_Id").value_or(0);
  row.TrayNmb = IntOf(r, "TrayNmb");
  row.Temper = RealOf(r, "Temper");
  row.TLiqCons = RealOf(r, "TLiqCons");
  row.TVapCons = RealOf(r, "TVapCons");
  row.TXcomp = ComponentsOf(r, "TXcomp");
  row.TYcomp = ComponentsOf(r, "TYcomp");
  row.TRect = IntOf(r, "TRect").value_or(0);
  return row;
}

DephlDataRow ReadDephlData(const QSqlRecord& r) {
  DephlDataRow row;
  row.DMode = TextOf(r, "DMode");
  row.DValue = RealOf(r, "DValue");
  row.DHeatLoad = RealOf(r, "DHeatLoad");
  row.DReflux = RealOf(r, "DReflux");
  row.DVapOut = RealOf(r, "DVapOut");
  return row;
}

}  // namespace

std::optional<DephlDataRow> LoadDephlegmator(TDM& dm, int rectId) {
  QSqlQuery query = Select(dm, QStringLiteral("SELECT * FROM DephlData WHERE DRect = ?"), {rectId});
  // Only the first matching row is read; no row gives nullopt.
  if (!query.next()) return std::nullopt;
  return ReadDephlData(query.record());
}

DephlegmatorSetting SettingOf(const StoredCalculation& calculation) {
  DephlegmatorSetting setting;
  // With no DephlData row the default-constructed setting is returned.
  if (!calculation.Dephlegmator) return setting;
  const DephlDataRow& row = *calculation.Dephlegmator;
  // DMode is compared with the names of the three modes; a text that matches none of them leaves
  // Mode at its default.
  for (const DephlegmatorMode mode : {DephlegmatorMode::TotalCondensation,
                                      DephlegmatorMode::RefluxRatio, DephlegmatorMode::HeatLoad}) {
    if (row.DMode == DephlegmatorModeName(mode)) setting.Mode = mode;
  }
  // A NULL DValue, as for total condensation, reads as 0.
  setting.Value = row.DValue.value_or(0);
  return setting;
}

std::optional<StoredCalculation> LoadCalculation(TDM& dm, int rectId) {
  QSqlQuery init = Select(dm, QStringLiteral("SELECT * FROM InitData WHERE Rect_Id = ?"), {rectId});
  // Without a header row nothing else is read.
  if (!init.next()) return std::nullopt;
  StoredCalculation calculation;
  calculation.Init = InitDataFromRecord(init.record());

  // Detail rows in the order they were stored: the keys grow with every post.
  QSqlQuery streams = Select(
      dm, QStringLiteral("SELECT * FROM AddData WHERE ARect = ? ORDER BY AddDat_Id"), {rectId});
  while (streams.next()) calculation.Streams.push_back(ReadAddData(streams.record()));
  QSqlQuery trays = Select(
      dm, QStringLiteral("SELECT * FROM RctResult WHERE TRect = ? ORDER BY TRes_Id"), {rectId});
  while (trays.next()) calculation.Trays.push_back(ReadRctResult(trays.record()));
  // The DephlData query runs last, after both detail queries have been read through.
  calculation.Dephlegmator = LoadDephlegmator(dm, rectId);
  return calculation;
}

std::optional<int> RectIdAtRecordNumber(TDM& dm, int recordNumber) {
  // Numbers below 1 give nullopt without running a query.
  if (recordNumber < 1) return std::nullopt;
  // Record number n becomes OFFSET n-1 in Rect_Id order, so record 1 is OFFSET 0, the smallest
  // Rect_Id.
  QSqlQuery query =
      Select(dm, QStringLiteral("SELECT Rect_Id FROM InitData ORDER BY Rect_Id LIMIT 1 OFFSET ?"),
             {recordNumber - 1});
  // Past the last row the query yields nothing, so the result is nullopt.
  if (!query.next()) return std::nullopt;
  return query.value(0).toInt();
}

std::optional<StoredCalculation> LoadCalculationAtRecordNumber(TDM& dm, int recordNumber) {
  const auto rectId = RectIdAtRecordNumber(dm, recordNumber);
  if (!rectId) return std::nullopt;
  return LoadCalculation(dm, *rectId);
}

std::vector<int> CalculationIds(TDM& dm) {
  QSqlQuery query = Select(dm, QStringLiteral("SELECT Rect_Id FROM InitData ORDER BY Rect_Id"));
  std::vector<int> ids;
  while (query.next()) ids.push_back(query.value(0).toInt());
  return ids;
}

}  // namespace vexilor::store
