/*
 * Tests the round trip of a finished run through StoreCalculation and LoadCalculation, on a fresh
 * database in each test's temporary folder. It checks the header, stream and tray rows against
 * SampleRun and its unit conversions, and the language and field width of stored texts. It checks
 * that a failed or refused store leaves no rows, and it covers deletion, record numbering and the
 * dephlegmator table, including its creation when an older database is opened. Further tests cover
 * a write lock held by another connection, a read-only folder and a file size limit. SetUp opens
 * dm on DatabasePath, so tests that reopen the file reset dm first.
 */
#include "store/store_calculation.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <cctype>
#include <chrono>
#include <ostream>

#include "store/database_fixture.h"
#include "store/sample_run.h"
#include "store/stored_calculation.h"
#include "support/file_faults.h"

namespace vexilor::store {
namespace {

using testing::QueryValue;
using testing::SampleRun;

// Narrows the run's long double to a double, so expected values go through the same narrowing as
// the stored ones before EXPECT_DOUBLE_EQ compares them.
double Stored(Real value) {
  return static_cast<double>(value);
}

class StoreCalculationTest : public testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // Created only after DatabaseTest::SetUp has checked the temporary folder and set Lang, on the
    // default database file inside that folder.
    dm = std::make_unique<TDM>(DatabasePath());
  }
  // The table name is pasted into the SQL text, so only fixed table names are passed.
  int Count(const char* table) {
    return QueryValue(*dm, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
  }
  // Stores the run and reads it back by the returned key. A failed load records a test failure and
  // returns an empty calculation, so later checks fail on their values instead of crashing.
  StoredCalculation StoreAndLoad(const FinishedRun& run) {
    const int rectId = StoreCalculation(*dm, run);
    auto calculation = LoadCalculation(*dm, rectId);
    EXPECT_TRUE(calculation.has_value());
    return calculation.value_or(StoredCalculation{});
  }

  std::unique_ptr<TDM> dm;
};

// Checks every header field of an English molar run with live steam. The steam flow of 0.02 kmol/s
// times 18.015 kg/kmol times 3600 s/h gives about 1297.08 kg/h. The pressure of 101325 divided by
// 133.3 gives about 760.13, and RmolMass is 2 for molar units.
TEST_F(StoreCalculationTest, ThreeComponentMolarRunFillsPositionsOneToThreeOfTheHeader) {
  const FinishedRun run = SampleRun(1, 2, 'l');
  const InitDataRow row = StoreAndLoad(run).Init;

  EXPECT_EQ(row.Rect_Id, 1);
  EXPECT_EQ(row.RDate, QDate::currentDate());
  EXPECT_EQ(row.RquantTrays, 4);
  EXPECT_EQ(row.RquantFeeds, 1);
  EXPECT_EQ(row.RquantCatch, 2);
  EXPECT_EQ(row.RtrayEff, 1.0);
  EXPECT_DOUBLE_EQ(row.RheatStCons, Stored(0.02L * 18.015L * 3600));  // kmol/s of water to kg/h
  EXPECT_EQ(row.RheatStPres, 2.5);
  EXPECT_EQ(row.RheatKind, "live s");
  EXPECT_DOUBLE_EQ(row.RPressure.value(), Stored(101325 / 133.3L));
  EXPECT_EQ(row.RMethod, "UNIQUAC");
  EXPECT_EQ(row.RquantComp, 3);
  EXPECT_EQ(row.RComp, (std::array<std::string, 7>{"Ethanol", "Water", "Methanol"}));
  EXPECT_EQ(row.RM, (PerComponent{46.069, 18.015, 32.042}));
  EXPECT_EQ(row.RdimConc, "% molar");
  EXPECT_EQ(row.RdimConsum, "kmol/hr");
  EXPECT_EQ(row.RLang, 1);
  EXPECT_EQ(row.RfileVLE, "/home/инженер/проекты/колонна/этанол-вод");  // 40 characters
  EXPECT_EQ(row.RmolMass, 2);
  // Positions beyond the run's components are NULL, not empty texts or zeros.
  EXPECT_EQ(QueryValue(*dm,
                       "SELECT count(*) FROM InitData WHERE RComp4 IS NULL AND RComp7 IS NULL "
                       "AND RM4 IS NULL AND RM7 IS NULL AND RComp3 IS NOT NULL")
                .toInt(),
            1);
}

// Expects three streams: the single feed first, then the two takeoffs in CatchTrays order, with
// purposes cut to ten characters. Flows per second are multiplied by 3600 and each fraction by
// 100. A takeoff takes the liquid composition of its own stage; for stage 5, the ethanol fraction
// 0.1 + 0.1 * 5 = 0.6 is stored as 60.
TEST_F(StoreCalculationTest, StreamsAreFeedsThenTakeoffsWithTheLiquidOfTheTakeoffTray) {
  const FinishedRun run = SampleRun(1, 2, 'l');
  const StoredCalculation stored = StoreAndLoad(run);

  ASSERT_EQ(stored.Streams.size(), 3u);
  struct Expected {
    const char* purpose;
    int tray;
    Real flowPerSecond;
    const std::vector<std::vector<Real>>* composition;
  };
  const Expected expected[] = {{"Feed submi", 2, 0.01L, &run.FeedComp},
                               {"Selection ", 0, 0.004L, &run.LiqConc},
                               {"Selection ", 5, 0.006L, &run.LiqConc}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const AddDataRow& row = stored.Streams[i];
    EXPECT_EQ(row.Apurpose, expected[i].purpose);
    EXPECT_EQ(row.ATrayNum, expected[i].tray);
    EXPECT_DOUBLE_EQ(row.AConsum, Stored(expected[i].flowPerSecond * 3600));
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(row.Aconc[k].value(),
                       Stored((*expected[i].composition)[k][expected[i].tray] * 100));
    }
    // A three-component run leaves concentration positions four to seven empty.
    for (std::size_t k = 3; k < 7; ++k) EXPECT_FALSE(row.Aconc[k].has_value());
    EXPECT_EQ(row.ARect, stored.Init.Rect_Id);
  }
}

