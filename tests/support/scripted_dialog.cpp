/*
 * Implements the scripted test dialog. The Answer methods append steps to a queue, and each
 * question from the code under test takes the front step through Take, which checks its kind and,
 * when set, its topic. Every request and message is recorded before its answer is taken, so tests
 * can inspect it even after a mismatch. Single-button message boxes need no step unless one is
 * scripted next, and ProcessEvents counts calls to signal a stop.
 */
#include "support/scripted_dialog.h"

#include <gtest/gtest.h>

namespace vexilor::testing {

ScriptedDialog& ScriptedDialog::Push(StepKind kind, Value value, std::optional<Topic> topic) {
  // Returning *this lets a test chain the steps in the order the questions will come.
  script_.push_back(Step{kind, std::move(value), topic});
  return *this;
}

ScriptedDialog& ScriptedDialog::AnswerMessage(Answer answer, std::optional<Topic> topic) {
  return Push(StepKind::Message, answer, topic);
}
ScriptedDialog& ScriptedDialog::AnswerSingleButton(Answer answer, std::optional<Topic> topic) {
  return Push(StepKind::SingleButton, answer, topic);
}
ScriptedDialog& ScriptedDialog::AnswerMethod(int choice, std::optional<Topic> topic) {
  return Push(StepKind::Method, choice, topic);
}
ScriptedDialog& ScriptedDialog::AnswerAlternative(int choice, std::optional<Topic> topic) {
  return Push(StepKind::Alternative, choice, topic);
}
ScriptedDialog& ScriptedDialog::AnswerComponents(std::vector<bool> ticks,
                                                 std::optional<Topic> topic) {
  return Push(StepKind::Components, std::move(ticks), topic);
}
ScriptedDialog& ScriptedDialog::AnswerNumber(NumberAnswer answer, std::optional<Topic> topic) {
  return Push(StepKind::Number, answer, topic);
}
ScriptedDialog& ScriptedDialog::AnswerReal(Real value, std::optional<Topic> topic) {
  // A real answer leaves the integer field 0, and AnswerInteger below leaves the real field 0.
  return AnswerNumber(NumberAnswer{value, 0}, topic);
}
ScriptedDialog& ScriptedDialog::AnswerInteger(std::uint16_t value, std::optional<Topic> topic) {
  return AnswerNumber(NumberAnswer{0, value}, topic);
}
ScriptedDialog& ScriptedDialog::AnswerGrid(GridAnswer answer, std::optional<Topic> topic) {
  return Push(StepKind::Grid, std::move(answer), topic);
}
ScriptedDialog& ScriptedDialog::AnswerColumnData(std::optional<ColumnEntryResult> result) {
  // Scripted with no topic, so it matches the fixed Topic::FrontEnd that EnterColumnData passes.
  return Push(StepKind::ColumnData, std::move(result));
}
ScriptedDialog& ScriptedDialog::AnswerOpenFile(std::string fileName, std::optional<Topic> topic) {
  return Push(StepKind::OpenFile, std::move(fileName), topic);
}
ScriptedDialog& ScriptedDialog::AnswerSaveFile(std::string fileName, std::optional<Topic> topic) {
  return Push(StepKind::SaveFile, std::move(fileName), topic);
}
ScriptedDialog& ScriptedDialog::RequestStopAtEvent(long count) {
  stopAtEvent_ = count;
  return *this;
}

ScriptedDialog::Value ScriptedDialog::Take(StepKind kind, Topic topic, const std::string& context) {
  if (script_.empty() || script_.front().kind != kind) {
    const std::string what = "unscripted question: " + context;
    // ADD_FAILURE marks the test failed without returning. The throw then unwinds out of the code
    // under test, which would otherwise carry on without an answer.
    ADD_FAILURE() << what;
    throw ScriptMismatch{what};
  }
  // Checked only when the step names a topic; a step without one answers any topic.
  if (script_.front().topic && *script_.front().topic != topic) {
    const std::string what =
        "the script answers topic " + std::to_string(static_cast<int>(*script_.front().topic)) +
        ", the question is of topic " + std::to_string(static_cast<int>(topic)) + ": " + context;
    ADD_FAILURE() << what;
    throw ScriptMismatch{what};
  }
  // Moved out before pop_front destroys the step.
  Value value = std::move(script_.front().value);
  script_.pop_front();
  return value;
}

std::vector<std::string> ScriptedDialog::MessageTexts() const {
  std::vector<std::string> texts;
  for (const auto& message : Messages) texts.push_back(message.Text);
  return texts;
}

std::vector<Topic> ScriptedDialog::MessageTopics() const {
  std::vector<Topic> topics;
  for (const auto& message : Messages) topics.push_back(message.Id);
  return topics;
}

Answer ScriptedDialog::ShowMessage(MessageKind kind, ButtonSet buttons, const std::string& text,
                                   Topic topic) {
  Messages.push_back(ShownMessage{kind, buttons, text, topic});
  // Ok and Yes boxes have one button; every other button set needs a Message step.
  const bool singleButton = buttons == ButtonSet::Ok || buttons == ButtonSet::Yes;
  if (singleButton) {
    // A single-button box consumes a step only when the front step is SingleButton; otherwise it
    // is answered without touching the script.
    if (!script_.empty() && script_.front().kind == StepKind::SingleButton) {
      return std::get<Answer>(Take(StepKind::SingleButton, topic, text));
    }
    return buttons == ButtonSet::Ok ? Answer::Ok : Answer::Yes;
  }
  return std::get<Answer>(Take(StepKind::Message, topic, text));
}

int ScriptedDialog::ChooseEquilibriumMethod(const ChooseMethodRequest& request) {
  MethodRequests.push_back(request);
  // std::get matches here because each step kind is pushed with the one alternative its Answer
  // method stores.
  return std::get<int>(Take(StepKind::Method, request.Id, request.Prompt));
}

int ScriptedDialog::ChooseAlternative(const AlternativesRequest& request) {
  AlternativeRequests.push_back(request);
  return std::get<int>(Take(StepKind::Alternative, request.Id, request.Prompt));
}

std::vector<bool> ScriptedDialog::ChooseComponents(const ComponentsRequest& request) {
  ComponentRequests.push_back(request);
  return std::get<std::vector<bool>>(Take(StepKind::Components, request.Id, request.Prompt));
}

NumberAnswer ScriptedDialog::AskNumber(const NumberRequest& request) {
  NumberRequests.push_back(request);
  return std::get<NumberAnswer>(Take(StepKind::Number, request.Id, request.Prompt));
}

GridAnswer ScriptedDialog::EnterNumberGrid(const GridRequest& request) {
  GridRequests.push_back(request);
  return std::get<GridAnswer>(Take(StepKind::Grid, request.Id, request.Prompt));
}

std::optional<ColumnEntryResult> ScriptedDialog::EnterColumnData(
    const ColumnEntryRequest& request) {
  ColumnRequests.push_back(request);
  return std::get<std::optional<ColumnEntryResult>>(
      Take(StepKind::ColumnData, Topic::FrontEnd, "column data entry"));
}

std::string ScriptedDialog::OpenFileName(const FileDialogRequest& request) {
  OpenRequests.push_back(request);
  return std::get<std::string>(Take(StepKind::OpenFile, request.Id, request.Title));
}

std::string ScriptedDialog::SaveFileName(const FileDialogRequest& request) {
  SaveRequests.push_back(request);
  return std::get<std::string>(Take(StepKind::SaveFile, request.Id, request.Title));
}

bool ScriptedDialog::ProcessEvents() {
  ++EventPumps;
  // A negative stopAtEvent_ never stops. With count 3, the third call and all later ones return
  // true, since EventPumps is incremented first.
  return stopAtEvent_ >= 0 && EventPumps >= stopAtEvent_;
}

ScriptedDialog& UnaskedDialog() {
  // Its script stays empty, so any question fails, and its records build up over the whole test
  // program.
  static ScriptedDialog dialog;
  return dialog;
}

}  // namespace vexilor::testing
