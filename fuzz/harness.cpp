/*
 * Gives the fuzz entries their shared pieces: a dialog that counts and keeps its messages while
 * printing to /dev/null, an in-memory file that readers open by path, one lazily built harness, a
 * check that aborts, and the table of targets. An entry replaces the file's bytes, then hands its
 * path to the engine's readers.
 */
#include "fuzz/harness.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/thermo/builtin_data.h"
#include "fuzz/fuzz_entries.h"

namespace vexilor::fuzz {

SilentDialog::SilentDialog() : CliDialog(std::fopen("/dev/null", "w")) {}

Answer SilentDialog::ShowMessage(MessageKind kind, ButtonSet buttons, const std::string& text,
                                 Topic topic) {
  // Entries compare this count before and after a load to require one message per refusal.
  ++MessageCount;
  LastMessage = text;
  return CliDialog::ShowMessage(kind, buttons, text, topic);
}

MemoryFile::MemoryFile() {
  descriptor_ = ::memfd_create("vexilor-fuzz", MFD_CLOEXEC);
  Require(descriptor_ >= 0, "memfd_create");
  // The /proc/self/fd path lets path-taking readers open the in-memory file.
  path_ = "/proc/self/fd/" + std::to_string(descriptor_);
}

MemoryFile::~MemoryFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void MemoryFile::Replace(const std::uint8_t* data, std::size_t size) {
  // Truncating first drops the tail of a longer earlier input; the loop resumes short writes at
  // their offset.
  Require(::ftruncate(descriptor_, 0) == 0, "ftruncate");
  std::size_t done = 0;
  while (done < size) {
    const ssize_t written =
        ::pwrite(descriptor_, data + done, size - done, static_cast<off_t>(done));
    Require(written > 0, "pwrite");
    done += static_cast<std::size_t>(written);
  }
}

Harness& Harness::Get() {
  // Built on the first call only, with the built-in data loaded before the harness exists.
  static Harness* harness = [] {
    LoadBuiltInData();
    return new Harness;
  }();
  return *harness;
}

void Require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  // Aborting makes the fuzzer record the broken invariant as a crash.
  std::abort();
}

std::span<const Target> Targets() {
  static constexpr Target kTargets[] = {{"vle_file", LoadVLEDataFileEntry},
                                        {"column_block", ReadColumnBlockEntry},
                                        {"results_file", DecodeResultsFileEntry},
                                        {"column_options", ParseColumnOptionsEntry}};
  return kTargets;
}

}  // namespace vexilor::fuzz