// One row for each stage from 0 to 5. Temperatures are stored as (Temp - 1) * 273.15, so the
// still's 1.35 gives 95.6025 and stage 5's 1.30 gives 81.945. Liquid and vapour flows are
// multiplied by 3600, and fractions by 100.
TEST_F(StoreCalculationTest, EveryStageFromStillToDephlegmatorGetsATrayRow) {
  const FinishedRun run = SampleRun(1, 2, 'l');
  const StoredCalculation stored = StoreAndLoad(run);

  ASSERT_EQ(stored.Trays.size(), 6u);  // N + 2
  for (int j = 0; j < 6; ++j) {
    SCOPED_TRACE(j);
    const auto stage = static_cast<std::size_t>(j);
    const RctResultRow& row = stored.Trays[stage];
    EXPECT_EQ(row.TrayNmb, j);
    EXPECT_DOUBLE_EQ(row.Temper.value(), Stored((run.Temp[stage] - 1) * 273.15L));
    EXPECT_DOUBLE_EQ(row.TLiqCons.value(), Stored(run.LiqFlow[stage] * 3600));
    EXPECT_DOUBLE_EQ(row.TVapCons.value(), Stored(run.VapFlow[stage] * 3600));
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(row.TXcomp[k].value(), Stored(run.LiqConc[k][stage] * 100));
      EXPECT_DOUBLE_EQ(row.TYcomp[k].value(), Stored(run.VapConc[k][stage] * 100));
    }
    for (std::size_t k = 3; k < 7; ++k) {
      EXPECT_FALSE(row.TXcomp[k].has_value());
      EXPECT_FALSE(row.TYcomp[k].has_value());
    }
    EXPECT_EQ(row.TRect, stored.Init.Rect_Id);
  }
}

