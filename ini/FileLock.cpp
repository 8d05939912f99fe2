#include "ini/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The files whose write lock this process holds. Another lock of this process on one of them
// (a second IniFile on the same file, used inside the first one's group) could only wait for
// the process itself, so it is not waited for.
std::mutex heldMutex;
std::set<std::pair<dev_t, ino_t>> heldHere;

bool HeldHere(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  const std::lock_guard<std::mutex> guard(heldMutex);
  return heldHere.contains({st.st_dev, st.st_ino});
}

// The file could not be opened for writing, but may still be read (and so locked) by this user.
bool OnlyReadable(int error) { return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY; }

}  // namespace

std::chrono::milliseconds LockPatience() { return std::chrono::milliseconds(patienceMs.load()); }

void SetLockPatienceForTests(std::chrono::milliseconds patience) {
  patienceMs.store(patience.count() > 0 ? patience.count() : kUsualPatience.count());
}

LockResult LockUntil(int fd, int operation, Clock::time_point deadline) {
  if (HeldHere(fd)) return LockResult::Busy;
  // flock cannot wait with a time limit, so it is tried without waiting, at growing intervals.
  auto pause = std::chrono::microseconds(50);
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return LockResult::Held;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return LockResult::Unsupported;
    const auto now = Clock::now();
    if (now >= deadline) return LockResult::Busy;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
}

WriteLock::WriteLock(const std::string& path) {
  const auto deadline = Clock::now() + LockPatience();
  // Each new round means that another writer replaced or removed the file meanwhile.
  for (int round = 0; round == 0 || Clock::now() < deadline; ++round) {
    made_ = false;
    fd_ = FileDescriptor();
    try {
      target_ = FinalTarget(path);
    } catch (const FileSystemRefusal&) {
      state_ = State::Unreadable;
      return;
    }
    struct stat found {};
    if (::stat(target_.c_str(), &found) != 0) {
      if (errno != ENOENT) {
        state_ = errno == ENOTDIR ? State::NoFile : State::Unreadable;
        return;
      }
      constexpr int kMake = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
      fd_ = FileDescriptor(::open(target_.c_str(), kMake, 0666));
      if (!fd_.IsOpen()) {
        if (errno == EEXIST) continue;
        state_ = State::NoFile;
        return;
      }
      made_ = true;
      writable_ = true;
    } else {
      if (!S_ISREG(found.st_mode)) {
        state_ = State::Unreadable;
        return;
      }
      constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
      fd_ = FileDescriptor(::open(target_.c_str(), O_RDWR | kFlags));
      writable_ = fd_.IsOpen();
      if (!fd_.IsOpen() && OnlyReadable(errno)) fd_ = FileDescriptor(::open(target_.c_str(), O_RDONLY | kFlags));
      if (!fd_.IsOpen()) {
        if (errno == ENOENT || errno == ELOOP) continue;  // replaced by another file or a link
        state_ = State::Unreadable;
        return;
      }
    }
    if (::fstat(fd_.Get(), &status_) != 0 || !S_ISREG(status_.st_mode)) {
      state_ = State::Unreadable;
      return;
    }
    const LockResult locked = LockUntil(fd_.Get(), LOCK_EX, deadline);
    if (locked == LockResult::Busy) {
      // Another writer has the file made here open and will write it: it is not ours to remove.
      made_ = false;
      state_ = State::Busy;
      return;
    }
    struct stat named {};
    if (::stat(target_.c_str(), &named) != 0 || !SameFile(named, status_)) continue;
    if (::fstat(fd_.Get(), &status_) != 0) {
      state_ = State::Unreadable;
      return;
    }
    state_ = locked == LockResult::Held ? State::Held : State::Unlocked;
    if (state_ == State::Held) {
      const std::lock_guard<std::mutex> guard(heldMutex);
      heldHere.insert({status_.st_dev, status_.st_ino});
    }
    return;
  }
  made_ = false;
  state_ = State::Busy;
}

WriteLock::~WriteLock() {
  if (state_ != State::Held) return;
  const std::lock_guard<std::mutex> guard(heldMutex);
  heldHere.erase({status_.st_dev, status_.st_ino});
}

bool WriteLock::MayWrite() const { return (state_ == State::Held || state_ == State::Unlocked) && writable_; }

void WriteLock::RemoveMadeFile() {
  if (!made_) return;
  made_ = false;
  struct stat named {};
  if (::stat(target_.c_str(), &named) == 0 && SameFile(named, status_) && named.st_size == 0) {
    ::unlink(target_.c_str());
  }
}

}  // namespace tolvek::ini
