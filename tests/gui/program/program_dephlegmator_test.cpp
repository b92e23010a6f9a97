// A column whose top the engineer fixes, made in the desktop program as a
// user makes it: the data file of examples/ethanol-water loaded, the column
// typed into the entry dialog with total condensation chosen there, solved
// without a question, its results text the one vexilor-cli prints for the
// same problem in the same test.
#include <gtest/gtest.h>

#include <QFile>

#include "engine/shell/cp1251.h"
#include "gui/program/program_session.h"

namespace vexilor::testing {
namespace {

const Texts kDataFileTitle{"Opening file", "Загрузка файла"};
const Texts kInputOfInitialData{"Input of initial datas for\nrectification process calculation",
                                "Ввод исходных данных для расчета\nпроцесса ректификации"};
const Texts kParameterTitle{"The definition of the parameter", "Задание параметра"};
const Texts kEntryTitle{"Data set for calculation of rectification process",
                        "Ввод данных для расчета процесса ректификации"};
const Texts kWriteBlock{"Wish to write down the entered data in a file (y/n) ? ",
                        "Желаете записать введенные данные в файл (y/n) ? "};
const Texts kStoreQuestion{
    "   The program operation is successfully completed.\n Wish to place "
    "results of calculation in a database (y/n) ? ",
    "         Работа программы успешно завершена.\nЖелаете поместить "
    "результаты расчета в базу данных (y/n) ? "};
const Texts kSaveTitle{"Saving file", "Сохранение файла"};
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

  program.Key(QStringLiteral("F9"));
  program.AnswerMessage("Confirm");  // Yes: load a data file
  const XWindow load = program.WaitForWindow(Text(kDataFileTitle));
  program.Type(data);
  program.Key(QStringLiteral("Return"));
  program.WaitUntilClosed(load);
  EXPECT_EQ(program.AnswerMessage("Information"), Text(kInputOfInitialData));
  const XWindow units = program.WaitForWindow(Text(kParameterTitle));
  program.Key(QStringLiteral("Return"));  // mass units
  program.WaitUntilClosed(units);

  const XWindow entry = program.WaitForWindow(Text(kEntryTitle));
  program.Type(QStringLiteral("3000\t3\t8\t1"));
  program.Type(QStringLiteral("5\t8000\t20\t"));
  program.Type(QStringLiteral("2"));
  program.Type(QStringLiteral("7\t300\t9\t300\t"));
  // After the takeoffs, the dephlegmator's choice: total condensation.
  program.Key(QStringLiteral("Down"));
  program.Screenshot(QStringLiteral("dephlegmator-%1-entry").arg(lang == 1 ? "en" : "ru"));
  program.Key(QStringLiteral("Return"));
  program.WaitUntilClosed(entry);
  const XWindow pressure = program.WaitForQuestion();
  program.Key(QStringLiteral("Return"));  // 760 mm Hg
  program.WaitUntilClosed(pressure);
  const XWindow initial = program.WaitForWindow(Text(kParameterTitle));
  program.Keys({"shift+Tab", "space", "Return"});  // the feed's liquid
  program.WaitUntilClosed(initial);
  EXPECT_EQ(program.AnswerMessage("Confirm", QStringLiteral("n")), Text(kWriteBlock));

  // No slow-convergence question: the next one is the database's.
  const XWindow question = program.WaitForQuestion(std::chrono::minutes(2));
  ASSERT_EQ(question.Title, "Confirm");
  EXPECT_EQ(program.MessageText(question), Text(kStoreQuestion));
  program.Key(QStringLiteral("n"));
  program.WaitUntilClosed(question);
  program.Screenshot(QStringLiteral("dephlegmator-%1-results").arg(lang == 1 ? "en" : "ru"));

  const QString saved = program.FilePath("results.txt");
  program.Key(QStringLiteral("ctrl+shift+s"));
  const XWindow save = program.WaitForWindow(Text(kSaveTitle));
  program.Type(saved);
  program.Key(QStringLiteral("Return"));
  program.WaitUntilClosed(save);

  ASSERT_EQ(RunCli(program.Folder(), {"column",           data,
                                      "--trays",          "8",
                                      "--units",          "mass",
                                      "--heating",        "live",
                                      "--steam",          "3000",
                                      "--steam-pressure", "3",
                                      "--pressure",       "760",
                                      "--feed",           "5:8000:20",
                                      "--takeoff",        "7:300",
                                      "--takeoff",        "9:300",
                                      "--init",           "feed",
                                      "--dephlegmator",   "total",
                                      "--lang",           lang == 1 ? "en" : "ru",
                                      "--text",           "cli.txt"}),
            0);
  const QByteArray text = WaitForFile(saved);
  EXPECT_EQ(text, ReadAll(program.FilePath("cli.txt")));
  // Results texts are kept in Windows-1251.
  EXPECT_TRUE(text.contains(QByteArray::fromStdString(Utf8ToCp1251(Text(kTotalCondensation)))));

  program.Key(QStringLiteral("ctrl+q"));
  program.AnswerMessage("Confirm", QStringLiteral("n"));
  const auto exitCode = program.WaitForExit();
  ASSERT_TRUE(exitCode.has_value());
  EXPECT_EQ(*exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramDephlegmatorTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "En" : "Ru"; });

}  // namespace
}  // namespace vexilor::testing
