#include "engine/shell/user_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "engine/shell/failures.h"

namespace vexilor {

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

void EndProgram(UserDialog& dialog, MessageKind kind, ButtonSet buttons, const std::string& text,
                Topic topic, TerminationCause cause) {
  dialog.ShowMessage(kind, buttons, text, topic);
  throw ProgramTermination(text, cause);
}

}  // namespace vexilor
