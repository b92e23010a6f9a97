/*
 * Gives a Qt face to the engine's results-file functions by converting file names and errors
 * between QString and std::string. ReadResultsFile also protects the results window: it opens
 * without blocking, refuses anything that is not a regular file, caps the bytes and then the
 * decoded lines, and puts each refusal reason, in the chosen language, into *error.
 * ReadResultsFileOrReport shows that reason in a message box.
 */
#include "gui/shell/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

#include <cerrno>
#include <cstring>

#include "engine/shell/backup_file.h"
#include "engine/shell/lang.h"
#include "engine/shell/results_file.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/text_conversion.h"

namespace vexilor::gui {

namespace {

constexpr TextPair kNotRegularFile{"It is not a regular file.", "Это не обычный файл."};
constexpr TextPair kFileTooLarge{
    "The file is too large for the results window: at most %1 MB can be opened.",
    "Файл слишком велик для окна результатов: открыть можно не более %1 МБ."};
constexpr TextPair kTooManyLines{
    "The file has too many lines for the results window: at most %1 can be "
    "opened.",
    "В файле слишком много строк для окна результатов: открыть можно не более "
    "%1."};
constexpr TextPair kCannotOpenFile{"Cannot open file \"%1\". %2",
                                   "Невозможно открыть файл \"%1\". %2"};
}  // namespace

QString BackupName(const QString& fileName) {
  return QString::fromStdString(vexilor::BackupName(fileName.toStdString()));
}

void BackupOnSave(const QString& fileName) {
  vexilor::BackupOnSave(fileName.toStdString());
}

std::optional<std::vector<std::string>> ReadResultsFile(const QString& fileName, QString* error,
                                                        std::uint8_t lang) {
  // Every failure path goes through refuse, which returns nullopt and sets the reason only when
  // the caller passed somewhere to put it.
  auto refuse = [error](const QString& reason) {
    if (error != nullptr) *error = reason;
    return std::nullopt;
  };
  // Opened without waiting and looked at before a byte is read: a FIFO or
  // a device named like a text file would hold the window until something
  // writes into it.
  const int handle =
      ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return refuse(QString::fromLocal8Bit(std::strerror(errno)));
  struct stat status {};
  if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(handle);
    return refuse(ToQt(kNotRegularFile(lang)));
  }
  QFile file;
  // With AutoCloseHandle, QFile owns the descriptor once the open succeeds, so the later refusals
  // need no ::close.
  if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(handle);
    return refuse(file.errorString());
  }
  // A file known to be too large is refused before a byte is read, one
  // that grows while it is read when it proves too large.
  const QString tooLarge = ToQt(kFileTooLarge(lang)).arg(kMaxResultsFileBytes / (1024 * 1024));
  if (file.size() > kMaxResultsFileBytes) return refuse(tooLarge);
  // One byte more than the cap is read: a file that was 8 MB at the size check but grew to 9 MB
  // returns 8388609 bytes, and the check below then refuses it.
  const QByteArray bytes = file.read(kMaxResultsFileBytes + 1);
  if (file.error() != QFileDevice::NoError) return refuse(file.errorString());
  if (bytes.size() > kMaxResultsFileBytes) return refuse(tooLarge);
  auto lines = DecodeResultsFile(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // Lines can only be counted after decoding, so a file small enough to pass the byte cap but
  // holding more than 100000 short lines is refused here.
  if (lines.size() > kMaxResultsFileLines) {
    return refuse(ToQt(kTooManyLines(lang)).arg(kMaxResultsFileLines));
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadResultsFileOrReport(QWidget* parent,
                                                                const QString& fileName,
                                                                std::uint8_t lang) {
  QString error;
  auto lines = ReadResultsFile(fileName, &error, lang);
  if (!lines) {
    ShowMessageBox(parent, MessageKind::Error, ButtonSet::Ok,
                   FromQt(ToQt(kCannotOpenFile(lang)).arg(fileName, error)));
  }
  return lines;
}

std::optional<QString> WriteResultsFile(const QString& fileName,
                                        const std::vector<std::string>& lines) {
  // The engine returns an error text only on failure, so an empty optional passes through as
  // success.
  if (const auto error = vexilor::WriteResultsFile(fileName.toStdString(), lines)) {
    return QString::fromStdString(*error);
  }
  return std::nullopt;
}

}  // namespace vexilor::gui
