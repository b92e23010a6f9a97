/*
 * Writes a rendered report as PDF, HTML, ODT or plain text, chosen explicitly or from the file's
 * extension through kFormats. ReportBytes first makes the whole file in memory in every case. PDF
 * pages are painted through QPdfWriter, ODT goes through QTextDocumentWriter, text is taken from
 * the report document, and HTML is the standalone string. The bytes then go to WriteWholeFile.
 * Every failure becomes a ReportError in the report's language naming the path.
 */
#include "render/reports/report_output.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocumentWriter>
#include <array>

#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "engine/shell/whole_file.h"
#include "render/reports/plain_text.h"
#include "render/reports/report_error.h"

namespace vexilor::render {

namespace {

// The order matters in two places: it is the order ReportFormatForFile tries, and the order of the
// extensions listed in the unknown-type message. FormatInfo falls back to the first entry.
constexpr std::array<ReportFormatInfo, 4> kFormats{{
    {ReportFormat::Pdf, "Adobe Acrobat (PDF)", "*.pdf", "pdf"},
    {ReportFormat::Html, "Web Page (HTML)", "*.html;*.htm", "html"},
    {ReportFormat::Odt, "OpenDocument Text (ODT)", "*.odt", "odt"},
    {ReportFormat::Text, "Plain Text (TXT)", "*.txt", "txt"},
}};

// Two %s placeholders: the path first, then the reason.
constexpr TextPair kCannotWrite{"Cannot write the report file \"%s\":\n%s",
                                "Не удается записать файл отчета \"%s\":\n%s"};
constexpr TextPair kUnknownFormat{
    "Unknown report file type \"%s\": give the file one of the extensions %s.",
    "Неизвестный тип файла отчета \"%s\": укажите одно из расширений %s."};

//! PDF pages: 300 dots per inch on A4 with 15 mm margins.
constexpr int kPdfResolution = 300;
constexpr qreal kPdfMarginMm = 15;

[[noreturn]] void CannotWrite(const RenderedReport& report, const QString& path,
                              const QString& reason) {
  throw ReportError(Format(std::string(kCannotWrite(report.Lang)).c_str(),
                           path.toStdString().c_str(), reason.toStdString().c_str()));
}

QByteArray PdfBytes(const RenderedReport& report, const QString& path,
                    const PageProgress& progress) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  // The buffer is opened for writing before QPdfWriter is given it.
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kPdfResolution);
  writer.setPageLayout(QPageLayout(
      QPageSize(QPageSize::A4), QPageLayout::Portrait,
      QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter));
  writer.setTitle(QString::fromLatin1(kPrintJobTitle));
  writer.setCreator(QStringLiteral("Vexilor"));
  // A report that paints no page counts as a failure, and its reason is just "PDF".
  if (PaintReportPages(report, writer, progress) == 0) {
    CannotWrite(report, path, QStringLiteral("PDF"));
  }
  return pdf;
}

QByteArray OdfBytes(const RenderedReport& report, const QString& path) {
  QByteArray odf;
  QBuffer buffer(&odf);
  const auto document = MakeReportDocument(report);
  QTextDocumentWriter writer(&buffer, "odf");
  // When the ODF writer fails, the reason given is only "ODF".
  if (!writer.write(document.get())) CannotWrite(report, path, QStringLiteral("ODF"));
  return odf;
}

//! The whole file in memory. The PDF and ODF writers close their device
//! when they finish, so every format is made in memory and then written
//! whole beside its name and renamed into place.
QByteArray ReportBytes(const RenderedReport& report, ReportFormat format, const QString& path,
                       const PageProgress& progress) {
  switch (format) {
    case ReportFormat::Pdf:
      return PdfBytes(report, path, progress);
    case ReportFormat::Html:
      return report.StandaloneHtml.toUtf8();
    case ReportFormat::Odt:
      return OdfBytes(report, path);
    case ReportFormat::Text:
      // The report document is built and converted to plain text, then encoded as UTF-8.
      return DocumentToPlainText(*MakeReportDocument(report)).toUtf8();
  }
  // Reached only for a value outside the enumeration, which yields an empty file.
  return {};
}

}  // namespace

std::span<const ReportFormatInfo> ReportFormats() {
  return kFormats;
}

const ReportFormatInfo& FormatInfo(ReportFormat format) {
  for (const ReportFormatInfo& info : kFormats) {
    if (info.Format == format) return info;
  }
  // An unlisted format gets the PDF entry.
  return kFormats.front();
}

std::optional<ReportFormat> ReportFormatForFile(const QString& path) {
  // The suffix is taken after the last dot and lowercased. "Report.HTM" gives "htm", which matches
  // HTML's "*.htm" pattern; "a.tar.gz" gives "gz", which matches nothing.
  const QString suffix = QFileInfo(path).suffix().toLower();
  // A name without an extension has no format.
  if (suffix.isEmpty()) return std::nullopt;
  for (const ReportFormatInfo& info : kFormats) {
    const QStringList patterns = QString::fromLatin1(info.Patterns).split(u';');
    if (patterns.contains(QStringLiteral("*.") + suffix)) return info.Format;
  }
  return std::nullopt;
}

void WriteReportFile(const RenderedReport& report, ReportFormat format, const QString& path,
                     const PageProgress& progress) {
  // All bytes are made before the file is touched, so a rendering error throws while the target is
  // still as it was.
  const QByteArray bytes = ReportBytes(report, format, path, progress);
  // WriteWholeFile returns a reason only when it fails.
  if (const auto reason = WriteWholeFile(
          path.toStdString(),
          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    CannotWrite(report, path, QString::fromStdString(*reason));
  }
}

void WriteReportFile(const RenderedReport& report, const QString& path,
                     const PageProgress& progress) {
  const std::optional<ReportFormat> format = ReportFormatForFile(path);
  if (!format) {
    QStringList patterns;
    for (const ReportFormatInfo& info : kFormats) {
      // Each entry's ";" becomes ", ", so the message lists "*.pdf, *.html, *.htm, *.odt, *.txt".
      patterns << QString::fromLatin1(info.Patterns).replace(u';', QStringLiteral(", "));
    }
    throw ReportError(Format(std::string(kUnknownFormat(report.Lang)).c_str(),
                             path.toStdString().c_str(),
                             patterns.join(QStringLiteral(", ")).toStdString().c_str()));
  }
  WriteReportFile(report, *format, path, progress);
}

}  // namespace vexilor::render
