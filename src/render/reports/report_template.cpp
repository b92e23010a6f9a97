/*
 * Fills mustache HTML report templates. RenderReport finds the template through LayoutFilePath
 * (working folder first, then the program folder), parses it, and renders it twice from
 * TemplateData. The first render names pictures as document resources; the second inlines them as
 * PNG data URLs. The style sheet partial is read only when a template includes it.
 * ProgramFolderSetting keeps the program folder in a function-local static, computed on first use
 * and replaceable through SetProgramTemplateFolder. Missing, unreadable and malformed files all
 * become ReportError in the input's language.
 */
#include "render/reports/report_template.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <kainjow/mustache.hpp>

#include "engine/shell/format.h"
#include "engine/shell/lang.h"
#include "render/reports/report_error.h"

namespace vexilor::render {

namespace mustache = kainjow::mustache;

namespace {

constexpr TextPair kReportName{"ReportEn", "ReportRu"};
constexpr TextPair kTemplateMissing{"Report template file \"%s\" not found.",
                                    "Файл шаблона отчета \"%s\" не найден."};
constexpr TextPair kTemplateUnreadable{"Report template file \"%s\" cannot be read.",
                                       "Файл шаблона отчета \"%s\" не удается прочитать."};
constexpr TextPair kTemplateMalformed{"Report template file \"%s\" has an error:\n%s",
                                      "В файле шаблона отчета \"%s\" ошибка:\n%s"};

// The path fills the first %s; detail fills the second, which only the malformed-template message
// has.
std::string Message(const TextPair& text, std::uint8_t lang, const QString& path,
                    const std::string& detail = {}) {
  return Format(std::string(text(lang)).c_str(), path.toStdString().c_str(), detail.c_str());
}

//! Text of a layout file; throws ReportError naming it.
std::string ReadLayoutFile(const QString& path, std::uint8_t lang) {
  QFile file(path);
  // Existence is tested apart from opening, so a missing file and an unreadable one get different
  // messages.
  if (!QFileInfo::exists(path)) throw ReportError(Message(kTemplateMissing, lang, path));
  if (!file.open(QIODevice::ReadOnly)) throw ReportError(Message(kTemplateUnreadable, lang, path));
  const QByteArray bytes = file.readAll();
  // A read that fails after a successful open is also reported as unreadable.
  if (file.error() != QFileDevice::NoError) {
    throw ReportError(Message(kTemplateUnreadable, lang, path));
  }
  return bytes.toStdString();
}

QString& ProgramFolderSetting() {
  // Computed once, on the first call. Later calls, and SetProgramTemplateFolder, work on the same
  // string.
  static QString folder = [] {
    // The folder of the executable: from the application object when there
    // is one, else from the system.
    const QString executableFolder =
        QCoreApplication::instance() != nullptr
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // An executable in /opt/x/bin gives /opt/x/share/vexilor; cleanPath removes the "..".
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/vexilor"));
  }();
  return folder;
}

QString PngDataUrl(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The PNG bytes are base64-encoded behind the data: prefix, so an HTML file needs no files
  // beside it.
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

mustache::data TableData(const ReportTable& table, const ValueFormatter& formatter) {
  // One object per record, keyed by column name.
  mustache::data rows{mustache::data::type::list};
  for (const ReportRecord& record : table.Rows) {
    mustache::data row{mustache::data::type::object};
    for (std::size_t c = 0; c < table.Columns.size(); ++c) {
      // A null must shadow the same name in the enclosing context, so it is
      // set as false rather than left out.
      const std::optional<std::string> text = formatter(table.Columns[c], record.at(c));
      row.set(table.Columns[c].Name, text ? mustache::data{*text} : mustache::data{false});
    }
    rows.push_back(row);
  }
  return rows;
}

//! The data a template sees; pictures are referred to by resource names
//! or inlined, as the output needs.
mustache::data TemplateData(const ReportInput& input, bool inlinePictures) {
  mustache::data root{mustache::data::type::object};
  for (const ReportTable& table : input.Tables) {
    root.set(table.Name, TableData(table, input.Formatter));
  }
  mustache::data pictures{mustache::data::type::list};
  for (int i = 0; i < input.Pictures.size(); ++i) {
    mustache::data picture{mustache::data::type::object};
    // Numbers start at 1, while indices start at 0.
    picture.set("Number", std::to_string(i + 1));
    const QString source =
        inlinePictures ? PngDataUrl(input.Pictures[i]) : RenderedReport::PictureResourceName(i);
    picture.set("Source", source.toStdString());
    pictures.push_back(picture);
  }
  root.set("Pictures", pictures);
  // Empty texts are set as false rather than left out, so their sections hide and the names do not
  // resolve from elsewhere.
  root.set("PictureNote",
           input.PictureNote.empty() ? mustache::data{false} : mustache::data{input.PictureNote});
  root.set("Dephlegmator",
           input.Dephlegmator.empty() ? mustache::data{false} : mustache::data{input.Dephlegmator});
  // Today's date in ISO form, e.g. "2024-03-05", taken when the data is built.
  root.set("ReportDate", QDate::currentDate().toString(Qt::ISODate).toStdString());
  return root;
}

}  // namespace

QString ProgramTemplateFolder() {
  return ProgramFolderSetting();
}

void SetProgramTemplateFolder(const QString& folder) {
  ProgramFolderSetting() = folder;
}

QString LayoutFilePath(std::string_view fileName) {
  const QString name = QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()));
  const QString working = QDir::current().absoluteFilePath(name);
  // A copy in the working folder wins over the program's own.
  if (QFileInfo::exists(working)) return working;
  const QString folder = ProgramTemplateFolder();
  if (!folder.isEmpty()) {
    const QString own = QDir(folder).absoluteFilePath(name);
    if (QFileInfo::exists(own)) return own;
  }
  // Neither copy exists; the working folder's path is returned so the missing-file message names
  // it.
  return working;
}

