// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "ini/FileDescriptor.h"

namespace tolvek::tools {
namespace {

constexpr int kMaxLinks = 40;               // as many as the system follows before it gives up with ELOOP
constexpr std::size_t kMaxStemBytes = 200;  // of the fresh file's name, which NAME_MAX bounds

[[noreturn]] void Fail(const std::string& out, const std::string& reason) {
  throw OutputError("Cannot write " + out + ": " + reason);
}

[[noreturn]] void FailWithErrno(const std::string& out, int error) { Fail(out, std::strerror(error)); }

std::optional<struct stat> StatOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

void WriteAll(int fd, std::string_view bytes, const std::string& out) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) FailWithErrno(out, errno);
    if (written == 0) Fail(out, "the system took none of the bytes");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The path that `out`'s symbolic links lead to, the last of which may name a file to be made.
std::filesystem::path FinalPath(const std::string& out) {
  std::filesystem::path path = out;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      FailWithErrno(out, errno);
    }
    if (!S_ISLNK(st.st_mode)) return path;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) Fail(out, error.message());
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  FailWithErrno(out, ELOOP);
}

// A pipe or a character device: there is no fresh file to rename, so the bytes go straight in.
void WriteDirectly(const std::string& out, std::string_view bytes, int extraFlags = 0) {
  // Not blocking on the open: a pipe that no program reads fails with ENXIO instead of waiting.
  ini::FileDescriptor fd(::open(out.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags));
  if (fd.Get() < 0) {
    if (errno == ENXIO) Fail(out, "no program reads from it");
    FailWithErrno(out, errno);
  }
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) FailWithErrno(out, errno);
  WriteAll(fd.Get(), bytes, out);
  if (fd.Close() != 0) FailWithErrno(out, errno);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// The fresh file beside the target, removed unless it was renamed into place.
class FreshFile {
 public:
  FreshFile(const std::filesystem::path& target, const std::string& out) {
    const std::string stem = target.filename().string().substr(0, kMaxStemBytes);
    path_ = (target.parent_path() / ("." + stem + ".partial-XXXXXX")).string();
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) {
      const int error = errno;
      path_.clear();
      FailWithErrno(out, error);
    }
  }
  ~FreshFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  FreshFile(const FreshFile&) = delete;
  FreshFile& operator=(const FreshFile&) = delete;

  int Fd() const { return fd_; }
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }
  int RenameTo(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return -1;
    path_.clear();
    return 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

void SyncFolder(const std::filesystem::path& folder, const std::string& out) {
  ini::FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
    Fail(out, std::string("it is in place, but its folder could not be synced: ") + std::strerror(errno));
  }
}

void ReplaceRegularFile(const std::string& out, const std::filesystem::path& target,
                        const std::optional<struct stat>& old, std::string_view bytes) {
  // A file the user made read-only stays as it is, although its folder would let it be replaced.
  if (old && ::access(target.c_str(), W_OK) != 0) FailWithErrno(out, errno);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  FreshFile fresh(folder / target.filename(), out);
  const mode_t mode = old ? static_cast<mode_t>(old->st_mode & 0777) : NewFileMode();
  if (::fchmod(fresh.Fd(), mode) != 0) FailWithErrno(out, errno);
  // As root the new file keeps the old one's owner, so its user can still replace it; a file system
  // without owners refuses, which costs nothing of the content.
  if (old && ::geteuid() == 0) (void)!::fchown(fresh.Fd(), old->st_uid, old->st_gid);
  WriteAll(fresh.Fd(), bytes, out);
  if (::fsync(fresh.Fd()) != 0) FailWithErrno(out, errno);
  if (fresh.Close() != 0) FailWithErrno(out, errno);
  if (fresh.RenameTo(target) != 0) FailWithErrno(out, errno);
  SyncFolder(folder, out);
}

}  // namespace

void RefuseInputAsOutput(const std::string& out, const std::vector<InputFile>& inputs) {
  const auto output = StatOf(out);
  if (!output) return;
  for (const InputFile& input : inputs) {
    const auto read = StatOf(input.path);
    if (read && read->st_dev == output->st_dev && read->st_ino == output->st_ino) {
      const std::string named = input.path == out ? input.what : input.what + " " + input.path;
      Fail(out, "it is " + named + ", which this command reads");
    }
  }
}

void WriteOutputFile(const std::string& out, std::string_view bytes, const std::vector<InputFile>& inputs) {
  if (out.empty()) Fail(out, "no file name given");
  RefuseInputAsOutput(out, inputs);
  const auto existing = StatOf(out);
  if (!existing) {
    if (errno != ENOENT) FailWithErrno(out, errno);
    // A new file, or one that a dangling link names.
    return ReplaceRegularFile(out, FinalPath(out), std::nullopt, bytes);
  }
  const mode_t kind = existing->st_mode & S_IFMT;
  if (kind == S_IFDIR) Fail(out, "it is a folder");
  if (kind == S_IFCHR || kind == S_IFIFO) return WriteDirectly(out, bytes);
  if (kind != S_IFREG) Fail(out, "it is neither a regular file, a character device nor a pipe");
  const std::filesystem::path target = FinalPath(out);
  const auto final = StatOf(target);
  // A link of /proc (such as /dev/stdout) can name an open file under a name that is not its
  // own; such a file is written through the link, since there is no folder to put it in.
  if (!final || final->st_dev != existing->st_dev || final->st_ino != existing->st_ino) {
    return WriteDirectly(out, bytes, O_TRUNC);
  }
  ReplaceRegularFile(out, target, existing, bytes);
}

}  // namespace tolvek::tools
