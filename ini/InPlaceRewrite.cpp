// SPDX-License-Identifier: GPL-3.0-or-later
// The rewrite in place of a things file whose identity a replacement could not keep.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "ini/ContentHash.h"
#include "ini/FileReplacement.h"
#include "ini/FileSink.h"
#include "ini/SaveBackup.h"

namespace tolvek::ini {
namespace {

[[noreturn]] void Refuse(const std::string& what, int error) { throw FileSystemRefusal(what, error); }

// Counts and hashes the new bytes, and finds how many of them, from the start, the file holds
// already: those the rewrite leaves alone, so that neither the backup nor the write need them.
class ExpectingSink : public ByteSink {
 public:
  ExpectingSink(int fd, std::size_t oldSize, std::promise<std::size_t>& unchanged)
      : fd_(fd), oldSize_(oldSize), unchanged_(unchanged) {}

  void Write(std::string_view bytes) override {
    hashing_.Write(bytes);
    if (!found_) Compare(bytes);
  }
  // The stream has ended: when it has not differed yet, it is unchanged up to its own length.
  void End() {
    if (!found_) Found();
  }
  const HashingSink& Hashing() const { return hashing_; }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;

  void Found() {
    found_ = true;
    unchanged_.set_value(same_);
  }

  void Compare(std::string_view bytes) {
    while (!bytes.empty() && !found_) {
      if (same_ == oldSize_) return Found();
      if (same_ == oldAt_ + oldLength_) {
        if (!old_) old_ = std::make_unique_for_overwrite<char[]>(kPiece);
        oldAt_ = same_;
        const ssize_t got = ::pread(fd_, old_.get(), std::min(kPiece, oldSize_ - same_), static_cast<off_t>(same_));
        if (got <= 0) return Found();  // taken as changed from here: the backup will say
        oldLength_ = static_cast<std::size_t>(got);
      }
      const std::size_t length = std::min(bytes.size(), oldAt_ + oldLength_ - same_);
      const char* old = old_.get() + (same_ - oldAt_);
      if (std::memcmp(bytes.data(), old, length) != 0) {
        same_ += static_cast<std::size_t>(std::mismatch(bytes.data(), bytes.data() + length, old).first - bytes.data());
        return Found();
      }
      same_ += length;
      bytes.remove_prefix(length);
    }
  }

  int fd_;
  std::size_t oldSize_;
  std::promise<std::size_t>& unchanged_;
  HashingSink hashing_;
  bool found_ = false;
  std::size_t same_ = 0;
  std::unique_ptr<char[]> old_;
  std::size_t oldAt_ = 0;
  std::size_t oldLength_ = 0;
};

// Hands on the bytes from `from` on, dropping those before.
class SkippingSink : public ByteSink {
 public:
  SkippingSink(ByteSink& next, std::size_t from) : next_(next), from_(from) {}
  void Write(std::string_view bytes) override {
    const std::size_t dropped = seen_ < from_ ? std::min(bytes.size(), from_ - seen_) : 0;
    seen_ += bytes.size();
    if (dropped < bytes.size()) next_.Write(bytes.substr(dropped));
  }
  std::size_t Seen() const { return seen_; }

 private:
  ByteSink& next_;
  std::size_t from_;
  std::size_t seen_ = 0;
};

}  // namespace

FileIdentity RewriteInPlace(const WriteLock& lock, const std::function<void(ByteSink&)>& content) {
  if (!lock.MayWrite()) Refuse("open " + lock.Target() + " for writing", EACCES);
  const int fd = lock.Descriptor();
  struct stat old {};
  if (::fstat(fd, &old) != 0) Refuse("fstat " + lock.Target(), errno);
  // The first pass counts and hashes the new bytes, for the backup's manifest to expect them, and
  // finds where they first differ from the old ones; from there on the old bytes are copied to
  // the backup while the pass goes on: the one waits for the processor, the other for the disk.
  std::promise<std::size_t> unchangedFound;
  std::future<std::size_t> unchanged = unchangedFound.get_future();
  ExpectingSink expected(fd, static_cast<std::size_t>(old.st_size), unchangedFound);
  std::exception_ptr passFailed;
  std::thread pass([&] {
    try {
      content(expected);
      expected.End();
    } catch (...) {
      passFailed = std::current_exception();
      try {
        unchangedFound.set_exception(passFailed);
      } catch (const std::future_error&) {
        // The place was found already.
      }
    }
  });
  std::optional<SaveBackup> backup;
  std::size_t from = 0;
  try {
    from = unchanged.get();
    backup.emplace(lock, from);
  } catch (...) {
    pass.join();
    throw;
  }
  pass.join();
  if (passFailed) std::rethrow_exception(passFailed);
  const std::size_t size = expected.Hashing().Count();
  backup->Expect({size, expected.Hashing().Hash()});
  // The blocks are reserved first, so that a full disk refuses the store before a byte changes.
  if (static_cast<off_t>(size) > old.st_size &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 && (errno == ENOSPC || errno == EDQUOT)) {
    const int error = errno;
    backup->Remove();
    Refuse("fallocate " + lock.Target(), error);
  }
  try {
    if (::lseek(fd, static_cast<off_t>(from), SEEK_SET) != static_cast<off_t>(from)) Refuse("lseek", errno);
    FileSink sink(fd, true, from);
    SkippingSink changed(sink, from);
    content(changed);
    sink.Flush();
    if (changed.Seen() != size) Refuse("write " + lock.Target(), EIO);  // the content changed between the passes
    // A longer file is already as long as its new bytes; cutting it anyway would cost a wait.
    if (static_cast<off_t>(size) < old.st_size && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
      Refuse("ftruncate " + lock.Target(), errno);
    }
    if (::fsync(fd) != 0) Refuse("fsync " + lock.Target(), errno);
  } catch (...) {
    backup->PutBack(fd);
    throw;
  }
  backup->Remove();
  struct stat written {};
  if (::fstat(fd, &written) != 0) return FileIdentity{};
  return IdentityFrom(written);
}

}  // namespace tolvek::ini
