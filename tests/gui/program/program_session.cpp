/*
 * Drives the built desktop program from outside. The constructor makes a temporary working folder,
 * runs the preparation script in it and points DISPLAY at the private X server; Start then
 * launches the program there and walks it through the language dialog to its main window. Every
 * wait polls the program's viewable windows every 50 ms, takes the last one listed as the topmost
 * and gives it the focus, and throws with a screenshot when the time runs out or the program has
 * ended. Keys and Type focus that topmost window before calling xdotool. Message texts are read
 * through the clipboard, which the test claims before pressing Ctrl+C.
 */
#include "gui/program/program_session.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <stdexcept>

namespace vexilor::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The pause of every polling loop here; it bounds how late a wait notices a change, not how long
// it waits.
constexpr milliseconds kPoll{50};
// Each xdotool run may take up to a minute before it counts as failed.
constexpr milliseconds kCommandTimeout{60000};

// The same title in both languages, so In(lang) finds the dialog whichever language is asked for.
const Texts kLanguageTitle{"Language of interface", "Language of interface"};

// For error messages: windows titled A and B give " [A] [B]", and no windows give " none".
std::string WindowList(const std::vector<XWindow>& windows) {
  std::string list;
  for (const XWindow& window : windows) list += " [" + window.Title + "]";
  return list.empty() ? " none" : list;
}

// The text part of what a message box copies: title, text and buttons
// between separator lines.
std::string CopiedMessageText(const std::string& copied) {
  const std::string separator = "\n---------------------------\n";
  // Example: "Error", separator, "No file", separator, "OK" gives "No file". Without any separator
  // the whole copy is returned; without a second one, everything after the first.
  const std::size_t afterTitle = copied.find(separator);
  if (afterTitle == std::string::npos) return copied;
  const std::size_t textStart = afterTitle + separator.size();
  const std::size_t textEnd = copied.find(separator, textStart);
  return copied.substr(textStart,
                       textEnd == std::string::npos ? std::string::npos : textEnd - textStart);
}

}  // namespace

QString ProgramSession::SourceDir() {
  return QStringLiteral(VEXILOR_SOURCE_DIR);
}

QString ProgramSession::ProgramDir() {
  return QStringLiteral(VEXILOR_PROGRAM_DIR);
}

ProgramSession::ProgramSession() {
  // Checked first, because the script and every FilePath need the folder.
  if (!folder_.isValid()) throw std::runtime_error("cannot create a working folder");
  // The working folder is prepared by the script scripts/run uses.
  const int prepared =
      QProcess::execute(SourceDir() + QStringLiteral("/scripts/prepare-workdir"), {folder_.path()});
  if (prepared != 0) throw std::runtime_error("scripts/prepare-workdir failed");
  // The test's own DISPLAY, which processes started without an environment of their own, such as
  // xdotool, inherit.
  qputenv("DISPLAY", display_.Name().toLocal8Bit());
}

ProgramSession::~ProgramSession() {
  if (Running()) {
    // The screen is recorded before the kill, as the failed test left it.
    Screenshot(QStringLiteral("left-running"));
    process_.kill();
    // At most 5 s, so the destructor cannot hang; the members then go in reverse order of
    // declaration, the display and its server last.
    process_.waitForFinished(5000);
  }
}

XWindow ProgramSession::Start(std::uint8_t lang) {
  // Set before Text is used below, which reads it.
  lang_ = lang;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display_.Name());
  // Without these, settings of the test's own session could put the program somewhere other than
  // the X display given here.
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  process_.setProcessEnvironment(environment);
  process_.setWorkingDirectory(folder_.path());
  process_.setProcessChannelMode(QProcess::ForwardedChannels);
  process_.start(ProgramDir() + QStringLiteral("/vexilor"), {});
  if (!process_.waitForStarted(30000)) throw std::runtime_error("vexilor did not start");

  WaitForWindow(kLanguageTitle.In(lang));
  // "En" has the focus; "Ru" is the next button.
  Keys(lang == 1 ? QStringList{QStringLiteral("Return")}
                 : QStringList{QStringLiteral("Tab"), QStringLiteral("space")});

  // Without a printer the program says so once; the answer changes nothing.
  const std::string mainTitle = Text(kMainWindowTitle);
  // Any Error box that is topmost before the main window is taken for the printer message and
  // answered with Return. After the deadline, WaitForWindow waits once more and throws with the
  // list of windows.
  const auto deadline = Clock::now() + kWindowTimeout;
  while (Clock::now() < deadline) {
    if (auto printer = TopWindow("Error", false)) {
      Key(QStringLiteral("Return"));
      WaitUntilClosed(*printer);
    }
    if (auto main = TopWindow(mainTitle, false)) {
      // Kept so that WaitForQuestion can pass over the main window.
      mainWindow_ = main->Id;
      return *main;
    }
    if (!Running()) throw std::runtime_error("vexilor ended at start");
    QThread::msleep(kPoll.count());
  }
  const XWindow main = WaitForWindow(mainTitle);
  mainWindow_ = main.Id;
  return main;
}

std::optional<XWindow> ProgramSession::TopWindow(const std::string& title, bool exceptMain) {
  // Windows keeps the stacking order of the X server, bottom first, so the last entry is the
  // topmost window.
  const std::vector<XWindow> windows = display_.Windows(process_.processId());
  if (windows.empty()) return std::nullopt;
  const XWindow& top = windows.back();
  if (!title.empty() && top.Title != title) return std::nullopt;
  if (exceptMain && top.Id == mainWindow_) return std::nullopt;
  // The focus is set only when the window lacks it, so a polling loop does not keep raising it.
  if (!display_.HasFocus(top.Id)) display_.Focus(top.Id);
  return top;
}

