/*
 * Writes one finished calculation into the results database and deletes one from it. Storing first
 * checks that the run's arrays are large enough. Then, inside one WriteTransaction, it appends the
 * InitData row, whose new key is the Rect_Id linking the AddData, RctResult and DephlData rows
 * appended after it. ThrowFailure turns every QueryFailed into DatabaseBusy or DatabaseError
 * naming the file.
 */
#include "store/store_calculation.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "engine/shell/lang.h"
#include "engine/shell/physical_units.h"
#include "store/data_module.h"
#include "store/database_failure.h"
#include "store/schema.h"
#include "store/write_transaction.h"

namespace vexilor::store {
namespace {

constexpr TextPair kCannotStore{"The calculation cannot be placed in the results database %1: %2",
                                "Расчет нельзя поместить в базу данных результатов %1: %2"};
constexpr TextPair kCannotDelete{
    "The calculation cannot be deleted from the results database %1: %2",
    "Расчет нельзя удалить из базы данных результатов %1: %2"};
constexpr TextPair kIncomplete{
    "The calculation is incomplete and cannot be placed in the database.",
    "Расчет неполон и не может быть помещен в базу данных."};
// The takeoff's purpose as the database has always stored it (the reports
// shorten it).
constexpr TextPair kTakeoffPurpose{"Selection of fraction", "Отбор фракции"};

[[noreturn]] void ThrowQueryError(const QSqlQuery& query) {
  throw QueryFailed{query.lastError()};
}

//! Appends rows to one table: fields are set by name (texts cut to their
//! width), unset fields stay NULL, Post writes the row and returns its key.
class RowAppender {
 public:
  RowAppender(const QSqlDatabase& database, const TableDef& table)
      : table_(table), query_(database), values_(table.Fields.size()) {
    QStringList names;
    QStringList marks;
    for (const FieldDef& field : table.Fields) {
      if (field.Type == FieldType::AutoIncrement) continue;
      names << QString::fromStdString(field.Name);
      marks << QStringLiteral("?");
    }
    // Only non-key fields are listed, in table order: for AddData that makes eleven columns and
    // eleven question marks, while SQLite assigns AddDat_Id.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QString::fromStdString(table.Name), names.join(QStringLiteral(", ")),
                 marks.join(QStringLiteral(", ")));
    if (!query_.prepare(sql)) ThrowQueryError(query_);
  }

