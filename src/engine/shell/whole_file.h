// Writing a file whole or not at all: a crash, a full disk or a folder the
// program may not write into never leaves a truncated file where a good one
// stood.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexilor {

//! Whether the file being replaced is kept as its ".bak" (BackupOnSave).
enum class KeepBackup { No, Yes };

//! Writes bytes as the file fileName. They go into a new file beside it (in
//! the same folder, so that the rename below stays on one file system), are
//! flushed to the disk, and that file is then renamed over the name; with
//! KeepBackup::Yes the old file becomes its ".bak" just before the rename.
//! The new file takes the permissions of the file it replaces; an existing
//! file that may not be written is not replaced. On failure nothing is left
//! behind, the name and the backup keep what they held, and the system's
//! description of the cause is returned; nullopt on success.
std::optional<std::string> WriteWholeFile(const std::string& fileName, std::string_view bytes,
                                          KeepBackup backup = KeepBackup::No);

//! One file of a set written together.
struct FileContent {
  std::string Name;
  std::string Bytes;
};

//! Which file of a set could not be written, and the system's reason.
struct FileSetFailure {
  std::string Name;
  std::string Reason;
};

//! Writes several files as one set (the pages of a picture): all of them
//! or none. Every file is first written whole beside its name, as by
//! WriteWholeFile; only then are they renamed over their names, the files
//! they replace kept under a second name until the last rename is done.
//! stale names files of an earlier, longer set that go with it. On a
//! failure the names hold what they held before (no page of the new set
//! beside one of the old) and nothing is left behind.
std::optional<FileSetFailure> WriteFileSet(const std::vector<FileContent>& files,
                                           const std::vector<std::string>& stale = {});

//! Why fileName cannot take a file the program writes, or nullopt. It must
//! name a regular file (a symbolic link to one counts) or a new name in a
//! folder that exists and may be written into; a folder, a device, a pipe
//! or a socket is never written to, nor is anything created beside it.
std::optional<std::string> OutputTargetProblem(const std::string& fileName);

}  // namespace vexilor
