#include "store/database_failure.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <cerrno>
#include <cstring>

#include "store/database_error.h"

namespace vexilor::store {
namespace {

// SQLite's primary result codes; Qt passes extended ones, whose low byte
// is the primary code.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

constexpr TextPair kBusy{"The results database %1 is in use: another program is writing it (%2)",
                         "Базу данных результатов %1 сейчас записывает другая программа (%2)"};

// SQLite says "disk I/O error" where the system said why: a file-size
// limit, a disk removed. The errno of its last failed system call is asked
// of the library the SQL driver loaded, when it offers it.
int SystemErrno(const QSqlDatabase& database) {
  if (!database.isValid() || database.driver() == nullptr) return 0;
  const QVariant handle = database.driver()->handle();
  if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) return 0;
  using SystemErrnoFunction = int (*)(void*);
  // The driver plugin loads the library privately: it is found by its name.
  static const auto systemErrno = [] {
    void* library = ::dlopen("libsqlite3.so.0", RTLD_NOLOAD | RTLD_LAZY);
    return library == nullptr
               ? nullptr
               : reinterpret_cast<SystemErrnoFunction>(::dlsym(library, "sqlite3_system_errno"));
  }();
  void* connection = *static_cast<void* const*>(handle.constData());
  return systemErrno != nullptr && connection != nullptr ? systemErrno(connection) : 0;
}

constexpr TextPair kFolderFault{"; the folder %1: %2", "; папка %1: %2"};

std::string FailureText(const TextPair& what, const QString& path, const std::string& reason) {
  return Fill(what.Get(), {path.toStdString(), reason});
}

}  // namespace

FailureKind KindOf(const QSqlError& error) {
  bool isNumber = false;
  const int code = error.nativeErrorCode().toInt(&isNumber) & 0xFF;
  if (!isNumber) return FailureKind::Other;
  if (code == kSqliteBusy || code == kSqliteLocked) return FailureKind::Busy;
  if (code == kSqliteNotADatabase || code == kSqliteCorrupt) return FailureKind::NotADatabase;
  return FailureKind::Other;
}

std::string FailureReason(const QString& path, const QSqlError& error,
                          const QSqlDatabase& database) {
  std::string reason = error.databaseText().toStdString();
  if (reason.empty()) reason = error.text().toStdString();
  if (KindOf(error) != FailureKind::Other) return reason;
  if (const int cause = SystemErrno(database))
    reason += std::string(" (") + std::strerror(cause) + ")";
  const QString folder = QFileInfo(path).absolutePath();
  if (::access(folder.toLocal8Bit().constData(), W_OK) != 0) {
    reason += Fill(kFolderFault.Get(), {folder.toStdString(), std::strerror(errno)});
  }
  return reason;
}

void ThrowFailure(const TextPair& what, const QString& path, const QSqlError& error,
                  const QSqlDatabase& database) {
  const std::string reason = FailureReason(path, error, database);
  if (KindOf(error) == FailureKind::Busy) throw DatabaseBusy(FailureText(kBusy, path, reason));
  ThrowFailure(what, path, reason);
}

void ThrowFailure(const TextPair& what, const QString& path, const std::string& reason) {
  throw DatabaseError(FailureText(what, path, reason));
}

}  // namespace vexilor::store
