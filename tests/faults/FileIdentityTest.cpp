// SPDX-License-Identifier: GPL-3.0-or-later
// A save keeps the things file's identity: its owner, group, mode, links and extended attributes,
// whoever of a team saves it, in whatever folder. As real users: the test, run as root, saves in
// children that have become unprivileged users sharing a group. Where the replacement cannot keep
// that identity the file is rewritten in place, after a backup that is gone once the new bytes
// are durable; a rewrite cut short by a kill is put right by the next open of the file.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/IniFile.h"
#include "tests/faults/FaultHarness.h"

namespace tolvek::test {
namespace {

using namespace std::chrono_literals;

// Users and groups that exist nowhere on the system, so that no one else's files are touched.
constexpr gid_t kTeam = 43000;
struct User {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> groups;
};
const User kRoot{0, 0, {}};
const User kOwner{43001, 43011, {kTeam}};
const User kTeamMate{43002, 43012, {kTeam}};

// Runs the work in a child that has become the user, with its backups under cacheHome.
ChildResult RunAs(const User& user, const std::string& cacheHome, const std::function<std::string()>& work) {
  return RunInChild(
      [&]() -> std::string {
        if (::setgroups(user.groups.size(), user.groups.data()) != 0 || ::setgid(user.gid) != 0 ||
            ::setuid(user.uid) != 0) {
          return "could not become user " + std::to_string(user.uid);
        }
        ::setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        return work();
      },
      ChildOptions().WithTimeLimit(60s));
}

// The file after a store of the thing, made on a copy by root in a folder of its own.
std::string Replayed(const std::string& initial, const Thing& thing) {
  ScratchFolder folder;
  const std::string file = folder.File("replay.prt");
  WriteBytes(file, initial);
  auto store = MakeStore();
  store->OpenThingsFile(file);
  store->StoreThing(thing.Identifier, thing);
  return ReadBytes(file);
}

std::string InitialBytes() {
  ScratchFolder folder;
  const std::string file = folder.File("initial.prt");
  WriteBytes(file, "; the team's file\r\n[keep]\r\nOwnKey=1\r\n");
  auto store = MakeStore();
  store->OpenThingsFile(file);
  for (int k = 0; k < 2; ++k) store->StoreThing(NumberedIdentifier(k), NumberedThing(k));
  return ReadBytes(file);
}

struct IdentityCase {
  const char* name;
  User saver;
  uid_t folderOwner;
  gid_t folderGroup;
  mode_t folderMode;
  uid_t fileOwner;
  gid_t fileGroup;
  mode_t fileMode;
  bool secondLink;
  bool userAttribute;  // an extended attribute of the user namespace, which a fresh file lacks
  bool backupFolder;   // false: the saver's cache folder cannot be made
  bool inPlace;        // the same inode afterwards; false: a fresh one
};

void PrintTo(const IdentityCase& c, std::ostream* out) { *out << c.name; }

constexpr char kAttribute[] = "user.tolvek.origin";

class FileIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(FileIdentity, ASaveKeepsOwnerGroupModeLinksAndAttributes) {
  if (::geteuid() != 0) GTEST_SKIP() << "becoming other users needs root";
  const IdentityCase& c = GetParam();
  ScratchFolder scratch;
  ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
  const std::filesystem::path folder = scratch / "team";
  std::filesystem::create_directory(folder);
  const std::string file = (folder / "things.prt").string();
  const std::string link = (folder / "link.prt").string();
  const std::string initial = InitialBytes();
  WriteBytes(file, initial);
  if (c.secondLink) std::filesystem::create_hard_link(file, link);
  if (c.userAttribute && ::setxattr(file.c_str(), kAttribute, "team", 4, 0) != 0) {
    GTEST_SKIP() << "the file system keeps no extended attributes of users";
  }
  ASSERT_EQ(::chown(file.c_str(), c.fileOwner, c.fileGroup), 0);
  ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
  ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderGroup), 0);
  ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
  // The saver's home: the cache folder is made by the save, unless the home is not the saver's.
  const std::filesystem::path home = scratch / "home";
  std::filesystem::create_directory(home);
  ASSERT_EQ(::chown(home.c_str(), c.backupFolder ? c.saver.uid : 0, c.saver.gid), 0);
  ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
  const std::filesystem::path cache = home / "cache";
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  const Thing thing = NumberedThing(2);
  const ChildResult outcome = RunAs(c.saver, cache.string(), [&]() -> std::string {
    auto store = MakeStore();
    store->OpenThingsFile(file);
    if (!c.backupFolder) return ExpectWriteRefused([&] { store->StoreThing(thing.Identifier, thing); }, file);
    store->StoreThing(thing.Identifier, thing);
    store->FlushThingsFile();
    return {};
  });
  ASSERT_TRUE(!outcome.timedOut) << "the save did not end";
  EXPECT_EQ(outcome.out, "");

