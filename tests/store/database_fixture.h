// Helpers of the results-database tests: a temporary working folder, raw
// file bytes, one-value queries and the sqlite3 command-line shell.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariant>
#include <optional>

#include "engine/shell/lang.h"
#include "store/data_module.h"

namespace vexilor::testing {

inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

//! First column of the first row of a query; an invalid QVariant when
//! there is no row.
inline QVariant QueryValue(store::TDM& dm, const QString& sql) {
  QSqlQuery query(dm.Database());
  EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
  return query.next() ? query.value(0) : QVariant();
}

//! Output of the sqlite3 command-line shell for one command on a file;
//! nullopt when the shell is not installed.
inline std::optional<QString> SqliteShell(const QString& path, const QString& command) {
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty()) return std::nullopt;
  QProcess process;
  process.start(shell, {path, command});
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

//! A second connection to a database file, as another program would hold
//! one: it runs statements (a BEGIN and a write keep the lock) until it is
//! released, which rolls back what it has not committed.
class OtherConnection {
 public:
  explicit OtherConnection(const QString& path)
      : name_(QStringLiteral("other-%1").arg(reinterpret_cast<quintptr>(this))) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
  }
  ~OtherConnection() { Release(); }
  const QString& Name() const { return name_; }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  void Run(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(name_, false));
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                 << query.lastError().text().toStdString();
  }
  //! Ends the connection (and its lock); a pending transaction is rolled back.
  void Release() {
    if (released_) return;
    released_ = true;
    {
      QSqlDatabase database = QSqlDatabase::database(name_, false);
      if (database.isOpen()) {
        QSqlQuery(database).exec(QStringLiteral("ROLLBACK"));
        database.close();
      }
    }
    QSqlDatabase::removeDatabase(name_);
  }

 private:
  QString name_;
  bool released_ = false;
};

//! A fresh working folder per test, English texts.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    Lang = 1;
  }
  QString DatabasePath() const { return folder.filePath(store::kDefaultDatabaseFile); }

  QTemporaryDir folder;
};

}  // namespace vexilor::testing
