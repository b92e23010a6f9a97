/*
 * Tests the writing of run reports to PDF, HTML, ODT and text files. A report is rendered from a
 * hand-filled side-draw run, written with WriteReportFile and read back. PDF text and structure
 * come from external tools through RunTool and PdfText, while other formats are read as bytes or
 * text. Header lines and tray rows are matched as whole lines with LineOf. The fixture sets the
 * global Lang to English for each test and restores it afterwards, and the format is chosen from
 * the file extension.
 */
#include "render/reports/report_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "render/reports/current_run_report.h"
#include "render/reports/report_error.h"
#include "support/file_faults.h"
#include "support/sample_run.h"
#include "working_folder.h"

namespace vexilor::render {
namespace {

using testing::EthanolWaterSideDrawRun;
using testing::PdfText;
using testing::ReportWorkingFolder;
using testing::RunTool;
using testing::ScopedComponentBase;

// A missing or unreadable file reads as an empty array, so the comparison that follows fails
// instead of throwing.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! A pattern for one line holding the given fields in order, separated by
//! spaces only.
QRegularExpression LineOf(const QStringList& fields) {
  // Escaping makes dots in the fields, as in 1.0000, match literally.
  QStringList escaped;
  for (const QString& field : fields) escaped << QRegularExpression::escape(field);
  // Multiline mode lets ^ and $ anchor at each line of the extracted text, so a row matches only
  // when nothing else stands before, after or between its fields.
  return QRegularExpression(
      QStringLiteral("^\\s*") + escaped.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*$"),
      QRegularExpression::MultilineOption);
}

QString Fixed4(Real value) {
  // Four decimals, as the report prints its numbers: 0.84 * 100 becomes 84.0000.
  return QString::fromStdString(Format("%.4Lf", value));
}

//! The fields of tray row j as the report prints them.
QStringList TrayRow(const FinishedRun& run, std::size_t j) {
  // Tray number, temperature in deg C, then the liquid and vapour flows as the run stores them.
  QStringList fields{QString::number(j), Fixed4(run.TemperatureC(static_cast<int>(j))),
                     Fixed4(run.LiqFlow[j]), Fixed4(run.VapFlow[j])};
  for (std::size_t k = 0; k < run.LiqConc.size(); ++k) {
    // Each component adds a liquid and then a vapour percentage, so two components give 4 + 2 * 2
    // = 8 fields.
    fields << Fixed4(run.LiqConc[k][j] * 100) << Fixed4(run.VapConc[k][j] * 100);
  }
  return fields;
}

class ReportOutputTest : public ::testing::Test {
 protected:
  // Reports read the global Lang, which stays English here unless a parameterised test sets its
  // own.
  ReportOutputTest() { Lang = 1; }
  ~ReportOutputTest() override { Lang = savedLang_; }