// With mass units, stream and tray flows are stored unscaled, so the feed stays 0.01. Heating
// steam is still multiplied by 3600 but not by the molar mass of water: 0.02 times 3600 gives 72.
// RmolMass is 1.
TEST_F(StoreCalculationTest, MassUnitsKeepFlowsPerSecond) {
  const FinishedRun run = SampleRun(1, 1, 'l');
  const StoredCalculation stored = StoreAndLoad(run);

  EXPECT_EQ(stored.Init.RdimConsum, " kg/sec");
  EXPECT_EQ(stored.Init.RdimConc, "% mass.");
  EXPECT_EQ(stored.Init.RmolMass, 1);
  EXPECT_DOUBLE_EQ(stored.Init.RheatStCons, Stored(0.02L * 3600));
  EXPECT_DOUBLE_EQ(stored.Streams[0].AConsum, 0.01);
  EXPECT_DOUBLE_EQ(stored.Trays[3].TLiqCons.value(), Stored(run.LiqFlow[3]));
}

// One language and heating letter, with the texts the store is expected to write for them; the
// letter may be a capital to show that either case maps to the same text.
struct LanguageCase {
  std::uint8_t lang;
  char heating;
  const char* heatKind;
  const char* feedPurpose;
  const char* takeoffPurpose;
  const char* flowUnit;
};

// Builds the test name from the language, the steam kind and the letter case; for example, lang 2
// with 'L' gives RussianLiveSteamCapital.
std::string CaseName(const LanguageCase& c) {
  return std::string(c.lang == 1 ? "English" : "Russian") +
         (c.heating == 'l' || c.heating == 'L' ? "LiveSteam" : "DeadSteam") +
         (std::isupper(static_cast<unsigned char>(c.heating)) ? "Capital" : "");
}

// Found by gtest through argument-dependent lookup, so a failing parameter is printed by its case
// name.
void PrintTo(const LanguageCase& c, std::ostream* out) {
  *out << CaseName(c);
}

class StoredTextsTest : public StoreCalculationTest,
                        public ::testing::WithParamInterface<LanguageCase> {};

// Each stored text is cut to its field width in characters: six for the heating kind, ten for the
// purposes. SQLite's length() counts characters, so a six-letter Cyrillic text still reads 6.
// hex() shows that the stored bytes are exactly the UTF-8 bytes of the expected literal.
TEST_P(StoredTextsTest, AreInTheRunsLanguageCutToTheFieldWidthInCharacters) {
  const LanguageCase& c = GetParam();
  const StoredCalculation stored = StoreAndLoad(SampleRun(c.lang, 2, c.heating));

  EXPECT_EQ(stored.Init.RheatKind, c.heatKind);
  EXPECT_EQ(stored.Streams[0].Apurpose, c.feedPurpose);
  EXPECT_EQ(stored.Streams[1].Apurpose, c.takeoffPurpose);
  EXPECT_EQ(stored.Init.RdimConsum, c.flowUnit);
  EXPECT_EQ(stored.Init.RLang, c.lang);
  // SQLite holds the texts as UTF-8 characters, whatever language.
  EXPECT_EQ(QueryValue(*dm, "SELECT length(RheatKind) FROM InitData").toInt(), 6);
  EXPECT_EQ(QueryValue(*dm, "SELECT hex(RheatKind) FROM InitData").toByteArray(),
            QByteArray(c.heatKind).toHex().toUpper());
}

INSTANTIATE_TEST_SUITE_P(
    HeatingAndLanguage, StoredTextsTest,
    ::testing::Values(LanguageCase{1, 'l', "live s", "Feed submi", "Selection ", "kmol/hr"},
                      LanguageCase{1, 'D', "dead s", "Feed submi", "Selection ", "kmol/hr"},
                      LanguageCase{2, 'd', "глухой", "Подача пит", "Отбор фрак", "кмоль/ч"},
                      LanguageCase{2, 'L', "острый", "Подача пит", "Отбор фрак", "кмоль/ч"}),
    [](const auto& info) { return CaseName(info.param); });

