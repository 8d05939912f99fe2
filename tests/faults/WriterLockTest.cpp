// SPDX-License-Identifier: GPL-3.0-or-later
// Who can hold a write to a things file off: a reader, whatever lock it takes, cannot; another
// writer can, for the patience at most, and the refusal says that the file is busy and which
// process holds it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stop_token>
#include <string>
#include <thread>

#include "ini/IniFile.h"
#include "tests/faults/FaultHarness.h"
#include "tests/faults/HeldInChild.h"

namespace tolvek::test {
namespace {

using namespace std::chrono_literals;

const std::string kBytes = "[s]\r\nk=1\r\n";

// A things file that everyone may read and only its owner (the test's user) may write.
std::string SharedFile(const ScratchFolder& folder) {
  std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
  const std::string fileName = folder.File("things.prt");
  WriteBytes(fileName, kBytes);
  ::chmod(fileName.c_str(), 0644);
  return fileName;
}

struct ReaderLock {
  const char* name;
  // Takes the lock on a descriptor open for reading only; false when it cannot.
  bool (*take)(int fd);
};

bool TakeFcntlRead(int fd, int command) {
  struct flock range {};
  range.l_type = F_RDLCK;
  range.l_whence = SEEK_SET;  // the whole file, and every position after its end
  return ::fcntl(fd, command, &range) == 0;
}

const ReaderLock kReaderLocks[] = {
    {"FlockShared", [](int fd) { return ::flock(fd, LOCK_SH) == 0; }},
    {"FlockExclusive", [](int fd) { return ::flock(fd, LOCK_EX) == 0; }},
    {"PosixRead", [](int fd) { return TakeFcntlRead(fd, F_SETLKW); }},
    {"OfdRead", [](int fd) { return TakeFcntlRead(fd, F_OFD_SETLKW); }},
};

void PrintTo(const ReaderLock& lock, std::ostream* out) { *out << lock.name; }

// A reader without write access (the unprivileged user when the test runs as root) holding the
// lock on the file.
std::unique_ptr<HeldInChild> LockingReader(const std::string& fileName, const ReaderLock& lock) {
  return std::make_unique<HeldInChild>([&](const std::function<void()>& hold) -> std::string {
    if (!DropToUnprivilegedUser()) return "could not drop to the unprivileged user";
    if (::getuid() == 65534 && ::access(fileName.c_str(), W_OK) == 0) return "the reader may write the file";
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "the reader cannot open the file";
    if (!lock.take(fd)) return "the reader cannot take its lock";
    hold();
    ::close(fd);
    return {};
  });
}

class ReaderLocks : public ::testing::TestWithParam<ReaderLock> {};

TEST_P(ReaderLocks, HoldNeitherTheCommandLineNorTheStoreOff) {
  ScratchFolder folder;
  const std::string fileName = SharedFile(folder);
  const auto reader = LockingReader(fileName, GetParam());
  ASSERT_EQ(reader->Failure(), "");

  // The time limits only guard against hanging; the usual lock patience is 15 s.
  const ChildResult set = RunProgram({TOLVEK_PRT_PROGRAM, "set", fileName, "s", "k", "2"},
                                     ChildOptions().WithTimeLimit(std::chrono::minutes(1)));
  EXPECT_TRUE(set.Exited(0)) << set.err;
  const ChildResult get = RunProgram({TOLVEK_PRT_PROGRAM, "get", fileName, "s", "k"},
                                     ChildOptions().WithTimeLimit(std::chrono::minutes(1)));
  EXPECT_TRUE(get.Exited(0)) << get.err;
  EXPECT_EQ(get.out, "2\n");

  auto store = MakeStore();
  store->OpenThingsFile(fileName);
  store->StoreThing("sword", NumberedThing(0));
  store->FlushThingsFile();
  auto fresh = MakeStore();
  fresh->OpenThingsFile(fileName);
  EXPECT_EQ(fresh->LoadThing("sword").thing, NumberedThing(0));
  EXPECT_EQ(fresh->ThingsFile()->ReadString("s", "k", ""), "2");
  EXPECT_EQ(reader->Release(), "") << "the reader lost its lock";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReaderLocks, ::testing::ValuesIn(kReaderLocks),
                         [](const ::testing::TestParamInfo<ReaderLock>& param) {
                           return std::string(param.param.name);
                         });

// Another writer of the engine inside a write group, holding the file's lock until released.
std::unique_ptr<HeldInChild> WriterInAGroup(const std::string& fileName) {
  return std::make_unique<HeldInChild>([&](const std::function<void()>& hold) -> std::string {
    ini::IniFile file(fileName);
    file.WriteGroup([&] {
      file.WriteString("s", "held", "1");
      hold();
    });
    return {};
  });
}

std::string BusyMessage(const std::string& fileName, pid_t holder) {
  return "Unable to write to " + fileName + ": the file is busy, process " + std::to_string(holder) + " is writing it";
}

TEST(WriterLock, AnotherWriterMakesAWriteBusyAndIsNamed) {
  ScratchFolder folder;
  const std::string fileName = SharedFile(folder);
  auto writer = WriterInAGroup(fileName);
  ASSERT_EQ(writer->Failure(), "");

  ini::IniFile file(fileName);
  file.SetLockWait({.patience = 200ms, .stop = {}, .whileWaiting = {}});
  try {
    file.WriteString("s", "k", "2");
    ADD_FAILURE() << "the write was not refused";
  } catch (const ini::WriteError& error) {
    EXPECT_TRUE(error.Busy());
    EXPECT_EQ(error.Holder(), writer->Pid());
    EXPECT_EQ(error.what(), BusyMessage(fileName, writer->Pid()));
  }
  // The command line waits the usual patience, then says the same.
  const ChildResult set = RunProgram({TOLVEK_PRT_PROGRAM, "set", fileName, "s", "k", "3"},
                                     ChildOptions().WithTimeLimit(std::chrono::minutes(2)));
  EXPECT_TRUE(!set.timedOut && set.signal == 0 && set.exitCode != 0) << set.err;
  EXPECT_NE(set.err.find(BusyMessage(fileName, writer->Pid())), std::string::npos) << set.err;
  EXPECT_EQ(ReadBytes(fileName), kBytes);
  // Reads go on while the writer holds the lock.
  EXPECT_EQ(file.ReadString("s", "k", ""), "1");

  EXPECT_EQ(writer->Release(), "");
  file.WriteString("s", "k", "2");
  EXPECT_EQ(ReadBytes(fileName), "[s]\r\nk=2\r\nheld=1\r\n");
}

TEST(WriterLock, AStopEndsTheWaitForAnotherWriter) {
  ScratchFolder folder;
  const std::string fileName = SharedFile(folder);
  auto writer = WriterInAGroup(fileName);
  ASSERT_EQ(writer->Failure(), "");
  // The patience is far beyond the hang guard: only the stop can end the wait in time.
  const ChildResult outcome = RunInChild(
      [&]() -> std::string {
        std::stop_source stop;
        ini::IniFile file(fileName);
        file.SetLockWait({.patience = std::chrono::hours(1), .stop = stop.get_token(), .whileWaiting = {}});
        const std::jthread stopper([&] {
          std::this_thread::sleep_for(100ms);
          stop.request_stop();
        });
        try {
          file.WriteString("s", "k", "2");
        } catch (const ini::WriteError& error) {
          return error.Busy() ? "" : std::string("not busy: ") + error.what();
        }
        return "the write was not refused";
      },
      ChildOptions().WithTimeLimit(1min));
  ASSERT_FALSE(outcome.timedOut) << "the stop did not end the wait";
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(ReadBytes(fileName), kBytes);
}

}  // namespace
}  // namespace tolvek::test
