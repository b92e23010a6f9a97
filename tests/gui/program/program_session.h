// The desktop program started as a user starts it: the built `vexilor` in
// a working folder prepared by scripts/prepare-workdir (what scripts/run
// does), on a private X display, driven with real key and mouse events
// (xdotool) and watched through its windows.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gui/program/x_display.h"

namespace vexilor::testing {

//! How long a window may take to appear: generous, as CI machines are
//! shared and slow. Waits end as soon as the window is there.
inline constexpr std::chrono::seconds kWindowTimeout{60};

//! The bilingual texts a test waits for.
struct Texts {
  const char* English;
  const char* Russian;
  std::string In(std::uint8_t lang) const { return lang == 1 ? English : Russian; }
};

inline constexpr Texts kMainWindowTitle{
    "Calculation of processes of multicomponent systems rectification.",
    "Расчет процессов ректификации многокомпонентных систем"};

class ProgramSession {
 public:
  ProgramSession();
  //! Ends the program if a failed test left it running.
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  //! The working folder and a path inside it.
  QString Folder() const { return folder_.path(); }
  QString FilePath(const QString& name) const { return folder_.filePath(name); }
  //! The source tree and the folder of the built programs.
  static QString SourceDir();
  static QString ProgramDir();

  //! Starts the program, chooses the language (1 "En", 2 "Ru") in the
  //! language dialog, acknowledges the printer message when there is one
  //! and returns the main window once it has the focus.
  XWindow Start(std::uint8_t lang);
  std::uint8_t Lang() const { return lang_; }
  std::string Text(const Texts& texts) const { return texts.In(lang_); }

  //! Waits until a window of the program with this title is its topmost
  //! one and gives it the keyboard focus if it has not taken it (what a
  //! window manager does for a new window).
  XWindow WaitForWindow(const std::string& title,
                        std::chrono::milliseconds timeout = kWindowTimeout);
  //! Waits until some window other than the main window is the topmost
  //! one: the next question of a calculation.
  XWindow WaitForQuestion(std::chrono::milliseconds timeout = kWindowTimeout);
  //! Waits until the window is no longer shown.
  void WaitUntilClosed(const XWindow& window, std::chrono::milliseconds timeout = kWindowTimeout);

  //! Presses keys (xdotool names: "Return", "Tab", "shift+Tab", "ctrl+s")
  //! in the topmost window of the program, which gets the focus first if
  //! it has not got it (a window manager gives the focus back to the
  //! window under a dialog that closes).
  void Keys(const QStringList& keys);
  void Key(const QString& key) { Keys({key}); }
  //! Types text in the window that has the focus.
  void Type(const QString& text);
  //! Clicks with the left button at a point of the screen.
  void Click(int x, int y);

  //! The text of a message box, copied as the user copies it (Ctrl+C).
  std::string MessageText(const XWindow& box);
  //! Answers a message box by the key of its button ("Return" for the
  //! default one, "n" for No) and waits until it has closed; returns its text.
  std::string AnswerMessage(const std::string& title,
                            const QString& key = QStringLiteral("Return"));

  //! The close box of the window's frame.
  void CloseBox(const XWindow& window) { display_.RequestClose(window.Id); }

  bool Running() const { return process_.state() != QProcess::NotRunning; }
  //! Waits for the program to end; nullopt when it is still running.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kWindowTimeout);

  //! Saves a picture of the screen as NAME.png into the folder named by
  //! VEXILOR_SCREENSHOT_DIR; does nothing when it is not set.
  void Screenshot(const QString& name);

  XDisplay& Display() { return display_; }

 private:
  //! The topmost window of the program when it has the title (any title
  //! when empty) and is not the main window when exceptMain; it is given
  //! the focus.
  std::optional<XWindow> TopWindow(const std::string& title, bool exceptMain);
  void FocusTopWindow();

  XDisplay display_;
  QTemporaryDir folder_;
  QProcess process_;
  std::uint8_t lang_ = 1;
  unsigned long mainWindow_ = 0;
};

//! Runs vexilor-cli in folder with the arguments; returns its exit code and
//! fills its standard output.
int RunCli(const QString& folder, const QStringList& arguments, QByteArray* output = nullptr);

//! The contents of a file ("" when it cannot be read).
QByteArray ReadAll(const QString& path);

//! The contents of a file the program writes, once it is there and
//! complete: the program writes it after the window that asked for it has
//! closed. Throws when it is not there in time.
QByteArray WaitForFile(
    const QString& path,
    const std::function<bool(const QByteArray&)>& complete =
        [](const QByteArray& contents) { return !contents.isEmpty(); },
    std::chrono::milliseconds timeout = kWindowTimeout);

}  // namespace vexilor::testing
