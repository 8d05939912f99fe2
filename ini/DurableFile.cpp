#include "ini/DurableFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ini/FileDescriptor.h"
#include "ini/FileLock.h"
#include "ini/IniErrors.h"
#include "ini/KilledWrites.h"
#include "ini/RangeRead.h"

namespace tolvek::ini {
namespace {

[[noreturn]] void Refuse(const std::string& what, int error) { throw FileSystemRefusal(what, error); }

FileContent Missing() {
  FileContent content;
  content.bytes = std::make_shared<const FileBytes>();
  return content;
}

FileContent Unreadable(FileIdentity identity) {
  FileContent content = Missing();
  content.readable = false;
  content.identity = identity;
  return content;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is not a regular file";
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

FileSystemRefusal::FileSystemRefusal(const std::string& what, int error, WriteCause::Step step)
    : std::runtime_error(what + ": " + std::strerror(error)), cause_{step, error} {}

FileIdentity IdentityFrom(const struct stat& st) {
  FileIdentity identity;
  identity.exists = true;
  identity.device = static_cast<std::uint64_t>(st.st_dev);
  identity.inode = static_cast<std::uint64_t>(st.st_ino);
  identity.size = static_cast<std::int64_t>(st.st_size);
  identity.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  identity.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return identity;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return IdentityFrom(st);
}

void CheckReadableFile(const std::string& path) {
  const auto refuse = [&path](const std::string& reason) { throw ReadError("Unable to read " + path + ": " + reason); };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    refuse(std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) refuse(KindOf(st.st_mode));
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    if (errno == ENOENT) return;
    refuse(std::strerror(errno));
  }
  if (::fstat(fd.Get(), &st) != 0) refuse(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) refuse(KindOf(st.st_mode));
}

FileContent ReadWholeFile(const std::string& path, std::vector<RewriteNotice>* notices) {
  const auto deadline = std::chrono::steady_clock::now() + LockPatience();
  constexpr int kOpenings = 8;
  std::vector<RewriteNotice> unasked;
  for (int opening = 1;; ++opening) {
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return Missing();
      return Unreadable({});
    }
    // The kind is looked at before opening: opening a FIFO or a device may wait or act.
    if (!S_ISREG(found.st_mode)) return Unreadable(IdentityFrom(found));
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.IsOpen()) {
      if (errno == ENOENT && opening < kOpenings) continue;
      if (errno == ENOENT) return Missing();
      return Unreadable(IdentityFrom(found));
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return Unreadable(IdentityOf(path));
    TidyAfterKilledWriters(path, opened, notices != nullptr ? *notices : unasked);
    if (LockUntil(fd.Get(), LOCK_SH, deadline) == LockResult::Held && opening < kOpenings) {
      // A writer may have replaced the file while this reader waited for it.
      struct stat named {};
      if (::stat(path.c_str(), &named) != 0 || !SameFile(named, opened)) continue;
    }
    return ReadOpenFile(fd.Get());
  }
}

FileContent ReadOpenFile(int fd) {
  constexpr int kAttempts = 5;
  for (int attempt = 1;; ++attempt) {
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) return Unreadable({});
    auto bytes = std::make_shared<FileBytes>();
    bytes->size = static_cast<std::size_t>(before.st_size);
    bytes->data = std::make_unique_for_overwrite<char[]>(bytes->size + 1);
    std::size_t got = 0;
    try {
      // One byte more than the size: a file that grew meanwhile is not taken as steady.
      got = ReadRange(fd, bytes->data.get(), bytes->size + 1);
    } catch (const FileSystemRefusal&) {
      return Unreadable(IdentityFrom(before));
    }
    struct stat after {};
    const bool steady = got == bytes->size && ::fstat(fd, &after) == 0 && IdentityFrom(after) == IdentityFrom(before);
    if (steady || attempt == kAttempts) {
      FileContent content;
      bytes->size = std::min(got, bytes->size);
      content.bytes = std::move(bytes);
      content.identity = IdentityFrom(before);
      return content;
    }
  }
}

std::string FinalTarget(const std::string& path) {
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
      if (length < 0) Refuse("readlink " + current, errno);
      if (static_cast<std::size_t>(length) < link.size()) {
        link.resize(static_cast<std::size_t>(length));
        break;
      }
      link.resize(link.size() * 2);
    }
    current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
  }
  Refuse("symbolic links of " + path, ELOOP);
}

void SyncFileAndFolder(const std::string& target) {
  struct stat found {};
  if (::stat(target.c_str(), &found) != 0) {
    if (errno == ENOENT) return;
    Refuse("stat " + target, errno);
  }
  if (!S_ISREG(found.st_mode)) Refuse(target, EINVAL);
  const FileDescriptor file(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) {
    if (errno == ENOENT) return;
    Refuse("open " + target, errno);
  }
  if (::fsync(file.Get()) != 0) Refuse("fsync " + target, errno);
  const FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.IsOpen()) Refuse("open " + FolderOf(target), errno);
  if (::fsync(folder.Get()) != 0 && errno != EINVAL) Refuse("fsync " + FolderOf(target), errno);
}

}  // namespace tolvek::ini
