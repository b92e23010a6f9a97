// The results database connection (the data module TDM): one SQLite file,
// DbRectif.db in the working folder unless told otherwise, holding the
// tables InitData, AddData and RctResult.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <chrono>

#include "store/database_error.h"

namespace vexilor::store {

//! Name of the results database file, looked up in the working folder.
inline constexpr const char* kDefaultDatabaseFile = "DbRectif.db";

//! How long one statement waits for a lock another program holds before
//! it fails with DatabaseBusy. Short, so that a desktop program stays
//! responsive; front ends that want to wait longer try again.
inline constexpr std::chrono::milliseconds kBusyTimeout{250};

class TDM {
 public:
  //! Connects the database at path, read-write, so that SQLite rolls back
  //! what a program killed in the middle of a commit left in its journal.
  //! A new file (or one without any table) gets every table in one
  //! transaction, which a second program creating the same file at the
  //! same time waits for and then finds done; an older database gets the
  //! tables added since. A file that is not a results database (not
  //! SQLite, or tables of another layout) is refused and left byte for
  //! byte as it was, and so is a name that is not a regular file. Nothing
  //! is ever deleted. Throws DatabaseBusy when another program keeps the
  //! database locked, DatabaseError otherwise, with a message in the
  //! language of interface naming the file.
  explicit TDM(const QString& path = QString::fromLatin1(kDefaultDatabaseFile),
               std::chrono::milliseconds busyTimeout = kBusyTimeout);
  ~TDM();
  TDM(const TDM&) = delete;
  TDM& operator=(const TDM&) = delete;

  //! The open connection (a handle; Qt shares it by name).
  QSqlDatabase Database() const;
  //! Absolute path of the database file.
  const QString& Path() const { return path_; }

  //! Record number (from 1, in Rect_Id order) of the calculation the
  //! stored-results report prints: the browser's current calculation.
  int ReportRecNo = 0;

 private:
  void Open(std::chrono::milliseconds busyTimeout);
  void PrepareTables();

  QString path_;
  QString connectionName_;
};

}  // namespace vexilor::store
