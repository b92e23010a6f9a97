// store_race: two `vexilor-cli column ... --store DbRectif.db` runs started
// together in a folder without the database, round after round. Every run
// must end with exit 0 and every round must leave both calculations, whole,
// in the database: no calculation lost, no failure reported as success, no
// run refused because the other was creating the database.
//
//   store_race [--rounds N] [--cli PATH]     (default 300 rounds)
//
// Exit 0 when every round passed, 1 otherwise; one line of counts at the end.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "store/data_module.h"
#include "store/stored_calculation.h"

namespace {

namespace fs = std::filesystem;
using vexilor::testing::RunResult;
using vexilor::testing::StartedProgram;

// A small column that solves in a few hundredths of a second: the stores
// of the two runs meet.
std::vector<std::string> Column(const std::string& database) {
  return {"column",
          std::string(VEXILOR_EXAMPLES_DIR) + "/ethanol-water/ethanol-water.dat",
          "--trays",
          "3",
          "--units",
          "mass",
          "--heating",
          "live",
          "--steam",
          "3000",
          "--steam-pressure",
          "3",
          "--pressure",
          "760",
          "--feed",
          "2:8000:20",
          "--takeoff",
          "4:300",
          "--init",
          "feed",
          "--max-global-iterations",
          "20",
          "--store",
          database};
}

struct Counts {
  int Rounds = 0;
  int Runs = 0;
  int Succeeded = 0;       // exit 0
  int Failed = 0;          // any other end
  int Stored = 0;          // whole calculations found in the databases
  int Lost = 0;            // runs that said exit 0 without their calculation
  int FalseSuccesses = 0;  // rounds with fewer calculations than exits 0
};

// Whole calculations in the database: five trays (still, three trays,
// dephlegmator) and two streams each.
int WholeCalculations(const std::string& database, std::string& problem) {
  if (!fs::exists(database)) {
    problem = "no database";
    return 0;
  }
  if (fs::exists(database + "-journal")) {
    problem = "a journal left beside the database";
    return 0;
  }
  try {
    vexilor::store::TDM dm(QString::fromStdString(database));
    int whole = 0;
    for (const int id : vexilor::store::CalculationIds(dm)) {
      const auto calculation = vexilor::store::LoadCalculation(dm, id);
      if (calculation && calculation->Trays.size() == 5 && calculation->Streams.size() == 2)
        ++whole;
    }
    return whole;
  } catch (const vexilor::store::DatabaseError& error) {
    problem = error.what();
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  int rounds = 300;
  std::string cli = VEXILOR_CLI_PATH;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--rounds") {
      rounds = std::atoi(argv[i + 1]);
    } else if (option == "--cli") {
      cli = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: store_race [--rounds N] [--cli PATH]\n");
      return 2;
    }
  }
  const fs::path folder =
      fs::temp_directory_path() /
      ("vexilor-store-race-" + std::to_string(QCoreApplication::applicationPid()));
  Counts counts;
  for (int round = 1; round <= rounds; ++round) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string database = (folder / "DbRectif.db").string();
    StartedProgram first(cli, Column(database), folder.string(), "first");
    StartedProgram second(cli, Column(database), folder.string(), "second");
    const RunResult results[] = {first.Wait(), second.Wait()};
    int succeeded = 0;
    for (const RunResult& result : results) {
      ++counts.Runs;
      if (result.exitCode == 0) {
        ++succeeded;
      } else {
        ++counts.Failed;
        std::fprintf(stderr, "round %d: exit %d, signal %d: %s", round, result.exitCode,
                     result.signal, result.err.c_str());
      }
    }
    counts.Succeeded += succeeded;
    std::string problem;
    const int whole = WholeCalculations(database, problem);
    counts.Stored += whole;
    if (whole < succeeded) {
      ++counts.FalseSuccesses;
      counts.Lost += succeeded - whole;
      std::fprintf(stderr, "round %d: %d runs said stored, %d calculations found %s\n", round,
                   succeeded, whole, problem.c_str());
    }
    ++counts.Rounds;
  }
  fs::remove_all(folder);
  std::printf(
      "store_race: %d rounds, %d runs: %d exit 0, %d failed; %d calculations stored, %d lost, "
      "%d rounds with a false success\n",
      counts.Rounds, counts.Runs, counts.Succeeded, counts.Failed, counts.Stored, counts.Lost,
      counts.FalseSuccesses);
  const bool passed = counts.Failed == 0 && counts.Lost == 0 && counts.Stored == counts.Runs;
  return passed ? 0 : 1;
}
