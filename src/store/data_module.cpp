#include "store/data_module.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSqlError>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/shell/lang.h"
#include "engine/shell/whole_file.h"
#include "store/database_failure.h"
#include "store/schema.h"
#include "store/write_transaction.h"

namespace vexilor::store {
namespace {

constexpr TextPair kRefused{
    "The file %1 is not a results database of this program: %2. The file is left as it is.",
    "Файл %1 не является базой данных результатов этой программы: %2. Файл оставлен без "
    "изменений."};

constexpr TextPair kTableMissing{"the table %1 is missing", "нет таблицы %1"};
constexpr TextPair kUnknownField{"the table %1 has an unknown field %2 at position %3",
                                 "в таблице %1 лишнее поле %2 в позиции %3"};
constexpr TextPair kFieldMissing{"the table %1 has no field %2 at position %3",
                                 "в таблице %1 нет поля %2 в позиции %3"};

QString NextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("vexilor-results-%1").arg(++counter);
}

std::string Describe(const LayoutProblem& problem) {
  if (problem.Field.empty()) return Fill(kTableMissing.Get(), {problem.Table});
  return Fill((problem.Extra ? kUnknownField : kFieldMissing).Get(),
              {problem.Table, problem.Field, std::to_string(problem.Position)});
}

// A failure while the file is read as a database: a file that is none is
// refused as foreign, a locked one is busy, anything else cannot be opened.
[[noreturn]] void ThrowOpenFailure(const QString& path, const QSqlError& error,
                                   const QSqlDatabase& database) {
  if (KindOf(error) == FailureKind::NotADatabase) {
    ThrowFailure(kRefused, path, error.databaseText().toStdString());
  }
  ThrowFailure(kCannotOpen, path, error, database);
}

// SQLite creates a missing file itself, but says only "unable to open
// database file" when it cannot; creating it here gives the system's
// reason. A name that is not a regular file is refused before SQLite
// could write a journal beside it.
void CheckTarget(const QString& path) {
  const std::string name = path.toStdString();
  if (const auto problem = OutputTargetProblem(name)) ThrowFailure(kCannotOpen, path, *problem);
  if (QFileInfo::exists(path)) return;
  const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) ThrowFailure(kCannotOpen, path, std::strerror(errno));
  ::close(descriptor);
}

}  // namespace

TDM::TDM(const QString& path, std::chrono::milliseconds busyTimeout)
    : path_(QFileInfo(path).absoluteFilePath()), connectionName_(NextConnectionName()) {
  try {
    CheckTarget(path_);
    Open(busyTimeout);
    PrepareTables();
  } catch (...) {
    {
      QSqlDatabase database = Database();
      if (database.isOpen()) database.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    throw;
  }
}

TDM::~TDM() {
  {
    QSqlDatabase database = QSqlDatabase::database(connectionName_, false);
    if (database.isOpen()) database.close();
  }
  QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase TDM::Database() const {
  return QSqlDatabase::database(connectionName_, false);
}

// Read-write, never read-only: only a read-write connection lets SQLite
// roll back the journal of a commit that a crash interrupted; a read-only
// one would call such a database unwritable for ever.
void TDM::Open(std::chrono::milliseconds busyTimeout) {
  QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
  if (!database.isValid()) ThrowFailure(kCannotOpen, path_, database.lastError(), database);
  database.setDatabaseName(path_);
  database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout.count()));
  if (!database.open()) ThrowFailure(kCannotOpen, path_, database.lastError(), database);
}

// The layout is read first, which writes nothing: a foreign file stays as
// it was. Tables are created in a write transaction, after reading the
// layout again under its lock: a second program that created them in the
// meantime is then seen, and joined instead of repeated.
void TDM::PrepareTables() {
  QSqlDatabase database = Database();
  try {
    LayoutCheck check = CheckLayout(database);
    if (!check.Problem && !check.ToCreate.empty()) {
      WriteTransaction transaction(database);
      check = CheckLayout(database);
      if (!check.Problem) {
        CreateTables(database, check.ToCreate);
        transaction.Commit();
      }
    }
    if (check.Problem) ThrowFailure(kRefused, path_, Describe(*check.Problem));
  } catch (const QueryFailed& failure) {
    ThrowOpenFailure(path_, failure.Error, database);
  }
}

}  // namespace vexilor::store