// CutToWidth counts code points. A character outside the BMP is two UTF-16 units and four UTF-8
// bytes but counts as one, so width 2 keeps "a" and the whole character. Shorter and empty texts
// come back unchanged.
TEST(CutToWidthTest, CountsCharactersNotBytesOrUtf16Units) {
  const struct {
    const char* text;
    int width;
    const char* expected;
  } cases[] = {{"live steam", 6, "live s"},
               {"глухой пар", 6, "глухой"},
               {"short", 10, "short"},
               {"a\U0001F600bc", 2, "a\U0001F600"},  // a character outside the BMP stays whole
               {"", 5, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(CutToWidth(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.expected))
        << c.text;
  }
}

// The trigger aborts the insert of tray 3, so the failure comes after the header, the streams and
// trays 0 to 2 have been written; the DatabaseError carries the trigger's message. Afterwards all
// three tables are empty, and the next store gets key 1 again, which shows that everything was
// rolled back, the key counter included.
TEST_F(StoreCalculationTest, FailureInTheMiddleOfAStoreLeavesNoRows) {
  // The fourth tray row cannot be posted: streams and three trays are written by then.
  QSqlQuery(dm->Database())
      .exec(
          "CREATE TRIGGER refuse BEFORE INSERT ON RctResult WHEN NEW.TrayNmb = 3 "
          "BEGIN SELECT RAISE(ABORT, 'tray refused'); END");
  try {
    StoreCalculation(*dm, SampleRun());
    FAIL() << "the store reported success";
  } catch (const DatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("tray refused"), std::string::npos) << error.what();
  }
  EXPECT_EQ(Count("InitData"), 0);
  EXPECT_EQ(Count("AddData"), 0);
  EXPECT_EQ(Count("RctResult"), 0);

  // The database stays usable and the key counter was rolled back too.
  QSqlQuery(dm->Database()).exec("DROP TRIGGER refuse");
  EXPECT_EQ(StoreCalculation(*dm, SampleRun()), 1);
  EXPECT_EQ(Count("AddData"), 3);
  EXPECT_EQ(Count("RctResult"), 6);
}

// Tests three malformed runs: a takeoff on stage 6, beyond stages 0 to 5; a component with no
// vapour concentrations; and five temperatures for six stages. Each run is refused with
// DatabaseError, and no header row appears.
TEST_F(StoreCalculationTest, IncompleteRunIsRefusedBeforeAnythingIsWritten) {
  FinishedRun takeoffOutsideColumn = SampleRun();
  takeoffOutsideColumn.CatchTrays.push_back(6);
  FinishedRun missingVapour = SampleRun();
  missingVapour.VapConc.pop_back();
  FinishedRun shortTemperatures = SampleRun();
  shortTemperatures.Temp.resize(5);
  for (const FinishedRun& run : {takeoffOutsideColumn, missingVapour, shortTemperatures}) {
    EXPECT_THROW(StoreCalculation(*dm, run), DatabaseError);
  }
  EXPECT_EQ(Count("InitData"), 0);
}

// Stores two calculations of three streams and six trays each. After the first is deleted, exactly
// the second's rows remain, including its one dephlegmator row.
TEST_F(StoreCalculationTest, DeletingACalculationTakesItsStreamsAndTraysOnly) {
  const int first = StoreCalculation(*dm, SampleRun());
  const int second = StoreCalculation(*dm, SampleRun(2, 1, 'd'));
  DeleteCalculation(*dm, first);

  EXPECT_FALSE(LoadCalculation(*dm, first).has_value());
  EXPECT_EQ(Count("AddData"), 3);
  EXPECT_EQ(Count("RctResult"), 6);
  EXPECT_EQ(Count("DephlData"), 1);
  const auto kept = LoadCalculation(*dm, second);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->Streams.size(), 3u);
  EXPECT_EQ(kept->Trays.size(), 6u);
}

