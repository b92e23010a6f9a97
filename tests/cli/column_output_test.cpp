// What `vexilor-cli column` writes besides stdout, under the faults a user
// meets: two runs storing at once, a kill -9 in the middle of a commit, a
// database another program holds, a full disk, and names that are no files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_runner.h"
#include "engine/thermo/builtin_fixture.h"
#include "engine/thermo/vle_fixtures.h"
#include "store/data_module.h"
#include "store/stored_calculation.h"

namespace vexilor {
namespace {

namespace fs = std::filesystem;
using testing::ProcessSetup;
using testing::ReadText;
using testing::RunResult;
using testing::StartedProgram;
using testing::TempFolder;

constexpr char kPrecise[] = "THE PRECISE SOLUTION OF THE PROBLEM IS RECEIVED!";

//! Names in a folder that an interrupted or failed write leaves behind.
std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    for (const char* mark : {".part", "-journal", ".old"}) {
      if (name.find(mark) != std::string::npos) found.push_back(name);
    }
  }
  return found;
}

class ColumnOutputTest : public testing::BuiltInDatabaseTest {
 protected:
  void SetUp() override {
    BuiltInDatabaseTest::SetUp();
    for (const char* name : {"RctCustom.ReportEn.html", "Report.css"})
      fs::copy_file(std::string(VEXILOR_RESOURCES_DIR) + "/" + name, folder_.File(name));
    database_ = folder_.File("DbRectif.db");
  }

  //! The ethanol-water example (a precise solution, exit 0) with more options.
  std::vector<std::string> Example(std::vector<std::string> more = {}) const {
    std::vector<std::string> arguments = testing::ExampleArguments("ethanol-water");
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }

  RunResult Run(const std::vector<std::string>& arguments, ProcessSetup setup = {}) {
    setup.WorkingFolder = folder_.File("");
    return testing::RunProgram(VEXILOR_CLI_PATH, arguments, folder_.File(""), setup);
  }

  //! Calculations stored in the database (opened as DB Brows opens it).
  std::size_t StoredCalculations() {
    store::TDM dm(QString::fromStdString(database_));
    return store::CalculationIds(dm).size();
  }

  TempFolder folder_;
  std::string database_;
  int argc_ = 1;
  char name_[10] = "cli_tests";
  char* argv_[2] = {name_, nullptr};
  QCoreApplication application_{argc_, argv_};
};

// Two runs storing into a new database at once: tests/cli/store_race.cpp.

