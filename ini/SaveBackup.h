// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The copy of a things file's old bytes (those from the first byte it changes to the end) that a
// rewrite in place keeps until the new bytes are durable, in the user's cache folder:
// $XDG_CACHE_HOME/tolvek/, or ~/.cache/tolvek/ when that is not set (folder mode 0700, file mode
// 0600).
//
// Beside the backup STEM.bak stands its manifest STEM.rewrite (see ini/RewriteManifest.h): the
// file it protects and the size and hash of the bytes that file holds once the rewrite is
// complete. The stem is the things file's name, its device and inode numbers, the time of the
// save, the process and a count. Both are made unnamed (or under a name ending in ".part" where
// the file system cannot make unnamed files), named only once whole and synced, the manifest
// first, and made durable before the rewrite changes a byte. A rewrite cut short (the program
// killed, the machine down) leaves both behind, and the next open of the file by any of the
// engine's readers or writers puts the file right with them (see ini/KilledWrites.h).
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ini/FileDescriptor.h"
#include "ini/FileLock.h"

namespace tolvek::ini {

// The bytes a rewrite leaves in its file once it is complete.
struct ExpectedBytes {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;  // ContentHash
};

class SaveBackup {
 public:
  // Copies the locked file's bytes from `from` to its end (those that the rewrite will change)
  // into a fresh backup, still unnamed, and syncs it. Throws FileSystemRefusal (its step Backup)
  // when that cannot be done, in which case nothing is left.
  SaveBackup(const WriteLock& lock, std::size_t from);
  // Leaves the backup and its manifest where they are unless Remove or PutBack removed them.
  ~SaveBackup();
  SaveBackup(const SaveBackup&) = delete;
  SaveBackup& operator=(const SaveBackup&) = delete;

  // Writes the manifest that names the file and the bytes expected after the rewrite, names it
  // and then the backup, and makes both durable: from here on the rewrite may change the file.
  // Throws FileSystemRefusal (its step Backup), in which case neither is left.
  void Expect(const ExpectedBytes& after);
  // The new bytes are durable: the backup and its manifest go, and their going is made durable.
  void Remove() noexcept;
  // A rewrite failed part way: writes the old bytes back into the file (from where the backup
  // starts), cuts it to their length and syncs it; removes the backup when that worked, and keeps it (with its
  // manifest, for the next open to try again) otherwise.
  void PutBack(int fd) noexcept;

  const std::string& Path() const { return path_; }

 private:
  std::string target_;
  struct stat status_ {};
  std::string folderPath_;
  FileDescriptor folder_;
  FileDescriptor file_;
  std::string partial_;  // the backup's name while it is made, where it cannot be made unnamed
  std::string stem_;
  std::string path_;
  std::size_t size_ = 0;  // the old file's
  std::size_t from_ = 0;  // where the backup's bytes start in it
};

// The folder the backups go into; made (mode 0700) when missing. Throws FileSystemRefusal when
// it cannot be made or is not this user's own.
std::string BackupFolder();

// The backup folder opened, when it exists and is this user's own; makes nothing. Not open
// otherwise, as when no home folder is known.
FileDescriptor OpenExistingBackupFolder(std::string& path);

// Removes the backup STEM.bak and then its manifest STEM.rewrite from the open backup folder, and
// syncs the folder. Nothing for a name that is missing.
void RemoveBackupAndManifest(int folder, const std::string& stem) noexcept;

// The device and inode numbers a name in the backup folder was made for, read from its stem
// (after a ".bak", ".rewrite" and ".part" at its end are taken off); false for any other name.
bool BackupNameNumbers(std::string_view name, std::uint64_t& device, std::uint64_t& inode);

}  // namespace tolvek::ini