// How the top was fixed goes into a table of its own, whatever the mode.
TEST_F(StoreCalculationTest, TheDephlegmatorsWorkIsKeptInItsOwnTable) {
  // Pairs each setting with the mode text it is stored under. The default setting is stored as
  // "documented", and only the reflux ratio and heat load modes keep a value.
  struct Case {
    DephlegmatorSetting Setting;
    const char* Mode;
  };
  const Case cases[] = {{{}, "documented"},
                        {{DephlegmatorMode::TotalCondensation, 0}, "total"},
                        {{DephlegmatorMode::RefluxRatio, 2.5L}, "reflux"},
                        {{DephlegmatorMode::HeatLoad, -750}, "duty"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode);
    // With language 3, SampleRun gives the Russian names and units, since it tests only for
    // language 1.
    FinishedRun run = SampleRun(3, 2, 'l');
    run.Dephlegmator = c.Setting;
    const StoredCalculation stored = StoreAndLoad(run);
    ASSERT_TRUE(stored.Dephlegmator.has_value());
    const DephlDataRow& row = *stored.Dephlegmator;
    EXPECT_EQ(row.DMode, c.Mode);
    EXPECT_EQ(SettingOf(stored), c.Setting);
    EXPECT_EQ(row.DValue.has_value(), c.Setting.Mode == DephlegmatorMode::RefluxRatio ||
                                          c.Setting.Mode == DephlegmatorMode::HeatLoad);
    // Besides the mode, the row keeps the run's heat load, its reflux ratio and the vapour leaving
    // the top scaled by the flow factor. The comparisons are exact because both sides pass through
    // Stored.
    EXPECT_EQ(row.DHeatLoad, Stored(run.HeatLoad()));
    EXPECT_EQ(row.DReflux, Stored(*run.RefluxRatio()));
    EXPECT_EQ(row.DVapOut, Stored(run.VapourOut() * run.FlowFactor()));
  }
}

// A database made before the table existed gets it when it is opened; its
// calculations, made as documented, have no row.
TEST_F(StoreCalculationTest, AnOlderDatabaseGetsTheTableAndItsCalculationsReadAsDocumented) {
  // Drops the table while a calculation is stored, then resets dm so the file is closed before it
  // is reopened; opening recreates the table empty. The older calculation then loads with no
  // dephlegmator row, and its setting reads as the default, while a new store writes a row again.
  const int rectId = StoreCalculation(*dm, SampleRun());
  {
    QSqlQuery query(dm->Database());
    ASSERT_TRUE(query.exec(QStringLiteral("DROP TABLE DephlData")));
  }
  dm.reset();
  dm = std::make_unique<TDM>(DatabasePath());
  EXPECT_EQ(Count("DephlData"), 0);
  const auto older = LoadCalculation(*dm, rectId);
  ASSERT_TRUE(older.has_value());
  EXPECT_FALSE(older->Dephlegmator.has_value());
  EXPECT_EQ(SettingOf(*older), DephlegmatorSetting{});
  const auto newer = LoadCalculation(*dm, StoreCalculation(*dm, SampleRun()));
  ASSERT_TRUE(newer.has_value());
  EXPECT_TRUE(newer->Dephlegmator.has_value());
}

// Record numbers count from 1 over the remaining calculations in key order; record 0 and one past
// the count give nothing. After the middle calculation is deleted, record 2 is the third key.
TEST_F(StoreCalculationTest, RecordNumbersFollowTheKeysOfTheRemainingCalculations) {
  const int ids[] = {StoreCalculation(*dm, SampleRun()), StoreCalculation(*dm, SampleRun()),
                     StoreCalculation(*dm, SampleRun())};
  EXPECT_EQ(RectIdAtRecordNumber(*dm, 1), ids[0]);
  EXPECT_EQ(RectIdAtRecordNumber(*dm, 3), ids[2]);
  EXPECT_FALSE(RectIdAtRecordNumber(*dm, 0).has_value());
  EXPECT_FALSE(RectIdAtRecordNumber(*dm, 4).has_value());

  DeleteCalculation(*dm, ids[1]);
  EXPECT_EQ(LoadCalculationAtRecordNumber(*dm, 2)->Init.Rect_Id, ids[2]);
  EXPECT_EQ(CalculationIds(*dm), (std::vector<int>{ids[0], ids[2]}));
}

// StoreCalculationInFile opens the database by its path and creates it on the first call; keys
// start at 1 and go on from there.
TEST_F(StoreCalculationTest, StoreInFileCreatesTheDatabaseWithoutABrowser) {
  const QString path = folder.filePath("batch.db");
  EXPECT_EQ(StoreCalculationInFile(path, SampleRun()), 1);
  EXPECT_EQ(StoreCalculationInFile(path, SampleRun()), 2);
}

