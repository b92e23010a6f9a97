/*
 * Checks that TDM creates, reopens and refuses SQLite results databases. It covers the exact
 * column layout seen by the sqlite3 shell, persistence across reopening, and refusal of missing
 * folders, non-regular files and foreign or outdated files. It also checks that TDM reports busy,
 * rather than failing wrongly, when another connection holds the file. Refused files must be left
 * byte for byte, with no journal. Files of other layouts are built through a separate named Qt SQL
 * connection that is removed once it is done.
 */
#include "store/data_module.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <functional>

#include "store/database_fixture.h"
#include "store/sample_run.h"
#include "store/schema.h"
#include "store/store_calculation.h"
#include "store/stored_calculation.h"

namespace vexilor::store {
namespace {

using testing::DatabaseTest;
using testing::FileBytes;
using testing::SqliteShell;

//! "name|type|notnull|pk" of every column, as the sqlite3 shell lists them.
QStringList ColumnsByShell(const QString& path, const QString& table) {
  const auto output = SqliteShell(path, QStringLiteral("PRAGMA table_info(%1)").arg(table));
  QStringList columns;
  // value_or turns a failed shell run into no columns, so the comparison fails instead of
  // crashing.
  for (const QString& line : output.value_or(QString()).split('\n', Qt::SkipEmptyParts)) {
    const QStringList parts = line.split('|');  // cid|name|type|notnull|default|pk
    // The default value is dropped, so "0|Rect_Id|INTEGER|0||1" becomes "Rect_Id|INTEGER|0|1".
    columns << QStringList{parts[1], parts[2], parts[3], parts[5]}.join('|');
  }
  return columns;
}

QStringList Numbered(const QString& prefix, const QString& rest) {
  QStringList list;
  // Seven numbered columns: Numbered("RM", "|DOUBLE|0|0") gives RM1|DOUBLE|0|0 through
  // RM7|DOUBLE|0|0.
  for (int k = 1; k <= 7; ++k) list << prefix + QString::number(k) + rest;
  return list;
}

TEST_F(DatabaseTest, NewFileHoldsTheDocumentedTablesForTheSqliteShell) {
  { TDM dm(DatabasePath()); }
  // The TDM was closed in the block above, so the shell sees a finished file. Without the shell
  // the test is skipped, not failed.
  if (!SqliteShell(DatabasePath(), ".tables")) GTEST_SKIP() << "sqlite3 shell not installed";

  // The expected columns are in table order: name, declared type, NOT NULL flag and primary-key
  // flag.
  QStringList initData = {
      "Rect_Id|INTEGER|0|1",      "RDate|DATE|0|0",           "RquantTrays|SMALLINT|1|0",
      "RquantFeeds|SMALLINT|1|0", "RquantCatch|SMALLINT|1|0", "RtrayEff|DOUBLE|0|0",
      "RheatStCons|DOUBLE|1|0",   "RheatStPres|DOUBLE|0|0",   "RheatKind|VARCHAR(6)|0|0",
      "RPressure|DOUBLE|0|0",     "RMethod|VARCHAR(7)|0|0",   "RquantComp|SMALLINT|0|0"};
  initData << Numbered("RComp", "|VARCHAR(20)|0|0") << Numbered("RM", "|DOUBLE|0|0")
           << "RdimConc|VARCHAR(10)|0|0"
           << "RdimConsum|VARCHAR(10)|0|0"
           << "RLang|SMALLINT|0|0"
           << "RfileVLE|VARCHAR(40)|0|0"
           << "RmolMass|SMALLINT|0|0";
  QStringList addData = {"AddDat_Id|INTEGER|0|1", "Apurpose|VARCHAR(10)|0|0",
                         "ATrayNum|SMALLINT|1|0", "AConsum|DOUBLE|1|0"};
  addData << Numbered("Aconc_", "|DOUBLE|0|0") << "ARect|SMALLINT|0|0";
  QStringList rctResult = {"TRes_Id|INTEGER|0|1", "TrayNmb|SMALLINT|0|0", "Temper|DOUBLE|0|0",
                           "TLiqCons|DOUBLE|0|0", "TVapCons|DOUBLE|0|0"};
  for (int k = 1; k <= 7; ++k) {
    rctResult << QStringLiteral("TXcomp%1|DOUBLE|0|0").arg(k)
              << QStringLiteral("TYcomp%1|DOUBLE|0|0").arg(k);
  }
  // Order matters: the X and Y columns of each component alternate, and TRect comes last.
  rctResult << "TRect|SMALLINT|1|0";

  EXPECT_EQ(ColumnsByShell(DatabasePath(), "InitData"), initData);
  EXPECT_EQ(ColumnsByShell(DatabasePath(), "AddData"), addData);
  EXPECT_EQ(ColumnsByShell(DatabasePath(), "RctResult"), rctResult);
  const QStringList dephlData = {
      "Dephl_Id|INTEGER|0|1", "DMode|VARCHAR(10)|1|0", "DValue|DOUBLE|0|0", "DHeatLoad|DOUBLE|0|0",
      "DReflux|DOUBLE|0|0",   "DVapOut|DOUBLE|0|0",    "DRect|SMALLINT|1|0"};
  EXPECT_EQ(ColumnsByShell(DatabasePath(), "DephlData"), dephlData);

  // Keys and indexes are checked in the .schema text, since table_info shows neither AUTOINCREMENT
  // nor indexes.
  const QString schema = SqliteShell(DatabasePath(), ".schema").value();
  for (const char* key :
       {"Rect_Id INTEGER PRIMARY KEY AUTOINCREMENT", "AddDat_Id INTEGER PRIMARY KEY AUTOINCREMENT",
        "TRes_Id INTEGER PRIMARY KEY AUTOINCREMENT", "CREATE INDEX AddDat_Rect ON AddData (ARect)",
        "CREATE INDEX Result_rect ON RctResult (TRect)",
        "CREATE INDEX Dephl_Rect ON DephlData (DRect)"}) {
    EXPECT_TRUE(schema.contains(QLatin1String(key))) << key;
  }
}

TEST_F(DatabaseTest, StoredCalculationsSurviveReopeningAndAnEmptyFileGetsTables) {
  {
    TDM dm(DatabasePath());
    // Stored and closed inside the block, so the reopen reads what was written to the file.
    StoreCalculation(dm, testing::SampleRun());
  }
  TDM reopened(DatabasePath());
  EXPECT_EQ(CalculationIds(reopened).size(), 1u);

  const QString emptyFile = folder.filePath("empty.db");
  // A zero-byte file is taken as a new database and given the tables. No layout problem is found
  // afterwards.
  testing::WriteFile(emptyFile, {});
  TDM fromEmpty(emptyFile);
  EXPECT_TRUE(CalculationIds(fromEmpty).empty());
  QSqlDatabase database = fromEmpty.Database();
  EXPECT_FALSE(FindLayoutProblem(database));
}

TEST_F(DatabaseTest, FolderThatDoesNotExistIsReportedAndNothingIsCreated) {
  // The parent folder does not exist, so opening must throw without creating the file.
  const QString path = folder.filePath("missing/DbRectif.db");
  try {
    TDM dm(path);
    FAIL() << "opened a database in a missing folder";
  } catch (const DatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("cannot be opened"), std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(QFileInfo::exists(path));
}

// A name that is no regular file is refused before SQLite could open it and
// write its journal beside it (as root, beside /dev/null).
TEST_F(DatabaseTest, ANameThatIsNoRegularFileIsRefusedAndNothingIsCreatedBesideIt) {
  struct Case {
    QString path;
    const char* reason;
  };
  // /dev/null is a device and the fixture folder is a directory; each must fail with its own
  // reason.
  for (const Case& c :
       {Case{"/dev/null", "not a regular file"}, Case{folder.path(), "Is a directory"}}) {
    // Another program may have left one; this one must not make it.
    const bool journalBefore = QFileInfo::exists(c.path + "-journal");
    try {
      TDM dm(c.path);
      ADD_FAILURE() << c.path.toStdString() << " was opened";
    } catch (const DatabaseError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("The results database " + c.path.toStdString() +
                             " cannot be opened: " + c.reason),
                std::string::npos)
          << message;
    }
    // Whatever was there before, the journal's presence must not change.
    EXPECT_EQ(QFileInfo::exists(c.path + "-journal"), journalBefore) << c.path.toStdString();
  }
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// Another program that holds the database is no reason to call the file
// foreign: the failure is DatabaseBusy, names the file, and the file stays
// as it was for the next attempt.
TEST_F(DatabaseTest, ADatabaseAnotherProgramHoldsIsBusyNotForeign) {
  { TDM dm(DatabasePath()); }
  // The bytes are kept to show that the failed open wrote nothing.
  const QByteArray before = FileBytes(DatabasePath());
  testing::OtherConnection other(DatabasePath());
  // The exclusive transaction locks the database, so TDM's open meets "database is locked".
  other.Run("BEGIN EXCLUSIVE");
  try {
    TDM dm(DatabasePath());
    FAIL() << "opened while another connection held the database";
  } catch (const DatabaseBusy& error) {
    const std::string message = error.what();
    EXPECT_EQ(message, "The results database " + DatabasePath().toStdString() +
                           " is in use: another program is writing it (database is locked)");
  }
  // Once the lock is released, the same file opens and holds no calculations.
  other.Release();
  EXPECT_EQ(FileBytes(DatabasePath()), before);
  TDM dm(DatabasePath());
  EXPECT_TRUE(CalculationIds(dm).empty());
}

// Two programs creating the same new database: the second waits for the
// first's creation and then finds the tables, instead of creating them a
// second time ("table InitData already exists") or deleting the file.
TEST_F(DatabaseTest, ASecondCreatorWaitsForTheFirstAndJoinsItsTables) {
  testing::OtherConnection first(DatabasePath());
  // BEGIN IMMEDIATE takes the write lock before the tables exist, as a creator still at work
  // would.
  first.Run("BEGIN IMMEDIATE");
  QSqlDatabase firstDatabase = QSqlDatabase::database(first.Name(), false);
  // The tables and a row are made inside the open transaction and stay uncommitted until the
  // COMMIT below.
  CreateTables(firstDatabase, ResultsTables());
  first.Run(
      "INSERT INTO InitData (RquantTrays, RquantFeeds, RquantCatch, RheatStCons) "
      "VALUES (3, 1, 1, 5)");
  EXPECT_THROW(TDM second(DatabasePath()), DatabaseBusy);
  EXPECT_TRUE(QFileInfo::exists(DatabasePath()));  // not deleted by the second

  // After the commit, the second open finds the first creator's tables and its single row.
  first.Run("COMMIT");
  TDM second(DatabasePath());
  EXPECT_EQ(CalculationIds(second).size(), 1u);
  QSqlDatabase database = second.Database();
  EXPECT_FALSE(FindLayoutProblem(database));
}

// --- existing files the program must not touch ------------------------------

//! Creates an SQLite file from statements through a connection of its own.
void MakeSqliteFile(const QString& path, const QStringList& statements) {
  {
    // The connection is named, so only one fixture connection exists at a time. Its handle goes
    // out of scope before removeDatabase is called.
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "fixture");
    database.setDatabaseName(path);
    ASSERT_TRUE(database.open());
    QSqlQuery query(database);
    for (const QString& sql : statements) ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
  }
  QSqlDatabase::removeDatabase("fixture");
}

QString CreateSql(const TableDef& table) {
  return QString::fromStdString(CreateTableSql(table));
}

// One refused-file case: a test name, how to build the file at a path, and a text the error
// message must contain.
struct RefusedFile {
  const char* name;
  std::function<void(const QString&)> make;
  const char* reason;  //!< part of the message
};

void PrintTo(const RefusedFile& file, std::ostream* out) {
  *out << file.name;
}

class RefusedFileTest : public DatabaseTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedFileTest, IsRefusedWithAMessageAndLeftByteForByte) {
  // The file is built first. Its bytes and the folder's file list are the baseline the refusal
  // must keep.
  GetParam().make(DatabasePath());
  const QByteArray before = FileBytes(DatabasePath());
  const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);

