// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a whole file, noticing that it changed, and finding the file a path names.
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ini/Bytes.h"
#include "ini/IniErrors.h"
#include "ini/RewriteNotice.h"

namespace tolvek::ini {

// The file system refused an operation; what() names the call and the reason, Cause() the step
// and the errno value for the write error the refusal becomes.
class FileSystemRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  FileSystemRefusal(const std::string& what, int error, WriteCause::Step step = WriteCause::Step::Write);
  const WriteCause& Cause() const { return cause_; }

 private:
  WriteCause cause_;
};

// What tells one version of a file from another; a missing file has exists == false. The status
// time is in it because a program may rewrite a file in place, keep its size and put its old
// modification time back, but cannot set the status time.
struct FileIdentity {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t mtimeNs = 0;
  std::int64_t ctimeNs = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity IdentityFrom(const struct stat& st);

// Follows symbolic links, as opening the file does.
FileIdentity IdentityOf(const std::string& path);

struct FileContent {
  std::shared_ptr<const FileBytes> bytes;
  FileIdentity identity;
  // False when the file exists but cannot be read; its bytes are then empty and must not
  // be written over.
  bool readable = true;
  // Where the section lines start in the bytes, in order, when a reader found them already (as
  // ForEachSectionLine finds them): an engine taking this content then indexes it without another
  // pass over every byte.
  std::optional<std::vector<std::uint64_t>> sectionLines;
};

// Throws ReadError when the path names something that exists but is not a readable regular
// file; a missing file passes. Looks at the kind before opening anything, opens without
// blocking and checks the kind again on the open file, so a FIFO or a device never waits.
void CheckReadableFile(const std::string& path);

// The whole file the path names. A missing file reads as empty (and readable); anything but a
// regular file is unreadable and is never opened. Takes no lock: the file is read, then checked to
// be still the one the path names (else read again, a few times at most), and ReadOpenFile checks
// that it stayed one version meanwhile. A rewrite in place by a writer of the engine is waited
// for, no longer than the lock patience. Before the read, puts right what a killed writer left of
// the file (see ini/KilledWrites.h), and appends what it did to notices when they are given.
FileContent ReadWholeFile(const std::string& path, std::vector<RewriteNotice>* notices = nullptr);

// The whole of an open regular file, read from its start; read again until one version is seen
// whole (its size, status time and inode the same before and after, and no rewrite in place of a
// writer of the engine under way), as another program may be rewriting it in place; a rewrite
// under way is waited for until the deadline (by default the lock patience from now).
FileContent ReadOpenFile(int fd);
FileContent ReadOpenFile(int fd, std::chrono::steady_clock::time_point deadline);

// The path an open file has now, as the kernel names it (links resolved); throws
// FileSystemRefusal when it cannot tell.
std::string OpenFilePath(int fd);

// Syncs the folder that holds the file the path names, the kernel following its links: what makes
// the replacement of a file whose bytes were synced before it was renamed durable (syncing the
// file again would wait for the disk once more, for nothing). Nothing when the file is missing.
void SyncFolderOf(const std::string& path);

std::string FolderOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

// The call that writes a file's new bytes: ::write, unless a test puts another in its place to
// see what a full disk or a failing device does; nullptr puts ::write back.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);
void SetWriteCallForTests(WriteCall call);

// The call that reads a file whole into memory (ReadWholeFile, ReadOpenFile), part by part and on
// several threads at once for a large file: ::pread, unless a test puts another in its place to
// count what is read or to see a failing device; nullptr puts ::pread back.
using ReadCall = ssize_t (*)(int fd, void* data, std::size_t size, off_t offset);
void SetReadCallForTests(ReadCall call);

}  // namespace tolvek::ini
