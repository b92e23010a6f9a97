/*
 * Opens the home page by starting xdg-open on the address through posix_spawnp. It returns the
 * spawn error code, or 0, and reaps the child later with a polling timer.
 */
#include "gui/shell/home_page.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QTimer>

#include "engine/shell/lang.h"
#include "gui/dialogs/text_conversion.h"

extern char** environ;

namespace vexilor::gui {

QString HomePageAddress(std::uint8_t lang) {
  constexpr TextPair kAddress{"https://vexilor.example.org/en/download.html",
                              "https://vexilor.example.org/ru/download.html"};
  return ToQt(kAddress(lang));
}

namespace {

// xdg-open hands the address to the browser and ends; its exit status is
// collected without blocking the window.
void CollectWhenFinished(pid_t pid) {
  // The timer is parented to the application so it outlives this call. Every 500 ms it polls with
  // WNOHANG, and any nonzero waitpid result deletes it.
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, poll, [poll, pid] {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != 0) poll->deleteLater();
  });
  poll->start(500);
}

}  // namespace

int OpenInBrowser(const QString& address) {
  QByteArray program("xdg-open");
  QByteArray argument = address.toUtf8();
  // posix_spawnp takes mutable, null-terminated argument strings; the two byte arrays keep them
  // alive through the call.
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.constData(), nullptr, nullptr, arguments, environ);
  if (error != 0) return error;
  CollectWhenFinished(pid);
  return 0;
}

}  // namespace vexilor::gui