  void Set(const std::string& name, QVariant value) {
    const int index = table_.FieldIndex(name);
    // Field throws logic_error for an unknown name, so an index of -1 never reaches values_.
    const FieldDef& field = table_.Field(name);
    // Texts are cut to the field's width in characters, since SQLite keeps whatever length it is
    // given.
    if (field.Type == FieldType::Text) value = CutToWidth(value.toString(), field.Width);
    values_[static_cast<std::size_t>(index)] = std::move(value);
  }
  void SetReal(const std::string& name, Real value) { Set(name, static_cast<double>(value)); }
  void SetText(const std::string& name, std::string_view utf8) {
    Set(name, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  }

  int Post() {
    for (std::size_t i = 0; i < values_.size(); ++i) {
      // values_ holds a slot for every field, the key included, so skipping the key binds the
      // values in the same order as the placeholders.
      if (table_.Fields[i].Type != FieldType::AutoIncrement) query_.addBindValue(values_[i]);
    }
    if (!query_.exec()) ThrowQueryError(query_);
    // Clearing the slots makes any field left unset for the next row NULL, instead of repeating
    // this row's value.
    values_.assign(values_.size(), QVariant());
    return query_.lastInsertId().toInt();
  }

 private:
  const TableDef& table_;
  QSqlQuery query_;
  std::vector<QVariant> values_;
};

std::string Numbered(const char* prefix, int number) {
  return prefix + std::to_string(number);
}

bool RunIsComplete(const FinishedRun& run) {
  const auto n = static_cast<std::size_t>(run.ComponentCount());
  const auto stages = static_cast<std::size_t>(run.StageCount());
  // Later steps index every array by component and by stage without bounds checks, so each size is
  // checked here; the component count must be between 1 and kMaxStoredComponents. With 12 stages,
  // a feed tray numbered 12 is refused, because stages run from 0 to 11.
  if (n < 1 || n > kMaxStoredComponents || run.MolMass.size() < n) return false;
  for (const auto* perStage :
       {&run.Temp, &run.LiqFlow, &run.VapFlow, &run.FeedFlow, &run.CatchFlow}) {
    if (perStage->size() < stages) return false;
  }
  for (const auto* perComponent : {&run.LiqConc, &run.VapConc, &run.FeedComp}) {
    if (perComponent->size() < n) return false;
    for (std::size_t k = 0; k < n; ++k) {
      if ((*perComponent)[k].size() < stages) return false;
    }
  }
  for (const auto* trays : {&run.FeedTrays, &run.CatchTrays}) {
    for (const std::uint8_t stage : *trays) {
      if (stage >= stages) return false;
    }
  }
  return true;
}

int AppendInitData(const QSqlDatabase& database, const FinishedRun& run) {
  const std::uint8_t lang = run.Lang;
  RowAppender row(database, InitDataTable());
  row.Set("RDate", QDate::currentDate().toString(Qt::ISODate));  // SQLite date text
  row.Set("RquantTrays", run.TrayCount);
  row.Set("RquantFeeds", static_cast<int>(run.FeedTrays.size()));
  row.Set("RquantCatch", static_cast<int>(run.CatchTrays.size()));
  row.SetReal("RtrayEff", run.TrayEfficiency);
  row.SetReal("RheatStCons", run.SteamFlowKgPerHour());
  row.SetReal("RheatStPres", run.SteamPressure);
  row.SetText("RheatKind", (run.DeadSteam() ? kDeadSteamKind : kLiveSteamKind)(lang));
  row.SetReal("RPressure", MmHgOf(run.ColumnPressure));
  row.SetText("RMethod", run.ModelName);
  row.Set("RquantComp", run.ComponentCount());
  for (int k = 1; k <= run.ComponentCount(); ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    row.SetText(Numbered("RComp", k), run.CompNames[index]);
    row.SetReal(Numbered("RM", k), run.MolMass[index]);
  }
  row.SetText("RdimConc", run.ConcUnit);
  row.SetText("RdimConsum", run.FlowUnit);
  row.Set("RLang", lang);
  row.SetText("RfileVLE", run.VleFilePath);
  row.Set("RmolMass", static_cast<int>(run.UnitsKind));
  // Post returns the new row's key; this becomes the Rect_Id that every detail row points to.
  return row.Post();
}

void AppendStreams(const QSqlDatabase& database, const FinishedRun& run, int rectId) {
  RowAppender row(database, AddDataTable());
  const auto appendStream = [&](std::uint8_t stage, std::string_view purpose, Real flow,
                                const std::vector<std::vector<Real>>& composition) {
    row.Set("ARect", rectId);
    row.SetText("Apurpose", purpose);
    row.Set("ATrayNum", stage);
    // Flows are scaled by FlowFactor, and fractions are multiplied by 100 before storing: a
    // fraction of 0.25 is stored as 25.
    row.SetReal("AConsum", flow * run.FlowFactor());
    for (int k = 1; k <= run.ComponentCount(); ++k) {
      row.SetReal(Numbered("Aconc_", k), composition[static_cast<std::size_t>(k - 1)][stage] * 100);
    }
    row.Post();
  };
  // Feed rows come first, one per feed tray, then one row per takeoff tray; each stage indexes
  // per-stage arrays whose sizes RunIsComplete has checked.
  for (const std::uint8_t stage : run.FeedTrays) {
    appendStream(stage, kFeedPurpose(run.Lang), run.FeedFlow[stage], run.FeedComp);
  }
  // A takeoff leaves with the liquid of its tray.
  for (const std::uint8_t stage : run.CatchTrays) {
    appendStream(stage, kTakeoffPurpose(run.Lang), run.CatchFlow[stage], run.LiqConc);
  }
}

void AppendTrays(const QSqlDatabase& database, const FinishedRun& run, int rectId) {
  RowAppender row(database, RctResultTable());
  for (int j = 0; j < run.StageCount(); ++j) {
    const auto stage = static_cast<std::size_t>(j);
    row.Set("TRect", rectId);
    // TrayNmb is the 0-based stage index, not a count from 1.
    row.Set("TrayNmb", j);
    row.SetReal("Temper", run.TemperatureC(j));
    row.SetReal("TLiqCons", run.LiqFlow[stage] * run.FlowFactor());
    row.SetReal("TVapCons", run.VapFlow[stage] * run.FlowFactor());
    for (int k = 1; k <= run.ComponentCount(); ++k) {
      const auto component = static_cast<std::size_t>(k - 1);
      row.SetReal(Numbered("TXcomp", k), run.LiqConc[component][stage] * 100);
      row.SetReal(Numbered("TYcomp", k), run.VapConc[component][stage] * 100);
    }
    row.Post();
  }
}

void AppendDephlegmator(const QSqlDatabase& database, const FinishedRun& run, int rectId) {
  RowAppender row(database, DephlDataTable());
  const DephlegmatorSetting& setting = run.Dephlegmator;
  row.Set("DRect", rectId);
  row.SetText("DMode", DephlegmatorModeName(setting.Mode));
  // DValue stays NULL for modes that ask for no value, and DReflux stays NULL when RefluxRatio
  // gives none.
  if (setting.Mode == DephlegmatorMode::RefluxRatio || setting.Mode == DephlegmatorMode::HeatLoad)
    row.SetReal("DValue", setting.Value);
  row.SetReal("DHeatLoad", run.HeatLoad());
  if (const auto reflux = run.RefluxRatio()) row.SetReal("DReflux", *reflux);
  row.SetReal("DVapOut", run.VapourOut() * run.FlowFactor());
  row.Post();
}

}  // namespace

QString CutToWidth(const QString& text, int width) {
  qsizetype units = 0;
  // Width counts characters, and a surrogate pair counts as one and is never split: cutting a, b,
  // a character outside the Basic Multilingual Plane, c to width 3 advances units to 1, 2 and 4,
  // keeping three characters. A width of 0 or less gives an empty text.
  for (int characters = 0; characters < width && units < text.size(); ++characters) {
    const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() &&
                      text[units + 1].isLowSurrogate();
    units += pair ? 2 : 1;
  }
  return text.left(units);
}

int StoreCalculation(TDM& dm, const FinishedRun& run) {
  if (!RunIsComplete(run)) {
    // Checked before the database is touched, so an incomplete run never opens a transaction.
    throw DatabaseError(kIncomplete.String());
  }
  const QSqlDatabase database = dm.Database();
  try {
    WriteTransaction transaction(database);
    const int rectId = AppendInitData(database, run);
    AppendStreams(database, run, rectId);
    AppendTrays(database, run, rectId);
    AppendDephlegmator(database, run, rectId);
    // Commit comes only after all four tables have their rows, so a failure in any append throws
    // before it.
    transaction.Commit();
    return rectId;
  } catch (const QueryFailed& failure) {
    ThrowFailure(kCannotStore, dm.Path(), failure.Error, database);
  }
}

int StoreCalculationInFile(const QString& path, const FinishedRun& run,
                           const KeepWaiting& keepWaiting) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    try {
      // A new TDM for each attempt: the previous attempt's dm went out of scope with the exception
      // before this one is made.
      TDM dm(path);
      return StoreCalculation(dm, run);
    } catch (const DatabaseBusy&) {
      // Nothing was written: the next attempt starts afresh.
      const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start);
      // Only DatabaseBusy is retried, and only while keepWaiting, given the time since the first
      // attempt, returns true; an empty keepWaiting rethrows at once. The loop itself does not
      // pause between attempts.
      if (!keepWaiting || !keepWaiting(waited)) throw;
    }
  }
}

