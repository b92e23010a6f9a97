// A column whose top the engineer fixes, made in the desktop program as a
// user makes it: the data file of examples/ethanol-water loaded, the column
// typed into the entry dialog with total condensation chosen there, solved
// without a question, its results text the one vexilor-cli prints for the
// same problem in the same test.
#include <gtest/gtest.h>

#include <QFile>

#include "engine/shell/cp1251.h"
#include "gui/program/calculation_steps.h"
#include "gui/program/program_session.h"

namespace vexilor::testing {
namespace {

const Texts kTotalCondensation{"Dephlegmator: total condensation, no vapour leaves it",
                               "Дефлегматор: полная конденсация, пар из него не выходит"};

class ProgramDephlegmatorTest : public ::testing::TestWithParam<std::uint8_t> {
 protected:
  std::string Text(const Texts& texts) const { return texts.In(GetParam()); }
  ProgramSession program;
};

TEST_P(ProgramDephlegmatorTest, TotalCondensationChosenInTheEntryDialogIsSolvedWithoutQuestions) {
  const std::uint8_t lang = GetParam();
  const QString data = program.FilePath("ethanol-water.dat");
  ASSERT_TRUE(QFile::copy(
      ProgramSession::SourceDir() + QStringLiteral("/examples/ethanol-water/ethanol-water.dat"),
      data));
  program.Start(lang);

  LoadDataFile(program, data);
  const XWindow entry = TypeExampleColumn(program);
  // After the takeoffs, the dephlegmator's choice: total condensation.
  program.Key(QStringLiteral("Down"));
  program.Screenshot(QStringLiteral("dephlegmator-%1-entry").arg(lang == 1 ? "en" : "ru"));
  ConfirmColumnAsFedAt760(program, entry);
  EXPECT_EQ(program.AnswerMessage("Confirm", QStringLiteral("n")), Text(kWriteBlock));

  // No slow-convergence question: the next one is the database's.
  const XWindow question = program.WaitForQuestion(std::chrono::minutes(2));
  ASSERT_EQ(question.Title, "Confirm");
  EXPECT_EQ(program.MessageText(question), Text(kStoreQuestion));
  program.Key(QStringLiteral("n"));
  program.WaitUntilClosed(question);
  program.Screenshot(QStringLiteral("dephlegmator-%1-results").arg(lang == 1 ? "en" : "ru"));

  const QString saved = SaveResultsAs(program, QStringLiteral("results.txt"));

  ASSERT_EQ(RunCli(program.Folder(), QStringList{"column", data} + ExampleColumnOptions() +
                                         QStringList{"--dephlegmator", "total", "--lang",
                                                     LangOption(lang), "--text", "cli.txt"}),
            0);
  const QByteArray text = WaitForFile(saved);
  EXPECT_EQ(text, ReadAll(program.FilePath("cli.txt")));
  // Results texts are kept in Windows-1251.
  EXPECT_TRUE(text.contains(QByteArray::fromStdString(Utf8ToCp1251(Text(kTotalCondensation)))));

  ExitWithoutKeepingTheText(program);
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramDephlegmatorTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "En" : "Ru"; });

}  // namespace
}  // namespace vexilor::testing
