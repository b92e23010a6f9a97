#include "engine/shell/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/shell/backup_file.h"

namespace vexilor {

namespace {

// Leftovers of an interrupted write may hold the first names; a few more
// are tried before giving up.
constexpr int kTemporaryNameAttempts = 100;

std::string Cause(int error) {
  return std::strerror(error);
}

// The folder part of a path ("." for a bare name), for syncing the rename.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A symbolic link is followed: the file it names is the one replaced, and
// the link stays.
std::string ResolvedTarget(const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::is_symlink(fileName, error)) return fileName;
  const auto target = std::filesystem::weakly_canonical(fileName, error);
  return error ? fileName : target.string();
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A temporary file created for this write only (never one that exists):
// its descriptor and name, or the cause of the failure.
struct Temporary {
  int Descriptor = -1;
  std::string Name;
  int Error = 0;
};

Temporary CreateTemporary(const std::string& target) {
  Temporary temporary;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary.Name = target + ".part" + (attempt == 0 ? "" : std::to_string(attempt));
    temporary.Descriptor =
        ::open(temporary.Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (temporary.Descriptor >= 0) return temporary;
    if (errno != EEXIST) break;
  }
  temporary.Error = errno;
  return temporary;
}

void SyncFolder(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);  // best effort: the rename is done either way
  ::close(folder);
}

}  // namespace

std::optional<std::string> OutputTargetProblem(const std::string& fileName) {
  struct stat existing {};
  if (::stat(fileName.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return Cause(EISDIR);
    if (!S_ISREG(existing.st_mode)) return std::string("not a regular file");
    return std::nullopt;
  }
  if (errno != ENOENT) return Cause(errno);
  const std::string folder = FolderOf(ResolvedTarget(fileName));
  if (::access(folder.c_str(), W_OK) != 0) return Cause(errno) + " (" + folder + ")";
  return std::nullopt;
}

namespace {

// The bytes of one file, complete and on the disk beside their name: what
// remains is the rename. The temporary file goes unless it was committed.
class PreparedFile {
 public:
  PreparedFile() = default;
  ~PreparedFile() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }
  PreparedFile(PreparedFile&& other) noexcept
      : target_(std::move(other.target_)),
        temporary_(std::exchange(other.temporary_, {})),
        exists_(other.exists_) {}
  PreparedFile& operator=(PreparedFile&&) = delete;
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;

  //! Writes bytes into a new file beside fileName; the system's reason of a failure.
  std::optional<std::string> Prepare(const std::string& fileName, std::string_view bytes);

  const std::string& Target() const { return target_; }
  bool TargetExists() const { return exists_; }
  //! Renames the file over its name; the errno of a failure, 0 on success.
  int Commit() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return errno;
    temporary_.clear();
    return 0;
  }

 private:
  std::string target_;
  std::string temporary_;
  bool exists_ = false;
};

std::optional<std::string> PreparedFile::Prepare(const std::string& fileName,
                                                 std::string_view bytes) {
  target_ = ResolvedTarget(fileName);
  // A folder or a device of the name is never replaced by a file.
  if (auto problem = OutputTargetProblem(target_)) return problem;
  struct stat existing {};
  exists_ = ::stat(target_.c_str(), &existing) == 0;
  // A file write-protected by its owner keeps its content, as a write into
  // it would; the rename alone would not ask.
  if (exists_ && ::access(target_.c_str(), W_OK) != 0) return Cause(errno);

  Temporary temporary = CreateTemporary(target_);
  if (temporary.Descriptor < 0) return Cause(temporary.Error);
  temporary_ = temporary.Name;
  const bool written =
      (!exists_ || ::fchmod(temporary.Descriptor, existing.st_mode & 07777) == 0) &&
      WriteAll(temporary.Descriptor, bytes) && ::fsync(temporary.Descriptor) == 0;
  const int error = errno;
  const int closed = ::close(temporary.Descriptor);
  if (!written) return Cause(error);
  if (closed != 0) return Cause(errno);
  return std::nullopt;
}

// A second name for a file that is about to be replaced, so that it can be
// put back; empty when none could be made.
std::string KeepOldVersion(const std::string& target) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string name = target + ".old" + (attempt == 0 ? "" : std::to_string(attempt));
    if (::link(target.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) break;
  }
  return {};
}

}  // namespace

std::optional<std::string> WriteWholeFile(const std::string& fileName, std::string_view bytes,
                                          KeepBackup backup) {
  PreparedFile file;
  if (auto problem = file.Prepare(fileName, bytes)) return problem;
  const std::string& target = file.Target();
  const std::string backupName = BackupName(target);
  const bool backedUp = backup == KeepBackup::Yes && file.TargetExists() && BackupOnSave(target);
  if (const int error = file.Commit()) {
    // Put the old file back under its name rather than leave the name empty.
    if (backedUp) std::rename(backupName.c_str(), target.c_str());
    return Cause(error);
  }
  SyncFolder(target);
  return std::nullopt;
}

std::optional<FileSetFailure> WriteFileSet(const std::vector<FileContent>& files,
                                           const std::vector<std::string>& stale) {
  std::vector<PreparedFile> prepared;
  prepared.reserve(files.size());
  for (const FileContent& file : files) {
    prepared.emplace_back();
    if (auto problem = prepared.back().Prepare(file.Name, file.Bytes))
      return FileSetFailure{file.Name, *problem};
  }
  // Every file is complete: now the old set gives way. Each old file keeps
  // a second name until the whole new set is in place.
  struct Replaced {
    std::string Target;
    std::string Old;  //!< empty: the name was new
  };
  std::vector<Replaced> replaced;
  const auto undo = [&replaced] {
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
      if (it->Old.empty()) {
        ::unlink(it->Target.c_str());
      } else {
        ::rename(it->Old.c_str(), it->Target.c_str());
      }
    }
  };
  for (std::size_t k = 0; k < prepared.size(); ++k) {
    PreparedFile& file = prepared[k];
    std::string old;
    if (file.TargetExists()) {
      old = KeepOldVersion(file.Target());
      if (old.empty()) {
        const int error = errno;
        undo();
        return FileSetFailure{files[k].Name, Cause(error)};
      }
    }
    if (const int error = file.Commit()) {
      if (!old.empty()) ::unlink(old.c_str());
      undo();
      return FileSetFailure{files[k].Name, Cause(error)};
    }
    replaced.push_back({file.Target(), old});
  }
  for (const std::string& name : stale) {
    const std::string target = ResolvedTarget(name);
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    const std::string old = KeepOldVersion(target);
    if (old.empty() || ::unlink(target.c_str()) != 0) {
      const int error = errno;
      if (!old.empty()) ::unlink(old.c_str());
      undo();
      return FileSetFailure{name, Cause(error)};
    }
    replaced.push_back({target, old});
    // undo() renames it back, as it does the replaced files.
  }
  for (const Replaced& file : replaced) {
    if (!file.Old.empty()) ::unlink(file.Old.c_str());
  }
  if (!files.empty()) SyncFolder(prepared.front().Target());
  return std::nullopt;
}

}  // namespace vexilor
