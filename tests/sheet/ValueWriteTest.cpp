// SPDX-License-Identifier: GPL-3.0-or-later
// Writing one value as set does: the file read once, under its write lock, and the warnings made
// from that version.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/IniFile.h"
#include "sheet/ValueWrite.h"
#include "tests/sheet/SheetSamples.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

// Atomic because the parts of a large file are read on several threads, each adding to this one
// count.
std::atomic<std::size_t> bytesRead{0};

ssize_t CountingRead(int fd, void* data, std::size_t size, off_t offset) {
  // Only a positive result is counted: 0 is the end of the file, and -1 cast to an unsigned size
  // would wrap to a huge number.
  const ssize_t got = ::pread(fd, data, size, offset);
  if (got > 0) bytesRead += static_cast<std::size_t>(got);
  return got;
}

class ValueWrite : public ::testing::Test {
 protected:
  void SetUp() override { ini::SetReadCallForTests(CountingRead); }
  // GoogleTest runs this after a failed assertion as well, so the counting call does not stay in
  // place for later tests.
  void TearDown() override { ini::SetReadCallForTests(nullptr); }

  ScratchFolder folder;
};

// A file of more than one part of the engine's read, so that its parts are read on several threads.
std::string ManyThings() {
  std::string text;
  // 9 << 20 is 9,437,184 bytes. The numbered names give the cases a section that exists, t1000,
  // and one that does not, u1.
  for (int i = 0; text.size() < (std::size_t{9} << 20); ++i) text += Section("t" + std::to_string(i), {"Name=n"});
  return text;
}

TEST_F(ValueWrite, ReadsTheFileOnceWhetherItWarnsWritesOrFindsTheValueStored) {
  const std::string sword = Section("sword", {"Name=x"});
  const std::string many = ManyThings();
  const struct {
    const char* what;
    // A reference, so the large text is not copied for each case; both strings are declared before
    // the table and outlive it.
    const std::string& file;
    const char* section;
    const char* key;
    const char* value;
    Warnings warnings;
    // "SWORD" and "force" expect only NotANumber, so names are matched without regard to case.
    // With Warnings::Left a new section, a near key and a bad number together expect nothing.
    std::vector<ValueWarning::Kind> expected;
  } cases[] = {
      {"an existing key", sword, "sword", "Force", "7", Warnings::Made, {}},
      {"the value already stored", sword, "sword", "Force", "0", Warnings::Made, {}},
      {"a new key, near a column", sword, "sword", "Forse", "3", Warnings::Made, {ValueWarning::Kind::NewKey}},
      {"a new section", sword, "swrod", "Force", "3", Warnings::Made, {ValueWarning::Kind::NewSection}},
      {"no number", sword, "SWORD", "force", "abc", Warnings::Made, {ValueWarning::Kind::NotANumber}},
      {"no warnings asked for", sword, "swrod", "Forse", "x", Warnings::Left, {}},
      {"a file read in parts", many, "t1000", "Force", "5", Warnings::Made, {}},
      {"a new section of a file read in parts",
       many,
       "u1",
       "Force",
       "5",
       Warnings::Made,
       {ValueWarning::Kind::NewSection}},
  };
  for (const auto& c : cases) {
    const std::string path = folder.File("things.prt");
    WriteBytes(path, c.file);
    ini::IniFile file(path);
    // Reset after the file is written and the IniFile made, so the count covers WriteValue and
    // UpdateFile alone.
    bytesRead = 0;
    std::vector<ValueWarning::Kind> kinds;
    for (const ValueWarning& warning : WriteValue(file, c.section, c.key, c.value, c.warnings)) {
      kinds.push_back(warning.kind);
    }
    file.UpdateFile();
    // One full read of the old contents and no more; a second pass would double the figure. This
    // must come before the check of the stored value, whose own read adds to the count.
    EXPECT_EQ(bytesRead, c.file.size()) << c.what;
    EXPECT_EQ(kinds, c.expected) << c.what;
    // A new IniFile reads what is on disk, not what the first object still holds.
    EXPECT_EQ(ini::IniFile(path).ReadString(c.section, c.key, ""), c.value) << c.what;
  }
}

TEST_F(ValueWrite, WarnsWithTheNamesOfTheVersionItWrites) {
  const std::string path = folder.File("things.prt");
  WriteBytes(path, Section("Sword", {"Name=x"}, false));
  ini::IniFile file(path);
  // Makes this object read the file now, so that it holds a version without Prices.
  EXPECT_EQ(file.ReadString("sword", "Name", ""), "x");
  // Another program changes the file after this view was read: the warnings follow the file.
  WriteBytes(path, Section("Sword", {"Name=x", "Prices=1"}, false) + Section("bow", {}, false));
  const std::vector<ValueWarning> onKey = WriteValue(file, "sword", "Price", "2", Warnings::Made);
  ASSERT_EQ(onKey.size(), 1u);
  EXPECT_EQ(onKey[0].kind, ValueWarning::Kind::NewKey);
  // The section is named as the file spells it, not as the call did; a new section, below, keeps
  // the caller's spelling.
  EXPECT_EQ(onKey[0].section, "Sword");
  // Prices is only in the second version, so this answer cannot come from the older view.
  EXPECT_EQ(onKey[0].nearest, "Prices");
  const std::vector<ValueWarning> onSection = WriteValue(file, "bwo", "Force", "2", Warnings::Made);
  ASSERT_EQ(onSection.size(), 1u);
  EXPECT_EQ(onSection[0].kind, ValueWarning::Kind::NewSection);
  EXPECT_EQ(onSection[0].section, "bwo");
  EXPECT_EQ(onSection[0].nearest, "bow");
  // The other program's Prices and bow survive both writes; Price goes to the end of its section
  // and bwo to the end of the file.
  EXPECT_EQ(ReadBytes(path), Section("Sword", {"Name=x", "Prices=1", "Price=2"}, false) + Section("bow", {}, false) +
                                 Section("bwo", {"Force=2"}, false));
}

}  // namespace
}  // namespace tolvek::test
