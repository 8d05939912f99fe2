// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The advisory lock by which the engine's writers keep each other off a things file, so that two
// writers (windows, command-line tools, any number of each) never lose each other's writes: a
// write is based on a read made under the same lock it is written under.
//
// Only a writer can hold writers off. The lock is an open file description lock for writing
// (F_OFD_SETLK with F_WRLCK), which the kernel grants only on a descriptor open for writing, so a
// user who may only read the file cannot take it. Readers of the engine take no lock at all: they
// read and then check that the file stayed one version meanwhile (see ReadWholeFile). flock locks
// do not meet these locks at all. A lock for reading that another program holds (fcntl or OFD) is
// in the way of the write lock, but only a reader holds one, since the engine's writers take
// write locks only: a writer that finds nothing but such locks in its way writes without the lock
// (State::Unlocked) rather than wait for a reader.
// An OFD lock belongs to its open file description: closing another descriptor of the same file
// (a second IniFile on it, a reader in the same process) does not drop it, as it drops a classic
// fcntl lock. Linux's NFS client carries it to the server as a byte-range lock, so writers on
// other machines see it as well. Programs that take no lock (a text editor) are not kept out; the
// view's identity check and the store's comparison of a thing's section are what notice them.
//
// Where the locks lie in the file's lock table (positions far past any byte of a things file):
// the writers' lock covers every position but the last two. The last but one carries a classic
// fcntl lock of the same writer, only so that a writer kept waiting can learn the holder's
// process ID, which the kernel reports for classic locks and not for OFD locks. The last is held
// while the file is rewritten in place, so that readers wait for the rewrite to end instead of
// reading it half way.
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "ini/FileDescriptor.h"

namespace tolvek::ini {

// How long a writer waits for a lock that another writer holds before it is refused, and how long
// a reader waits for another writer's rewrite in place to end. Long beyond any store of a large
// file, short enough that a stopped program cannot hang the window.
std::chrono::milliseconds LockPatience();
// A patience of zero or less puts the usual one back.
void SetLockPatienceForTests(std::chrono::milliseconds patience);

// How a writer waits for another writer's lock: at most the patience (the usual one when none is
// given; zero tries once and does not wait), and no longer than until the stop token is asked to
// stop. The wait is made of short tries, so a stop is seen within milliseconds.
struct LockWait {
  std::optional<std::chrono::milliseconds> patience;
  std::stop_token stop;
  // Called on the waiting thread between the tries while another writer holds the lock, so that
  // a window can go on painting there and offer to stop the wait. Optional.
  std::function<void()> whileWaiting;
};

// The exclusive lock of one write, a lone write or a group: taken before the read that the write
// is based on, released after the replacement or the rewrite in place. Released when destroyed.
class WriteLock {
 public:
  enum class State {
    Held,        // the file the path names is open for writing and locked
    Unlocked,    // open for writing, but not locked: the file system keeps no locks, or only
                 // readers' locks are in the way; written as without locks
    Busy,        // another writer kept the lock past the patience, or the wait was stopped
    ReadOnly,    // a regular file that this user may not open for writing
    NoFile,      // missing, and it cannot be made (no folder, no permission)
    Unreadable,  // not a regular file, or the kernel refuses to follow the path's links
  };

  // Opens the file the path names, the kernel following its links (so that its protections of
  // links in shared folders apply), and works from the descriptor from then on: the file's real
  // path is the one the descriptor names, and its folder is held open. A missing file is made
  // empty, so that its creation is locked like any other write. Locks it, then makes sure the
  // folder still names the locked file under that name; when another writer replaced or removed
  // it in between, starts again. Never opens anything but a regular file for reading or writing,
  // and never blocks on one.
  explicit WriteLock(const std::string& path, const LockWait& wait = {});
  ~WriteLock();
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  State Outcome() const { return state_; }
  // The file is open for writing, and locked or on its own.
  bool MayWrite() const { return state_ == State::Held || state_ == State::Unlocked; }
  // The open file; read it through this, not through the path, while the lock is held.
  int Descriptor() const { return fd_.Get(); }
  // The real path of the open file, as the descriptor names it: links followed by the kernel.
  const std::string& Target() const { return target_; }
  // The folder that holds the file (open without access, for the calls relative to it) and the
  // file's name in it. A replacement is made there and renamed over that name.
  int Folder() const { return folder_.Get(); }
  const std::string& Name() const { return name_; }
  // The locked file's status as it was once the lock was taken.
  const struct stat& Status() const { return status_; }
  // For Busy: the process that holds the lock, when the kernel tells.
  std::optional<pid_t> Holder() const { return holder_; }
  // Whether the folder still names the locked file under its name.
  bool StillNamed() const;

  // The file was made empty for this lock: once a write has replaced it, it is no longer ours
  // to remove. Otherwise RemoveMadeFile removes it again, provided the folder still names it and
  // it is still empty; nothing in every other case.
  void KeepMadeFile() { made_ = false; }
  void RemoveMadeFile();

 private:
  // One try at opening and locking; false when it must start again.
  bool TryOnce(const std::string& path, std::chrono::steady_clock::time_point deadline, const LockWait& wait);
  enum class Opening { Opened, Done, Again };
  Opening OpenNamed(const std::string& path);

  FileDescriptor fd_;
  FileDescriptor folder_;
  std::string target_;
  std::string name_;
  struct stat status_ {};
  State state_ = State::Unreadable;
  std::optional<pid_t> holder_;
  bool made_ = false;
  bool registered_ = false;
};

// Held while a writer that holds the lock rewrites the file in place: readers of the engine wait
// for it to end (RewriteUnderWay) rather than read the file half way. Nothing where the file
// system keeps no locks.
class RewriteMark {
 public:
  explicit RewriteMark(int fd);
  ~RewriteMark();
  RewriteMark(const RewriteMark&) = delete;
  RewriteMark& operator=(const RewriteMark&) = delete;

 private:
  int fd_;
  bool held_ = false;
};

// Whether another open file of this file holds the rewrite mark; asks on any descriptor, even one
// open for reading only, and takes no lock.
bool RewriteUnderWay(int fd);

}  // namespace tolvek::ini
