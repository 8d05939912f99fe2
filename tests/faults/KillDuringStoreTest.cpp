// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed while it stores things leaves the things file exactly as one of its stores
// left it, never torn between two, and loses no other thing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ini/IniFile.h"
#include "tests/faults/FaultHarness.h"

namespace tolvek::test {
namespace {

constexpr int kKills = 200;

// Written by the storing child, read by the test after the kill.
struct Progress {
  std::atomic<int> started{0};
  std::atomic<int> completed{0};
};

// Sections of another tool and a thing with a key of its own, which no store may lose; the last
// line has no line end.
const std::string kInitial =
    "; kept by another tool\r\n"
    "[keep1]\r\nName=first\r\nOwnKey=1\r\n\r\n"
    "[sword]\r\nName=old\r\nToolKey=kept\r\n"
    "[keep2]\r\nName=second\r\nImageNum=0";

// The file after the first n stores of the sequence, replayed here in the same order.
class ExpectedStates {
 public:
  explicit ExpectedStates(const std::string& initial) : file_(folder_.File("replay.prt")) {
    WriteBytes(file_, initial);
    states_.push_back(initial);
    store_->OpenThingsFile(file_);
  }
  const std::string& After(int n) {
    while (static_cast<int>(states_.size()) <= n) {
      const int k = static_cast<int>(states_.size()) - 1;
      store_->StoreThing(NumberedIdentifier(k), NumberedThing(k));
      states_.push_back(ReadBytes(file_));
    }
    return states_[static_cast<std::size_t>(n)];
  }

 private:
  ScratchFolder folder_;
  std::string file_;
  std::unique_ptr<ThingStore> store_ = MakeStore();
  std::vector<std::string> states_;
};

[[noreturn]] void StoreUntilKilled(const std::string& file, Progress& progress) {
  ::alarm(30);  // should the test die first
  auto store = MakeStore();
  store->OpenThingsFile(file);
  for (int k = 0;; ++k) {
    progress.started.store(k + 1);
    store->StoreThing(NumberedIdentifier(k), NumberedThing(k));
    progress.completed.store(k + 1);
  }
}

TEST(KillDuringStores, TheFileIsAlwaysTheStateOfAStoreAndLosesNoOtherThing) {
  ScratchFolder folder;
  const std::string file = folder.File("things.prt");
  ExpectedStates expected(kInitial);
  void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* progress = new (shared) Progress;

  std::mt19937 random(8);
  std::uniform_int_distribution<int> delayUs(0, 12000);
  int killedMidStore = 0;
  int leftovers = 0;
  for (int round = 0; round < kKills; ++round) {
    WriteBytes(file, kInitial);
    progress->started.store(0);
    progress->completed.store(0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) StoreUntilKilled(file, *progress);
    while (progress->started.load() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the storing child ended by itself in round " << round;

    const int completed = progress->completed.load();
    const bool inStore = progress->started.load() > completed;
    killedMidStore += inStore ? 1 : 0;
    const std::string bytes = ReadBytes(file);
    const bool asCompleted = bytes == expected.After(completed);
    const bool asNext = inStore && bytes == expected.After(completed + 1);
    ASSERT_TRUE(asCompleted || asNext) << "round " << round << ": killed after " << completed
                                       << " stores, the file is neither state:\n"
                                       << bytes;
    ini::IniFile reread(file);
    EXPECT_EQ(reread.ReadString("keep1", "OwnKey", ""), "1");
    EXPECT_EQ(reread.ReadString("keep2", "Name", ""), "second");
    EXPECT_EQ(reread.ReadString("sword", "ToolKey", ""), "kept");

    // A kill inside a replacement leaves at most its fresh file, hidden beside the target.
    const auto others = OtherEntries(folder.Path(), {"things.prt"});
    ASSERT_LE(others.size(), 1u);
    for (const std::string& other : others) {
      EXPECT_TRUE(other.starts_with(".things.prt.new-")) << other;
      std::filesystem::remove(folder.Path() / other);
      ++leftovers;
    }
  }
  ::munmap(shared, sizeof(Progress));
  // The child spends nearly all its time inside a store: kills that all landed between stores
  // would prove nothing about a torn write.
  EXPECT_GE(killedMidStore, kKills / 4) << "too few kills landed inside a store";
  RecordProperty("KilledInsideAStore", killedMidStore);
  RecordProperty("FreshFilesLeftBehind", leftovers);
}

}  // namespace
}  // namespace tolvek::test
