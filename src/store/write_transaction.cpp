#include "store/write_transaction.h"

#include <QSqlQuery>

#include "store/schema.h"

namespace vexilor::store {
namespace {

void Execute(const QSqlDatabase& database, const char* sql) {
  QSqlQuery query(database);
  if (!query.exec(QString::fromLatin1(sql))) throw QueryFailed{query.lastError()};
}

}  // namespace

WriteTransaction::WriteTransaction(QSqlDatabase database) : database_(std::move(database)) {
  Execute(database_, "BEGIN IMMEDIATE");
  open_ = true;
}

WriteTransaction::~WriteTransaction() {
  if (!open_) return;
  QSqlQuery query(database_);
  query.exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::Commit() {
  // A COMMIT that fails (a lock, a full disk) leaves the transaction open:
  // the destructor rolls it back.
  Execute(database_, "COMMIT");
  open_ = false;
}

}  // namespace vexilor::store
