#pragma once
// The copy of a things file's old bytes that a rewrite in place keeps until the new bytes are
// durable, in the user's cache folder: $XDG_CACHE_HOME/tolvek/, or ~/.cache/tolvek/ when that is
// not set (folder mode 0700, file mode 0600).
//
// A backup is named only once it is whole and durable (made unnamed, or under a name ending in
// ".part" where the file system cannot make unnamed files).
// A rewrite that is cut short (the program killed, the machine down) leaves the backup behind;
// the things file may then hold a mix of old and new bytes. To recover, copy the backup over the
// things file: its name is the things file's name, the file's inode number, and the time of the
// save, so the newest backup of that name is the one to take (`ls -t ~/.cache/tolvek/`).
#include <cstddef>
#include <string>

#include "ini/FileDescriptor.h"

namespace tolvek::ini {

class SaveBackup {
 public:
  // Copies the whole of the open file `source` (the things file `target`) into a fresh backup
  // and makes the copy and its name durable. Throws FileSystemRefusal when that cannot be done,
  // in which case no backup is left.
  SaveBackup(int source, const std::string& target);
  // Leaves the backup where it is unless Remove or PutBack removed it.
  ~SaveBackup();
  SaveBackup(const SaveBackup&) = delete;
  SaveBackup& operator=(const SaveBackup&) = delete;

  // The new bytes are durable: the backup goes.
  void Remove();
  // A rewrite failed part way: writes the old bytes back into the file, cuts it to their length
  // and syncs it; removes the backup when that worked, and keeps it for the user otherwise.
  void PutBack(int fd) noexcept;

  const std::string& Path() const { return path_; }

 private:
  FileDescriptor folder_;
  FileDescriptor file_;
  std::string name_;
  std::string path_;
  std::size_t size_ = 0;
};

// The folder the backups go into; made (mode 0700) when missing. Throws FileSystemRefusal when
// it cannot be made or is not this user's own.
std::string BackupFolder();

}  // namespace tolvek::ini