  EXPECT_EQ(ReadBytes(file), c.backupFolder ? Replayed(initial, thing) : initial);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_nlink, before.st_nlink);
  EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace || !c.backupFolder);
  if (c.secondLink) {
    EXPECT_EQ(ReadBytes(link), ReadBytes(file));
  }
  if (c.userAttribute) {
    char value[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), kAttribute, value, sizeof value), 4);
    EXPECT_EQ(std::string(value), "team");
  }
  EXPECT_EQ(OtherEntries(folder, {"things.prt", "link.prt"}), std::vector<std::string>{});
  if (c.backupFolder && c.inPlace) {
    struct stat backups {};
    ASSERT_EQ(::stat((cache / "tolvek").c_str(), &backups), 0) << "no backup folder was made";
    EXPECT_EQ(backups.st_mode & 07777, 0700u);
    EXPECT_EQ(backups.st_uid, c.saver.uid);
  }
  EXPECT_EQ(OtherEntries(cache / "tolvek", {}), std::vector<std::string>{}) << "a backup was left";
}

INSTANTIATE_TEST_SUITE_P(Saves, FileIdentity,
                         ::testing::Values(
                             // The team-mate cannot give a fresh file the owner's uid: rewritten in place.
                             IdentityCase{"ATeamMateSavesTheOwnersGroupFile", kTeamMate, kOwner.uid, kTeam, 0770,
                                          kOwner.uid, kTeam, 0660, false, false, true, true},
                             // The owner can give a fresh file the team's group (the group alone): replaced.
                             IdentityCase{"TheOwnerSavesAFileOfTheTeamsGroup", kOwner, kOwner.uid, kTeam, 0770,
                                          kOwner.uid, kTeam, 0640, false, false, true, false},
                             IdentityCase{"AWritableFileInAFolderTheUserCannotWriteTo", kOwner, 0, 0, 0755, kOwner.uid,
                                          kTeam, 0664, false, false, true, true},
                             IdentityCase{"AFileWithASecondLink", kOwner, kOwner.uid, kOwner.gid, 0755, kOwner.uid,
                                          kOwner.gid, 0644, true, false, true, true},
                             IdentityCase{"AFileWithAnExtendedAttribute", kOwner, kOwner.uid, kOwner.gid, 0755,
                                          kOwner.uid, kOwner.gid, 0600, false, true, true, true},
                             // Root can give a fresh file any owner: replaced, the team-mate still its owner.
                             IdentityCase{"RootSavesATeamMatesFile", kRoot, kOwner.uid, kTeam, 0770, kTeamMate.uid,
                                          kTeam, 0660, false, false, true, false},
                             // No rewrite in place without a backup: refused, the file as it was.
                             IdentityCase{"ATeamMateWithoutABackupFolderIsRefused", kTeamMate, kOwner.uid, kTeam, 0770,
                                          kOwner.uid, kTeam, 0660, false, false, false, true}),
                         [](const ::testing::TestParamInfo<IdentityCase>& param) {
                           return std::string(param.param.name);
                         });

