/*
 * Checks how report layouts are found, filled and failed. Each test writes a layout into a
 * temporary working folder, renders either the current run or a bare ReportInput, and compares the
 * resulting HTML, the chosen path or the error message. The fixture sets the interface language to
 * 1 and restores it afterwards. It also empties the program's own layout folder so that only the
 * working folder counts, and builds a sample ethanol–water run that tests may change before
 * rendering. Parameterised suites cover which file each project and language selects, and the
 * message text for each kind of damaged file.
 */
#include "render/reports/report_template.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cctype>

#include "engine/shell/lang.h"
#include "render/reports/current_run_report.h"
#include "render/reports/report_error.h"
#include "support/sample_run.h"
#include "working_folder.h"

namespace vexilor::render {
namespace {

//! A test name made of the letters and digits of a text.
std::string NameOf(std::string_view text) {
  std::string name;
  for (const char c : text) {
    // Casting to unsigned char keeps std::isalnum defined for bytes above 127, such as those of
    // UTF-8 text. For example, "RctCustom.ReportEn.html" yields "RctCustomReportEnhtml", a valid
    // gtest name.
    if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
  }
  return name;
}

using testing::EthanolWaterSideDrawRun;
using testing::ReportWorkingFolder;
using testing::ScopedComponentBase;

class ReportTemplateTest : public ::testing::Test {
 protected:
  // Lang is process-wide state that rendering reads. savedLang_ is initialised before this body
  // runs, so it holds the previous value, which the destructor puts back.
  ReportTemplateTest() { Lang = 1; }
  ~ReportTemplateTest() override { Lang = savedLang_; }

  //! The message of the ReportError that rendering the current run throws.
  std::string FailureMessage() {
    // Renders the current run and expects a ReportError. A render that succeeds records a
    // non-fatal failure and yields an empty string, so the caller's prefix comparison fails as
    // well.
    try {
      RenderCurrentRunReport(run_);
    } catch (const ReportError& error) {
      return error.what();
    }
    ADD_FAILURE() << "no ReportError";
    return {};
  }