  // Member initialisers run before the constructor body, so this captures the language in force
  // before the fixture overwrites it.
  std::uint8_t savedLang_ = Lang;
  ScopedComponentBase base_{4};
  ReportWorkingFolder folder_;
};

struct PdfCase {
  std::uint8_t lang;
  std::vector<QStringList> headerLines;  //!< lines expected besides the tray rows
};

// Gives gtest a short description of a case for its messages instead of a byte dump.
void PrintTo(const PdfCase& c, std::ostream* out) {
  *out << "Lang " << int(c.lang);
}

class CurrentRunPdfTest : public ReportOutputTest, public ::testing::WithParamInterface<PdfCase> {};

TEST_P(CurrentRunPdfTest, PdfHoldsTheHeaderTheStreamsAndEveryTrayRow) {
  Lang = GetParam().lang;
  const FinishedRun run = EthanolWaterSideDrawRun(Lang);
  const QString path = folder_.Path("report.pdf");
  WriteCurrentRunReport(run, path);

  // A PDF file begins with the %PDF signature.
  ASSERT_TRUE(ReadFile(path).startsWith("%PDF"));
  const QString text = PdfText(path);
  ASSERT_FALSE(text.isEmpty());
  for (const QStringList& line : GetParam().headerLines) {
    EXPECT_TRUE(LineOf(line).match(text).hasMatch()) << line.join(' ').toStdString();
  }
  // Rows 0 to 9: the eight trays of the header line plus the still and the top stage.
  for (std::size_t j = 0; j < 10; ++j) {
    EXPECT_TRUE(LineOf(TrayRow(run, j)).match(text).hasMatch()) << "tray " << j << "\n"
                                                                << text.toStdString();
  }
}

// Russian expects fewer header lines, but both languages check the feed on tray 3 and the side
// draw on tray 6.
INSTANTIATE_TEST_SUITE_P(
    Languages, CurrentRunPdfTest,
    ::testing::Values(PdfCase{1,
                              {{"Quantity", "of", "column", "trays", "8"},
                               {"Tray", "efficiency", "1.0000"},
                               {"Heating", "kind", "live", "steam"},
                               {"Heating", "steam", "consumption,", "kg/h", "900.0000"},
                               {"Heating", "steam", "pressure,", "kgf/cm2", "3.0000"},
                               {"Pressure", "in", "a", "column,", "mm", "Hg", "760.0000"},
                               {"Equilibrium", "calculation", "method", "NRTL"},
                               {"Feed", "submission", "3", "1.0000", "12.0000", "88.0000"},
                               {"Select.", "of", "fract.", "6", "0.0200", "66.2000", "33.8000"},
                               {"Select.", "of", "fract.", "9", "0.1100", "90.1000", "9.9000"}}},
                      PdfCase{2,
                              {{"Число", "тарелок", "колонны", "8"},
                               {"Вид", "обогрева", "острый", "пар"},
                               {"Метод", "расчета", "равновесия", "NRTL"},
                               {"Подача", "питания", "3", "1.0000", "12.0000", "88.0000"},
                               {"Отбор", "фракции", "6", "0.0200", "66.2000", "33.8000"}}}),
    [](const ::testing::TestParamInfo<PdfCase>& info) {
      // Names the two instantiations English and Russian instead of numeric suffixes.
      return info.param.lang == 1 ? std::string("English") : std::string("Russian");
    });

TEST_F(ReportOutputTest, PagesAreReportedInOrderAndPicturesAreEmbedded) {
  const FinishedRun run = EthanolWaterSideDrawRun();
  ReportInput input;
  CurrentRunFeeds feeds(run);
  input.Tables = feeds.ReadAll();
  // Two white 870 by 600 pictures, so the PDF must hold exactly two images.
  QImage picture(870, 600, QImage::Format_RGB32);
  picture.fill(Qt::white);
  input.Pictures = {picture, picture};
  const RenderedReport report = RenderReport(input);

  std::vector<int> pages;
  const QString path = folder_.Path("pictures.pdf");
  // The callback receives each page number as it is written, and the test requires them to run 1,
  // 2, 3 onward with no gap.
  WriteReportFile(report, ReportFormat::Pdf, path, [&](int page) { pages.push_back(page); });

  // Each picture starts a page of its own after the tables.
  ASSERT_GE(pages.size(), 3u);
  for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], static_cast<int>(i) + 1);
  // The page count from pdfinfo must equal the number of callbacks, so no page was missed or
  // reported twice.
  const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(
      info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages.size()))))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("ReportPrinter Report")));
  const QStringList images =
      RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n');
  // Two header lines, then one line per image.
  EXPECT_EQ(images.filter(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image"))).size(),
            2);
}

TEST_F(ReportOutputTest, HtmlOdfAndTextFilesHoldTheReport) {
  const FinishedRun run = EthanolWaterSideDrawRun();
  const RenderedReport report = RenderCurrentRunReport(run);

  WriteReportFile(report, folder_.Path("report.html"));
  const QString html = QString::fromUtf8(ReadFile(folder_.Path("report.html")));
  // The HTML file holds exactly the report's standalone HTML once decoded as UTF-8.
  EXPECT_EQ(html, report.StandaloneHtml);
  EXPECT_TRUE(html.contains(QStringLiteral("<td>Feed submission</td>")));

  WriteReportFile(report, folder_.Path("report.odt"));
  const QByteArray odt = ReadFile(folder_.Path("report.odt"));
  // An ODT file is a zip archive, hence the PK signature, with its mime type stored inside.
  EXPECT_TRUE(odt.startsWith("PK"));
  EXPECT_TRUE(odt.contains("application/vnd.oasis.opendocument.text"));
  // The two pages of the pictorial results travel inside both files.
  EXPECT_TRUE(odt.contains("Pictures/Picture2"));
  EXPECT_EQ(html.count(QStringLiteral("<img src=\"data:image/png;base64,")), 2);

  WriteReportFile(report, folder_.Path("report.txt"));
  const QString text = QString::fromUtf8(ReadFile(folder_.Path("report.txt")));
  for (std::size_t j = 0; j < 10; ++j) {
    EXPECT_TRUE(LineOf(TrayRow(run, j)).match(text).hasMatch()) << "tray " << j;
  }
  EXPECT_TRUE(
      LineOf({"Feed", "submission", "3", "1.0000", "12.0000", "88.0000"}).match(text).hasMatch())
      << text.toStdString();
}

