/*
 * Implements the report test helpers. They are a scoped override of the program's layout folder, a
 * temporary working folder seeded with the layouts and style sheets and made current, and runners
 * for the external tools used to read PDFs. Each scoped object saves the previous setting on
 * construction and restores it on destruction, so fixtures can hold several at once.
 */
#include "working_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "render/reports/report_template.h"

namespace vexilor::testing {

ScopedProgramTemplateFolder::ScopedProgramTemplateFolder(const QString& folder)
    : previous_(render::ProgramTemplateFolder()) {
  render::SetProgramTemplateFolder(folder);
}

ScopedProgramTemplateFolder::~ScopedProgramTemplateFolder() {
  render::SetProgramTemplateFolder(previous_);
}

ReportWorkingFolder::ReportWorkingFolder() : previous_(QDir::currentPath()) {
  const QDir resources(QStringLiteral(VEXILOR_RESOURCES_DIR));
  const QStringList files =
      resources.entryList({QStringLiteral("*.html"), QStringLiteral("*.css")}, QDir::Files);
  for (const QString& name : files) {
    EXPECT_TRUE(QFile::copy(resources.filePath(name), Path(name))) << name.toStdString();
  }
  // The process's current folder becomes the copy, so lookups relative to the working folder land
  // here. The destructor switches back.
  QDir::setCurrent(dir_.path());
}

ReportWorkingFolder::~ReportWorkingFolder() {
  QDir::setCurrent(previous_);
}

QString ReportWorkingFolder::Path(const QString& name) const {
  return dir_.filePath(name);
}

void ReportWorkingFolder::Remove(const QString& name) const {
  QFile::remove(Path(name));
}

void ReportWorkingFolder::Write(const QString& name, const QByteArray& content) const {
  QFile file(Path(name));
  // Truncate makes a shorter layout fully replace a longer one.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A tool that is missing, runs past 60 seconds or exits non-zero gives an empty string.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& path) {
  // The fonts set "fi", "ffi" and the like as ligatures; compatibility
  // normalisation spells them out again.
  return RunTool(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), path, QStringLiteral("-")})
      .normalized(QString::NormalizationForm_KC);
}

}  // namespace vexilor::testing
