#include "ini/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "ini/IniErrors.h"

namespace tolvek::ini {
namespace {

[[noreturn]] void Refuse(const std::string& what, int error) {
  throw FileSystemRefusal(what + ": " + std::strerror(error));
}

FileIdentity IdentityFrom(const struct stat& st) {
  FileIdentity identity;
  identity.exists = true;
  identity.device = static_cast<std::uint64_t>(st.st_dev);
  identity.inode = static_cast<std::uint64_t>(st.st_ino);
  identity.size = static_cast<std::int64_t>(st.st_size);
  identity.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  identity.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return identity;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, so that a failing close is seen.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

WriteCall writeCall = nullptr;

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = writeCall ? writeCall(fd, data, size) : ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      Refuse("write", errno);
    }
    if (written == 0) Refuse("write", ENOSPC);  // no progress: looping would never end
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Gathers small pieces into one buffer; large ones go straight to the file. Writeback of what is
// written starts every few megabytes, so that the closing fsync has little left to wait for.
class FileSink : public ByteSink {
 public:
  explicit FileSink(int fd) : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}
  void Write(std::string_view bytes) override {
    if (bytes.size() >= kDirect) {
      Flush();
      for (std::size_t done = 0; done < bytes.size(); done += kWritebackStep) {
        Put(bytes.data() + done, std::min(kWritebackStep, bytes.size() - done));
      }
      return;
    }
    if (used_ + bytes.size() > kCapacity) Flush();
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  void Flush() {
    Put(buffer_.get(), used_);
    used_ = 0;
  }

 private:
  void Put(const char* data, std::size_t size) {
    WriteAll(fd_, data, size);
    written_ += size;
    if (written_ - startedWriteback_ >= kWritebackStep) {
      // Only a hint: the fsync that follows reports any failure.
      (void)::sync_file_range(fd_, static_cast<off_t>(startedWriteback_),
                              static_cast<off_t>(written_ - startedWriteback_), SYNC_FILE_RANGE_WRITE);
      startedWriteback_ = written_;
    }
  }

  static constexpr std::size_t kCapacity = 1 << 20;
  static constexpr std::size_t kDirect = 1 << 18;
  static constexpr std::size_t kWritebackStep = 8 << 20;
  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::size_t written_ = 0;
  std::size_t startedWriteback_ = 0;
};

std::string FreshName(const std::string& target) {
  static std::atomic<std::uint64_t> counter{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return FolderOf(target) + "/." + BaseNameOf(target) + ".new-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1)) + "-" + std::to_string(now % 1'000'000'007);
}

// Reads exactly size bytes unless the file ends first; returns how many were read.
std::size_t ReadUpTo(int fd, char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, data + done, size - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      Refuse("read", errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace

void SetWriteCallForTests(WriteCall call) { writeCall = call; }

FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return IdentityFrom(st);
}

void CheckReadableFile(const std::string& path) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    const int error = errno;
    if (error == ENOENT) return;
    throw ReadError("Unable to read " + path + ": " + std::strerror(error));
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw ReadError("Unable to read " + path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw ReadError("Unable to read " + path + ": not a regular file");
}

FileContent ReadWholeFile(const std::string& path) {
  FileContent content;
  content.bytes = std::make_shared<const FileBytes>();
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      content.readable = false;
      content.identity = IdentityOf(path);
    }
    return content;
  }
  // Another program may be rewriting the file in place: read until a whole version is seen.
  constexpr int kAttempts = 5;
  for (int attempt = 1;; ++attempt) {
    struct stat before {};
    if (::fstat(fd.Get(), &before) != 0 || !S_ISREG(before.st_mode)) {
      content.readable = false;
      content.identity = IdentityOf(path);
      return content;
    }
    auto bytes = std::make_shared<FileBytes>();
    bytes->size = static_cast<std::size_t>(before.st_size);
    bytes->data = std::make_unique_for_overwrite<char[]>(bytes->size + 1);
    std::size_t got = 0;
    try {
      if (::lseek(fd.Get(), 0, SEEK_SET) != 0) Refuse("lseek", errno);
      got = ReadUpTo(fd.Get(), bytes->data.get(), bytes->size + 1);
    } catch (const FileSystemRefusal&) {
      content.readable = false;
      content.identity = IdentityFrom(before);
      return content;
    }
    struct stat after {};
    const bool steady = got == bytes->size && ::fstat(fd.Get(), &after) == 0 &&
                        IdentityFrom(after) == IdentityFrom(before);
    if (steady || attempt == kAttempts) {
      bytes->size = std::min(got, bytes->size);
      content.bytes = std::move(bytes);
      content.identity = IdentityFrom(before);
      return content;
    }
  }
}

std::string FinalTarget(const std::string& path) {
  constexpr int kMaxLinks = 40;
  std::string current = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
      const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
      if (length < 0) Refuse("readlink " + current, errno);
      if (static_cast<std::size_t>(length) < link.size()) {
        link.resize(static_cast<std::size_t>(length));
        break;
      }
      link.resize(link.size() * 2);
    }
    current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
  }
  Refuse("symbolic links of " + path, ELOOP);
}

FileIdentity ReplaceFile(const std::string& target, const std::function<void(ByteSink&)>& content) {
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) Refuse(target, EISDIR);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) Refuse("access " + target, errno);
  }
  std::string fresh;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    fresh = FreshName(target);
    raw = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) Refuse("create " + fresh, errno);
  }
  if (raw < 0) Refuse("create " + fresh, EEXIST);
  FileDescriptor fd(raw);
  try {
    if (exists) {
      if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        (void)!::fchown(fd.Get(), old.st_uid, old.st_gid);  // kept where allowed
      }
      if (::fchmod(fd.Get(), old.st_mode & 07777) != 0) Refuse("fchmod", errno);
    }
    FileSink sink(fd.Get());
    content(sink);
    sink.Flush();
    if (::fsync(fd.Get()) != 0) Refuse("fsync", errno);
    // The renaming changes the file's status time, which is part of its identity, so the
    // identity is taken afterwards, through a descriptor kept open for it.
    const FileDescriptor kept(::dup(fd.Get()));
    if (kept.Get() < 0) Refuse("dup", errno);
    if (fd.Close() != 0) Refuse("close", errno);
    if (::rename(fresh.c_str(), target.c_str()) != 0) Refuse("rename to " + target, errno);
    struct stat written {};
    // Replaced already: an identity that matches no file makes the next read read it again.
    if (::fstat(kept.Get(), &written) != 0) return FileIdentity{};
    return IdentityFrom(written);
  } catch (...) {
    ::unlink(fresh.c_str());
    throw;
  }
}

void SyncFileAndFolder(const std::string& target) {
  const FileDescriptor file(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    if (errno == ENOENT) return;
    Refuse("open " + target, errno);
  }
  if (::fsync(file.Get()) != 0) Refuse("fsync " + target, errno);
  const FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) Refuse("open " + FolderOf(target), errno);
  if (::fsync(folder.Get()) != 0 && errno != EINVAL) Refuse("fsync " + FolderOf(target), errno);
}

}  // namespace tolvek::ini
