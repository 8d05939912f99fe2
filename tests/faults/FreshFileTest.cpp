// SPDX-License-Identifier: GPL-3.0-or-later
// The fresh file of a replacement: unnamed until it is complete where the file system allows,
// hidden beside the things file under a name within the file system's limit otherwise, and never
// left behind by a store that failed. A leftover of a writer killed before its renaming goes with
// the next store; a file of that name that is someone else's stays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/FileReplacement.h"
#include "ini/IniFile.h"
#include "ini/UnnamedFiles.h"
#include "tests/faults/FaultHarness.h"

namespace tolvek::test {
namespace {

// Runs a test once with unnamed fresh files and once with the named ones of file systems that
// have no O_TMPFILE.
class FreshFile : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { ini::SetUnnamedFilesForTests(GetParam()); }
  void TearDown() override {
    ini::SetUnnamedFilesForTests(true);
    ini::SetWriteCallForTests(nullptr);
  }
};

std::string ExpectedAfterStore(const std::string& initial) {
  ScratchFolder folder;
  const std::string file = folder.File("r.prt");
  WriteBytes(file, initial);
  auto store = MakeStore();
  store->OpenThingsFile(file);
  store->StoreThing(NumberedIdentifier(1), NumberedThing(1));
  return ReadBytes(file);
}

const std::string kInitial = "[keep]\r\nName=first\r\n";

TEST_P(FreshFile, ANameUpToTheLimitIsSaved) {
  for (const std::size_t length : {std::size_t{233}, std::size_t{234}, std::size_t{250}, std::size_t{NAME_MAX}}) {
    ScratchFolder folder;
    const std::string name(length - 4, '\xE0');  // "а" in Windows-1251, one byte each
    const std::string file = folder.File(name + ".prt");
    WriteBytes(file, kInitial);
    auto store = MakeStore();
    store->OpenThingsFile(file);
    ASSERT_NO_THROW(store->StoreThing(NumberedIdentifier(1), NumberedThing(1))) << length << " bytes";
    EXPECT_EQ(ReadBytes(file), ExpectedAfterStore(kInitial)) << length << " bytes";
    EXPECT_EQ(OtherEntries(folder.Path(), {name + ".prt"}), std::vector<std::string>{}) << length << " bytes";
  }
}

// The entries of the folder while the fresh file's bytes are being written.
std::filesystem::path watchedFolder;
std::vector<std::string> seenWhileWriting;
ssize_t WriteWatchingTheFolder(int fd, const void* data, std::size_t size) {
  seenWhileWriting = OtherEntries(watchedFolder, {"things.prt"});
  return ::write(fd, data, size);
}

TEST_P(FreshFile, IsUnnamedWhileItIsWrittenWhereTheFileSystemAllows) {
  ScratchFolder folder;
  const std::string file = folder.File("things.prt");
  WriteBytes(file, kInitial);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  watchedFolder = folder.Path();
  seenWhileWriting = {"nothing was written"};
  ini::SetWriteCallForTests(WriteWatchingTheFolder);
  auto store = MakeStore();
  store->OpenThingsFile(file);
  store->StoreThing(NumberedIdentifier(1), NumberedThing(1));
  ini::SetWriteCallForTests(nullptr);
  const std::string named = std::filesystem::path(ini::FreshFileName(file, st.st_ino, 0)).filename().string();
  EXPECT_EQ(
      named, ".things.prt.new-" + [&] {
        char hex[32];
        std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(st.st_ino));
        return std::string(hex);
      }());
  EXPECT_EQ(seenWhileWriting, GetParam() ? std::vector<std::string>{} : std::vector<std::string>{named});
  EXPECT_EQ(ReadBytes(file), ExpectedAfterStore(kInitial));
  EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt"}), std::vector<std::string>{});
}

TEST_P(FreshFile, AFailedStoreLeavesNothingBehind) {
  ScratchFolder folder;
  const std::string file = folder.File("things.prt");
  WriteBytes(file, kInitial);
  ini::SetWriteCallForTests([](int fd, const void* data, std::size_t size) -> ssize_t {
    if (size > 16) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, data, size);
  });
  auto store = MakeStore();
  store->OpenThingsFile(file);
  EXPECT_EQ(ExpectWriteRefused([&] { store->StoreThing(NumberedIdentifier(1), NumberedThing(1)); }, file), "");
  EXPECT_EQ(ReadBytes(file), kInitial);
  EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt"}), std::vector<std::string>{});
}

TEST_P(FreshFile, AKilledWritersLeftoverGoesWithTheNextStoreAndSomeoneElsesFileStays) {
  for (const bool ours : {true, false}) {
    if (!ours && ::geteuid() != 0) continue;  // only root can make another user's file
    ScratchFolder folder;
    const std::string file = folder.File("things.prt");
    WriteBytes(file, kInitial);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    const std::string leftover = ini::FreshFileName(file, st.st_ino, 0);
    WriteBytes(leftover, "[half]\r\nwritten=");
    if (!ours) {
      ASSERT_EQ(::chown(leftover.c_str(), 43001, 43001), 0);
    }
    auto store = MakeStore();
    store->OpenThingsFile(file);
    store->StoreThing(NumberedIdentifier(1), NumberedThing(1));
    EXPECT_EQ(ReadBytes(file), ExpectedAfterStore(kInitial));
    const std::string leftoverName = std::filesystem::path(leftover).filename().string();
    EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt"}),
              ours ? std::vector<std::string>{} : std::vector<std::string>{leftoverName});
    if (!ours) {
      EXPECT_EQ(ReadBytes(leftover), "[half]\r\nwritten=");
    }
  }
}

// The backup of a rewrite in place is a fresh file too, named once it is whole.
TEST_P(FreshFile, ARewriteInPlaceLeavesNoBackupAndNoPartOfOne) {
  ScratchFolder folder;
  ScratchFolder cache;
  const std::string file = folder.File("things.prt");
  WriteBytes(file, kInitial);
  std::filesystem::create_hard_link(file, folder.File("link.prt"));
  const ChildResult outcome = RunInChild([&]() -> std::string {
    ::setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
    auto store = MakeStore();
    store->OpenThingsFile(file);
    store->StoreThing(NumberedIdentifier(1), NumberedThing(1));
    return {};
  });
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(ReadBytes(folder.File("link.prt")), ExpectedAfterStore(kInitial));
  EXPECT_EQ(OtherEntries(cache.Path() / "tolvek", {}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, FreshFile, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "Unnamed" : "Named");
                         });

}  // namespace
}  // namespace tolvek::test
