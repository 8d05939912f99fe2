// The rewrite in place of a things file whose identity a replacement could not keep.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ini/ContentHash.h"
#include "ini/FileReplacement.h"
#include "ini/FileSink.h"
#include "ini/SaveBackup.h"

namespace tolvek::ini {
namespace {

[[noreturn]] void Refuse(const std::string& what, int error) { throw FileSystemRefusal(what, error); }

}  // namespace

FileIdentity RewriteInPlace(const WriteLock& lock, const std::function<void(ByteSink&)>& content) {
  if (!lock.MayWrite()) Refuse("open " + lock.Target() + " for writing", EACCES);
  const int fd = lock.Descriptor();
  // The first pass counts and hashes the new bytes, for the backup's manifest to expect them.
  HashingSink expected;
  content(expected);
  const std::size_t size = expected.Count();
  SaveBackup backup(lock, {size, expected.Hash()});
  // The blocks are reserved first, so that a full disk refuses the store before a byte changes.
  if (static_cast<off_t>(size) > lock.Status().st_size &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 && (errno == ENOSPC || errno == EDQUOT)) {
    const int error = errno;
    backup.Remove();
    Refuse("fallocate " + lock.Target(), error);
  }
  try {
    if (::lseek(fd, 0, SEEK_SET) != 0) Refuse("lseek", errno);
    FileSink sink(fd);
    content(sink);
    sink.Flush();
    if (sink.Written() != size) Refuse("write " + lock.Target(), EIO);  // the content changed between the passes
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) Refuse("ftruncate " + lock.Target(), errno);
    if (::fsync(fd) != 0) Refuse("fsync " + lock.Target(), errno);
  } catch (...) {
    backup.PutBack(fd);
    throw;
  }
  backup.Remove();
  struct stat written {};
  if (::fstat(fd, &written) != 0) return FileIdentity{};
  return IdentityFrom(written);
}

}  // namespace tolvek::ini
