// A whole calculation in the desktop program as a user makes it, in each
// language: Run, the Wilson parameters of comp.1 + comp.2 estimated and
// saved, the ethanol-water column of examples/ typed into the entry
// dialog, the slow-convergence questions answered as vexilor-cli's policy
// answers them, the calculation stored, browsed, drawn and reported, the
// results text saved and opened again, and a data file of examples/
// loaded. What the program shows is compared with what vexilor-cli
// computes for the same problem in the same test, never with digits kept
// from another machine.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cmath>

#include "engine/shell/cp1251.h"
#include "gui/program/calculation_steps.h"
#include "gui/program/program_session.h"

namespace vexilor::testing {
namespace {

const Texts kLoadOrEstimate{"Wish to load a data file", "Желаете загрузить файл данных"};
const Texts kComponentsTitle{"Choice of componental ratio of mixture",
                             "Выбор компонентного состава смеси"};
const Texts kMethodTitle{"Choose of phase equilibrium calculation method",
                         "Выбор метода расчета фазового равновесия"};
const Texts kSaveData{
    "For continuation of calculations it is necessary\nto save this obtained "
    "data in a file.",
    "Для продолжения вычислений следует\nсохранить полученные данные в файле."};
const Texts kOpenTitle{"Opening of file", "Открытие файла"};
const Texts kEnterAnew{"Please enter input datas anew (the button \"Run\")",
                       "Пожалуйста введите исходные данные заново (кнопка \"Пуск\")"};
const Texts kBrowserTitle{"Input datas and outcomes of rectification processes calculation",
                          "Исходные данные и результаты расчета процессов ректификации"};
const Texts kPicturesTitle{"Outcomes of calculation in the pictorial form",
                           "Результаты расчета в графической форме"};
const Texts kFirstComponent{"comp.1", "комп.1"};

// The slow-convergence dialogue comes every 51 iterations of the global
// method. The first five are answered as vexilor-cli answers them (the
// constants kept, go on); the sixth keeps the approximation, which is what
// vexilor-cli does when it reaches --max-global-iterations.
constexpr int kKeepAtDialogue = 6;
constexpr int kIterationsPerDialogue = 51;

class ProgramRunTest : public ::testing::TestWithParam<std::uint8_t> {
 protected:
  std::uint8_t Lang() const { return GetParam(); }
  std::string Text(const Texts& texts) const { return texts.In(Lang()); }
  QString Shot(const char* name) const {
    return QStringLiteral("run-%1-%2").arg(LangOption(Lang()), QString::fromLatin1(name));
  }

  //! Run, No: the parameters of comp.1 + comp.2 are estimated by Wilson's
  //! model and saved as Wilson.dat in the working folder.
  void EstimateWilsonAndSave() {
    program.Key(QStringLiteral("F9"));
    const std::string question = program.AnswerMessage("Confirm", QStringLiteral("n"));
    EXPECT_EQ(question.rfind(Text(kLoadOrEstimate), 0), 0u) << question;
    program.WaitForWindow(Text(kComponentsTitle));
    // The focus starts on "Select All"; the check boxes follow it.
    program.Keys({"Tab", "space", "Tab", "space", "Return"});
    program.WaitForWindow(Text(kMethodTitle));
    program.Keys({"Tab", "Tab", "space", "Return"});  // Wilson, then OK
    EXPECT_EQ(program.AnswerMessage("Warning"), Text(kSaveData));
    const XWindow save = program.WaitForWindow(Text(kSaveTitle));
    program.Key(QStringLiteral("Return"));  // the proposed name in the working folder
    program.WaitUntilClosed(save);
  }

  //! The units question, the entry dialog filled with the keyboard, the
  //! pressure, the feed's liquid as the initial one, and the block written
  //! into the data file.
  void TypeEthanolWaterColumn() {
    const XWindow entry = TypeExampleColumn(program);
    program.Screenshot(Shot("entry-filled"));
    ConfirmColumnAsFedAt760(program, entry);
    EXPECT_EQ(program.AnswerMessage("Confirm"), Text(kWriteBlock));  // Yes
  }