// While another program writes the database, a store fails as busy, names
// the file and writes nothing; told to keep waiting, it is tried again and
// succeeds once the other program is done.
TEST_F(StoreCalculationTest, AStoreWaitsForAnotherWriterOrFailsAsBusyWritingNothing) {
  // One stored calculation gives the other connection's DELETE a tray row to remove, so after
  // BEGIN IMMEDIATE it holds the write lock until it is released.
  StoreCalculation(*dm, SampleRun());
  testing::OtherConnection other(DatabasePath());
  other.Run("BEGIN IMMEDIATE");
  other.Run("DELETE FROM RctResult WHERE TrayNmb = 0");
  try {
    StoreCalculation(*dm, SampleRun());
    FAIL() << "stored while another connection held the write lock";
  } catch (const DatabaseBusy& error) {
    EXPECT_NE(std::string(error.what()).find(DatabasePath().toStdString() + " is in use"),
              std::string::npos)
        << error.what();
  }
  EXPECT_EQ(Count("InitData"), 1);

  // The callback gets the time waited so far and returns whether to keep waiting. It returns false
  // on its third call, so the store gives up as busy after three attempts, and the growing waits
  // show that each attempt waited.
  std::vector<std::chrono::milliseconds> waits;
  EXPECT_THROW(StoreCalculationInFile(DatabasePath(), SampleRun(),
                                      [&waits](std::chrono::milliseconds waited) {
                                        waits.push_back(waited);
                                        return waits.size() < 3;
                                      }),
               DatabaseBusy);
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_LT(waits[0], waits[2]);  // every attempt waited for the lock

  // On its first call, the callback releases the other connection, which rolls back its delete, so
  // the retry succeeds. The new key is 2, and there are 12 tray rows, six for each calculation.
  const int rectId =
      StoreCalculationInFile(DatabasePath(), SampleRun(), [&other](std::chrono::milliseconds) {
        other.Release();  // the other program finishes (and rolls back)
        return true;
      });
  EXPECT_EQ(rectId, 2);
  EXPECT_EQ(Count("InitData"), 2);
  EXPECT_EQ(Count("RctResult"), 12);
}

// SQLite keeps its journal beside the database: a folder that takes no new
// file refuses the store, and so does a full disk. Either way the store's
// error is reported and the database keeps what it held.
TEST_F(StoreCalculationTest, AFolderThatRefusesFilesOrAFullDiskLeavesTheDatabaseAsItWas) {
  // Stores one calculation and closes the database so its bytes can be compared later; each fault
  // case then stores through a fresh open by path.
  StoreCalculation(*dm, SampleRun());
  dm.reset();
  const QByteArray before = testing::FileBytes(DatabasePath());
  // The message names the database and says why, the system's reason too.
  const auto failure = [this] {
    // The lambda returns the error text of a failed store, or the word "stored" if the store
    // succeeds, so a success fails every message check.
    try {
      StoreCalculationInFile(DatabasePath(), SampleRun());
    } catch (const DatabaseError& error) {
      return std::string(error.what());
    }
    return std::string("stored");
  };
  // The read-only folder comes first and is skipped where the file system cannot refuse new files.
  // Under FileSizeLimit, the message must carry the system's "File too large" reason. In both
  // cases the message starts with the database path, the file stays unchanged byte for byte, and
  // only the database file is left in the folder.
  for (const bool fullDisk : {false, true}) {
    const char* fault = fullDisk ? "full disk" : "read-only folder";
    std::string message;
    if (fullDisk) {
      testing::FileSizeLimit full(1024);
      message = failure();
      EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    } else {
      testing::ReadOnlyFolder readOnly(folder.path().toStdString());
      if (!readOnly.Refuses()) continue;  // this file system cannot refuse new files
      message = failure();
      EXPECT_NE(message.find("; the folder " + folder.path().toStdString() + ": "),
                std::string::npos)
          << message;
    }
    EXPECT_EQ(message.rfind("The calculation cannot be placed in the results database " +
                                DatabasePath().toStdString() + ": ",
                            0),
              0u)
        << fault << ": " << message;
    EXPECT_EQ(testing::FileBytes(DatabasePath()), before) << fault;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{kDefaultDatabaseFile})
        << fault;
  }
  // Reopening shows that the one stored calculation is still there and readable.
  TDM reopened(DatabasePath());
  EXPECT_EQ(QueryValue(reopened, QStringLiteral("SELECT count(*) FROM InitData")).toInt(), 1);
}

}  // namespace
}  // namespace vexilor::store
