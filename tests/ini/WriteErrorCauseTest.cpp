// SPDX-License-Identifier: GPL-3.0-or-later
// A refused write names its cause after "Unable to write to <file>": a full disk, a folder or
// file this user may not write, a cache folder refusing the backup of a rewrite in place, and
// another writer's lock each read differently, and each leaves the file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "ini/DurableFile.h"
#include "ini/FileLock.h"
#include "ini/IniFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TmpfsMount.h"

namespace tolvek::test {
namespace {

// The cases that start with a file of their own start with these bytes. The value 1 differs from
// the 2 that WriteAndCompare writes, so a write that got through would show when the bytes are
// compared.
const std::string kBytes = "[s]\r\nk=1\r\n";

// Fails as write(2) does on a full disk, with -1 and errno set, and touches nothing. Nothing here
// puts the real call back, so it may only be installed in a child process.
ssize_t NoSpace(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

struct CauseCase {
  const char* name;
  // Makes the write fail, in the child that writes; returns the file to write.
  std::function<std::string(const std::filesystem::path& folder)> refuse;
  // The step that failed and the errno it failed with. A lock held by another writer has no errno
  // to give, so its case expects 0.
  ini::WriteCause cause;
  const char* text;  // what follows "Unable to write to <file>: "
  // Root passes over permission bits, so the cases that expect EACCES must write as another user
  // or the write would succeed.
  bool unprivileged = false;
};

// The write in a child of its own, since the refusals change the whole process.
std::string WriteAndCompare(const CauseCase& c, const std::filesystem::path& folder) {
  // Must come first: it makes the file, where there is one, and sets up the refusal. The old bytes
  // are read next, so that they are the ones the write meets.
  const std::string file = c.refuse(folder);
  const std::string before = ReadBytes(file);
  ini::IniFile things(file);
  try {
    things.WriteString("s", "k", "2");
  } catch (const ini::WriteError& error) {
    const std::string wanted = "Unable to write to " + file + ": " + c.text;
    if (error.what() != wanted) return std::string("the message is ") + error.what() + ", not " + wanted;
    if (error.Cause() != c.cause) return "the cause differs from its text";
    if (ReadBytes(file) != before) return "the refused write changed the file";
    // The only empty return, reached when the message, the cause and the file's bytes all agree.
    // Any other text says what differed.
    return {};
  }
  return "the write was not refused";
}

TEST(WriteErrorCause, EachRefusalNamesItsCause) {
  const CauseCase cases[] = {
      {"a full disk",
       [](const std::filesystem::path& folder) {
         WriteBytes(folder / "t.prt", kBytes);
         ini::SetWriteCallForTests(NoSpace);
         return (folder / "t.prt").string();
       },
       {ini::WriteCause::Step::Write, ENOSPC},
       "No space left on device"},
      {"a full disk during a rewrite in place",
       [](const std::filesystem::path& folder) {
         WriteBytes(folder / "t.prt", kBytes);
         // A second name for the same file. Renaming a new file over t.prt would leave link.prt
         // with the old bytes, so the link is what calls for a rewrite in place.
         std::filesystem::create_hard_link(folder / "t.prt", folder / "link.prt");
         ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
         // The step expected is Write and not Backup, although a rewrite in place has a backup to
         // make as well: a full disk reads the same in both ways of writing.
         ini::SetWriteCallForTests(NoSpace);
         return (folder / "t.prt").string();
       },
       {ini::WriteCause::Step::Write, ENOSPC},
       "No space left on device"},
      {"a new file in a read-only folder",
       [](const std::filesystem::path& folder) {
         ::chmod(folder.c_str(), 0555);
         // No file is made here. The name does not exist yet, and a folder of mode 0555 lets none
         // be added.
         return (folder / "t.prt").string();
       },
       {ini::WriteCause::Step::Open, EACCES},
       "it cannot be opened for writing: Permission denied",
       true},
      {"a read-only file in a read-only folder",
       [](const std::filesystem::path& folder) {
         // Written before the modes are taken away. Both modes matter: the folder's, not the
         // file's, decides whether a new file may be renamed over a read-only one.
         WriteBytes(folder / "t.prt", kBytes);
         ::chmod((folder / "t.prt").c_str(), 0444);
         ::chmod(folder.c_str(), 0555);
         return (folder / "t.prt").string();
       },
       {ini::WriteCause::Step::Open, EACCES},
       "it cannot be opened for writing: Permission denied",
       true},
      {"a cache folder that cannot be made, for the backup of a rewrite in place",
       [](const std::filesystem::path& folder) {
         WriteBytes(folder / "t.prt", kBytes);
         std::filesystem::create_hard_link(folder / "t.prt", folder / "link.prt");
         // A plain file where the path needs a folder gives ENOTDIR to root too, so this case
         // needs no unprivileged child.
         WriteBytes(folder / "cache", "a file where the cache folder should be");
         ::setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
         return (folder / "t.prt").string();
       },
       {ini::WriteCause::Step::Backup, ENOTDIR},
       "the backup of its old bytes in the cache folder cannot be made: Not a directory"},
      {"another program holding the lock",
       [](const std::filesystem::path& folder) {
         WriteBytes(folder / "t.prt", kBytes);
         // Another writer's open file description: its lock keeps this process's writer out as well.
         const int other = ::open((folder / "t.prt").c_str(), O_RDWR | O_CLOEXEC);
         // Zeroed, so that start 0 and length 0 cover the whole file however long it grows, and
         // because F_OFD_SETLK takes no l_pid other than 0.
         struct flock range {};
         range.l_type = F_WRLCK;
         range.l_whence = SEEK_SET;
         ::fcntl(other, F_OFD_SETLK, &range);
         ini::SetLockPatienceForTests(std::chrono::milliseconds(50));
         // The descriptor stays open on return; closing it would release the lock before the write
         // is tried.
         return (folder / "t.prt").string();
       },
       {ini::WriteCause::Step::Locked, 0},
       "the file is busy"},
  };
  for (const CauseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    ::chmod(scratch.Path().c_str(), 0755);
    const std::filesystem::path folder = scratch / "things";
    std::filesystem::create_directory(folder);
    // The refusals call chmod inside the child, which a user other than root may do only on what
    // it owns, so the folder changes hands before the child starts.
    if (c.unprivileged) GiveToUnprivilegedUser(folder);
    ChildOptions options;
    options.unprivileged = c.unprivileged;
    const ChildResult result = RunInChild([&] { return WriteAndCompare(c, folder); }, options);
    // EXPECT and not ASSERT, since a return here would leave the folder at mode 0555 and skip the
    // cases that follow.
    EXPECT_TRUE(result.Exited(0)) << result.out << result.err;
    ::chmod(folder.c_str(), 0755);
  }
}

TEST(WriteErrorCause, AFullTmpfsIsNoSpaceLeft) {
  TmpfsMount disk(64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here; a full disk's seam covers it";
  const std::string file = (disk.Path() / "t.prt").string();
  ini::IniFile things(file);
  try {
    // 200 KiB cannot fit the 64 KiB mount, so here the kernel itself reports the full disk and
    // NoSpace is not used.
    things.WriteString("s", "k", std::string(200 * 1024, 'x'));
    ADD_FAILURE() << "the write was not refused";
  } catch (const ini::WriteError& error) {
    EXPECT_EQ(std::string(error.what()), "Unable to write to " + file + ": No space left on device");
  }
  // Nothing may lie beside t.prt, so a refused write has to remove whatever it had begun there.
  EXPECT_EQ(OtherEntries(disk.Path(), {"t.prt"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvek::test