  //! Answers the questions of the solution until the database question,
  //! which gets `store`. Returns the number of slow-convergence dialogues.
  int Solve(bool store) {
    int dialogues = 0;
    for (;;) {
      const XWindow question = program.WaitForQuestion(std::chrono::minutes(5));
      if (question.Title == Text(kParameterTitle)) {
        ++dialogues;
        if (dialogues < kKeepAtDialogue) {
          program.Keys({"shift+Tab", "space", "Return"});  // change the constants...
        } else {
          program.Key(QStringLiteral("Return"));  // keep the approximation
        }
      } else if (question.Title == "Confirm") {
        const std::string text = program.MessageText(question);
        EXPECT_EQ(text, Text(kStoreQuestion));
        program.Key(store ? QStringLiteral("Return") : QStringLiteral("n"));
        program.WaitUntilClosed(question);
        return dialogues;
      } else if (question.Title == "Error" || question.Title == "Warning" ||
                 question.Title == "Information") {
        ADD_FAILURE() << question.Title << ": " << program.MessageText(question);
        program.Key(QStringLiteral("Return"));
      } else {
        program.Key(QStringLiteral("Return"));  // ...to the values they have
      }
      program.WaitUntilClosed(question);
    }
  }

  //! The report of what is current to a PDF file through the output
  //! options: destination "File", then the name, whose extension chooses
  //! the format.
  void ReportToPdf(const QString& path) {
    const XWindow options = program.WaitForWindow("Output Options");
    program.Screenshot(Shot("output-options"));
    // The focus starts at the destination chosen last; "File" is the
    // last one, and enables the file type and name that follow it.
    program.Keys({"Down", "Down", "Tab", "Tab"});
    program.Type(path);
    program.Key(QStringLiteral("Return"));
    program.WaitUntilClosed(options);
  }

  //! Looks at both pages of the pictures and closes them.
  void LookAtPictures(const char* name) {
    const XWindow pictures = program.WaitForWindow(Text(kPicturesTitle));
    program.Screenshot(Shot((std::string(name) + "-1").c_str()));
    program.Key(QStringLiteral("Next"));
    program.Screenshot(Shot((std::string(name) + "-2").c_str()));
    program.Key(QStringLiteral("Escape"));
    program.WaitUntilClosed(pictures);
  }

  //! Ctrl+G and Ctrl+R in the window with that title: the pictures looked
  //! at, the report made into a PDF file.
  void DrawAndReport(const char* pictures, const QString& pdf, const std::string& title) {
    program.Key(QStringLiteral("ctrl+g"));
    LookAtPictures(pictures);
    program.Key(QStringLiteral("ctrl+r"));
    ReportToPdf(pdf);
    program.WaitForWindow(title);
  }

