// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/SaveBackup.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "ini/DurableFile.h"
#include "ini/FileCopy.h"
#include "ini/RewriteManifest.h"
#include "ini/UnnamedFiles.h"

namespace tolvek::ini {
namespace {

[[noreturn]] void Refuse(const std::string& what, int error) {
  throw FileSystemRefusal(what, error, WriteCause::Step::Backup);
}

// A relative or missing XDG_CACHE_HOME is passed over for HOME, and a relative or missing HOME for
// the effective user's entry in the password database.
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
  // A name that exists already counts as success, whatever kind of file it is. Only the last
  // component is made, so a missing parent folder is refused.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Refuse("mkdir " + folder, errno);
}

// Opens the folder, which must be this user's own and closed to everyone else.
FileDescriptor OpenOwnFolder(const std::string& folder) {
  // O_NOFOLLOW makes the open fail when the last component is a symbolic link, and O_DIRECTORY
  // when it is not a folder. The checks after it go by the descriptor, so they concern the very
  // folder that is returned.
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.IsOpen()) Refuse("open " + folder, errno);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) Refuse("fstat " + folder, errno);
  if (st.st_uid != ::geteuid()) Refuse(folder, EPERM);
  // Any permission for group or others is taken away: 0755 & 077 is 055, so that folder is set to
  // 0700.
  if ((st.st_mode & 077) != 0 && ::fchmod(fd.Get(), 0700) != 0) Refuse("chmod " + folder, errno);
  return fd;
}

std::string Hex(std::uint64_t value) {
  // Sixteen hexadecimal digits hold any 64-bit value, so to_chars cannot run out of room.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  return std::string(digits, end);
}

std::string Stem(const std::string& target, const struct stat& st, int attempt) {
  static std::atomic<unsigned> counter{0};
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string suffix = "." + Hex(static_cast<std::uint64_t>(st.st_dev)) + "-" +
                             Hex(static_cast<std::uint64_t>(st.st_ino)) + "." + stamp + "." +
                             std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + "-" +
                             std::to_string(attempt);
  // Room for the longest ending of a name made from the stem: ".rewrite.part".
  const std::size_t room = NAME_MAX - kManifestSuffix.size() - 5;
  std::string base = BaseNameOf(target);
  if (base.size() + suffix.size() > room) base.resize(room - suffix.size());
  return base + suffix;
}

// The names are made unique, so a file system that cannot refuse to replace may rename plainly.
int RenameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
  const int renamed = ::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE);
  if (renamed != 0 && errno == EINVAL) return ::renameat(folder, from.c_str(), folder, to.c_str());
  return renamed;
}

// A file being made in the backup folder: unnamed where the system allows, under its partial
// name otherwise, which goes again unless the file is named.
class FreshEntry {
 public:
  FreshEntry(int folder, const std::string& partial) : folder_(folder) {
    if (UnnamedFilesUsable()) fd_ = FileDescriptor(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (fd_.IsOpen()) return;
    fd_ = FileDescriptor(::openat(folder, partial.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd_.IsOpen()) Refuse("create a backup", errno);
    partial_ = partial;
  }
  // Takes over a file made by another FreshEntry.
  FreshEntry(int folder, FileDescriptor fd, std::string partial)
      : folder_(folder), fd_(std::move(fd)), partial_(std::move(partial)) {}
  ~FreshEntry() {
    if (!partial_.empty()) ::unlinkat(folder_, partial_.c_str(), 0);
  }
  FreshEntry(const FreshEntry&) = delete;
  FreshEntry& operator=(const FreshEntry&) = delete;

  int Get() const { return fd_.Get(); }
  // The file, and its partial name (empty once named, or when it is unnamed), go to the caller.
  FileDescriptor Release() {
    partial_.clear();
    return std::move(fd_);
  }
  const std::string& Partial() const { return partial_; }
  // Gives the file its name; false when the name is taken.
  bool Name(const std::string& name) {
    const int named = partial_.empty() ? ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd_.Get())).c_str(),
                                                  folder_, name.c_str(), AT_SYMLINK_FOLLOW)
                                       : RenameWithoutReplacing(folder_, partial_, name);
    if (named != 0 && errno == EEXIST) return false;
    if (named != 0) Refuse("name a backup", errno);
    partial_.clear();
    return true;
  }

 private:
  int folder_;
  FileDescriptor fd_;
  std::string partial_;
};

// Writes all of the text with plain writes: the write call that tests replace is the rewrite's.
void WriteText(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) Refuse("write a backup's manifest", put < 0 ? errno : ENOSPC);
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

bool TakeSuffix(std::string_view& name, std::string_view suffix) {
  if (!name.ends_with(suffix)) return false;
  name.remove_suffix(suffix.size());
  return true;
}

// Takes the last ".field" off the name.
std::optional<std::string_view> LastField(std::string_view& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view field = name.substr(dot + 1);
  name = name.substr(0, dot);
  return field;
}

