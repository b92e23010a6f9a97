/*
 * Ends the program by showing the message through the dialog, then throwing ProgramTermination
 * with the same text and cause.
 */
#include "engine/shell/user_dialog.h"

#include "engine/shell/failures.h"

namespace vexilor {

void EndProgram(UserDialog& dialog, MessageKind kind, ButtonSet buttons, const std::string& text,
                Topic topic, TerminationCause cause) {
  dialog.ShowMessage(kind, buttons, text, topic);
  // Thrown only after ShowMessage returns, so whichever button closed the box, the program still
  // ends.
  throw ProgramTermination(text, cause);
}

}  // namespace vexilor