  ProgramSession program;
};

bool IsWholePdf(const QByteArray& contents) {
  return contents.startsWith("%PDF") && contents.trimmed().endsWith("%%EOF");
}

QJsonObject ReadJson(const QString& path) {
  return QJsonDocument::fromJson(ReadAll(path)).object();
}

TEST_P(ProgramRunTest, WholeCalculationFromTheRunButtonToTheDatabaseAndBack) {
  program.Start(Lang());

  // --- the calculation ------------------------------------------------
  EstimateWilsonAndSave();
  TypeEthanolWaterColumn();
  const int dialogues = Solve(true);
  ASSERT_EQ(dialogues, kKeepAtDialogue);

  // The same problem through vexilor-cli: the same parameters, the same
  // column, the global method stopped where the GUI kept it.
  const QString folder = program.Folder();
  QByteArray estimateReport;
  ASSERT_EQ(RunCli(folder,
                   {"estimate", "--model", "wilson", "--components", "comp.1,comp.2", "--lang",
                    LangOption(Lang()), "--out", "cli.dat"},
                   &estimateReport),
            0);
  ASSERT_EQ(
      RunCli(folder,
             QStringList{"column", "cli.dat"} + ExampleColumnOptions() +
                 QStringList{"--write-block", "--max-global-iterations",
                             QString::number(kKeepAtDialogue * kIterationsPerDialogue), "--lang",
                             LangOption(Lang()), "--text", "cli.txt", "--json", "cli.json"}),
      0);
  // The data file with its parameters and the column block written into it.
  EXPECT_EQ(ReadAll(program.FilePath("Wilson.dat")), ReadAll(program.FilePath("cli.dat")));

  // --- the stored row, browsed, drawn and reported --------------------
  const XWindow browser = program.WaitForWindow(Text(kBrowserTitle));
  program.Screenshot(Shot("browser"));
  const QString storedReport = program.FilePath("stored.pdf");
  DrawAndReport("stored-pictures", storedReport, Text(kBrowserTitle));
  program.Key(QStringLiteral("Escape"));
  program.WaitUntilClosed(browser);

  {
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "stored");
    database.setDatabaseName(program.FilePath("DbRectif.db"));
    ASSERT_TRUE(database.open());
    QSqlQuery calculation("SELECT Rect_Id, RquantTrays, RComp1, RLang FROM InitData", database);
    ASSERT_TRUE(calculation.next());
    const int id = calculation.value(0).toInt();
    EXPECT_EQ(calculation.value(1).toInt(), 8);
    EXPECT_EQ(calculation.value(2).toString().toStdString(), Text(kFirstComponent));
    EXPECT_EQ(calculation.value(3).toInt(), Lang());
    EXPECT_FALSE(calculation.next()) << "one calculation stored";
    QSqlQuery streams(QStringLiteral("SELECT count(*) FROM AddData WHERE ARect = %1").arg(id),
                      database);
    ASSERT_TRUE(streams.next());
    EXPECT_EQ(streams.value(0).toInt(), 3);
    QSqlQuery trays(
        QStringLiteral("SELECT TrayNmb, Temper FROM RctResult WHERE TRect = %1 ORDER BY TrayNmb")
            .arg(id),
        database);
    const QJsonArray stages = ReadJson(program.FilePath("cli.json"))["stages"].toArray();
    ASSERT_EQ(stages.size(), 10);
    int rows = 0;
    while (trays.next()) {
      const double stored = trays.value(1).toDouble();
      const double computed = stages[trays.value(0).toInt()].toObject()["t_C"].toDouble();
      EXPECT_NEAR(stored, computed, 1e-9 * std::fabs(computed)) << "tray " << rows;
      ++rows;
    }
    EXPECT_EQ(rows, 10);
  }
  QSqlDatabase::removeDatabase("stored");
  EXPECT_TRUE(WaitForFile(storedReport, IsWholePdf).startsWith("%PDF"));

  // --- the result commands of the main window --------------------------
  const QString runReport = program.FilePath("run.pdf");
  DrawAndReport("pictures", runReport, Text(kMainWindowTitle));
  EXPECT_TRUE(WaitForFile(runReport, IsWholePdf).startsWith("%PDF"));

  // --- the results text, saved and opened again ------------------------
  const QString saved = SaveResultsAs(program, QStringLiteral("results.txt"));
  // The estimation's report, which vexilor-cli prints in UTF-8, then the
  // run's text; results texts are kept in Windows-1251 with CR LF.
  const QByteArray report = QByteArray(estimateReport).replace("\r\n", "\n").replace("\n", "\r\n");
  const QByteArray expected = QByteArray::fromStdString(Utf8ToCp1251(report.toStdString())) +
                              ReadAll(program.FilePath("cli.txt"));
  EXPECT_EQ(WaitForFile(saved), expected);
  program.Key(QStringLiteral("ctrl+o"));
  const XWindow open = program.WaitForWindow(Text(kOpenTitle));
  program.Type(saved);
  program.Key(QStringLiteral("Return"));
  program.WaitUntilClosed(open);
  EXPECT_EQ(WaitForFile(SaveResultsAs(program, QStringLiteral("reopened.txt"))), ReadAll(saved));

  // --- a data file of examples/ loads -----------------------------------
  const QString example = program.FilePath("ethanol-water.dat");
  ASSERT_TRUE(QFile::copy(
      ProgramSession::SourceDir() + QStringLiteral("/examples/ethanol-water/ethanol-water.dat"),
      example));
  LoadDataFile(program, example);
  const XWindow units = program.WaitForWindow(Text(kParameterTitle));
  program.Key(QStringLiteral("Return"));
  program.WaitUntilClosed(units);
  const XWindow entry = program.WaitForWindow(Text(kEntryTitle));
  program.Key(QStringLiteral("Escape"));  // Cancel: the run ends
  program.WaitUntilClosed(entry);
  EXPECT_EQ(program.AnswerMessage("Error"), Text(kEnterAnew));

  // --- the end ------------------------------------------------------------
  ExitWithoutKeepingTheText(program);
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramRunTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "En" : "Ru"; });

}  // namespace
}  // namespace vexilor::testing
