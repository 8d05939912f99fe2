// SPDX-License-Identifier: GPL-3.0-or-later
// Writers of one things file at once, as a team runs them: command-line sets, programs of the
// engine, a thing store driven as the window drives it, with the file replaced on every write or
// rewritten in place. Every write of every writer is in the file at the end, and every state that
// a reader meets on the way is whole: it holds finished writes only, and none that it held before
// is ever missing again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/FileLock.h"
#include "ini/IniFile.h"
#include "tests/faults/ChildPrograms.h"
#include "tests/faults/FaultHarness.h"

namespace tolvek::test {
namespace {

using namespace std::chrono_literals;

enum class Writer { CommandLineSet, EngineWrite, EngineGroup, Store };

struct WriterMix {
  const char* name;
  std::vector<Writer> writers;  // one process each; writer i writes the section "w<i>"
  int rounds;                   // the writes of each writer
  bool inPlace;                 // a second link to the file makes every write a rewrite in place
};

std::string SectionOf(std::size_t writer) { return "w" + std::to_string(writer); }
std::string KeyOf(int round) { return "k" + std::to_string(round); }
std::string PairKeyOf(int round) { return "g" + std::to_string(round); }
std::string ValueOf(std::size_t writer, int round) { return std::to_string(writer) + "." + std::to_string(round); }

// What the store writer stores in round r: everything but the identifier tells the round.
Thing RoundThing(std::size_t writer, int round) {
  Thing thing;
  thing.Identifier = SectionOf(writer);
  thing.Name = "\xCC\xE5\xF7 " + std::to_string(round);  // "Меч r" in Windows-1251
  thing.ID = round;
  thing.Type = 5;
  thing.Stats.fill("0");
  thing.Stats[2] = std::to_string(round);
  thing.Picture.assign(static_cast<std::size_t>(round) * 389 % 1500 + 1, static_cast<char>('A' + round % 26));
  return thing;
}

const std::string kHeader = "; shared by the team\r\n";

// Another tool's section after the writers' ones: every write moves it, so a reader that met a
// rewrite half way would find its value shifted or cut.
std::string FillerValue() {
  std::string value;
  for (int i = 0; value.size() < 256 * 1024; ++i) value += std::to_string(i) + ",";
  return value;
}

std::string InitialFile(const WriterMix& mix) {
  std::string bytes = kHeader;
  for (std::size_t i = 0; i < mix.writers.size(); ++i) {
    bytes += "[" + SectionOf(i) + "]\r\nseed=" + std::to_string(i) + "\r\n";
  }
  return bytes + "[filler]\r\nData=" + FillerValue() + "\r\n";
}

// Writes the writer's rounds from..to-1 through the engine in this process; a command-line set
// writes what a lone WriteString writes.
void WriteRounds(Writer kind, ini::IniFile& file, ThingStore& store, std::size_t writer, int from, int to) {
  const std::string section = SectionOf(writer);
  for (int round = from; round < to; ++round) {
    const std::string value = ValueOf(writer, round);
    switch (kind) {
      case Writer::CommandLineSet:
      case Writer::EngineWrite: file.WriteString(section, KeyOf(round), value); break;
      case Writer::EngineGroup:
        file.WriteGroup([&] {
          file.WriteString(section, KeyOf(round), value);
          file.WriteString(section, PairKeyOf(round), value);
        });
        break;
      case Writer::Store: store.StoreThing(section, RoundThing(writer, round)); break;
    }
    file.UpdateFile();
    store.FlushThingsFile();
  }
}

// One writer's process: its rounds, each made durable before the next.
std::string RunWriter(const WriterMix& mix, std::size_t writer, const std::string& fileName) {
  const Writer kind = mix.writers[writer];
  if (kind == Writer::CommandLineSet) {
    for (int round = 0; round < mix.rounds; ++round) {
      const ProgramOutcome set = RunProgramWithin(
          {TOLVEK_PRT_PROGRAM, "set", fileName, SectionOf(writer), KeyOf(round), ValueOf(writer, round)}, 60s);
      if (!set.finished || set.exitCode != 0) {
        return "set of round " + std::to_string(round) + " ended with " + std::to_string(set.exitCode) + ": " +
               set.output;
      }
    }
    return {};
  }
  ini::IniFile file(fileName);
  auto store = MakeStore();
  store->OpenThingsFile(fileName);
  WriteRounds(kind, file, *store, writer, 0, mix.rounds);
  return {};
}

// The file once every writer has made all its writes, made here one writer after another: the
// writers' sections are apart, so the order between writers does not matter.
std::string Replayed(const WriterMix& mix) {
  ScratchFolder folder;
  const std::string fileName = folder.File("replay.prt");
  WriteBytes(fileName, InitialFile(mix));
  ini::IniFile file(fileName);
  auto store = MakeStore();
  store->OpenThingsFile(fileName);
  for (std::size_t i = 0; i < mix.writers.size(); ++i) WriteRounds(mix.writers[i], file, *store, i, 0, mix.rounds);
  return ReadBytes(fileName);
}

// Checks one state of the file, read through the store in one view, against what the writers
// can have written; roundsSeen holds how far each writer was seen before and is moved on.
std::string CheckState(ThingStore& store, const WriterMix& mix, std::vector<int>& roundsSeen) {
  std::string failure;
  store.ReadOneView([&] {
    ini::IniFile& file = *store.ThingsFile();
    std::vector<std::string> expectedSections;
    for (std::size_t i = 0; i < mix.writers.size(); ++i) expectedSections.push_back(SectionOf(i));
    expectedSections.push_back("filler");
    std::vector<std::string> sections;
    file.ReadSections(sections);
    if (sections != expectedSections) {
      failure = "the sections are not the writers' sections and the filler";
      return;
    }
    if (file.ReadString("filler", "Data", "") != FillerValue()) {
      failure = "the filler after the writers' sections is not whole";
      return;
    }
    for (std::size_t i = 0; i < mix.writers.size() && failure.empty(); ++i) {
      const std::string section = SectionOf(i);
      const std::vector<std::string> keys = file.ReadKeys(section);
      int rounds = 0;
      if (mix.writers[i] == Writer::Store) {
        if (keys.size() > 1) {
          const Thing loaded = store.LoadThing(section).thing;
          rounds = loaded.ID + 1;
          if (loaded.ID < 0 || loaded.ID >= mix.rounds || loaded != RoundThing(i, loaded.ID)) {
            failure = section + " holds no whole thing of a round";
          }
        }
      } else {
        const bool pairs = mix.writers[i] == Writer::EngineGroup;
        const std::size_t perRound = pairs ? 2 : 1;
        rounds = static_cast<int>((keys.size() - 1) / perRound);
        std::vector<std::string> expectedKeys = {"seed"};
        for (int round = 0; round < rounds; ++round) {
          expectedKeys.push_back(KeyOf(round));
          if (pairs) expectedKeys.push_back(PairKeyOf(round));
        }
        if (keys != expectedKeys || rounds > mix.rounds) failure = section + " holds keys of unfinished writes";
        for (int round = 0; round < rounds && failure.empty(); ++round) {
          if (file.ReadString(section, KeyOf(round), "") != ValueOf(i, round)) {
            failure = section + " holds a wrong value";
          }
        }
      }
      if (failure.empty() && rounds < roundsSeen[i]) {
        failure = section + " lost writes that a reader saw: " + std::to_string(roundsSeen[i]) + " rounds, then " +
                  std::to_string(rounds);
      }
      roundsSeen[i] = rounds;
    }
  });
  return failure;
}

void PrintTo(const WriterMix& mix, std::ostream* out) { *out << mix.name; }

class ConcurrentWriters : public ::testing::TestWithParam<WriterMix> {};

TEST_P(ConcurrentWriters, LoseNoWriteAndNeverShowATornFile) {
  const WriterMix& mix = GetParam();
  ScratchFolder folder;
  ScratchFolder cache;
  const EnvironmentSetting backups("XDG_CACHE_HOME", cache.Path().string());
  const std::string fileName = folder.File("things.prt");
  WriteBytes(fileName, InitialFile(mix));
  if (mix.inPlace) std::filesystem::create_hard_link(fileName, folder.File("link.prt"));
  struct stat before {};
  ASSERT_EQ(::stat(fileName.c_str(), &before), 0);

  ProcessGroup writers;
  for (std::size_t i = 0; i < mix.writers.size(); ++i) writers.Start([&, i] { return RunWriter(mix, i, fileName); });

  // A reader meanwhile: of a file that is only ever replaced, the bytes as any program reads
  // them; of one rewritten in place, what the engine reads, which waits for a rewrite to end.
  const auto deadline = std::chrono::steady_clock::now() + 240s;
  std::vector<int> roundsSeen(mix.writers.size(), 0);
  std::string stateFailure;
  int states = 0;
  const std::string copy = folder.File("copy.prt");
  while (writers.Running() && stateFailure.empty() && std::chrono::steady_clock::now() < deadline) {
    auto store = MakeStore();
    if (mix.inPlace) {
      store->OpenThingsFile(fileName);
    } else {
      const std::string bytes = ReadBytes(fileName);
      if (!bytes.starts_with(kHeader)) stateFailure = "the bytes before the first section changed";
      WriteBytes(copy, bytes);
      store->OpenThingsFile(copy);
    }
    if (stateFailure.empty()) stateFailure = CheckState(*store, mix, roundsSeen);
    ++states;
  }
  EXPECT_EQ(writers.Finish(deadline), std::vector<std::string>{});
  EXPECT_EQ(stateFailure, "") << "after " << states << " states";
  EXPECT_EQ(ReadBytes(fileName), Replayed(mix));

  struct stat after {};
  ASSERT_EQ(::stat(fileName.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  if (mix.inPlace) {
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(ReadBytes(folder.File("link.prt")), ReadBytes(fileName));
  }
  EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt", "link.prt", "copy.prt"}), std::vector<std::string>{});
  EXPECT_EQ(OtherEntries(cache.Path() / "tolvek", {}), std::vector<std::string>{}) << "a backup was left";
  RecordProperty("StatesRead", states);
}

using enum Writer;

INSTANTIATE_TEST_SUITE_P(
    Mixes, ConcurrentWriters,
    ::testing::Values(WriterMix{"TwoCommandLineSets", {CommandLineSet, CommandLineSet}, 100, false},
                      WriterMix{"TwoCommandLineSetsInPlace", {CommandLineSet, CommandLineSet}, 50, true},
                      WriterMix{"EightEngineProcesses",
                                {EngineWrite, EngineGroup, EngineWrite, EngineGroup, EngineWrite, EngineGroup,
                                 EngineWrite, EngineGroup},
                                30,
                                false},
                      WriterMix{"EightEngineProcessesInPlace",
                                {EngineWrite, EngineGroup, EngineWrite, EngineGroup, EngineWrite, EngineGroup,
                                 EngineWrite, EngineGroup},
                                15,
                                true},
                      WriterMix{"StoreAndCommandLine", {Store, CommandLineSet}, 60, false},
                      WriterMix{"StoreCommandLineAndEngineInPlace", {Store, CommandLineSet, EngineGroup}, 30, true}),
    [](const ::testing::TestParamInfo<WriterMix>& param) { return std::string(param.param.name); });

// Holds the write lock on a file as another writer would, through an open file of its own.
class LockHolder {
 public:
  explicit LockHolder(const std::string& fileName) : fd_(::open(fileName.c_str(), O_RDWR | O_CLOEXEC)) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    if (fd_ < 0 || ::fcntl(fd_, F_OFD_SETLK, &range) != 0) throw std::runtime_error("cannot lock " + fileName);
  }
  ~LockHolder() { ::close(fd_); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  int fd_;
};

TEST(LockPatience, AWriterThatKeepsTheLockMakesWritesFailAndReadsGoOn) {
  ScratchFolder folder;
  const std::string fileName = folder.File("things.prt");
  const std::string bytes = "[s]\r\nk=1\r\n";
  WriteBytes(fileName, bytes);
  const ChildResult outcome = RunInChild(
      [&]() -> std::string {
        ini::SetLockPatienceForTests(300ms);
        ini::IniFile file(fileName);
        auto store = MakeStore();
        store->OpenThingsFile(fileName);
        {
          const LockHolder holder(fileName);
          std::string failure = ExpectWriteBusy([&] { file.WriteString("s", "k", "2"); }, fileName);
          if (failure.empty()) {
            failure = ExpectWriteBusy([&] { store->StoreThing("s", NumberedThing(0)); }, fileName);
          }
          if (!failure.empty()) return failure;
          if (ReadBytes(fileName) != bytes) return "the file changed under another writer's lock";
          if (file.ReadString("s", "k", "") != "1") return "a read gave up under another writer's lock";
        }
        file.WriteString("s", "k", "2");
        return ReadBytes(fileName) == "[s]\r\nk=2\r\n" ? "" : "the write after the lock's release was not made";
      },
      ChildOptions().WithTimeLimit(60s));
  ASSERT_TRUE(!outcome.timedOut) << "a write or a read waited for the lock without end";
  EXPECT_EQ(outcome.out, "");
}

TEST(LockPatience, ASecondFileObjectInsideTheFirstOnesGroupDoesNotWaitForItsOwnProcess) {
  ScratchFolder folder;
  const std::string fileName = folder.File("things.prt");
  WriteBytes(fileName, "[s]\r\nk=1\r\n");
  // The usual patience is longer than the hang guard: waiting for the lock would fail the test.
  const ChildResult outcome = RunInChild(
      [&]() -> std::string {
        ini::IniFile first(fileName);
        ini::IniFile second(fileName);
        std::string failure;
        first.WriteGroup([&] {
          first.WriteString("s", "k", "2");
          if (second.ReadString("s", "k", "") != "1") failure = "the second object did not read the file on disk";
          if (failure.empty()) {
            failure = ExpectWriteBusy([&] { second.WriteString("s", "j", "3"); }, fileName, ::getpid());
          }
        });
        if (!failure.empty()) return failure;
        return ReadBytes(fileName) == "[s]\r\nk=2\r\n" ? "" : "the first object's group was not written alone";
      },
      ChildOptions().WithTimeLimit(std::chrono::seconds(ini::LockPatience().count() / 1000 / 2)));
  ASSERT_TRUE(!outcome.timedOut) << "a file object waited for a lock of its own process";
  EXPECT_EQ(outcome.out, "");
}

// What a write that needs the lock of a missing file leaves: the file only when it wrote.
TEST(LockOfAMissingFile, TheFileIsMadeOnlyByAWriteThatWrites) {
  const struct {
    const char* what;
    std::function<void(ini::IniFile& file)> write;
    bool fileMade;
  } cases[] = {
      {"a group that writes nothing", [](ini::IniFile& file) { file.WriteGroup([] {}); }, false},
      {"a group of reads", [](ini::IniFile& file) { file.WriteGroup([&] { (void)file.SectionText("s"); }); }, false},
      {"an entry that cannot be written",
       [](ini::IniFile& file) { EXPECT_THROW(file.WriteString("s", "a=b", "1"), ini::InvalidEntryError); }, false},
      {"a group given up",
       [](ini::IniFile& file) {
         EXPECT_THROW(file.WriteGroup([&] {
           file.WriteString("s", "k", "1");
           throw std::runtime_error("given up");
         }),
                      std::runtime_error);
       },
       false},
      {"a write the device refuses",
       [](ini::IniFile& file) {
         ini::SetWriteCallForTests([](int, const void*, std::size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         });
         EXPECT_THROW(file.WriteString("s", "k", "1"), ini::WriteError);
         ini::SetWriteCallForTests(nullptr);
       },
       false},
      {"a write", [](ini::IniFile& file) { file.WriteString("s", "k", "1"); }, true},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string fileName = folder.File("things.prt");
    ini::IniFile file(fileName);
    c.write(file);
    EXPECT_EQ(std::filesystem::exists(fileName), c.fileMade) << c.what;
    EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt"}), std::vector<std::string>{}) << c.what;
    if (c.fileMade) {
      EXPECT_EQ(ReadBytes(fileName), "[s]\r\nk=1\r\n") << c.what;
    }
    // The view is of the file as it is: a next write starts from it.
    file.WriteString("t", "j", "2");
    EXPECT_EQ(ReadBytes(fileName), std::string(c.fileMade ? "[s]\r\nk=1\r\n" : "") + "[t]\r\nj=2\r\n") << c.what;
  }
}

}  // namespace
}  // namespace tolvek::test
