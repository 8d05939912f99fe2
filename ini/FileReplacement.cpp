// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <optional>
#include <string_view>

#include "ini/FileDescriptor.h"
#include "ini/FileSink.h"
#include "ini/UnnamedFiles.h"

namespace tolvek::ini {
namespace {

[[noreturn]] void Refuse(const std::string& what, int error) { throw FileSystemRefusal(what, error); }

// This user may not make the replacement here, or it could not keep the file's identity.
bool ReplacementRefused(int error) { return error == EACCES || error == EPERM; }

bool OwnerCanBeGiven(const struct stat& old) { return ::geteuid() == 0 || old.st_uid == ::geteuid(); }

// Extended attributes that a fresh file would not have; those of the security modules (an
// SELinux label) are given to every fresh file by the system anyway.
bool HasOwnAttributes(int fd) {
  const ssize_t size = ::flistxattr(fd, nullptr, 0);
  if (size <= 0) return false;
  std::string names(static_cast<std::size_t>(size), '\0');
  const ssize_t listed = ::flistxattr(fd, names.data(), names.size());
  if (listed < 0) return errno == ERANGE;  // more of them meanwhile
  for (std::size_t at = 0; at < static_cast<std::size_t>(listed);) {
    const std::string_view name(names.data() + at);
    if (!name.starts_with("security.")) return true;
    at += name.size() + 1;
  }
  return false;
}

// Gives the fresh file the old file's owner and group (each only where it differs, so that a
// user who owns the file sets the group alone) and mode; false when they cannot all be kept.
bool GiveIdentity(int fd, const struct stat& old) {
  struct stat fresh {};
  if (::fstat(fd, &fresh) != 0) Refuse("fstat", errno);
  const uid_t uid = fresh.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
  const gid_t gid = fresh.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
  if ((uid != static_cast<uid_t>(-1) || gid != static_cast<gid_t>(-1)) && ::fchown(fd, uid, gid) != 0) return false;
  // After the owner, since a change of owner clears the set-ID bits.
  if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
  if (::fstat(fd, &fresh) != 0) Refuse("fstat", errno);
  return fresh.st_uid == old.st_uid && fresh.st_gid == old.st_gid && (fresh.st_mode & 07777) == (old.st_mode & 07777);
}

// Only our own leftover may go: a fresh file of a writer killed before its renaming. Writers
// make it only while they hold the target's lock, which this writer holds now.
void RemoveLeftover(int folder, const std::string& name) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
      st.st_uid == ::geteuid() && st.st_nlink == 1) {
    ::unlinkat(folder, name.c_str(), 0);
  }
}

// Removes the named fresh file (a name in the folder) on every way out but its renaming.
class FreshName {
 public:
  explicit FreshName(int folder) : folder_(folder) {}
  ~FreshName() {
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
  }
  FreshName(const FreshName&) = delete;
  FreshName& operator=(const FreshName&) = delete;
  void Set(std::string name) { name_ = std::move(name); }
  const std::string& Get() const { return name_; }
  void Renamed() { name_.clear(); }

 private:
  int folder_;
  std::string name_;
};

// Replaces the file atomically; nothing when the replacement cannot keep its identity.
std::optional<FileIdentity> Replace(const WriteLock& lock, const std::function<void(ByteSink&)>& content, bool synced) {
  const std::string& target = lock.Target();
  const struct stat& old = lock.Status();
  const std::string folder = FolderOf(target);
  const int at = lock.Folder();
  const auto inode = static_cast<std::uint64_t>(old.st_ino);
  FileDescriptor fd;
  bool unnamed = false;
  if (UnnamedFilesUsable()) {
    fd = FileDescriptor(::openat(at, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    unnamed = fd.IsOpen();
    if (!unnamed && ReplacementRefused(errno)) return std::nullopt;
    if (!unnamed && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      Refuse("create a file in " + folder, errno);
    }
  }
  FreshName fresh(at);
  for (int attempt = 0; !fd.IsOpen(); ++attempt) {
    const std::string name = BaseNameOf(FreshFileName(target, inode, attempt));
    if (attempt == 0) RemoveLeftover(at, name);
    fd = FileDescriptor(::openat(at, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.IsOpen()) {
      fresh.Set(name);
    } else if (ReplacementRefused(errno)) {
      return std::nullopt;
    } else if (errno != EEXIST || attempt == 100) {
      Refuse("create " + name, errno);
    }
  }
  if (!GiveIdentity(fd.Get(), old)) return std::nullopt;
  FileSink sink(fd.Get(), synced);
  content(sink);
  sink.Flush();
  if (synced && ::fsync(fd.Get()) != 0) Refuse("fsync", errno);
  if (unnamed) {
    const std::string entry = "/proc/self/fd/" + std::to_string(fd.Get());
    for (int attempt = 0; fresh.Get().empty(); ++attempt) {
      const std::string name = BaseNameOf(FreshFileName(target, inode, attempt));
      if (attempt == 0) RemoveLeftover(at, name);
      if (::linkat(AT_FDCWD, entry.c_str(), at, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        fresh.Set(name);
      } else if (ReplacementRefused(errno)) {
        return std::nullopt;
      } else if (errno != EEXIST || attempt == 100) {
        Refuse("link " + name, errno);
      }
    }
  }
  // The renaming changes the file's status time, which is part of its identity, so the
  // identity is taken afterwards, through a descriptor kept open for it.
  const FileDescriptor kept(::dup(fd.Get()));
  if (!kept.IsOpen()) Refuse("dup", errno);
  if (fd.Close() != 0) Refuse("close", errno);
  // Over the name that held the locked file when the lock was taken, in the folder held since.
  if (!lock.StillNamed()) Refuse("replace " + target, ESTALE);
  if (::renameat(at, fresh.Get().c_str(), at, lock.Name().c_str()) != 0) {
    if (ReplacementRefused(errno)) return std::nullopt;
    Refuse("rename to " + target, errno);
  }
  fresh.Renamed();
  struct stat written {};
  // Replaced already: an identity that matches no file makes the next read read it again.
  if (::fstat(kept.Get(), &written) != 0) return FileIdentity{};
  return IdentityFrom(written);
}

std::string Hex(std::uint64_t value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  return std::string(digits, end);
}

}  // namespace

std::string FreshFileName(const std::string& target, std::uint64_t inode, int attempt) {
  std::string suffix = ".new-" + Hex(inode);
  if (attempt > 0) suffix += "-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
  std::string base = BaseNameOf(target);
  if (1 + base.size() + suffix.size() > NAME_MAX) base.resize(NAME_MAX - 1 - suffix.size());
  return FolderOf(target) + "/." + base + suffix;
}

FileIdentity WriteLockedFile(const WriteLock& lock, const std::function<void(ByteSink&)>& content, bool synced) {
  if (!lock.MayWrite()) Refuse("open " + lock.Target() + " for writing", EACCES);
  const struct stat& old = lock.Status();
  const bool onlyInPlace = old.st_nlink > 1 || !OwnerCanBeGiven(old) || HasOwnAttributes(lock.Descriptor());
  if (!onlyInPlace) {
    if (auto replaced = Replace(lock, content, synced)) return *replaced;
  }
  const RewriteMark mark(lock.Descriptor());
  return RewriteInPlace(lock, content);
}

}  // namespace tolvek::ini
