// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/KilledWrites.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string_view>

#include "ini/ContentHash.h"
#include "ini/DurableFile.h"
#include "ini/FileCopy.h"
#include "ini/FileDescriptor.h"
#include "ini/FileReplacement.h"
#include "ini/RewriteManifest.h"
#include "ini/SaveBackup.h"

namespace tolvek::ini {
namespace {

// Settles what a killed save left behind for one file, by matching backup names and parsed
// manifests against the file's device, inode and path. A reader comes in through
// TidyAfterKilledWriters, which looks without a lock and makes a WriteLock only on a find; a
// writer that has one calls TidyUnderLock directly. There the manifests are searched again, as
// another process may have settled them meanwhile, and Recover decides from the file's own bytes
// whether to drop the backup or copy it back.
constexpr std::size_t kLongestManifest = 64 * 1024;

// Calls visit with the name of every entry of the open folder.
void ForEachEntry(int folder, const std::function<void(const char*)>& visit) {
  // closedir closes the descriptor given to fdopendir, so the walk uses a duplicate and the
  // caller's stays open. The two share one read position, so without the rewind a second walk of
  // the same folder would start where the first ended.
  const int copy = ::dup(folder);
  if (copy < 0) return;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return;
  }
  ::rewinddir(dir);
  while (const dirent* entry = ::readdir(dir)) visit(entry->d_name);
  ::closedir(dir);
}

std::optional<std::string> ReadSmallFile(int folder, const std::string& name) {
  // O_NONBLOCK keeps the open from hanging on a FIFO of that name, which fstat then turns away as
  // not regular.
  const FileDescriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<std::size_t>(st.st_size) > kLongestManifest) return std::nullopt;
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = ::pread(fd.Get(), text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // Zero means that the file shrank after fstat; a text cut short is refused, not parsed.
    if (got <= 0) return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  return text;
}

struct Pending {
  std::string stem;
  RewriteManifest manifest;
};

// The manifests in the open backup folder that name the file: its inode, and its device or (for
// a device numbered anew since, as after a restart) its path.
std::vector<Pending> PendingRewrites(int folder, const struct stat& file, const std::string& target) {
  std::vector<Pending> pending;
  ForEachEntry(folder, [&](const char* entry) {
    const std::string_view name(entry);
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    if (!name.ends_with(kManifestSuffix) || !BackupNameNumbers(name, device, inode)) return;
    // The inode in the name rules out other files' manifests before any of them is opened; the one
    // inside must then agree.
    if (inode != static_cast<std::uint64_t>(file.st_ino)) return;
    const auto text = ReadSmallFile(folder, std::string(name));
    const auto manifest = text ? ParseManifest(*text) : std::nullopt;
    if (!manifest || manifest->inode != inode) return;
    // With the same device the path may differ, as after a rename. With another device only the
    // path decides: a manifest with device 40 and inode 7 still fits inode 7 on device 41 if the
    // paths are equal.
    if (manifest->device != static_cast<std::uint64_t>(file.st_dev) && manifest->path != target) return;
    pending.push_back({std::string(name.substr(0, name.size() - kManifestSuffix.size())), *manifest});
  });
  return pending;
}

// On a file system without locks, the writer of a manifest may still be at work.
bool WriterMayRun(const RewriteManifest& manifest) {
  // A process number means something only within one boot, so another boot proves the writer gone.
  // Numbers of zero or less are ruled out because kill takes them for process groups.
  if (manifest.writerBoot.empty() || manifest.writerBoot != ThisBoot() || manifest.writerPid <= 0) return false;
  // Signal 0 sends nothing and only asks whether the process exists; EPERM means that it does,
  // under another user. A number since reused also counts as running, so the rewrite then waits
  // for a later open.
  return ::kill(static_cast<pid_t>(manifest.writerPid), 0) == 0 || errno == EPERM;
}

// Puts the locked file right with one pending rewrite.
RewriteNotice Recover(const WriteLock& lock, int folder, const std::string& folderPath, const Pending& pending) {
  const RewriteManifest& m = pending.manifest;
  RewriteNotice notice{RewriteNotice::Kind::Completed, lock.Target(),
                       folderPath + "/" + pending.stem + std::string(kBackupSuffix), 0};
  // Removes nothing: with the backup and manifest still there, a later open can try again.
  const auto keep = [&notice](int error) {
    notice.kind = RewriteNotice::Kind::Kept;
    notice.error = error;
    return notice;
  };
  const auto removeWith = [&](RewriteNotice::Kind kind) {
    RemoveBackupAndManifest(folder, pending.stem);
    notice.kind = kind;
    return notice;
  };
  const int fd = lock.Descriptor();
  try {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return keep(errno);
    std::uint64_t hash = 0;
    // Comes before any look at the backup, since a file that holds the new bytes must not be put
    // back. Sizes are compared first, so a file of another length is not hashed.
    if (static_cast<std::uint64_t>(now.st_size) == m.newSize && HashOfOpenFile(fd, m.newSize, hash) &&
        hash == m.newHash) {
      return removeWith(RewriteNotice::Kind::Completed);
    }
    const std::string backupName = pending.stem + std::string(kBackupSuffix);
    const FileDescriptor backup(::openat(folder, backupName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // The backup is named only once whole, and before the rewrite changes a byte.
    if (!backup.IsOpen() && errno == ENOENT) return removeWith(RewriteNotice::Kind::Unchanged);
    if (!backup.IsOpen()) return keep(errno);
    struct stat old {};
    if (::fstat(backup.Get(), &old) != 0) return keep(errno);
    // With an oldSize of 1000 and a backupFrom of 600 the backup must hold 400 bytes; one of any
    // other size is not copied into the file.
    if (static_cast<std::uint64_t>(old.st_size) != m.oldSize - m.backupFrom) return keep(EIO);
    const auto from = static_cast<off_t>(m.backupFrom);
    const auto size = static_cast<std::size_t>(m.oldSize - m.backupFrom);
    if (static_cast<std::uint64_t>(now.st_size) == m.oldSize && SameBytes(fd, from, backup.Get(), 0, size)) {
      return removeWith(RewriteNotice::Kind::Unchanged);
    }
    // Asked only here, as the outcomes above do not change the file.
    if (!lock.MayWrite()) return keep(EACCES);
    // The order matters: the backup may go only after fsync has succeeded. If this process dies
    // earlier, the manifest is still there and the next open starts again. In the example above, a
    // file now 1300 bytes long gets bytes 600 to 999 back, and ftruncate cuts the last 300.
    CopyRange(backup.Get(), 0, fd, from, size);
    if (::ftruncate(fd, static_cast<off_t>(m.oldSize)) != 0) return keep(errno);
    if (::fsync(fd) != 0) return keep(errno);
    return removeWith(RewriteNotice::Kind::PutBack);
  } catch (const FileSystemRefusal& refusal) {
    return keep(refusal.Cause().error != 0 ? refusal.Cause().error : EIO);
  }
}

// A partial backup or manifest of the file, left by a writer killed while it made them.
void RemovePartialBackups(int folder, const struct stat& file) {
  ForEachEntry(folder, [&](const char* entry) {
    const std::string_view name(entry);
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    if (!name.ends_with(".part") || !BackupNameNumbers(name, device, inode)) return;
    // Both numbers must match, as a partial name gives no path to fall back on.
    if (device == static_cast<std::uint64_t>(file.st_dev) && inode == static_cast<std::uint64_t>(file.st_ino)) {
      ::unlinkat(folder, entry, 0);
    }
  });
}

bool Removable(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid(); }

// The fresh files of replacements of the file (its inode named in them), in its folder.
void RemoveFreshFiles(const std::string& target, std::uint64_t inode) {
  const std::string first = BaseNameOf(FreshFileName(target, inode, 0));
  const FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.IsOpen()) return;
  ForEachEntry(folder.Get(), [&](const char* entry) {
    const std::string_view name(entry);
    // The dash is required so that a longer name that merely begins the same is left alone: for a
    // first of F, F and F-2 match but F2 does not.
    if (name != first && !(name.starts_with(first) && name.substr(first.size()).starts_with('-'))) return;
    struct stat st {};
    if (::fstatat(folder.Get(), entry, &st, AT_SYMLINK_NOFOLLOW) == 0 && Removable(st)) {
      ::unlinkat(folder.Get(), entry, 0);
    }
  });
}

}  // namespace

bool TidyUnderLock(const WriteLock& lock, std::vector<RewriteNotice>& notices) {
  const WriteLock::State state = lock.Outcome();
  if (state != WriteLock::State::Held && state != WriteLock::State::Unlocked) return false;
  const bool locked = state == WriteLock::State::Held;
  const struct stat& file = lock.Status();
  bool changed = false;
  std::string folderPath;
  const FileDescriptor folder = OpenExistingBackupFolder(folderPath);
  if (folder.IsOpen()) {
    for (const Pending& pending : PendingRewrites(folder.Get(), file, lock.Target())) {
      // Without a lock, the process check is the only sign that a writer is still at work.
      if (!locked && WriterMayRun(pending.manifest)) continue;
      const RewriteNotice notice = Recover(lock, folder.Get(), folderPath, pending);
      changed = changed || notice.kind == RewriteNotice::Kind::PutBack;
      notices.push_back(notice);
      TellRewriteNoticeListener(notice);
    }
    // A partial file of a working writer looks the same as a leftover, so only a held lock allows
    // its removal.
    if (locked) RemovePartialBackups(folder.Get(), file);
  }
  if (locked) RemoveFreshFiles(lock.Target(), static_cast<std::uint64_t>(file.st_ino));
  return changed;
}

void TidyAfterKilledWriters(int fd, const struct stat& opened, std::vector<RewriteNotice>& notices) {
  // The path the kernel gives the open file: its links resolved as the kernel resolves them.
  std::string target;
  // A file whose path cannot be had is left as it is, and the reader goes on without an error.
  try {
    target = OpenFilePath(fd);
  } catch (const FileSystemRefusal&) {
    return;
  }
  struct stat fresh {};
  // The single lstat is tried first; the walk through the backup folder is made only when it finds
  // nothing.
  bool found = ::lstat(FreshFileName(target, static_cast<std::uint64_t>(opened.st_ino), 0).c_str(), &fresh) == 0;
  if (!found) {
    std::string folderPath;
    const FileDescriptor folder = OpenExistingBackupFolder(folderPath);
    found = folder.IsOpen() && !PendingRewrites(folder.Get(), opened, target).empty();
  }
  if (!found) return;
  WriteLock lock(target);
  TidyUnderLock(lock, notices);
  lock.RemoveMadeFile();
}

}  // namespace tolvek::ini
