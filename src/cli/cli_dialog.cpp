/*
 * Implements the command line's dialog: each message is printed to its stream with a program
 * prefix, and one-choice and Yes/No boxes get fixed answers. Each question that needs a person is
 * printed and then throws ProgramTermination through DecisionNeeded.
 */
#include "cli/cli_dialog.h"

#include "engine/shell/failures.h"

namespace vexilor::cli {

namespace {

// Message texts carry Windows line breaks ("\r\n", sometimes "\n\r"); a
// terminal wants plain newlines.
std::string PlainLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Each carriage return is dropped wherever it stands, so "a\r\nb" and "a\n\rb" both become
  // "a\nb".
  for (char c : text) {
    if (c != '\r') out.push_back(c);
  }
  return out;
}

}  // namespace

void CliDialog::Print(const std::string& text) {
  std::fprintf(messages_, "vexilor-cli: %s\n", PlainLines(text).c_str());
  std::fflush(messages_);
}

void CliDialog::DecisionNeeded(const std::string& question) {
  const std::string text =
      "this step needs an answer that the command line cannot give: " + PlainLines(question);
  // The question is printed before the throw, so it reaches the terminal even if a caller catches
  // the termination.
  Print(text);
  throw ProgramTermination(text);
}

Answer CliDialog::ShowMessage(MessageKind, ButtonSet buttons, const std::string& text, Topic) {
  Print(text);
  switch (buttons) {
    case ButtonSet::Ok:
      return Answer::Ok;
    case ButtonSet::Yes:
      return Answer::Yes;
    case ButtonSet::YesNo:
      return Answer::No;
    case ButtonSet::AbortRetry:
      return Answer::Retry;
  }
  // Reached only for a ButtonSet value outside the four cases above.
  return Answer::Closed;
}

int CliDialog::ChooseEquilibriumMethod(const ChooseMethodRequest& request) {
  DecisionNeeded(request.Prompt);
}

int CliDialog::ChooseAlternative(const AlternativesRequest& request) {
  DecisionNeeded(request.Prompt);
}

std::vector<bool> CliDialog::ChooseComponents(const ComponentsRequest& request) {
  DecisionNeeded(request.Prompt);
}

NumberAnswer CliDialog::AskNumber(const NumberRequest& request) {
  DecisionNeeded(request.Prompt);
}

GridAnswer CliDialog::EnterNumberGrid(const GridRequest& request) {
  DecisionNeeded(request.Prompt);
}

std::optional<ColumnEntryResult> CliDialog::EnterColumnData(const ColumnEntryRequest&) {
  DecisionNeeded("column data entry");
}

}  // namespace vexilor::cli