bool HexNumber(std::string_view text, std::uint64_t& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The parent comes first, since MakeFolder makes one level at a time. The descriptor from
// OpenOwnFolder is not kept: that call is there for its checks and for setting the mode.
std::string BackupFolder() {
  const std::string cache = CacheHome();
  MakeFolder(cache);
  const std::string folder = cache + "/tolvek";
  MakeFolder(folder);
  OpenOwnFolder(folder);
  return folder;
}

FileDescriptor OpenExistingBackupFolder(std::string& path) {
  try {
    path = CacheHome() + "/tolvek";
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return OpenOwnFolder(path);
  } catch (const FileSystemRefusal&) {
    return {};
  }
}

void RemoveBackupAndManifest(int folder, const std::string& stem) noexcept {
  // The backup first: a manifest left alone by a crash in between is put right by the next open,
  // a backup left alone would stay for ever.
  ::unlinkat(folder, (stem + std::string(kBackupSuffix)).c_str(), 0);
  ::unlinkat(folder, (stem + std::string(kManifestSuffix)).c_str(), 0);
  (void)::fsync(folder);
}

bool BackupNameNumbers(std::string_view name, std::uint64_t& device, std::uint64_t& inode) {
  TakeSuffix(name, ".part");
  if (!TakeSuffix(name, kBackupSuffix) && !TakeSuffix(name, kManifestSuffix)) return false;
  if (!LastField(name) || !LastField(name)) return false;  // the process and count, the time
  const auto numbers = LastField(name);
  if (!numbers) return false;
  const auto dash = numbers->find('-');
  return dash != std::string_view::npos && HexNumber(numbers->substr(0, dash), device) &&
         HexNumber(numbers->substr(dash + 1), inode);
}

SaveBackup::SaveBackup(const WriteLock& lock, std::size_t from) : target_(lock.Target()) {
  if (::fstat(lock.Descriptor(), &status_) != 0) Refuse("fstat " + target_, errno);
  folderPath_ = BackupFolder();
  folder_ = OpenOwnFolder(folderPath_);
  size_ = static_cast<std::size_t>(status_.st_size);
  from_ = std::min(from, size_);
  FreshEntry copy(folder_.Get(), Stem(target_, status_, 0) + std::string(kBackupSuffix) + ".part");
  try {
    // In steps, each handed to the disk as soon as it is copied, so that the fsync that follows
    // has little left to wait for.
    constexpr std::size_t kStep = std::size_t{4} << 20;
    for (std::size_t done = 0; done < size_ - from_; done += kStep) {
      const std::size_t step = std::min(kStep, size_ - from_ - done);
      CopyRange(lock.Descriptor(), static_cast<off_t>(from_ + done), copy.Get(), static_cast<off_t>(done), step);
      (void)::sync_file_range(copy.Get(), static_cast<off_t>(done), static_cast<off_t>(step), SYNC_FILE_RANGE_WRITE);
    }
  } catch (const FileSystemRefusal& refusal) {
    Refuse(std::string("copy to a backup in ") + folderPath_, refusal.Cause().error);
  }
  if (::fsync(copy.Get()) != 0) Refuse("fsync a backup in " + folderPath_, errno);
  partial_ = copy.Partial();
  file_ = copy.Release();
}

void SaveBackup::Expect(const ExpectedBytes& after) {
  RewriteManifest manifest;
  manifest.device = static_cast<std::uint64_t>(status_.st_dev);
  manifest.inode = static_cast<std::uint64_t>(status_.st_ino);
  manifest.path = target_;
  manifest.oldSize = size_;
  manifest.backupFrom = from_;
  manifest.newSize = after.size;
  manifest.newHash = after.hash;
  manifest.writerBoot = ThisBoot();
  manifest.writerPid = ::getpid();
  const std::string first = Stem(target_, status_, 0);
  FreshEntry text(folder_.Get(), first + std::string(kManifestSuffix) + ".part");
  WriteText(text.Get(), ManifestText(manifest));
  if (::fsync(text.Get()) != 0) Refuse("fsync a backup's manifest in " + folderPath_, errno);

  // The manifest is named first: a backup is never found without the manifest that says whose it is.
  for (int attempt = 0; stem_.empty(); ++attempt) {
    const std::string stem = attempt == 0 ? first : Stem(target_, status_, attempt);
    if (text.Name(stem + std::string(kManifestSuffix))) {
      stem_ = stem;
    } else if (attempt == 100) {
      Refuse("name a backup in " + folderPath_, EEXIST);
    }
  }
  try {
    FreshEntry copy(folder_.Get(), std::move(file_), std::exchange(partial_, {}));
    if (!copy.Name(stem_ + std::string(kBackupSuffix))) Refuse("name a backup in " + folderPath_, EEXIST);
    file_ = copy.Release();
    if (::fsync(folder_.Get()) != 0 && errno != EINVAL) Refuse("fsync " + folderPath_, errno);
  } catch (...) {
    RemoveBackupAndManifest(folder_.Get(), stem_);
    stem_.clear();
    throw;
  }
  path_ = folderPath_ + "/" + stem_ + std::string(kBackupSuffix);
}

SaveBackup::~SaveBackup() {
  if (!partial_.empty()) ::unlinkat(folder_.Get(), partial_.c_str(), 0);
}

void SaveBackup::Remove() noexcept {
  if (stem_.empty()) return;
  RemoveBackupAndManifest(folder_.Get(), stem_);
  stem_.clear();
  // The last close of the removed backup frees its blocks, which takes as long as a good part of
  // writing them: it is left to a thread of its own, so that the save does not wait for it.
  try {
    std::thread([backup = std::move(file_)] {}).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the backup is closed here, with the save.
  }
}

void SaveBackup::PutBack(int fd) noexcept {
  try {
    CopyRange(file_.Get(), 0, fd, static_cast<off_t>(from_), size_ - from_);
    if (::ftruncate(fd, static_cast<off_t>(size_)) != 0) return;
    if (::fsync(fd) != 0) return;
    Remove();
  } catch (const FileSystemRefusal&) {
    // The old bytes stay in the backup, for the next open to put back.
  }
}

}  // namespace tolvek::ini
