/*
 * Helpers that take the desktop program through a calculation as a user does, with keys and typed
 * text sent through ProgramSession. Each helper waits for the window it acts on by that window's
 * title in the session's language. LoadDataFile, TypeExampleColumn and ConfirmColumnAsFedAt760 are
 * taken in that order. The entry window that TypeExampleColumn returns is the one
 * ConfirmColumnAsFedAt760 waits to close.
 */
#include "gui/program/calculation_steps.h"

#include <gtest/gtest.h>

namespace vexilor::testing {

QStringList ExampleColumnOptions() {
  // The same column that TypeExampleColumn types: 8 trays, steam 3000, one feed at tray 5 with
  // 8000 and 20, and takeoffs of 300 at trays 7 and 9.
  return {"--trays", "8",         "--units",          "mass",  "--heating",  "live",
          "--steam", "3000",      "--steam-pressure", "3",     "--pressure", "760",
          "--feed",  "5:8000:20", "--takeoff",        "7:300", "--takeoff",  "9:300",
          "--init",  "feed"};
}

QString LangOption(std::uint8_t lang) {
  // Language 1 maps to "en", and any other value maps to "ru".
  return lang == 1 ? QStringLiteral("en") : QStringLiteral("ru");
}

void LoadDataFile(ProgramSession& program, const QString& path) {
  // F9 starts a run.
  program.Key(QStringLiteral("F9"));
  program.AnswerMessage("Confirm");  // Yes: load a data file
  const XWindow load = program.WaitForWindow(program.Text(kDataFileTitle));
  program.Type(path);
  program.Key(QStringLiteral("Return"));
  program.WaitUntilClosed(load);
  EXPECT_EQ(program.AnswerMessage("Information"), program.Text(kInputOfInitialData));
}

XWindow TypeExampleColumn(ProgramSession& program) {
  const XWindow units = program.WaitForWindow(program.Text(kParameterTitle));
  program.Key(QStringLiteral("Return"));  // mass units
  program.WaitUntilClosed(units);
  const XWindow entry = program.WaitForWindow(program.Text(kEntryTitle));
  // Each accepted stream count takes the focus into its grid; Tab after
  // the last cell of a grid goes on to the next field.
  program.Type(QStringLiteral("3000\t3\t8\t1"));
  program.Type(QStringLiteral("5\t8000\t20\t"));
  program.Type(QStringLiteral("2"));
  program.Type(QStringLiteral("7\t300\t9\t300\t"));
  // The entry dialog is returned still open, so the caller can set more fields before
  // ConfirmColumnAsFedAt760.
  return entry;
}

void ConfirmColumnAsFedAt760(ProgramSession& program, const XWindow& entry) {
  program.Key(QStringLiteral("Return"));
  program.WaitUntilClosed(entry);
  const XWindow pressure = program.WaitForQuestion();
  program.Key(QStringLiteral("Return"));  // 760 mm Hg, as proposed
  program.WaitUntilClosed(pressure);
  const XWindow initial = program.WaitForWindow(program.Text(kParameterTitle));
  program.Keys({"shift+Tab", "space", "Return"});  // as in the feed flow
  program.WaitUntilClosed(initial);
}

QString SaveResultsAs(ProgramSession& program, const QString& name) {
  const QString path = program.FilePath(name);
  program.Key(QStringLiteral("ctrl+shift+s"));
  const XWindow save = program.WaitForWindow(program.Text(kSaveTitle));
  program.Type(path);
  program.Key(QStringLiteral("Return"));
  program.WaitUntilClosed(save);
  return path;
}

void ExitWithoutKeepingTheText(ProgramSession& program) {
  program.Key(QStringLiteral("ctrl+q"));
  program.AnswerMessage("Confirm", QStringLiteral("n"));
  // WaitForExit gives an empty value while the program is still running.
  const auto exitCode = program.WaitForExit();
  ASSERT_TRUE(exitCode.has_value()) << "the program is still running";
  EXPECT_EQ(*exitCode, 0);
}

}  // namespace vexilor::testing
