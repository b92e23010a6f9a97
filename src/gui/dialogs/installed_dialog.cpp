/*
 * One file-level pointer holds the installed user dialog. Each DialogScope swaps its dialog in and
 * puts the previous pointer back when destroyed, so scopes must end in reverse order of creation.
 */
#include "gui/dialogs/installed_dialog.h"

#include <cstdio>
#include <cstdlib>

namespace vexilor::gui {

namespace {
UserDialog* activeDialog = nullptr;
}

UserDialog& Dialog() {
  if (activeDialog == nullptr) {
    std::fputs("vexilor: no user dialog installed\n", stderr);
    std::abort();
  }
  return *activeDialog;
}

DialogScope::DialogScope(UserDialog& dialog) : previous_(activeDialog) {
  activeDialog = &dialog;
}

DialogScope::~DialogScope() {
  activeDialog = previous_;
}

}  // namespace vexilor::gui
