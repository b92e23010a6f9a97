/*
 * Builds the report of the current run from its feeds, its dephlegmator setting and its picture
 * pages, then renders or writes it.
 */
#include "render/reports/current_run_report.h"

#include "engine/results/report_feeds.h"
#include "engine/shell/lang.h"
#include "render/reports/report_pictures.h"

namespace vexilor::render {

RenderedReport RenderCurrentRunReport(const FinishedRun& run) {
  ReportInput input;
  input.Project = kCurrentRunProject;
  input.Lang = Lang;
  CurrentRunFeeds feeds(run);
  input.Tables = feeds.ReadAll();
  if (run.Dephlegmator.Specified())
    input.Dephlegmator = DephlegmatorSettingText(run.Dephlegmator, Lang);
  // A calculation that cannot be drawn still gets a report. The error's text becomes the picture
  // note in place of the pages.
  try {
    input.Pictures = ReportPicturePages(PictorialDataFromRun(run, Lang));
  } catch (const PictureError& error) {
    input.PictureNote = error.what();
  }
  return RenderReport(input);
}

void WriteCurrentRunReport(const FinishedRun& run, const QString& path) {
  WriteReportFile(RenderCurrentRunReport(run), path);
}

}  // namespace vexilor::render
