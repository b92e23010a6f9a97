// One write transaction on the results database: all of its rows or none.
#pragma once

#include <QSqlDatabase>

namespace vexilor::store {

//! Begins with BEGIN IMMEDIATE, which takes the database's write lock at
//! once: a second writer waits for it (or fails with SQLITE_BUSY) before
//! it has read anything, never half-way through. Rolls back unless
//! committed. Failures throw QueryFailed.
class WriteTransaction {
 public:
  explicit WriteTransaction(QSqlDatabase database);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  void Commit();

 private:
  QSqlDatabase database_;
  bool open_ = false;
};

}  // namespace vexilor::store