  std::uint8_t savedLang_ = Lang;
  // Members initialise in declaration order, so this is read before noCopies_ empties the setting;
  // it keeps the program's built layout folder for a later test.
  const QString builtCopies_ = ProgramTemplateFolder();
  // The layouts come from the test's working folder alone, unless a test
  // gives the program copies of its own.
  testing::ScopedProgramTemplateFolder noCopies_{QString()};
  ScopedComponentBase base_{4};
  ReportWorkingFolder folder_;
  // The sample run is a member, so a test can change its names or its top setting before
  // rendering.
  FinishedRun run_ = EthanolWaterSideDrawRun();
};

// Absent components are null: they must hide their sections and shadow any
// value of the same name further out, so a template can leave their
// columns out.
TEST_F(ReportTemplateTest, NullValuesAreFalseAndShadowOuterNames) {
  // The run has two components, so Comp3 and Xcomp_3 are null. They print empty, hide their normal
  // sections and open their inverted ones. The result rows cover ten trays, numbered 0 to 9.
  folder_.Write("RctCustom.ReportEn.html",
                "{{#InitCustomConnect}}[{{Comp1}}|{{Comp3}}|{{#Comp3}}shown{{/Comp3}}"
                "{{^Comp3}}none{{/Comp3}}|{{TrayEff}}|{{QuantTrays}}]{{/InitCustomConnect}}"
                "{{#ResultCustomConnection}}{{TrayNmb}}:{{Temper}}{{#Xcomp_3}}!{{/Xcomp_3}};"
                "{{/ResultCustomConnection}}");
  const RenderedReport report = RenderCurrentRunReport(run_);
  EXPECT_EQ(report.DocumentHtml.toStdString(),
            "[Ethanol||none|1.0000|8]0:99.4000;1:96.2000;2:91.8000;3:87.6000;4:84.1000;"
            "5:81.7000;6:80.2000;7:79.2000;8:78.6000;9:78.3000;");
}

TEST_F(ReportTemplateTest, TextsAreEscapedForHtml) {
  // Angle brackets, ampersands and quotes in a component name must come out as HTML entities.
  run_.CompNames[0] = "A<B & \"C\"";
  folder_.Write("RctCustom.ReportEn.html", "{{#InitCustomConnect}}{{Comp1}}{{/InitCustomConnect}}");
  EXPECT_EQ(RenderCurrentRunReport(run_).DocumentHtml.toStdString(), "A&lt;B &amp; &quot;C&quot;");
}

// How the top was fixed is offered beside the feeds; a column as documented
// offers nothing, so a template's section for it stays out.
TEST_F(ReportTemplateTest, TheDephlegmatorSettingIsOfferedOnlyWhenTheTopWasFixed) {
  folder_.Write("RctCustom.ReportEn.html",
                "{{#InitCustomConnect}}{{#Dephlegmator}}[{{Dephlegmator}}]{{/Dephlegmator}}"
                "{{^Dephlegmator}}as documented{{/Dephlegmator}}{{/InitCustomConnect}}");
  // The sample run leaves the top as documented, so Dephlegmator is false and only the inverted
  // section prints.
  EXPECT_EQ(RenderCurrentRunReport(run_).DocumentHtml.toStdString(), "as documented");
  run_.Dephlegmator = {DephlegmatorMode::RefluxRatio, 2.5L};
  EXPECT_EQ(RenderCurrentRunReport(run_).DocumentHtml.toStdString(), "[reflux ratio 2.5]");
  // With Lang 2 the Russian layout is the one read, so it is written before rendering. A heat load
  // prints with two decimals and the Russian unit.
  Lang = 2;
  folder_.Write("RctCustom.ReportRu.html", "{{Dephlegmator}}");
  run_.Dephlegmator = {DephlegmatorMode::HeatLoad, -500};
  EXPECT_EQ(RenderCurrentRunReport(run_).DocumentHtml.toStdString(),
            "заданная тепловая нагрузка -500.00 кВт");
}

// One row of the selection table: the project and language given to the renderer, and the file
// name it must choose.
struct SelectionCase {
  std::string_view project;
  std::uint8_t lang;
  const char* fileName;
};

// Lets gtest print a case readably in failure output instead of as raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* out) {
  *out << c.project << " Lang " << int(c.lang);
}

class TemplateSelectionTest : public ReportTemplateTest,
                              public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(TemplateSelectionTest, LanguageOneTakesReportEnAnyOtherReportRu) {
  const SelectionCase& c = GetParam();
  // Checks the name alone first. Then it checks that rendering actually reads that file from the
  // working folder and reports its full path.
  EXPECT_EQ(TemplateFileName(c.project, c.lang).toStdString(), c.fileName);
  folder_.Write(c.fileName, "chosen");
  // A bare ReportInput with only the project and language set is enough, since the layout uses no
  // values.
  ReportInput input;
  input.Project = c.project;
  input.Lang = c.lang;
  const RenderedReport report = RenderReport(input);
  EXPECT_EQ(report.DocumentHtml, "chosen");
  EXPECT_EQ(report.TemplatePath, folder_.Path(c.fileName));
}

// Language 0 selects the Russian file just as 2 does, since only language 1 selects ReportEn.
INSTANTIATE_TEST_SUITE_P(
    ProjectsAndLanguages, TemplateSelectionTest,
    ::testing::Values(SelectionCase{kCurrentRunProject, 1, "RctCustom.ReportEn.html"},
                      SelectionCase{kCurrentRunProject, 2, "RctCustom.ReportRu.html"},
                      SelectionCase{kCurrentRunProject, 0, "RctCustom.ReportRu.html"},
                      SelectionCase{kStoredProject, 1, "RvRectif.ReportEn.html"},
                      SelectionCase{kStoredProject, 2, "RvRectif.ReportRu.html"}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) {
      // Test names come from the file name and the language, for example
      // RctCustomReportRuhtml_Lang0.
      return NameOf(info.param.fileName) + "_Lang" + std::to_string(info.param.lang);
    });

// One damaged-file case: the language, how the file is spoilt, which file it is, and the message
// text on each side of the quoted full path.
struct FailureCase {
  std::uint8_t lang;
  const char* damage;  //!< "missing", "directory", "malformed" or "no style"
  const char* fileName;
  const char* before;  //!< message text before the quoted path
  const char* after;   //!< message text right after it
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.damage << " " << c.fileName << " Lang " << int(c.lang);
}

class TemplateFailureTest : public ReportTemplateTest,
                            public ::testing::WithParamInterface<FailureCase> {};

// The program stays open: the failure comes back as a message for the
// user that says which file, where, is at fault.
TEST_P(TemplateFailureTest, MessageNamesTheFileInTheLanguageOfInterface) {
  const FailureCase& c = GetParam();
  Lang = c.lang;
  const QString target = QString::fromLatin1(c.fileName);
  const std::string_view damage = c.damage;
  // A directory under the template's name leaves a path that exists but cannot be read as a file.
  // The file is removed first so that mkdir can succeed.
  if (damage == "directory") {
    folder_.Remove(target);
    ASSERT_TRUE(QDir().mkdir(folder_.Path(target)));
  } else if (damage == "malformed") {
    // An opening section tag with no closing tag is a template syntax error.
    folder_.Write(target, "{{#InitCustomConnect}} never closed");
  } else {
    // Both "missing" and "no style" delete the file. Losing Report.css must fail rendering and be
    // reported under that file's own path.
    folder_.Remove(target);
  }
  const std::string expected =
      std::string(c.before) + " \"" + folder_.Path(target).toStdString() + "\"" + c.after;
  // Only the prefix is compared, because a parse-error message continues after the newline with
  // details this test does not fix.
  EXPECT_EQ(FailureMessage().substr(0, expected.size()), expected);
}

// Cases in language 2 expect the Russian wording. The malformed cases end in a newline, after
// which the parser's own description follows.
INSTANTIATE_TEST_SUITE_P(Damages, TemplateFailureTest,
                         ::testing::Values(FailureCase{1, "missing", "RctCustom.ReportEn.html",
                                                       "Report template file", " not found."},
                                           FailureCase{2, "missing", "RctCustom.ReportRu.html",
                                                       "Файл шаблона отчета", " не найден."},
                                           FailureCase{1, "directory", "RctCustom.ReportEn.html",
                                                       "Report template file", " cannot be read."},
                                           FailureCase{1, "malformed", "RctCustom.ReportEn.html",
                                                       "Report template file", " has an error:\n"},
                                           FailureCase{2, "malformed", "RctCustom.ReportRu.html",
                                                       "В файле шаблона отчета", " ошибка:\n"},
                                           FailureCase{1, "no style", "Report.css",
                                                       "Report template file", " not found."}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return NameOf(info.param.damage) + "_" + NameOf(info.param.fileName);
                         });

TEST_F(ReportTemplateTest, AFileMissingInTheWorkingFolderIsTheProgramsOwnCopy) {
  QTemporaryDir program;
  // Points the program's own layout folder at a fresh temporary directory. The fixture's noCopies_
  // restores the previous setting when the test ends.
  SetProgramTemplateFolder(program.path());
  auto write = [](const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  };
  // The layout includes the ReportStyle partial, whose text comes from Report.css.
  write(program.filePath("RctCustom.ReportEn.html"), "own {{> ReportStyle}}");
  write(program.filePath("Report.css"), "own style");
  // With both files gone from the working folder, the layout and the style it names must each come
  // from the program folder.
  folder_.Remove("RctCustom.ReportEn.html");
  folder_.Remove("Report.css");
  RenderedReport report = RenderCurrentRunReport(run_);
  EXPECT_EQ(report.DocumentHtml, "own own style");
  EXPECT_EQ(report.TemplatePath, program.filePath("RctCustom.ReportEn.html"));

  // A copy edited in the working folder wins, file by file.
  folder_.Write("RctCustom.ReportEn.html", "edited {{> ReportStyle}}");
  report = RenderCurrentRunReport(run_);
  EXPECT_EQ(report.DocumentHtml, "edited own style");
  EXPECT_EQ(report.TemplatePath, folder_.Path("RctCustom.ReportEn.html"));
}

TEST_F(ReportTemplateTest, TheProgramsOwnCopiesLieInShareBesideItsFolder) {
  // builtCopies_ holds the folder that was set before the fixture emptied it.
  SetProgramTemplateFolder(builtCopies_);
  EXPECT_TRUE(ProgramTemplateFolder().endsWith("/share/vexilor"));
  // Every layout named by the selection tests, plus the style sheet, must be present there.
  for (const char* name : {"RctCustom.ReportEn.html", "RctCustom.ReportRu.html",
                           "RvRectif.ReportEn.html", "RvRectif.ReportRu.html", "Report.css"}) {
    EXPECT_TRUE(QFileInfo::exists(QDir(ProgramTemplateFolder()).filePath(name))) << name;
  }
}

TEST_F(ReportTemplateTest, PicturesAreResourcesInTheDocumentAndInlineInTheHtmlFile) {
  // In the document, each picture's Source is a numbered resource name starting at 1.
  folder_.Write("RctCustom.ReportEn.html", "{{#Pictures}}<img src=\"{{Source}}\">{{/Pictures}}");
  ReportInput input;
  // Two blank 20 by 10 images are enough, since their content is not checked.
  input.Pictures = {QImage(20, 10, QImage::Format_RGB32), QImage(20, 10, QImage::Format_RGB32)};
  const RenderedReport report = RenderReport(input);
  EXPECT_EQ(report.DocumentHtml,
            "<img src=\"vexilor-picture-1.png\"><img src=\"vexilor-picture-2.png\">");
  // The standalone file embeds each picture as a base64 PNG data URI, so there is one match per
  // picture.
  EXPECT_EQ(report.StandaloneHtml.count("<img src=\"data:image/png;base64,iVBOR"), 2);
}

}  // namespace
}  // namespace vexilor::render
