// The desktop program's user dialog, installed once at start for the
// windows that ask outside a calculation (the database browser, the
// pictures, the reports). The engine never reaches it: a calculation gets
// its dialog passed.
#pragma once

#include "engine/shell/user_dialog.h"

namespace vexilor::gui {

//! The installed user dialog. Calling it with none installed is a
//! programming error and aborts.
UserDialog& Dialog();

//! Installs a user dialog for the lifetime of the scope (nestable).
class DialogScope {
 public:
  explicit DialogScope(UserDialog& dialog);
  ~DialogScope();
  DialogScope(const DialogScope&) = delete;
  DialogScope& operator=(const DialogScope&) = delete;

 private:
  UserDialog* previous_;
};

}  // namespace vexilor::gui
