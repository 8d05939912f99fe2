#include "ini/SaveBackup.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ini/DurableFile.h"
#include "ini/UnnamedFiles.h"

namespace tolvek::ini {
namespace {

[[noreturn]] void Refuse(const std::string& what, int error) {
  throw FileSystemRefusal(what, error, WriteCause::Step::Backup);
}

std::string CacheHome() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return cache;
  const char* home = std::getenv("HOME");
  std::string folder = home != nullptr && home[0] == '/' ? home : "";
  if (folder.empty()) {
    const passwd* user = ::getpwuid(::geteuid());
    if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') Refuse("the home folder", ENOENT);
    folder = user->pw_dir;
  }
  return folder + "/.cache";
}

void MakeFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Refuse("mkdir " + folder, errno);
}

// Opens the folder, which must be this user's own and closed to everyone else.
FileDescriptor OpenOwnFolder(const std::string& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.IsOpen()) Refuse("open " + folder, errno);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) Refuse("fstat " + folder, errno);
  if (st.st_uid != ::geteuid()) Refuse(folder, EPERM);
  if ((st.st_mode & 077) != 0 && ::fchmod(fd.Get(), 0700) != 0) Refuse("chmod " + folder, errno);
  return fd;
}

std::string Hex(std::uint64_t value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  return std::string(digits, end);
}

std::string BackupName(const std::string& target, const struct stat& st, int attempt) {
  static std::atomic<unsigned> counter{0};
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string suffix = "." + Hex(static_cast<std::uint64_t>(st.st_ino)) + "." + stamp + "." +
                             std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + "-" +
                             std::to_string(attempt) + ".bak";
  std::string base = BaseNameOf(target);
  if (base.size() + suffix.size() > NAME_MAX) base.resize(NAME_MAX - suffix.size());
  return base + suffix;
}

// Copies from one open file to another, from the start of each, until the source ends.
void CopyWhole(int from, int to, std::size_t size) {
  off_t in = 0;
  off_t out = 0;
  while (static_cast<std::size_t>(in) < size) {
    const ssize_t copied = ::copy_file_range(from, &in, to, &out, size - static_cast<std::size_t>(in), 0);
    if (copied > 0) continue;
    if (copied == 0) Refuse("copy", EIO);  // the file ended early: it is not the locked version
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) Refuse("copy", errno);
    // No copy between these file systems: an ordinary read and write.
    char buffer[1 << 16];
    while (static_cast<std::size_t>(in) < size) {
      const ssize_t got = ::pread(from, buffer, sizeof buffer, in);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) Refuse("read", got < 0 ? errno : EIO);
      for (ssize_t done = 0; done < got;) {
        const ssize_t put = ::pwrite(to, buffer + done, static_cast<std::size_t>(got - done), out);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) Refuse("write", put < 0 ? errno : ENOSPC);
        done += put;
        out += put;
      }
      in += got;
    }
  }
}

// The names are made unique, so a file system that cannot refuse to replace may rename plainly.
int RenameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
  const int renamed = ::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE);
  if (renamed != 0 && errno == EINVAL) return ::renameat(folder, from.c_str(), folder, to.c_str());
  return renamed;
}

}  // namespace

std::string BackupFolder() {
  const std::string cache = CacheHome();
  MakeFolder(cache);
  const std::string folder = cache + "/tolvek";
  MakeFolder(folder);
  OpenOwnFolder(folder);
  return folder;
}

SaveBackup::SaveBackup(int source, const std::string& target) {
  struct stat st {};
  if (::fstat(source, &st) != 0) Refuse("fstat " + target, errno);
  const std::string folder = BackupFolder();
  folder_ = OpenOwnFolder(folder);
  size_ = static_cast<std::size_t>(st.st_size);
  // The copy is made unnamed, or under a name marked as partial, and named only once it is
  // whole and durable: a backup that a user finds is always whole.
  if (UnnamedFilesUsable()) file_ = FileDescriptor(::openat(folder_.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  std::string partial;
  for (int attempt = 0; !file_.IsOpen(); ++attempt) {
    partial = BackupName(target, st, attempt) + ".part";
    file_ = FileDescriptor(
        ::openat(folder_.Get(), partial.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file_.IsOpen() && (errno != EEXIST || attempt == 100)) Refuse("create a backup in " + folder, errno);
  }
  try {
    CopyWhole(source, file_.Get(), size_);
    if (::fsync(file_.Get()) != 0) Refuse("fsync a backup in " + folder, errno);
    for (int attempt = 0; name_.empty(); ++attempt) {
      const std::string name = BackupName(target, st, attempt);
      const int named = partial.empty() ? ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(file_.Get())).c_str(),
                                                   folder_.Get(), name.c_str(), AT_SYMLINK_FOLLOW)
                                        : RenameWithoutReplacing(folder_.Get(), partial, name);
      if (named == 0) {
        name_ = name;
        partial.clear();
      } else if (errno != EEXIST || attempt == 100) {
        Refuse("name a backup in " + folder, errno);
      }
    }
    if (::fsync(folder_.Get()) != 0 && errno != EINVAL) Refuse("fsync " + folder, errno);
  } catch (...) {
    if (!partial.empty()) ::unlinkat(folder_.Get(), partial.c_str(), 0);
    Remove();
    throw;
  }
  path_ = folder + "/" + name_;
}

SaveBackup::~SaveBackup() = default;

void SaveBackup::Remove() {
  if (name_.empty()) return;
  ::unlinkat(folder_.Get(), name_.c_str(), 0);
  name_.clear();
}

void SaveBackup::PutBack(int fd) noexcept {
  try {
    CopyWhole(file_.Get(), fd, size_);
    if (::ftruncate(fd, static_cast<off_t>(size_)) != 0) return;
    if (::fsync(fd) != 0) return;
    Remove();
  } catch (const FileSystemRefusal&) {
    // The old bytes stay in the backup, for the user to copy back.
  }
}

}  // namespace tolvek::ini
