// The failures the results database reports: the text of the database
// engine (or our own, in the language of interface), meant to be shown to
// the user once, naming the database file.
#pragma once

#include <stdexcept>
#include <string>

namespace vexilor::store {

class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

//! Another program holds a lock on the database longer than the store
//! waits for it. Nothing was written; trying again later may succeed, so
//! front ends offer that instead of giving the calculation up.
class DatabaseBusy : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

}  // namespace vexilor::store
