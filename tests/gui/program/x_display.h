// A private X display for tests that drive the desktop program as its own
// process: an Xvfb server started for the test, and what a window manager
// and a user's eyes would give: the list of windows, the keyboard focus,
// the close box, the clipboard and a screenshot.
#pragma once

#include <QImage>
#include <QString>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace vexilor::testing {

//! A top-level window as the X server knows it.
struct XWindow {
  unsigned long Id = 0;
  std::string Title;  //!< UTF-8
  int X = 0, Y = 0, Width = 0, Height = 0;
  long Pid = 0;  //!< the _NET_WM_PID of the client, 0 when not set
};

class XDisplay {
 public:
  //! Starts Xvfb on a free display number; throws std::runtime_error when
  //! it cannot be started.
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  //! The DISPLAY value of the server, e.g. ":12".
  const QString& Name() const { return name_; }

  //! The viewable top-level windows of the process pid (not its tool tips
  //! and menus), bottom to top.
  std::vector<XWindow> Windows(long pid) const;
  //! True while the window exists and is viewable.
  bool Viewable(unsigned long window) const;
  //! True when the keyboard focus lies in the window or one of its children.
  bool HasFocus(unsigned long window) const;
  //! Gives the keyboard focus to the window, as a window manager does.
  void Focus(unsigned long window);
  //! What the close box of a window's frame does: WM_DELETE_WINDOW.
  void RequestClose(unsigned long window);
  //! Takes the CLIPBOARD selection away from its owner, so that what a
  //! program copies next can be told from what it copied before.
  void ClaimClipboard();
  //! The text the CLIPBOARD selection holds once another client owns it;
  //! nullopt when nobody else takes it or the owner does not answer in time.
  std::optional<std::string> Clipboard(std::chrono::milliseconds timeout);
  //! The whole screen.
  QImage Screenshot() const;

 private:
  long Property(unsigned long window, const char* name) const;
  std::string Title(unsigned long window) const;

  int serverPid_ = 0;
  QString name_;
  _XDisplay* display_ = nullptr;
  unsigned long clipboardWindow_ = 0;
};

}  // namespace vexilor::testing