void ProgramSession::FocusTopWindow() {
  TopWindow({}, false);
}

// A window with the title counts only when it is the topmost; one under another window keeps the
// wait going.
XWindow ProgramSession::WaitForWindow(const std::string& title, milliseconds timeout) {
  const auto start = Clock::now();
  while (Clock::now() - start < timeout) {
    if (auto window = TopWindow(title, false)) return *window;
    if (!Running()) throw std::runtime_error("vexilor ended while waiting for \"" + title + "\"");
    QThread::msleep(kPoll.count());
  }
  Screenshot(QStringLiteral("timeout"));
  throw std::runtime_error("no window \"" + title + "\" appeared; windows:" +
                           WindowList(display_.Windows(process_.processId())));
}

XWindow ProgramSession::WaitForQuestion(milliseconds timeout) {
  const auto start = Clock::now();
  while (Clock::now() - start < timeout) {
    // While the main window is topmost, no question has come yet.
    if (auto window = TopWindow({}, true)) return *window;
    if (!Running()) throw std::runtime_error("vexilor ended while waiting for a question");
    QThread::msleep(kPoll.count());
  }
  Screenshot(QStringLiteral("timeout"));
  throw std::runtime_error("no question appeared; windows:" +
                           WindowList(display_.Windows(process_.processId())));
}

void ProgramSession::WaitUntilClosed(const XWindow& window, milliseconds timeout) {
  const auto start = Clock::now();
  while (Clock::now() - start < timeout) {
    // Viewable is false for a destroyed window as well, and the program is not checked here, so an
    // ended program counts as closed.
    if (!display_.Viewable(window.Id)) return;
    QThread::msleep(kPoll.count());
  }
  Screenshot(QStringLiteral("timeout"));
  throw std::runtime_error("the window \"" + window.Title + "\" did not close");
}

namespace {

// Throws when xdotool cannot start, runs past kCommandTimeout or exits with a nonzero code.
void Xdotool(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
  xdotool.start(QStringLiteral("xdotool"), arguments);
  if (!xdotool.waitForFinished(static_cast<int>(kCommandTimeout.count())) ||
      xdotool.exitCode() != 0) {
    throw std::runtime_error("xdotool " + arguments.join(' ').toStdString() +
                             " failed (is the package xdotool installed?)");
  }
}

}  // namespace

void ProgramSession::Keys(const QStringList& keys) {
  FocusTopWindow();
  Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} +
          keys);
}

void ProgramSession::Type(const QString& text) {
  FocusTopWindow();
  // "--" ends the options, so text that starts with "-" is typed, not read as an option.
  Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
           QStringLiteral("--"), text});
}

// Unlike Keys, no window is focused first; x and y are screen coordinates.
void ProgramSession::Click(int x, int y) {
  Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
           QStringLiteral("click"), QStringLiteral("1")});
}

std::string ProgramSession::MessageText(const XWindow& box) {
  // The test's window owns the clipboard before the copy, so Clipboard waits for the message box
  // to take it over instead of reading an older copy.
  display_.ClaimClipboard();
  Key(QStringLiteral("ctrl+c"));
  const auto copied = display_.Clipboard(std::chrono::seconds(10));
  if (!copied) throw std::runtime_error("the message box \"" + box.Title + "\" copied nothing");
  return CopiedMessageText(*copied);
}

std::string ProgramSession::AnswerMessage(const std::string& title, const QString& key) {
  const XWindow box = WaitForWindow(title);
  std::string text = MessageText(box);
  // The text is read first, while the box is still open.
  Key(key);
  WaitUntilClosed(box);
  return text;
}

std::optional<int> ProgramSession::WaitForExit(milliseconds timeout) {
  if (Running() && !process_.waitForFinished(static_cast<int>(timeout.count()))) {
    return std::nullopt;
  }
  // A program that crashed gives -1, not its exit code.
  return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void ProgramSession::Screenshot(const QString& name) {
  const QString folder = qEnvironmentVariable("VEXILOR_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  display_.Screenshot().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

int RunCli(const QString& folder, const QStringList& arguments, QByteArray* output) {
  QProcess cli;
  cli.setWorkingDirectory(folder);
  // Only the standard output is captured; it is read only after the run has finished.
  cli.setProcessChannelMode(QProcess::SeparateChannels);
  cli.start(ProgramSession::ProgramDir() + QStringLiteral("/vexilor-cli"), arguments);
  // -1 when the run takes over 5 minutes or cannot start.
  if (!cli.waitForFinished(300000)) return -1;
  if (output != nullptr) *output = cli.readAllStandardOutput();
  return cli.exitCode();
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // An unreadable or missing file gives empty contents, so the default test of WaitForFile keeps
  // waiting.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray WaitForFile(const QString& path, const std::function<bool(const QByteArray&)>& complete,
                       milliseconds timeout) {
  const auto start = Clock::now();
  // Example: with IsWholePdf, a PDF still being written, with no trailing %%EOF yet, is read again
  // after 50 ms.
  while (Clock::now() - start < timeout) {
    QByteArray contents = ReadAll(path);
    if (complete(contents)) return contents;
    QThread::msleep(kPoll.count());
  }
  throw std::runtime_error("the file " + path.toStdString() + " was not written");
}

}  // namespace vexilor::testing
