/*
 * Runs a private Xvfb server for the tests and reads and drives it through one Xlib connection.
 * The constructor starts the server, opens the connection with X errors ignored and makes a 1x1
 * window that stands for the test in clipboard exchanges; the destructor closes the connection and
 * ends the server. Windows lists the mapped top-level windows whose _NET_WM_PID is a given
 * process, in stacking order, with title and geometry, while Viewable, HasFocus, Focus and
 * RequestClose act on one window by id. ClaimClipboard has to come before the copy Clipboard waits
 * for, since Clipboard waits until another window owns the selection.
 */
#include "gui/program/x_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <stdexcept>

namespace vexilor::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Windows come and go while a test looks at them; a request on a window
// that has just been destroyed must not end the test process, which is
// what Xlib's default error handler does.
int IgnoreXError(Display*, XErrorEvent*) {
  // Returning lets the failed request give its own failure value, which the callers check.
  return 0;
}

// Starts Xvfb with -displayfd and returns its pid and the display number
// it chose.
std::pair<int, int> StartXvfb() {
  // With -displayfd Xvfb picks a free display number and writes it, ended by a newline, to the
  // inherited write end of this pipe.
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe() failed");
  const int pid = fork();
  if (pid < 0) throw std::runtime_error("fork() failed");
  if (pid == 0) {
    close(pipeEnds[0]);
    // The server's output is discarded.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(pipeEnds[1]);
    // 1280x1024 at 24 bits, no TCP listening, and no reset when the last client disconnects.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    // When exec fails the child ends, its write end closes, the parent's read returns 0 and the
    // start counts as failed.
    _exit(127);
  }
  // The parent's write end is closed, so end of file comes once the child's end closes.
  close(pipeEnds[1]);
  std::string number;
  pollfd wait{pipeEnds[0], POLLIN, 0};
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
    // A 200 ms poll, so the deadline is checked again even when nothing arrives.
    if (poll(&wait, 1, 200) <= 0) continue;
    char buffer[16];
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  if (number.find('\n') == std::string::npos) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    throw std::runtime_error("Xvfb did not start (is the package xvfb installed?)");
  }
  // Example: "1\n" gives 1 and later the name ":1".
  return {pid, std::stoi(number)};
}

}  // namespace

XDisplay::XDisplay() {
  const auto [pid, number] = StartXvfb();
  serverPid_ = pid;
  name_ = QStringLiteral(":%1").arg(number);
  // Set before opening, for every connection of the process.
  XSetErrorHandler(IgnoreXError);
  display_ = XOpenDisplay(name_.toLocal8Bit().constData());
  if (display_ == nullptr) {
    kill(serverPid_, SIGTERM);
    waitpid(serverPid_, nullptr, 0);
    throw std::runtime_error("cannot open the display of Xvfb");
  }
  // Never mapped; it only owns the selection and receives the converted text.
  clipboardWindow_ =
      XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
}

XDisplay::~XDisplay() {
  if (display_ != nullptr) XCloseDisplay(display_);
  kill(serverPid_, SIGTERM);
  waitpid(serverPid_, nullptr, 0);
}

// Reads the first 32-bit item; 0 when the property is missing or is not one 32-bit value. Xlib
// hands 32-bit items as longs.
long XDisplay::Property(unsigned long window, const char* name) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  long value = 0;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (count == 1 && format == 32) value = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return value;
}

std::string XDisplay::Title(unsigned long window) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // _NET_WM_NAME in UTF-8 comes first; WM_NAME through XFetchName is the fallback.
  if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 4096,
                         False, XInternAtom(display_, "UTF8_STRING", False), &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(display_, window, &name) != 0 && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