TEST_F(ReportOutputTest, FormatFollowsTheExtensionWhateverItsCase) {
  // The match ignores case and looks only at the last suffix: report.pdf.bak and a trailing dot
  // give no format, and a dot in a folder name does not count.
  const std::pair<const char*, std::optional<ReportFormat>> cases[] = {
      {"a.pdf", ReportFormat::Pdf},     {"dir.v2/A.PDF", ReportFormat::Pdf},
      {"a.html", ReportFormat::Html},   {"a.htm", ReportFormat::Html},
      {"a.odt", ReportFormat::Odt},     {"a.Txt", ReportFormat::Text},
      {"a.rtf", std::nullopt},          {"report", std::nullopt},
      {"report.pdf.bak", std::nullopt}, {"a.html.", std::nullopt},
  };
  for (const auto& [name, format] : cases) {
    EXPECT_EQ(ReportFormatForFile(QString::fromLatin1(name)), format) << name;
  }
}

TEST_F(ReportOutputTest, RefusedOutputsNameTheFileAndLeaveNothingBehind) {
  const RenderedReport report = RenderCurrentRunReport(EthanolWaterSideDrawRun());
  const QString unknown = folder_.Path("report.rtf");
  try {
    WriteReportFile(report, unknown);
    ADD_FAILURE() << "no ReportError";
  } catch (const ReportError& error) {
    // The message names the refused file and lists *.odt among the accepted patterns.
    EXPECT_NE(std::string(error.what()).find(unknown.toStdString()), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("*.odt"), std::string::npos);
  }
  // No file is created for a refused extension.
  EXPECT_FALSE(QFileInfo::exists(unknown));

  const QString nowhere = folder_.Path("no such folder/report.pdf");
  try {
    WriteReportFile(report, nowhere);
    ADD_FAILURE() << "no ReportError";
  } catch (const ReportError& error) {
    // The path appears in quotes in the message.
    EXPECT_NE(std::string(error.what())
                  .find("Cannot write the report file \"" + nowhere.toStdString() + "\""),
              std::string::npos);
  }
}

// A disk that cannot hold the report: the earlier file keeps its bytes,
// nothing is left beside it, and the message gives the system's reason
// (never "Unknown error").
TEST_F(ReportOutputTest, AFullDiskKeepsTheEarlierReportAndSaysWhy) {
  const RenderedReport report = RenderCurrentRunReport(EthanolWaterSideDrawRun());
  for (const char* name : {"report.txt", "report.pdf"}) {
    const QString path = folder_.Path(name);
    {
      QFile earlier(path);
      ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
      earlier.write("the earlier report");
    }
    try {
      // The limit exists only inside the try block, and the earlier file was written before it.
      vexilor::testing::FileSizeLimit full(256);
      WriteReportFile(report, path);
      ADD_FAILURE() << name << ": written";
    } catch (const ReportError& error) {
      // The system's reason follows the colon on a new line.
      EXPECT_EQ(std::string(error.what()),
                "Cannot write the report file \"" + path.toStdString() + "\":\nFile too large");
    }
    EXPECT_EQ(ReadFile(path), "the earlier report") << name;
    // No .part file is left beside the target after the failure.
    EXPECT_FALSE(QFileInfo::exists(path + ".part")) << name;
  }
}

}  // namespace
}  // namespace vexilor::render
