// A failure of the results database as the user reads it: what failed, on
// which database file, and why. A database that another program keeps
// locked is told apart from one that cannot be used at all.
#pragma once

#include <QString>
#include <string>

#include "engine/shell/lang.h"

class QSqlDatabase;
class QSqlError;

namespace vexilor::store {

//! What went wrong, by SQLite's result code.
enum class FailureKind {
  Busy,          //!< another connection holds a lock (SQLITE_BUSY, SQLITE_LOCKED)
  NotADatabase,  //!< the file is no SQLite database, or a damaged one
  Other          //!< full disk, read-only file or folder, input/output error, ...
};

FailureKind KindOf(const QSqlError& error);

//! Why the operation failed: SQLite's description ("disk I/O error") with
//! the system's reason of the connection's last failed call ("File too
//! large"), and the reason the folder of the file refuses new files when it
//! does (SQLite keeps its journal there).
std::string FailureReason(const QString& path, const QSqlError& error,
                          const QSqlDatabase& database);

//! Throws DatabaseBusy when another program holds the database, otherwise
//! DatabaseError with what (a text with %1 for the file and %2 for the
//! reason) filled in. database is the connection that failed.
[[noreturn]] void ThrowFailure(const TextPair& what, const QString& path, const QSqlError& error,
                               const QSqlDatabase& database);
[[noreturn]] void ThrowFailure(const TextPair& what, const QString& path,
                               const std::string& reason);

//! "The results database %1 cannot be opened: %2".
inline constexpr TextPair kCannotOpen{"The results database %1 cannot be opened: %2",
                                      "Базу данных результатов %1 нельзя открыть: %2"};

}  // namespace vexilor::store