std::vector<XWindow> XDisplay::Windows(long pid) const {
  std::vector<XWindow> windows;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // Only direct children of the root, bottom first; the last one kept is the topmost.
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0)
    return windows;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, children[i], &attributes) == 0) continue;
    // Tool tips and menus are not windows a user works in.
    if (attributes.map_state != IsViewable || attributes.override_redirect) continue;
    XWindow window;
    window.Id = children[i];
    // A window without _NET_WM_PID reads as 0 and is dropped unless pid is 0.
    window.Pid = Property(children[i], "_NET_WM_PID");
    if (window.Pid != pid) continue;
    window.Title = Title(children[i]);
    window.X = attributes.x;
    window.Y = attributes.y;
    window.Width = attributes.width;
    window.Height = attributes.height;
    windows.push_back(window);
  }
  if (children != nullptr) XFree(children);
  return windows;
}

bool XDisplay::Viewable(unsigned long window) const {
  XWindowAttributes attributes;
  // False as well when the window no longer exists, since getting its attributes then fails.
  return XGetWindowAttributes(display_, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

// The focus may be on a child of the window, so its parents are climbed until the root,
// PointerRoot or None.
bool XDisplay::HasFocus(unsigned long window) const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  const Window rootWindow = DefaultRootWindow(display_);
  while (focus != 0 && focus != PointerRoot && focus != rootWindow) {
    if (focus == window) return true;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, focus, &root, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    focus = parent;
  }
  return false;
}

void XDisplay::Focus(unsigned long window) {
  XRaiseWindow(display_, window);
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  // Synced so the focus is set before xdotool, another client, sends keys.
  XSync(display_, False);
}

// The request the close box of a frame sends; the program decides whether to close.
void XDisplay::RequestClose(unsigned long window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

void XDisplay::ClaimClipboard() {
  XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), clipboardWindow_,
                     CurrentTime);
  XSync(display_, False);
}

std::optional<std::string> XDisplay::Clipboard(std::chrono::milliseconds timeout) {
  const Atom selection = XInternAtom(display_, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  const Atom target = XInternAtom(display_, "VEXILOR_TEST_CLIPBOARD", False);
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const Window owner = XGetSelectionOwner(display_, selection);
    // Waits until a window other than the test's own owns the clipboard, checking every 20 ms.
    if (owner != None && owner != clipboardWindow_) break;
    if (Clock::now() >= deadline) return std::nullopt;
    poll(nullptr, 0, 20);
  }
  // Asks the owner for UTF-8 text, to be stored in a property of the test's window.
  XConvertSelection(display_, selection, utf8, target, clipboardWindow_, CurrentTime);
  XFlush(display_);

  while (Clock::now() < deadline) {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      // Other events are discarded.
      if (event.type != SelectionNotify || event.xselection.requestor != clipboardWindow_) continue;
      // The owner could not convert the selection.
      if (event.xselection.property == None) return std::nullopt;
      Atom type = None;
      int format = 0;
      unsigned long count = 0;
      unsigned long after = 0;
      unsigned char* data = nullptr;
      std::optional<std::string> text;
      // Read whole and deleted after reading, so the next copy starts from an empty property.
      if (XGetWindowProperty(display_, clipboardWindow_, target, 0, LONG_MAX / 4, True,
                             AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
          data != nullptr) {
        text = std::string(reinterpret_cast<char*>(data), count);
        XFree(data);
      }
      return text;
    }
    pollfd wait{ConnectionNumber(display_), POLLIN, 0};
    // Waits up to 50 ms for the connection to have data before the deadline is checked again.
    poll(&wait, 1, 50);
  }
  return std::nullopt;
}

QImage XDisplay::Screenshot() const {
  const Window root = DefaultRootWindow(display_);
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, root, &attributes);
  XImage* image = XGetImage(display_, root, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  QImage shot(attributes.width, attributes.height, QImage::Format_RGB32);
  for (int y = 0; y < attributes.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Red, green and blue are taken from bits 16, 8 and 0 of each pixel.
      line[x] = qRgb(static_cast<int>((pixel & image->red_mask) >> 16),
                     static_cast<int>((pixel & image->green_mask) >> 8),
                     static_cast<int>(pixel & image->blue_mask));
    }
  }
  // Frees the pixel data too; the QImage holds its own copy.
  XDestroyImage(image);
  return shot;
}

}  // namespace vexilor::testing