// kill -9 between the commit's writes into the database and the removal of
// its journal: the next store rolls the interrupted one back and goes on,
// and so does opening the database for browsing.
TEST_F(ColumnOutputTest, AKillInTheMiddleOfACommitIsRolledBackByTheNextStore) {
  ASSERT_EQ(Run(Example({"--store", database_})).exitCode, 0);
  ProcessSetup killed;
  const char* asan = std::getenv("ASAN_OPTIONS");
  killed.Environment = {
      {"LD_PRELOAD", VEXILOR_KILL_AT_JOURNAL_PATH},
      {"VEXILOR_KILL_AT_JOURNAL_REMOVAL", "1"},
      // The preloaded library comes before the sanitizer's runtime.
      {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"}};
  const RunResult interrupted = Run(Example({"--store", database_}), killed);
  ASSERT_EQ(interrupted.signal, SIGKILL) << interrupted.err;
  ASSERT_TRUE(fs::exists(database_ + "-journal"));  // a hot journal, as a crash leaves it

  const RunResult next = Run(Example({"--store", database_}));
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(StoredCalculations(), 2u);  // the first and the last; the killed one rolled back
  EXPECT_FALSE(fs::exists(database_ + "-journal"));
}

// Another program holding the database is waited for, with a message that
// names it; after --store-wait the store fails (exit 4), the calculation
// having been printed; released in time, the store goes through.
TEST_F(ColumnOutputTest, ADatabaseAnotherProgramHoldsIsWaitedForThenReportedByName) {
  ASSERT_EQ(Run(Example({"--store", database_})).exitCode, 0);
  auto other = std::make_unique<QSqlDatabase>(
      QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other")));
  other->setDatabaseName(QString::fromStdString(database_));
  ASSERT_TRUE(other->open());
  ASSERT_TRUE(QSqlQuery(*other).exec(QStringLiteral("BEGIN EXCLUSIVE")));

  const RunResult refused = Run(Example({"--store", database_, "--store-wait", "1"}));
  EXPECT_EQ(refused.exitCode, 4);
  EXPECT_NE(refused.out.find(kPrecise), std::string::npos);
  EXPECT_NE(refused.err.find("waiting up to 1 s for the results database " + database_ +
                             ": another program is writing it"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("The results database " + database_ +
                             " is in use: another program is writing it (database is locked); "
                             "the calculation is not stored"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.err.find("not a results database"), std::string::npos) << refused.err;

  StartedProgram waiting(VEXILOR_CLI_PATH, Example({"--store", database_}), folder_.File(""),
                         "waiting");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (waiting.ErrorsSoFar().find("waiting up to") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  QSqlQuery(*other).exec(QStringLiteral("ROLLBACK"));
  other->close();
  other.reset();
  QSqlDatabase::removeDatabase(QStringLiteral("other"));
  const RunResult stored = waiting.Wait();
  EXPECT_EQ(stored.exitCode, 0) << stored.err;
  EXPECT_EQ(StoredCalculations(), 2u);
}

// --- a full disk --------------------------------------------------------------

struct FullDiskCase {
  const char* name;
  //! Files in the working folder before the run, and their content.
  std::vector<std::pair<std::string, std::string>> earlier;
  std::vector<std::string> options;  //!< with FOLDER for the working folder
  rlim_t limit;                      //!< bytes a file may reach; 0: the database's size
  std::string message;               //!< what stderr says, FOLDER as above
};

void PrintTo(const FullDiskCase& c, std::ostream* out) {
  *out << c.name;
}

std::string InFolder(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find("FOLDER")) != std::string::npos;)
    text.replace(at, 6, folder);
  return text;
}

class FullDiskTest : public ColumnOutputTest, public ::testing::WithParamInterface<FullDiskCase> {};

// Every output on a disk that cannot hold it (a file-size limit, which
// binds root too; SIGXFSZ is left to the program): the command fails with
// exit 4 naming the file and the system's reason, and every earlier file
// keeps its bytes, with nothing left beside it.
TEST_P(FullDiskTest, FailsWithTheFilesNameAndLeavesTheEarlierFilesAsTheyWere) {
  const FullDiskCase& c = GetParam();
  const std::string folder = fs::path(folder_.File("")).parent_path().string();
  for (const auto& [name, content] : c.earlier) {
    testing::WriteBytes(folder_.File(name),
                        std::vector<std::uint8_t>(content.begin(), content.end()));
  }
  if (std::string(c.name) == "Database") {
    ASSERT_EQ(Run(Example({"--store", database_})).exitCode, 0);
  }
  const std::string databaseBefore = ReadText(database_);
  std::vector<std::string> options;
  for (const std::string& option : c.options) options.push_back(InFolder(option, folder));

  ProcessSetup full;
  full.FileSizeLimit = c.limit != 0 ? c.limit : databaseBefore.size();
  const RunResult run = Run(Example(options), full);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 4) << run.err;
  EXPECT_NE(run.err.find(InFolder(c.message, folder)), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
  for (const auto& [name, content] : c.earlier) EXPECT_EQ(ReadText(folder_.File(name)), content);
  EXPECT_EQ(ReadText(database_), databaseBefore);
  EXPECT_TRUE(Leftovers(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryOutput, FullDiskTest,
    ::testing::Values(FullDiskCase{"Report",
                                   {{"OUT.txt", "the earlier report"}},
                                   {"--report", "FOLDER/OUT.txt"},
                                   1024,
                                   "Cannot write the report file \"FOLDER/OUT.txt\""},
                      FullDiskCase{
                          "Pictures",
                          {{"pic-1.png", "earlier page 1"}, {"pic-2.png", "earlier page 2"}},
                          {"--picture", "FOLDER/pic.png"},
                          4096,
                          "Cannot write the picture file FOLDER/pic-1.png"},
                      FullDiskCase{"ResultsText",
                                   {{"results.txt", "old"}, {"results.bak", "older"}},
                                   {"--text", "FOLDER/results.txt"},
                                   1024,
                                   "cannot write FOLDER/results.txt"},
                      FullDiskCase{"Json",
                                   {{"out.json", "{}"}},
                                   {"--json", "FOLDER/out.json"},
                                   1024,
                                   "cannot write FOLDER/out.json"},
                      FullDiskCase{"Database",
                                   {},
                                   {"--store", "FOLDER/DbRectif.db"},
                                   0,
                                   "The calculation cannot be placed in the results database "
                                   "FOLDER/DbRectif.db"}),
    [](const auto& info) { return std::string(info.param.name); });

// A data file whose block cannot be written keeps its bytes: the next run
// finds no block rather than half of one.
TEST_F(ColumnOutputTest, ADataFileWhoseBlockCannotBeWrittenStaysAsItWas) {
  const std::string data = folder_.File("ethanol-water.dat");
  fs::copy_file(Example()[1], data);
  const std::string before = ReadText(data);
  std::vector<std::string> arguments = Example({"--write-block"});
  arguments[1] = data;
  ProcessSetup full;
  full.FileSizeLimit = before.size() + 100;
  const RunResult run = Run(arguments, full);
  EXPECT_EQ(run.exitCode, 4) << run.err;
  EXPECT_NE(run.err.find("It was not possible to keep the data in a file" + data),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadText(data), before);
  const RunResult next = Run({"column", data, "--from-file"});
  EXPECT_EQ(next.exitCode, 2);
  EXPECT_NE(next.err.find("holds no column data block"), std::string::npos) << next.err;
}

// --- names that are no files --------------------------------------------------

// A device, a folder or a folder that does not exist is refused before the
// calculation (exit 2), and nothing is created beside it.
TEST_F(ColumnOutputTest, OutputsThatAreNoFilesAreRefusedBeforeTheCalculation) {
  struct Case {
    std::string option;
    std::string name;
    std::string reason;
    std::string named = {};  //!< the file the message names, when not name
  };
  const Case cases[] = {
      {"--store", "/dev/null", "not a regular file"},
      {"--store", folder_.File("sub"), "Is a directory"},
      {"--report", "/dev/null", "not a regular file"},
      {"--text", "/dev/null", "not a regular file"},
      {"--json", folder_.File("sub"), "Is a directory"},
      {"--picture", folder_.File("missing/pic.png"), "No such file or directory",
       folder_.File("missing/pic-1.png")},
  };
  fs::create_directory(folder_.File("sub"));
  const bool journalBefore = fs::exists("/dev/null-journal");  // another program's
  for (const Case& c : cases) {
    const RunResult run = Run(Example({c.option, c.name}));
    EXPECT_EQ(run.exitCode, 2) << c.option << " " << c.name;
    EXPECT_EQ(run.out, "") << c.option << " " << c.name;
    EXPECT_NE(run.err.find("cannot write " + (c.named.empty() ? c.name : c.named)),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
  EXPECT_EQ(fs::exists("/dev/null-journal"), journalBefore);
  EXPECT_TRUE(fs::is_empty(folder_.File("sub")));
}

}  // namespace
}  // namespace vexilor
