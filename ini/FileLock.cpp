// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "ini/DurableFile.h"

namespace tolvek::ini {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kUsualPatience{15000};
std::atomic<std::chrono::milliseconds::rep> patienceMs{kUsualPatience.count()};

constexpr off_t kLastPosition = std::numeric_limits<off_t>::max();
constexpr off_t kHolderPosition = kLastPosition - 1;
constexpr off_t kRewritePosition = kLastPosition;

struct flock Range(short type, off_t start, off_t length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  return range;
}

// Every position before the holder's.
struct flock WritersRange(short type) {
  return Range(type, 0, kHolderPosition);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The write lock of another open file that is in the way of a lock on the range; locks for reading
// are not reported, since a query for reading meets write locks only.
std::optional<struct flock> WriteLockInTheWay(int fd, struct flock range) {
  range.l_type = F_RDLCK;
  range.l_pid = 0;
  if (::fcntl(fd, F_OFD_GETLK, &range) != 0 || range.l_type == F_UNLCK) return std::nullopt;
  return range;
}

// The process of the writer in the way, when its lock names one: our writers' holder lock, or a
// classic lock of another program's writer.
std::optional<pid_t> HolderOf(int fd) {
  for (const struct flock& range : {Range(F_RDLCK, kHolderPosition, 1), WritersRange(F_RDLCK)}) {
    if (const auto found = WriteLockInTheWay(fd, range); found && found->l_pid > 0) return found->l_pid;
  }
  return std::nullopt;
}

enum class Locking { Held, OnlyReadersInTheWay, Busy, Unsupported };

// Takes the writers' lock, trying at growing intervals until the deadline or a stop.
Locking LockWriters(int fd, Clock::time_point deadline, const LockWait& wait) {
  auto pause = std::chrono::microseconds(50);
  bool noWriterSeen = false;
  for (;;) {
    struct flock range = WritersRange(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return Locking::Held;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return Locking::Unsupported;
    if (!WriteLockInTheWay(fd, WritersRange(F_RDLCK))) {
      // Twice in a row, so that a writer that let go between the try and the question is not
      // taken for a reader.
      if (noWriterSeen) return Locking::OnlyReadersInTheWay;
      noWriterSeen = true;
      continue;
    }
    noWriterSeen = false;
    const auto now = Clock::now();
    if (now >= deadline || wait.stop.stop_requested()) return Locking::Busy;
    if (wait.whileWaiting) wait.whileWaiting();
    if (wait.stop.stop_requested()) return Locking::Busy;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - Clock::now()));
    pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
}

// The files whose write lock this process holds. Another lock of this process on one of them
// (a second IniFile on the same file, used inside the first one's group) could only wait for
// the process itself, so it is not waited for.
std::mutex heldMutex;
std::set<std::pair<dev_t, ino_t>> heldHere;

bool HeldHere(const struct stat& st) {
  const std::lock_guard<std::mutex> guard(heldMutex);
  return heldHere.contains({st.st_dev, st.st_ino});
}

// The file could not be opened for writing, but may still be read by this user.
bool OnlyReadable(int error) { return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY; }

std::string EntryOf(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The path that the open file has now, as the kernel names it; empty when it cannot say.
std::string RealPathOf(int fd) {
  try {
    return OpenFilePath(fd);
  } catch (const FileSystemRefusal&) {
    return {};
  }
}

constexpr int kOpenForWriting = O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

std::chrono::milliseconds LockPatience() { return std::chrono::milliseconds(patienceMs.load()); }

void SetLockPatienceForTests(std::chrono::milliseconds patience) {
  patienceMs.store(patience.count() > 0 ? patience.count() : kUsualPatience.count());
}

WriteLock::WriteLock(const std::string& path, const LockWait& wait) {
  const auto patience = std::max(wait.patience.value_or(LockPatience()), std::chrono::milliseconds(0));
  const auto deadline = Clock::now() + patience;
  // Each new round means that another writer replaced or removed the file meanwhile.
  for (int round = 0; round == 0 || Clock::now() < deadline; ++round) {
    if (TryOnce(path, deadline, wait)) return;
  }
  made_ = false;
  fd_ = FileDescriptor();
  state_ = State::Busy;
}

WriteLock::Opening WriteLock::OpenNamed(const std::string& path) {
  // O_PATH: the kernel resolves the path, its links and their protections included, and opens
  // nothing yet, so that a FIFO or a device is never opened for reading or writing.
  const FileDescriptor found(::open(path.c_str(), O_PATH | O_CLOEXEC));
  if (found.IsOpen()) {
    struct stat st {};
    if (::fstat(found.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
      state_ = State::Unreadable;
      return Opening::Done;
    }
    // Opened again through the descriptor, not the path: it is the file just looked at.
    fd_ = FileDescriptor(::open(EntryOf(found.Get()).c_str(), kOpenForWriting));
    if (fd_.IsOpen()) return Opening::Opened;
    state_ = OnlyReadable(errno) ? State::ReadOnly : State::Unreadable;
    return Opening::Done;
  }
  if (errno != ENOENT) {
    state_ = errno == ENOTDIR ? State::NoFile : State::Unreadable;
    return Opening::Done;
  }
  fd_ = FileDescriptor(::open(path.c_str(), kOpenForWriting | O_CREAT | O_EXCL, 0666));
  if (!fd_.IsOpen() && errno == EEXIST) {
    struct stat link {};
    // A dangling link: the kernel makes its target, as opening the link for writing does.
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      fd_ = FileDescriptor(::open(path.c_str(), kOpenForWriting | O_CREAT, 0666));
    } else {
      errno = EEXIST;
    }
  }
  if (!fd_.IsOpen()) {
    if (errno == EEXIST) return Opening::Again;  // made by another writer meanwhile
    state_ = State::NoFile;
    return Opening::Done;
  }
  struct stat made {};
  made_ = ::fstat(fd_.Get(), &made) == 0 && made.st_size == 0;
  return Opening::Opened;
}

bool WriteLock::TryOnce(const std::string& path, Clock::time_point deadline, const LockWait& wait) {
  made_ = false;
  fd_ = FileDescriptor();
  folder_ = FileDescriptor();
  holder_.reset();
  const Opening opening = OpenNamed(path);
  if (opening != Opening::Opened) return opening == Opening::Done;
  if (::fstat(fd_.Get(), &status_) != 0 || !S_ISREG(status_.st_mode)) {
    made_ = false;
    state_ = State::Unreadable;
    return true;
  }
  target_ = RealPathOf(fd_.Get());
  if (status_.st_nlink == 0) return false;  // removed since it was opened
  if (target_.empty()) {
    state_ = State::Unreadable;
    return true;
  }
  name_ = BaseNameOf(target_);
  folder_ = FileDescriptor(::open(FolderOf(target_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder_.IsOpen() || !StillNamed()) return false;
  if (HeldHere(status_)) {
    made_ = false;
    holder_ = ::getpid();
    state_ = State::Busy;
    return true;
  }
  const Locking locked = LockWriters(fd_.Get(), deadline, wait);
  if (locked == Locking::Busy) {
    holder_ = HolderOf(fd_.Get());
    // Another writer has the file made here open and will write it: it is not ours to remove.
    made_ = false;
    state_ = State::Busy;
    return true;
  }
  // Another writer may have replaced the file while this one waited for it.
  if (!StillNamed()) return false;
  if (::fstat(fd_.Get(), &status_) != 0) {
    state_ = State::Unreadable;
    return true;
  }
  state_ = locked == Locking::Held ? State::Held : State::Unlocked;
  if (state_ == State::Held) {
    struct flock holder = Range(F_WRLCK, kHolderPosition, 1);
    (void)::fcntl(fd_.Get(), F_SETLK, &holder);  // only what a busy writer is told
    const std::lock_guard<std::mutex> guard(heldMutex);
    heldHere.insert({status_.st_dev, status_.st_ino});
    registered_ = true;
  }
  return true;
}

WriteLock::~WriteLock() {
  if (!registered_) return;
  const std::lock_guard<std::mutex> guard(heldMutex);
  heldHere.erase({status_.st_dev, status_.st_ino});
}

bool WriteLock::StillNamed() const {
  struct stat named {};
  return folder_.IsOpen() && ::fstatat(folder_.Get(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         SameFile(named, status_);
}

void WriteLock::RemoveMadeFile() {
  if (!made_) return;
  made_ = false;
  struct stat named {};
  if (StillNamed() && ::fstat(fd_.Get(), &named) == 0 && named.st_size == 0) {
    ::unlinkat(folder_.Get(), name_.c_str(), 0);
  }
}

RewriteMark::RewriteMark(int fd) : fd_(fd) {
  struct flock mark = Range(F_WRLCK, kRewritePosition, 1);
  held_ = ::fcntl(fd_, F_OFD_SETLK, &mark) == 0;
}

RewriteMark::~RewriteMark() {
  if (!held_) return;
  struct flock mark = Range(F_UNLCK, kRewritePosition, 1);
  (void)::fcntl(fd_, F_OFD_SETLK, &mark);
}

bool RewriteUnderWay(int fd) { return WriteLockInTheWay(fd, Range(F_RDLCK, kRewritePosition, 1)).has_value(); }

}  // namespace tolvek::ini
