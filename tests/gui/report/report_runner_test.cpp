/*
 * Checks the report runners end to end. RunCurrentRunReport and RunStoredReport ask for output
 * options, fill a template from the working folder and send the result to a file or to a modal
 * preview. Each runner blocks in a dialog's modal loop, so answers are queued beforehand as timer
 * callbacks, and WhenModal waits for the wanted window type. The fixture installs the scripted
 * dialog, sets Lang to 1, and keeps a component base, a report working folder and a sample
 * finished run. The tests also check that errors come as single messages and that the busy state
 * is fully left.
 */
#include "gui/report/report_runner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTimer>

#include "engine/shell/lang.h"
#include "gui/dialogs/installed_dialog.h"
#include "gui/report/output_options_dialog.h"
#include "gui/report/report_preview_window.h"
#include "gui/report/report_status_window.h"
#include "render/reports/working_folder.h"
#include "store/data_module.h"
#include "store/store_calculation.h"
#include "store/stored_calculation.h"
#include "support/sample_run.h"
#include "support/scripted_dialog.h"

namespace vexilor::gui {
namespace {

//! Calls act with the modal window of type Window as soon as it is active,
//! looking every 10 ms for at most 10 s.
template <typename Window, typename Act>
void WhenModal(Act act, int attemptsLeft = 1000) {
  // Each attempt is a fresh single-shot timer, so it runs inside whatever modal loop is active at
  // that moment. When the attempts run out, act is never called.
  QTimer::singleShot(10, [act, attemptsLeft] {
    if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      // act is copied into every rescheduled lambda. Anything it refers to by reference must
      // therefore live until the window appears.
      act(*window);
    } else if (attemptsLeft > 0) {
      WhenModal<Window>(act, attemptsLeft - 1);
    }
  });
}

class ReportRunnerTest : public ::testing::Test {
 protected:
  ReportRunnerTest() : scope_(dialog_) { Lang = 1; }
  ~ReportRunnerTest() override { Lang = savedLang_; }

  //! Answers the next output options with a file of the given name.
  static void ChooseFileOutput(const QString& path) {
    // This is queued before the runner is called. The options dialog only appears once the runner
    // opens it modally.
    WhenModal<OutputOptionsDialog>([path](OutputOptionsDialog& options) {
      options.FileButton()->setChecked(true);
      // A full path is typed, so the destination does not depend on the current folder.
      options.FileNameEdit()->setText(path);
      options.accept();
    });
  }

  std::uint8_t savedLang_ = Lang;
  testing::ScriptedDialog dialog_;
  DialogScope scope_;
  testing::ScopedComponentBase base_{4};
  testing::ReportWorkingFolder folder_;
  FinishedRun run_ = testing::EthanolWaterSideDrawRun();
};

TEST_F(ReportRunnerTest, CurrentRunReportGoesIntoTheChosenFile) {
  QWidget mainWindow;
  const QString path = folder_.Path("run.pdf");
  ChooseFileOutput(path);
  RunCurrentRunReport(&mainWindow, run_);
  EXPECT_TRUE(dialog_.Messages.empty());
  // PdfText extracts the text of the written PDF, which must contain text from the rendered
  // current-run report.
  EXPECT_TRUE(testing::PdfText(path).contains("Feed submission"));
  auto* status = mainWindow.findChild<ReportStatusWindow*>();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->Text(), "Generating page 3");
  // A BusyDepth of zero shows that every busy state the runner entered was left.
  EXPECT_EQ(dialog_.BusyDepth, 0);
}

