// The command line's answers to the questions of a run: decided by the
// topic of each question, whatever its text says and in whichever language.
#include "cli/column_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/shell/failures.h"

namespace vexilor::cli {
namespace {

// Texts no policy can recognise: a question is known by its topic alone.
constexpr const char* kAnyText = "a text reworded since";

// Each dialog writes whatever it prints to a sink opened on /dev/null, so the tests produce no
// output; SetUp opens the sink before every test and TearDown closes it afterwards.
class ColumnDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { sink_ = std::fopen("/dev/null", "w"); }
  void TearDown() override { std::fclose(sink_); }

  // The policy is moved into the dialog together with sink_, so this must only be called once
  // SetUp has opened the sink.
  ColumnDialog Dialog(ColumnPolicy policy) { return ColumnDialog(std::move(policy), sink_); }

  // A keyboard policy (FromFile left unset) with every yes/no option on and a pressure of 740
  // mmHg, so that a given answer can be told apart from a kept default.
  static ColumnPolicy Policy() {
    ColumnPolicy policy;
    policy.FileName = "column.dat";
    policy.Problem.Molar = true;
    policy.Problem.PressureMmHg = 740;
    policy.InitAsFeed = true;
    policy.WriteBlock = true;
    policy.Approximate = true;
    policy.Store = true;
    return policy;
  }

  // The request carries only the reworded text and a topic, so any correct choice has to come from
  // the topic.
  static AlternativesRequest Alternatives(Topic topic) {
    AlternativesRequest request;
    request.Prompt = kAnyText;
    request.Id = topic;
    return request;
  }

  // The current text is the value the dialog keeps when its policy gives no number for the topic.
  static NumberRequest Number(Topic topic, std::string current) {
    NumberRequest request;
    request.Prompt = kAnyText;
    request.InitialText = std::move(current);
    request.Id = topic;
    return request;
  }

  std::FILE* sink_ = nullptr;
};

// Under Policy(), ColumnSource gives 0. A FromFile policy gives 1 for it, and with Molar and
// InitAsFeed left unset, Units and InitialApproximation fall from 1 to 0.
TEST_F(ColumnDialogTest, ChoicesFollowTheOptionsByTheQuestionsTopic) {
  ColumnDialog dialog = Dialog(Policy());
  EXPECT_EQ(dialog.ChooseAlternative(Alternatives(Topic::ColumnSource)), 0);
  EXPECT_EQ(dialog.ChooseAlternative(Alternatives(Topic::Units)), 1);
  EXPECT_EQ(dialog.ChooseAlternative(Alternatives(Topic::InitialApproximation)), 1);
  EXPECT_EQ(dialog.ChooseAlternative(Alternatives(Topic::SlowConvergence)), 1);
  EXPECT_EQ(dialog.ChooseAlternative(Alternatives(Topic::LocalMethodFailed)), 1);

  ColumnPolicy fromFile;
  fromFile.FromFile = true;
  ColumnDialog other = Dialog(fromFile);
  EXPECT_EQ(other.ChooseAlternative(Alternatives(Topic::ColumnSource)), 1);
  EXPECT_EQ(other.ChooseAlternative(Alternatives(Topic::Units)), 0);
  EXPECT_EQ(other.ChooseAlternative(Alternatives(Topic::InitialApproximation)), 0);
}

// The pressure comes from the policy (740 replaces the shown 760). Other topics keep their current
// text, parsed as a real (0.6) or as an integer (50).
TEST_F(ColumnDialogTest, NumbersAreThePressureGivenOrTheCurrentValueKept) {
  ColumnDialog dialog = Dialog(Policy());
  EXPECT_EQ(dialog.AskNumber(Number(Topic::Pressure, "760")).RealResult, 740);
  EXPECT_EQ(dialog.AskNumber(Number(Topic::ConvergenceConstant, "0.6")).RealResult, 0.6L);
  EXPECT_EQ(dialog.AskNumber(Number(Topic::IterationLimit, "50")).IntResult, 50);
}

TEST_F(ColumnDialogTest, YesNoQuestionsAreAnsweredByTheOptionsAndAnyOtherNo) {
  ColumnDialog yes = Dialog(Policy());
  ColumnDialog no = Dialog(ColumnPolicy{});
  // Each of these three topics is answered Yes under Policy() and No under a default-constructed
  // policy.
  for (const Topic topic : {Topic::WriteBlock, Topic::ViewApproximate, Topic::StoreQuestion}) {
    EXPECT_EQ(yes.ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, kAnyText, topic),
              Answer::Yes);
    EXPECT_EQ(no.ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, kAnyText, topic),
              Answer::No);
  }
  // The answers to these topics do not follow the options: LoadOrEstimate is Yes even under an
  // empty policy, and RestartAdvice is No even with every option on.
  EXPECT_EQ(
      no.ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, kAnyText, Topic::LoadOrEstimate),
      Answer::Yes);
  EXPECT_EQ(
      yes.ShowMessage(MessageKind::Confirmation, ButtonSet::YesNo, kAnyText, Topic::RestartAdvice),
      Answer::No);
}

// The outcome flags follow the message topic: DataFileNotLoaded sets none of them, DataFileNotKept
// sets OutputFailed, RunError sets CalculationFailed, and none of these sets BadInput.
TEST_F(ColumnDialogTest, MessagesTellTheOutcomeByTheirTopic) {
  ColumnDialog dialog = Dialog(Policy());
  dialog.ShowMessage(MessageKind::Error, ButtonSet::Ok, kAnyText, Topic::DataFileNotLoaded);
  EXPECT_FALSE(dialog.OutputFailed());
  EXPECT_FALSE(dialog.CalculationFailed());
  dialog.ShowMessage(MessageKind::Error, ButtonSet::Ok, kAnyText, Topic::DataFileNotKept);
  EXPECT_TRUE(dialog.OutputFailed());
  dialog.ShowMessage(MessageKind::Error, ButtonSet::Ok, kAnyText, Topic::RunError);
  EXPECT_TRUE(dialog.CalculationFailed());
  EXPECT_FALSE(dialog.BadInput());
}

// Typing the column in, a missing block is just acknowledged with Ok. When the column is to come
// from the file, the dialog answers Closed and records bad input.
TEST_F(ColumnDialogTest, AFileWithoutAColumnIsBadInputOnlyWhenTheColumnIsToComeFromIt) {
  ColumnDialog keyboard = Dialog(Policy());
  EXPECT_EQ(
      keyboard.ShowMessage(MessageKind::Information, ButtonSet::Ok, kAnyText, Topic::NoColumnBlock),
      Answer::Ok);
  EXPECT_FALSE(keyboard.BadInput());

  ColumnPolicy fromFile = Policy();
  fromFile.FromFile = true;
  ColumnDialog file = Dialog(fromFile);
  EXPECT_EQ(
      file.ShowMessage(MessageKind::Information, ButtonSet::Ok, kAnyText, Topic::NoColumnBlock),
      Answer::Closed);
  EXPECT_TRUE(file.BadInput());
}

// A topic the policy has no answer for throws ProgramTermination rather than returning some choice
// or number.
TEST_F(ColumnDialogTest, AQuestionWithoutAPolicyEndsTheCommand) {
  ColumnDialog dialog = Dialog(Policy());
  EXPECT_THROW(dialog.ChooseAlternative(Alternatives(Topic::PairWithoutData)), ProgramTermination);
  EXPECT_THROW(dialog.AskNumber(Number(Topic::BreakMeasure, "1e-7")), ProgramTermination);
}

}  // namespace
}  // namespace vexilor::cli
