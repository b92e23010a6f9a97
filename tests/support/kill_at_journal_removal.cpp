// Loaded with LD_PRELOAD into a program under test: when the environment
// variable VEXILOR_KILL_AT_JOURNAL_REMOVAL is set, the program kills itself
// with SIGKILL the moment SQLite removes a rollback journal, that is
// between the commit's writes into the database file and the journal's
// removal: the state a crash or kill -9 at a commit leaves, a database with
// a hot journal beside it.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

bool IsJournal(const char* path) {
  constexpr char kSuffix[] = "-journal";
  const std::size_t length = std::strlen(path);
  const std::size_t suffix = sizeof(kSuffix) - 1;
  return length >= suffix && std::strcmp(path + length - suffix, kSuffix) == 0;
}

void KillAtJournal(const char* path) {
  if (path != nullptr && IsJournal(path) && std::getenv("VEXILOR_KILL_AT_JOURNAL_REMOVAL"))
    ::raise(SIGKILL);
}

}  // namespace

extern "C" int unlink(const char* path) {
  KillAtJournal(path);
  using Unlink = int (*)(const char*);
  static const auto next = reinterpret_cast<Unlink>(::dlsym(RTLD_NEXT, "unlink"));
  return next(path);
}

extern "C" int unlinkat(int folder, const char* path, int flags) {
  KillAtJournal(path);
  using Unlinkat = int (*)(int, const char*, int);
  static const auto next = reinterpret_cast<Unlinkat>(::dlsym(RTLD_NEXT, "unlinkat"));
  return next(folder, path, flags);
}
