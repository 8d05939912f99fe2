#pragma once
// The advisory locks that the engine's writers and readers take on a things file, so that two
// writers (windows, command-line tools, any number of each) never lose each other's writes: a
// write is based on a read made under the same lock it is written under.
//
// flock rather than fcntl locks: a flock lock belongs to its open file description, so closing
// another descriptor of the same file (a second IniFile on it, a reader in the same process)
// does not drop it, as it drops a classic fcntl lock; it covers the whole file, which is what
// the writers share; and it can be taken on a descriptor opened for reading only. Linux's NFS
// client carries it as a byte-range lock, so writers on other machines see it as well.
// Programs that take no lock (a text editor) are not kept out; the view's identity check and
// the store's comparison of a thing's section are what notice them.
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "ini/FileDescriptor.h"

namespace tolvek::ini {

// How long a writer or a reader waits for a lock that another program holds: a writer is then
// refused, a reader reads without it. Long beyond any store of a large file, short enough that
// a stopped program cannot hang the window.
std::chrono::milliseconds LockPatience();
// A patience of zero or less puts the usual one back.
void SetLockPatienceForTests(std::chrono::milliseconds patience);

enum class LockResult { Held, Busy, Unsupported };

// Takes the flock operation (LOCK_SH or LOCK_EX) on the descriptor, waiting until the deadline.
LockResult LockUntil(int fd, int operation, std::chrono::steady_clock::time_point deadline);

// The exclusive lock of one write, a lone write or a group: taken before the read that the write
// is based on, released after the replacement or the rewrite in place. Released when destroyed.
class WriteLock {
 public:
  enum class State {
    Held,        // the file the path names is open and locked
    Unlocked,    // open, but the file system keeps no locks: written as without them
    Busy,        // another writer kept the lock past the patience
    NoFile,      // missing, and it cannot be made (no folder, no permission)
    Unreadable,  // not a readable regular file, or its links cannot be followed
  };

  // Finds the file the path finally names, opens it (a missing one is made empty, so that its
  // creation is locked like any other write), locks it, and makes sure the path still names the
  // locked file; when another writer replaced or removed it in between, starts again. Never
  // opens anything but a regular file, and never blocks on one.
  explicit WriteLock(const std::string& path);
  ~WriteLock();
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  State Outcome() const { return state_; }
  // The file is open, locked (or on a file system without locks) and open for writing.
  bool MayWrite() const;
  // The open file; read it through this, not through the path, while the lock is held.
  int Descriptor() const { return fd_.Get(); }
  // The file the path finally names, its symbolic links followed.
  const std::string& Target() const { return target_; }
  // The locked file's status as it was once the lock was taken.
  const struct stat& Status() const { return status_; }

  // The file was made empty for this lock: once a write has replaced it, it is no longer ours
  // to remove. Otherwise RemoveMadeFile removes it again, provided the path still names it and
  // it is still empty; nothing in every other case.
  void KeepMadeFile() { made_ = false; }
  void RemoveMadeFile();

 private:
  FileDescriptor fd_;
  std::string target_;
  struct stat status_ {};
  State state_ = State::Unreadable;
  bool writable_ = false;
  bool made_ = false;
};

}  // namespace tolvek::ini