TEST_F(ReportRunnerTest, StoredReportPrintsTheBrowsersCurrentCalculation) {
  store::TDM dm(folder_.Path("DbRectif.db"));
  // Two calculations are stored. The second, the molar variant, becomes record 2 and reports its
  // consumption in kmol/hr.
  store::StoreCalculation(dm, run_);
  store::StoreCalculation(dm, testing::EthanolWaterSideDrawRunMolar());
  // This minimal template writes one line for each calculation the report section covers, so each
  // output file shows which calculation was used.
  folder_.Write("RvRectif.ReportEn.html",
                "{{#RvInitDatSetConnect}}<p>Calculation {{Rect_Id}}, {{RdimConsum}}</p>"
                "{{/RvInitDatSetConnect}}");
  // ReportRecNo chooses the calculation the data module reports on. Here 1 gives the first one
  // stored.
  dm.ReportRecNo = 1;
  ChooseFileOutput(folder_.Path("first.txt"));
  RunStoredReport(nullptr, dm);
  // The browser may hand over the calculation it has read already.
  ChooseFileOutput(folder_.Path("second.txt"));
  RunStoredReport(nullptr, *store::LoadCalculation(dm, 2));

  // Each file holds exactly one line, which shows that each report covered one calculation and not
  // both.
  const std::pair<const char*, QByteArray> expected[] = {
      {"first.txt", "Calculation 1, kg/sec\n"}, {"second.txt", "Calculation 2, kmol/hr\n"}};
  for (const auto& [name, text] : expected) {
    QFile file(folder_.Path(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(file.readAll(), text);
  }
}

TEST_F(ReportRunnerTest, AMissingTemplateIsReportedAndNothingElseHappens) {
  // Neither in the working folder nor among the program's own copies.
  const testing::ScopedProgramTemplateFolder none{QString()};
  folder_.Remove("RctCustom.ReportEn.html");
  bool optionsShown = false;
  // If the runner opens a modal window, this runs inside its loop and closes it, so the test
  // cannot hang. Otherwise it runs at the processEvents below and finds nothing.
  QTimer::singleShot(0, [&optionsShown] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      optionsShown = true;
      modal->close();
    }
  });
  RunCurrentRunReport(nullptr, run_);
  // Lets the zero timer fire when no modal loop has run it.
  QApplication::processEvents();
  EXPECT_FALSE(optionsShown);
  ASSERT_EQ(dialog_.Messages.size(), 1u);
  EXPECT_EQ(dialog_.Messages[0].Kind, MessageKind::Error);
  // The error names the path that was looked for in the working folder.
  EXPECT_EQ(dialog_.Messages[0].Text, "Report template file \"" +
                                          folder_.Path("RctCustom.ReportEn.html").toStdString() +
                                          "\" not found.");
  EXPECT_EQ(dialog_.BusyDepth, 0);
}

TEST_F(ReportRunnerTest, AFileThatCannotBeWrittenIsReported) {
  // The parent folder does not exist, so the file cannot be created. The check below only needs
  // the message to start with the quoted path.
  const QString path = folder_.Path("no such folder/run.html");
  ChooseFileOutput(path);
  RunCurrentRunReport(nullptr, run_);
  ASSERT_EQ(dialog_.Messages.size(), 1u);
  EXPECT_EQ(
      dialog_.Messages[0].Text.rfind("Cannot write the report file \"" + path.toStdString(), 0),
      0u);
}

TEST_F(ReportRunnerTest, PreviewIsShownModallyWithTheReport) {
  QString title;
  int pages = 0;
  // The preview's wait is queued from inside the options callback, after accept. It starts looking
  // only once the options dialog is done, and finds the preview when the runner opens it.
  WhenModal<OutputOptionsDialog>([&](OutputOptionsDialog& options) {
    options.PreviewButton()->setChecked(true);
    options.accept();
    WhenModal<ReportPreviewWindow>([&](ReportPreviewWindow& preview) {
      title = preview.windowTitle();
      pages = preview.Preview()->pageCount();
      // reject ends the preview's modal loop, which lets RunCurrentRunReport return.
      preview.reject();
    });
  });
  RunCurrentRunReport(nullptr, run_);
  EXPECT_EQ(title, "Report Preview");
  EXPECT_EQ(pages, 3);
}

}  // namespace
}  // namespace vexilor::gui