  try {
    TDM dm(DatabasePath());
    FAIL() << "the file was accepted";
  } catch (const DatabaseError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(DatabasePath().toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    // Every refusal names the file, gives its reason and says the file was left as it is.
    EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
  }
  EXPECT_EQ(FileBytes(DatabasePath()), before);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), filesBefore);  // no journal either
}

INSTANTIATE_TEST_SUITE_P(
    ExistingFiles, RefusedFileTest,
    ::testing::Values(
        RefusedFile{"TextFile",
                    [](const QString& path) {
                      // A non-empty text file must be refused, unlike the zero-byte file that
                      // becomes a new database.
                      testing::WriteFile(path,
                                         QByteArray("Rect_Id;RDate\n1;2024-01-01\n").repeated(200));
                    },
                    "file is not a database"},
        RefusedFile{"OlderInitDataWithoutUnitsFlag",
                    [](const QString& path) {
                      QString initData = CreateSql(InitDataTable());
                      // InitData has 31 columns (12, then RComp1–7, RM1–7, RdimConc, RdimConsum,
                      // RLang, RfileVLE, RmolMass), so the missing RmolMass is expected at
                      // zero-based position 30.
                      initData.replace(", RmolMass SMALLINT", "");
                      MakeSqliteFile(
                          path, {initData, CreateSql(AddDataTable()), CreateSql(RctResultTable()),
                                 "INSERT INTO InitData (RquantTrays, RquantFeeds, "
                                 "RquantCatch, RheatStCons) VALUES (3, 1, 1, 5)"});
                    },
                    "has no field RmolMass at position 30"},
        RefusedFile{"MissingTrayTable",
                    [](const QString& path) {
                      // Only two of the three tables exist, so RctResult is reported missing.
                      MakeSqliteFile(path, {CreateSql(InitDataTable()), CreateSql(AddDataTable())});
                    },
                    "the table RctResult is missing"},
        RefusedFile{"ForeignDatabase",
                    [](const QString& path) {
                      // A database with none of the program's tables is reported as lacking
                      // InitData.
                      MakeSqliteFile(path, {"CREATE TABLE Notes (Id INTEGER, Text VARCHAR(80))"});
                    },
                    "the table InitData is missing"},
        RefusedFile{"FieldTheProgramDoesNotKnow",
                    [](const QString& path) {
                      QString addData = CreateSql(AddDataTable());
                      // chop(1) removes the closing parenthesis so a column can be appended.
                      // AddData has 12 columns, so Remark lands at zero-based position 12.
                      addData.chop(1);
                      addData += ", Remark VARCHAR(20))";
                      MakeSqliteFile(
                          path, {CreateSql(InitDataTable()), addData, CreateSql(RctResultTable())});
                    },
                    "has an unknown field Remark at position 12"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexilor::store
