// SPDX-License-Identifier: GPL-3.0-or-later
// Stores that the file system refuses: a full disk, a read-only file or folder, a folder that
// disappears. Each fails with "Unable to write to <file>", leaves the file byte for byte as it
// was, and leaves the store consistent, so that the next store that can write writes everything.
// And another program's rewrite of the file between two stores survives them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/IniFile.h"
#include "tests/faults/FaultHarness.h"

namespace tolvek::test {
namespace {

// A picture too large for a 64 KiB file system: 48,000 bytes, 96,000 characters of chunks.
Thing LargeThing() {
  Thing thing = NumberedThing(1);
  thing.Picture.assign(48000, 'G');
  return thing;
}

// What a file holds after these stores made on a copy of the bytes by a store nothing refused.
std::string Replayed(const std::string& initial, const std::vector<Thing>& things) {
  ScratchFolder folder;
  const std::string file = folder.File("replay.prt");
  if (!initial.empty()) WriteBytes(file, initial);
  auto store = MakeStore();
  store->OpenThingsFile(file);
  for (const Thing& thing : things) store->StoreThing(thing.Identifier, thing);
  return ReadBytes(file);
}

// The refused store of `refused`, then what the store must still be: the file as before, no
// trace of the refused thing in a load, and a next store that writes both things wholly.
void ExpectRefusedAndConsistent(ThingStore& store, const std::string& file, const Thing& refused,
                                const std::function<void()>& allowWrites) {
  const std::string before = ReadBytes(file);
  EXPECT_EQ(ExpectWriteRefused([&] { store.StoreThing(refused.Identifier, refused); }, file), "");
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(store.LoadThing(refused.Identifier).thing.Name, kNewThingName);

  allowWrites();
  Thing small = refused;
  small.Picture = "GIF89a";
  store.StoreThing(small.Identifier, small);
  EXPECT_EQ(ReadBytes(file), Replayed(before, {small}));
}

TEST(FullDisk, ATmpfsThatIsFullRefusesTheStore) {
  TmpfsMount disk(64 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here; FullDiskSeam covers a full disk";
  const std::string file = (disk.Path() / "things.prt").string();
  auto store = MakeStore();
  store->OpenThingsFile(file);
  store->StoreThing(NumberedIdentifier(0), NumberedThing(0));
  ExpectRefusedAndConsistent(*store, file, LargeThing(), [] {});
  EXPECT_EQ(OtherEntries(disk.Path(), {"things.prt"}), std::vector<std::string>{});
}

// The writer's write call replaced, as the device would answer it.
struct DeviceFault {
  const char* name;
  ssize_t (*write)(int fd, const void* data, std::size_t size);
};

ssize_t NoSpaceAtOnce(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

// Writes 4,096 bytes at a time until 8 KiB are written, then the disk is full.
ssize_t NoSpaceAfterTwoPages(int fd, const void* data, std::size_t size) {
  struct stat st {};
  ::fstat(fd, &st);
  if (st.st_size >= 8192) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, std::min<std::size_t>(size, 4096));
}

ssize_t DeviceError(int, const void*, std::size_t) {
  errno = EIO;
  return -1;
}

// A device that takes nothing and reports no error.
ssize_t NoProgress(int, const void*, std::size_t) { return 0; }

void PrintTo(const DeviceFault& param, std::ostream* out) { *out << param.name; }

class FullDiskSeam : public ::testing::TestWithParam<DeviceFault> {
 protected:
  void TearDown() override { ini::SetWriteCallForTests(nullptr); }
};

TEST_P(FullDiskSeam, AWriteTheDeviceRefusesRefusesTheStore) {
  ScratchFolder folder;
  const std::string file = folder.File("things.prt");
  auto store = MakeStore();
  store->OpenThingsFile(file);
  store->StoreThing(NumberedIdentifier(0), NumberedThing(0));
  ini::SetWriteCallForTests(GetParam().write);
  ExpectRefusedAndConsistent(*store, file, LargeThing(), [] { ini::SetWriteCallForTests(nullptr); });
  EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Faults, FullDiskSeam,
                         ::testing::Values(DeviceFault{"NoSpaceAtOnce", NoSpaceAtOnce},
                                           DeviceFault{"NoSpaceAfterTwoPages", NoSpaceAfterTwoPages},
                                           DeviceFault{"DeviceError", DeviceError},
                                           DeviceFault{"NoProgress", NoProgress}),
                         [](const ::testing::TestParamInfo<DeviceFault>& param) {
                           return std::string(param.param.name);
                         });

TEST(ReadOnly, AFileWithoutWritePermissionRefusesTheStore) {
  ScratchFolder folder;
  const std::string file = folder.File("things.prt");
  WriteBytes(file, Replayed("", {NumberedThing(0)}));
  ::chmod(folder.Path().c_str(), 0777);
  GiveToUnprivilegedUser(folder.Path());
  GiveToUnprivilegedUser(file);
  ::chmod(file.c_str(), 0444);
  const std::string failure = RunUnprivileged([&]() -> std::string {
    auto store = MakeStore();
    store->OpenThingsFile(file);
    ExpectRefusedAndConsistent(*store, file, LargeThing(), [&] { ::chmod(file.c_str(), 0644); });
    return ::testing::Test::HasFailure() ? "see the failures above" : "";
  });
  EXPECT_EQ(failure, "");
}

TEST(ReadOnly, AFolderOnAReadOnlyFileSystemRefusesTheStore) {
  TmpfsMount disk(1024 * 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
  const std::string file = (disk.Path() / "things.prt").string();
  WriteBytes(file, Replayed("", {NumberedThing(0)}));
  auto store = MakeStore();
  store->OpenThingsFile(file);
  EXPECT_EQ(store->LoadThing(NumberedIdentifier(0)).thing, NumberedThing(0));
  disk.Remount(true);
  ExpectRefusedAndConsistent(*store, file, NumberedThing(1), [&] { disk.Remount(false); });
}

TEST(ReadOnly, AFolderWithoutWritePermissionRefusesTheStore) {
  ScratchFolder folder;
  const std::string file = folder.File("things.prt");
  WriteBytes(file, Replayed("", {NumberedThing(0)}));
  GiveToUnprivilegedUser(folder.Path());
  GiveToUnprivilegedUser(file);
  ::chmod(folder.Path().c_str(), 0555);
  const std::string failure = RunUnprivileged([&]() -> std::string {
    // Nor can a backup be made, without which the file is not rewritten in place either; with
    // one, such a file is saved in place (see FileIdentityTest).
    ::setenv("XDG_CACHE_HOME", (folder.Path() / "cache").c_str(), 1);
    auto store = MakeStore();
    store->OpenThingsFile(file);
    ExpectRefusedAndConsistent(*store, file, NumberedThing(1), [&] { ::chmod(folder.Path().c_str(), 0755); });
    return ::testing::Test::HasFailure() ? "see the failures above" : "";
  });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt"}), std::vector<std::string>{});
}

TEST(VanishingFolder, AStoreAfterTheFolderIsGoneIsRefusedAndTheNextOneStartsAfresh) {
  ScratchFolder parent;
  const std::filesystem::path folder = parent.Path() / "things";
  std::filesystem::create_directory(folder);
  const std::string file = (folder / "things.prt").string();
  auto store = MakeStore();
  store->OpenThingsFile(file);
  store->StoreThing(NumberedIdentifier(0), NumberedThing(0));
  std::filesystem::remove_all(folder);

  EXPECT_EQ(ExpectWriteRefused([&] { store->StoreThing(NumberedIdentifier(1), NumberedThing(1)); }, file), "");
  EXPECT_FALSE(std::filesystem::exists(folder)) << "a store made the folder again";
  // The file went with its folder: what is left to list and load is an empty file.
  EXPECT_EQ(store->ListThings(), std::vector<std::string>{});
  std::filesystem::create_directory(folder);
  store->StoreThing(NumberedIdentifier(1), NumberedThing(1));
  EXPECT_EQ(ReadBytes(file), Replayed("", {NumberedThing(1)}));
}

// How another program changes the file between two stores.
struct OtherProgram {
  const char* name;
  void (*rewrite)(const std::string& file);
};

const std::string kOtherSection = "[other]\r\nk=v\r\n";

void AppendsInPlace(const std::string& file) { WriteBytes(file, ReadBytes(file) + kOtherSection); }

void ReplacesByRename(const std::string& file) {
  WriteBytes(file + ".tmp", ReadBytes(file) + kOtherSection);
  std::filesystem::rename(file + ".tmp", file);
}

// Same size, same inode, and its old modification time put back, as a tool that keeps times does.
void EditsInPlaceKeepingSizeAndTime(const std::string& file) {
  struct stat before {};
  ::stat(file.c_str(), &before);
  std::string bytes = ReadBytes(file);
  const auto at = bytes.find("Force=");
  bytes.replace(at, 7, "Force=9");
  WriteBytes(file, bytes);
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

void PrintTo(const OtherProgram& param, std::ostream* out) { *out << param.name; }

class AnotherProgram : public ::testing::TestWithParam<OtherProgram> {};

TEST_P(AnotherProgram, ItsChangeBetweenTwoStoresSurvives) {
  ScratchFolder folder;
  const std::string file = folder.File("things.prt");
  auto store = MakeStore();
  store->OpenThingsFile(file);
  const Thing first = NumberedThing(0);
  store->StoreThing(first.Identifier, first);
  GetParam().rewrite(file);
  const std::string rewritten = ReadBytes(file);

  const Thing second = NumberedThing(1);
  store->StoreThing(second.Identifier, second);
  EXPECT_EQ(ReadBytes(file), Replayed(rewritten, {second}));
}

INSTANTIATE_TEST_SUITE_P(
    Rewrites, AnotherProgram,
    ::testing::Values(OtherProgram{"AppendsInPlace", AppendsInPlace},
                      OtherProgram{"ReplacesByRename", ReplacesByRename},
                      OtherProgram{"EditsInPlaceKeepingSizeAndTime", EditsInPlaceKeepingSizeAndTime}),
    [](const ::testing::TestParamInfo<OtherProgram>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tolvek::test