void DeleteCalculation(TDM& dm, int rectId) {
  const QSqlDatabase database = dm.Database();
  try {
    WriteTransaction transaction(database);
    QSqlQuery query(database);
    // The detail tables first, then the calculation itself.
    std::vector<std::pair<std::string, std::string>> deletions;
    for (const TableDef* table : ResultsTables()) {
      // InitData has no link field and is skipped here, so the list reads AddData by ARect,
      // RctResult by TRect and DephlData by DRect, then InitData by Rect_Id.
      if (!table->LinkField.empty()) deletions.emplace_back(table->Name, table->LinkField);
    }
    deletions.emplace_back(InitDataTable().Name, "Rect_Id");
    for (const auto& [table, field] : deletions) {
      if (!query.prepare(
              QString::fromStdString("DELETE FROM " + table + " WHERE " + field + " = ?")))
        ThrowQueryError(query);
      query.addBindValue(rectId);
      if (!query.exec()) ThrowQueryError(query);
    }
    // finish releases the last DELETE statement, so none of this query's statements is still
    // active when the transaction commits.
    query.finish();
    transaction.Commit();
  } catch (const QueryFailed& failure) {
    ThrowFailure(kCannotDelete, dm.Path(), failure.Error, database);
  }
}

}  // namespace vexilor::store