// Written by the storing child, read by the test after the kill.
struct Progress {
  std::atomic<int> started{0};
  std::atomic<int> completed{0};
};

// Another tool's large section, so that a rewrite takes long enough to be killed half way.
const std::string kLargeInitial =
    "[keep]\r\nName=first\r\n[sword]\r\nName=old\r\n[bulk]\r\nData=" + std::string(4u << 20, 'b') + "\r\n";

TEST(KillDuringRewriteInPlace, TheNextOpenFindsTheOldBytesOrTheNewAndNoBackup) {
  ScratchFolder folder;
  ScratchFolder cache;
  const std::string file = folder.File("things.prt");
  WriteBytes(file, kLargeInitial);
  // A second link makes every store a rewrite in place.
  std::filesystem::create_hard_link(file, folder.File("link.prt"));
  const std::filesystem::path backups = cache.Path() / "tolvek";

  // The file after the first n stores, replayed on a file of its own.
  std::vector<std::string> states = {kLargeInitial};
  {
    ScratchFolder replay;
    WriteBytes(replay.File("replay.prt"), kLargeInitial);
    auto store = MakeStore();
    store->OpenThingsFile(replay.File("replay.prt"));
    for (int k = 0; k < 64; ++k) {
      store->StoreThing(NumberedIdentifier(k), NumberedThing(k));
      states.push_back(ReadBytes(replay.File("replay.prt")));
    }
  }
  void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* progress = new (shared) Progress;

  std::mt19937 random(11);
  std::uniform_int_distribution<int> delayUs(0, 60000);
  int old = 0;
  int written = 0;
  int putBack = 0;
  for (int round = 0; round < 30; ++round) {
    WriteBytes(file, kLargeInitial);
    progress->started.store(0);
    progress->completed.store(0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(60);  // should the test die first
      ::setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
      auto store = MakeStore();
      store->OpenThingsFile(file);
      for (int k = 0; k < 64; ++k) {
        progress->started.store(k + 1);
        store->StoreThing(NumberedIdentifier(k), NumberedThing(k));
        progress->completed.store(k + 1);
      }
      ::_exit(0);
    }
    while (progress->started.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    const int completed = progress->completed.load();
    const bool inStore = progress->started.load() > completed;
    // The next open, as the window and every command make it, puts a cut rewrite right.
    ini::IniFile reread(file);
    {
      const EnvironmentSetting backupsHere("XDG_CACHE_HOME", cache.Path().string());
      EXPECT_EQ(reread.ReadString("keep", "Name", ""), "first") << "round " << round;
    }
    const std::vector<ini::RewriteNotice> notices = reread.TakeRewriteNotices();
    const std::string bytes = ReadBytes(file);
    if (bytes == states[static_cast<std::size_t>(completed)]) {
      ++old;
    } else {
      ASSERT_TRUE(inStore && bytes == states[static_cast<std::size_t>(completed) + 1])
          << "round " << round << ": killed after " << completed << " stores, the file is neither state";
      ++written;
    }
    ASSERT_LE(notices.size(), 1u) << "round " << round;
    if (!notices.empty() && notices.front().kind == ini::RewriteNotice::Kind::PutBack) ++putBack;
    EXPECT_EQ(OtherEntries(backups, {}), std::vector<std::string>{}) << "round " << round << ": a backup was left";
    EXPECT_EQ(ReadBytes(folder.File("link.prt")), bytes) << "round " << round << ": the links parted";
  }
  ::munmap(shared, sizeof(Progress));
  RecordProperty("OldBytesAfterTheKill", old);
  RecordProperty("NewBytesAfterTheKill", written);
  RecordProperty("CutHalfWayAndPutBack", putBack);
}

}  // namespace
}  // namespace tolvek::test