std::string_view ReportName(std::uint8_t lang) {
  return kReportName(lang);
}

QString TemplateFileName(std::string_view project, std::uint8_t lang) {
  // Project "RctCustom" with lang 1 gives "RctCustom.ReportEn.html".
  return QString::fromUtf8(project.data(), static_cast<qsizetype>(project.size())) + '.' +
         QString::fromUtf8(ReportName(lang).data()) + QStringLiteral(".html");
}

std::optional<std::string> DefaultValueText(const ReportColumn&, const ReportValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
  // Reals get four decimals, e.g. 1.23456 shows as "1.2346". Any other alternative is null.
  if (const auto* real = std::get_if<Real>(&value)) return Format("%.4Lf", *real);
  return std::nullopt;
}

QString RenderedReport::PictureResourceName(int index) {
  return QStringLiteral("vexilor-picture-%1.png").arg(index + 1);
}

RenderedReport RenderReport(const ReportInput& input) {
  RenderedReport report;
  report.Lang = input.Lang;
  report.Pictures = input.Pictures;
  // LayoutFilePath always returns an absolute path, so TemplatePath is absolute.
  report.TemplatePath = LayoutFilePath(TemplateFileName(input.Project, input.Lang).toStdString());

  mustache::mustache layout{ReadLayoutFile(report.TemplatePath, input.Lang)};
  // Parse errors are reported here, before any data is built.
  if (!layout.is_valid()) {
    throw ReportError(
        Message(kTemplateMalformed, input.Lang, report.TemplatePath, layout.error_message()));
  }

  // The style sheet is read only when a template asks for it. A failure
  // inside the renderer cannot be thrown through it, so it is kept and
  // reported once rendering is over.
  std::string styleError;
  // The lambda runs each time the template includes the partial, so each of the two renders reads
  // the file anew. styleError is captured by reference.
  const mustache::partial style{[&]() -> std::string {
    try {
      return ReadLayoutFile(LayoutFilePath(kStyleSheetFile), input.Lang);
    } catch (const ReportError& error) {
      styleError = error.what();
      return {};
    }
  }};

  auto render = [&](bool inlinePictures) {
    mustache::data data = TemplateData(input, inlinePictures);
    data.set("ReportStyle", style);
    const std::string html = layout.render(data);
    // A style sheet error is reported before any template error.
    if (!styleError.empty()) throw ReportError(styleError);
    // The template is checked again because rendering can mark it invalid.
    if (!layout.is_valid()) {
      throw ReportError(
          Message(kTemplateMalformed, input.Lang, report.TemplatePath, layout.error_message()));
    }
    return QString::fromStdString(html);
  };
  // The resource form is made first; if it throws, no standalone form is attempted.
  report.DocumentHtml = render(false);
  report.StandaloneHtml = render(true);
  return report;
}

}  // namespace vexilor::render
