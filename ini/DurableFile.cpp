// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "ini/FileDescriptor.h"
#include "ini/FileLock.h"
#include "ini/IniErrors.h"
#include "ini/KilledWrites.h"
#include "ini/RangeRead.h"

namespace tolvek::ini {
namespace {

// Reads files that other processes may be rewriting or replacing, and syncs the folder a file lies
// in. ReadWholeFile opens the path and hands the descriptor to ReadOpenFile, which repeats its
// read until the file's status is the same before and after; then the path is checked to still
// name that file. Failed reads come back as content marked unreadable, while CheckReadableFile
// throws the cause and the path and sync helpers throw FileSystemRefusal.
[[noreturn]] void Refuse(const std::string& what, int error) { throw FileSystemRefusal(what, error); }

// The bytes are an empty object, not a null pointer, so a caller can ask for their view without a
// test.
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

ReadCause KindOf(mode_t mode) {
  using enum ReadCause::Kind;
  if (S_ISDIR(mode)) return {Folder, 0};
  if (S_ISFIFO(mode)) return {Pipe, 0};
  if (S_ISCHR(mode) || S_ISBLK(mode)) return {Device, 0};
  if (S_ISSOCK(mode)) return {Socket, 0};
  return {NotRegularFile, 0};
}

// An inode number is unique within one device, so both must match.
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
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
  identity.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  identity.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return identity;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  // "things.prt" gives ".", "/a" gives "/" and "/a/b" gives "/a".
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
  // Any failure of stat, not just a missing file, gives the default identity.
  if (::stat(path.c_str(), &st) != 0) return {};
  return IdentityFrom(st);
}

void CheckReadableFile(const std::string& path) {
  const auto refuse = [&path](const ReadCause& cause) { throw ReadError(path, cause); };
  // Reads errno at the moment it is called, so it must follow the failed call directly.
  const auto refuseErrno = [&refuse] { refuse({ReadCause::Kind::System, errno}); };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // A missing file passes the check; other failures are thrown.
    if (errno == ENOENT) return;
    refuseErrno();
  }
  if (!S_ISREG(st.st_mode)) refuse(KindOf(st.st_mode));
  // O_NONBLOCK keeps the open from hanging if a FIFO took the file's place after stat, and
  // O_NOCTTY keeps a terminal from becoming the controlling one. The kind is then asked again of
  // the descriptor, which can no longer change its file.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    if (errno == ENOENT) return;
    refuseErrno();
  }
  if (::fstat(fd.Get(), &st) != 0) refuseErrno();
  if (!S_ISREG(st.st_mode)) refuse(KindOf(st.st_mode));
}

FileContent ReadWholeFile(const std::string& path, std::vector<RewriteNotice>* notices) {
  // One deadline for all the openings, so a file that keeps being replaced does not renew the
  // wait.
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
      // stat has just found the file, so its absence now may be the gap in a replacement; it is
      // tried again, and taken as missing at the eighth opening.
      if (errno == ENOENT && opening < kOpenings) continue;
      if (errno == ENOENT) return Missing();
      return Unreadable(IdentityFrom(found));
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return Unreadable(IdentityOf(path));
    TidyAfterKilledWriters(fd.Get(), opened, notices != nullptr ? *notices : unasked);
    FileContent content = ReadOpenFile(fd.Get(), deadline);
    // A writer may have replaced the file while it was read: the version read is then no longer
    // the file the path names.
    struct stat named {};
    // The eighth opening skips this check and returns what it read, so constant replacement cannot
    // keep the loop going.
    if (opening < kOpenings && (::stat(path.c_str(), &named) != 0 || !SameFile(named, opened))) continue;
    return content;
  }
}

FileContent ReadOpenFile(int fd) { return ReadOpenFile(fd, std::chrono::steady_clock::now() + LockPatience()); }

FileContent ReadOpenFile(int fd, std::chrono::steady_clock::time_point deadline) {
  constexpr int kAttempts = 5;
  auto pause = std::chrono::microseconds(100);
  for (int attempt = 1;; ++attempt) {
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) return Unreadable({});
    // Asked after the status is taken: a rewrite that starts later changes the status before the
    // end of the read, or still holds its mark then.
    if (RewriteUnderWay(fd) && std::chrono::steady_clock::now() < deadline) {
      // Waiting does not use up an attempt, hence the decrement. The pause doubles from 100
      // microseconds to at most 10 milliseconds; past the deadline the file is read even with the
      // mark still held.
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(10000));
      --attempt;
      continue;
    }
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
    // A file of 100 bytes is read into room for 101: 101 bytes read mean that it grew, fewer than
    // 100 that it shrank. The status comparison catches changes that keep the size.
    const bool steady = got == bytes->size && !RewriteUnderWay(fd) && ::fstat(fd, &after) == 0 &&
                        IdentityFrom(after) == IdentityFrom(before);
    // The fifth read is returned even if it was not steady.
    if (steady || attempt == kAttempts) {
      FileContent content;
      // Drops the extra byte of a grown file and the unfilled end of a shrunken one.
      bytes->size = std::min(got, bytes->size);
      content.bytes = std::move(bytes);
      content.identity = IdentityFrom(before);
      return content;
    }
  }
}

std::string OpenFilePath(int fd) {
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(entry.c_str(), path.data(), path.size());
    if (length <= 0) Refuse("readlink " + entry, length < 0 ? errno : ENOENT);
    // readlink cuts a long path without saying so, so a result that fills the buffer may be
    // incomplete and is read again into twice the room.
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      // Descriptors of pipes and sockets link to names such as "pipe:[7]", which are not paths.
      if (!path.starts_with('/')) Refuse("the path of " + entry, ENOENT);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void SyncFolderOf(const std::string& path) {
  struct stat found {};
  if (::stat(path.c_str(), &found) != 0) {
    // With no file there is nothing to sync, and that is not an error.
    if (errno == ENOENT) return;
    Refuse("stat " + path, errno);
  }
  if (!S_ISREG(found.st_mode)) Refuse(path, EINVAL);
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) {
    if (errno == ENOENT) return;
    Refuse("open " + path, errno);
  }
  if (::fstat(file.Get(), &found) != 0 || !S_ISREG(found.st_mode)) Refuse(path, EINVAL);
  // The folder that holds the file the kernel opened, its links followed.
  const std::string folderName = FolderOf(OpenFilePath(file.Get()));
  const FileDescriptor folder(::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.IsOpen()) Refuse("open " + folderName, errno);
  // EINVAL is let pass because some file systems do not support fsync on a folder; other errors
  // are reported, since the folder's entry for the file may then not be on the disk.
  if (::fsync(folder.Get()) != 0 && errno != EINVAL) Refuse("fsync " + folderName, errno);
}

}  // namespace tolvek::ini
