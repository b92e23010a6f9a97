/*
 * Turns a finished or stored calculation into a rendered report and sends it where the user
 * chooses. Each Run function builds the report through MakeReport, which catches report and
 * database errors. Only a report that was built reaches ExecuteReport. ExecuteReport asks for the
 * output options, then shows a modal preview, prints through the print dialog, or writes a file
 * under a status window.
 */
#include "gui/report/report_runner.h"

#include <QPrintDialog>
#include <QPrinter>
#include <functional>
#include <optional>

#include "engine/shell/user_dialog.h"
#include "gui/dialogs/installed_dialog.h"
#include "gui/report/output_options_dialog.h"
#include "gui/report/report_preview_window.h"
#include "gui/report/report_status_window.h"
#include "render/reports/current_run_report.h"
#include "render/reports/report_error.h"
#include "render/reports/stored_report.h"
#include "store/database_error.h"

namespace vexilor::gui {

namespace {

//! Makes the report with the busy cursor; a failure is shown, not thrown.
template <typename Make>
std::optional<render::RenderedReport> MakeReport(Make make) {
  try {
    // The busy cursor lives inside the try block, so stack unwinding removes it before the error
    // message is shown. Exceptions of any other type pass on to the caller.
    BusyCursor busy(Dialog());
    return make();
  } catch (const render::ReportError& error) {
    Dialog().ShowMessage(MessageKind::Error, ButtonSet::Ok, error.what(), Topic::FrontEnd);
  } catch (const store::DatabaseError& error) {
    Dialog().ShowMessage(MessageKind::Error, ButtonSet::Ok, error.what(), Topic::FrontEnd);
  }
  return std::nullopt;
}

void WriteFile(QWidget* parent, const render::RenderedReport& report, const OutputChoice& choice) {
  try {
    // The status scope is destroyed before a write error is reported, so the status window closes
    // first. std::ref hands the writer this same scope rather than a copy.
    ReportStatusScope status(parent, kGeneratingPage, true);
    render::WriteReportFile(report, choice.Format, choice.FileName, std::ref(status));
  } catch (const render::ReportError& error) {
    Dialog().ShowMessage(MessageKind::Error, ButtonSet::Ok, error.what(), Topic::FrontEnd);
  }
}

void Print(QWidget* parent, const render::RenderedReport& report) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpReportPrinter(printer);
  QPrintDialog dialog(&printer, parent);
  // A cancelled print dialog prints nothing.
  if (dialog.exec() == QDialog::Accepted) PrintReport(parent, report, printer);
}

}  // namespace

void ExecuteReport(QWidget* parent, const render::RenderedReport& report) {
  const std::optional<OutputChoice> choice = AskOutputOptions(parent);
  // The choice is empty when the user cancels the options dialog, and then no output is produced.
  if (!choice) return;
  switch (choice->Destination) {
    case ReportDestination::Preview: {
      ReportPreviewWindow preview(report, parent);
      preview.exec();
      break;
    }
    case ReportDestination::Printer:
      Print(parent, report);
      break;
    case ReportDestination::File:
      WriteFile(parent, report, *choice);
      break;
  }
}

void RunCurrentRunReport(QWidget* parent, const FinishedRun& run) {
  if (const auto report = MakeReport([&run] { return render::RenderCurrentRunReport(run); })) {
    ExecuteReport(parent, *report);
  }
}

void RunStoredReport(QWidget* parent, store::TDM& dm) {
  if (const auto report = MakeReport([&dm] { return render::RenderStoredReport(dm); })) {
    ExecuteReport(parent, *report);
  }
}

void RunStoredReport(QWidget* parent, const store::StoredCalculation& calculation) {
  if (const auto report =
          MakeReport([&calculation] { return render::RenderStoredReport(&calculation); })) {
    ExecuteReport(parent, *report);
  }
}

}  // namespace vexilor::gui
