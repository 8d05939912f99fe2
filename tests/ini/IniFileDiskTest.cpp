// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/IniFile.h"
#include "tests/ini/IniTestFiles.h"

namespace tolvek::test {
namespace {

// Checks how the engine's file object behaves against a real disk: it must notice changes made by
// others between its own calls, replace the file as a whole on a write, and keep links and
// permission bits as they were. The tests build a file in a scratch folder, let the object read or
// write it, and compare the exact bytes left behind. Where a change by another program could look
// the same as the old file, the modification time is moved on explicitly, so the outcome does not
// depend on the clock's resolution.
void ShiftModificationTime(const std::string& name) {
  struct stat st {};
  ::stat(name.c_str(), &st);
  // Both times are set together, so the access time is passed back unchanged and only the
  // modification time moves, by one second.
  timespec times[2] = {st.st_atim, st.st_mtim};
  times[1].tv_sec += 1;
  ::utimensat(AT_FDCWD, name.c_str(), times, 0);
}

TEST(IniFileDisk, AnotherProgramsChangeSurvivesOurNextWrite) {
  // The same object writes before and after the change, so its second write must start from what
  // is on the disk then. After a deletion nothing of the old content comes back, not even the
  // object's own earlier key.
  const struct {
    const char* what;
    std::function<void(const std::string& name)> change;
    std::string expected;
  } cases[] = {
      {"appended in place", [](const std::string& name) { WriteBytes(name, ReadBytes(name) + "Other=1\r\n"); },
       "[s]\r\nours=1\r\nOther=1\r\nmore=2\r\n"},
      {"replaced by a rename",
       [](const std::string& name) {
         // The rename puts a different file under the name, so a descriptor or inode remembered
         // from the first write no longer matches.
         WriteBytes(name + ".tmp", "[t]\r\nOther=1\r\n[s]\r\nours=1\r\n");
         std::rename((name + ".tmp").c_str(), name.c_str());
       },
       "[t]\r\nOther=1\r\n[s]\r\nours=1\r\nmore=2\r\n"},
      {"rewritten in place at the same size",
       [](const std::string& name) {
         // Same length and same inode as before: only the modification time tells this change.
         WriteBytes(name, "[s]\r\nours=7\r\n");
         ShiftModificationTime(name);
       },
       "[s]\r\nours=7\r\nmore=2\r\n"},
      {"deleted", [](const std::string& name) { std::remove(name.c_str()); }, "[s]\r\nmore=2\r\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string name = folder.File("things.prt");
    ini::IniFile file(name);
    file.WriteString("s", "ours", "1");
    c.change(name);
    file.WriteString("s", "more", "2");
    EXPECT_EQ(ReadBytes(name), c.expected) << c.what;
  }
}

// A writer that starts from a version read earlier (as import and update do, from their
// snapshot) must still notice that another program changed the file since.
TEST(IniFileDisk, AWriterStartedFromAnEarlierReadSeesLaterChanges) {
  for (const bool changedSince : {false, true}) {
    ScratchFolder folder;
    const std::string name = folder.File("things.prt");
    WriteBytes(name, "[s]\r\nours=1\r\n");
    ini::FileContent view = ini::ReadWholeFile(name);
    if (changedSince) {
      WriteBytes(name, "[s]\r\nours=1\r\nOther=1\r\n");
      ShiftModificationTime(name);
    }
    ini::IniFile file(name, std::move(view));
    file.WriteString("s", "more", "2");
    EXPECT_EQ(ReadBytes(name), changedSince ? "[s]\r\nours=1\r\nOther=1\r\nmore=2\r\n" : "[s]\r\nours=1\r\nmore=2\r\n")
        << changedSince;
    EXPECT_EQ(file.ReadString("s", "ours", ""), "1");
  }
}

// Large files are read in parts on several threads; every byte must land in its place.
TEST(IniFileDisk, ALargeFileIsReadWholeAndInOrder) {
  ScratchFolder folder;
  const std::string name = folder.File("things.prt");
  // The second size is odd, so it cannot be divided into equal parts of an even size.
  for (const std::size_t size : {std::size_t{8} << 20, (std::size_t{17} << 20) + 3}) {
    std::string bytes = "[s]\r\nv=";
    // The letters repeat every 26 bytes, and no power of two is a multiple of 26, so a part
    // misplaced by such a distance would not match. The loop stops two bytes short to leave room
    // for the line end.
    for (std::size_t i = 0; bytes.size() < size - 2; ++i) bytes += static_cast<char>('a' + (i * 7919) % 26);
    bytes += "\r\n";
    WriteBytes(name, bytes);
    const ini::FileContent content = ini::ReadWholeFile(name);
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
    EXPECT_TRUE(content.bytes->View() == bytes) << size;
    EXPECT_EQ(content.identity.size, static_cast<std::int64_t>(bytes.size()));
  }
}

// A section's text taken without a copy shares the bytes read: it must stay the text it was when
// taken, whatever this object or another program writes afterwards.
TEST(IniFileDisk, ASharedSectionTextStaysAsTaken) {
  ScratchFolder folder;
  const std::string name = folder.File("things.prt");
  WriteBytes(name, "[a]\r\nk=1\r\n[b]\r\nk=2\r\n");
  ini::IniFile file(name);
  const auto a = file.SharedSectionText("a");
  // Section names are matched without regard to case or surrounding spaces, so this finds [b].
  const auto b = file.SharedSectionText(" B ");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, "[a]\r\nk=1\r\n");
  file.WriteString("a", "k", "3");
  EXPECT_EQ(*file.SharedSectionText("a"), "[a]\r\nk=3\r\n");
  WriteBytes(name, "[b]\r\nk=4\r\n");
  ShiftModificationTime(name);
  EXPECT_EQ(*file.SharedSectionText("b"), "[b]\r\nk=4\r\n");
  EXPECT_FALSE(file.SharedSectionText("a"));
  // The object has since moved on to other bytes, so the texts taken earlier must keep the old
  // ones alive themselves.
  EXPECT_EQ(*a, "[a]\r\nk=1\r\n");
  EXPECT_EQ(*b, "[b]\r\nk=2\r\n");
}

TEST(IniFileDisk, ReadsSeeAnotherProgramsChange) {
  ScratchFolder folder;
  const std::string name = folder.File("things.prt");
  WriteBytes(name, "[s]\r\nk=1\r\n");
  ini::IniFile file(name);
  EXPECT_EQ(file.ReadString("s", "k", ""), "1");
  // The new content is longer (16 bytes against 10), so the size alone shows the change and the
  // time need not be shifted.
  WriteBytes(name, "[s]\r\nk=22\r\n[t]\r\n");
  EXPECT_EQ(file.ReadString("s", "k", ""), "22");
  std::vector<std::string> sections;
  file.ReadSections(sections);
  EXPECT_EQ(sections, (std::vector<std::string>{"s", "t"}));
}

TEST(IniFileDisk, WritingThroughASymbolicLinkReplacesItsTarget) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link name, link text
    bool targetExists;
  } cases[] = {
      {"relative link", {{"link.prt", "real/things.prt"}}, true},
      {"absolute link", {{"link.prt", ""}}, true},
      {"chain of links", {{"link.prt", "middle.prt"}, {"middle.prt", "real/things.prt"}}, true},
      {"dangling link", {{"link.prt", "real/things.prt"}}, false},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.File("real"));
    const std::string target = folder.File("real/things.prt");
    if (c.targetExists) WriteBytes(target, "[s]\r\nk=1\r\n");
    std::vector<std::string> names = {"real"};
    for (const auto& [link, text] : c.links) {
      // An empty text stands for the absolute path of the target, which is known only once the
      // scratch folder exists. Relative texts are resolved from the folder that holds the link.
      std::filesystem::create_symlink(text.empty() ? target : text, folder.File(link));
      names.push_back(link);
    }
    {
      ini::IniFile file(folder.File("link.prt"));
      file.WriteString("s", "j", "2");
      file.UpdateFile();
    }
    EXPECT_EQ(ReadBytes(target), c.targetExists ? "[s]\r\nk=1\r\nj=2\r\n" : "[s]\r\nj=2\r\n") << c.what;
    for (const auto& [link, text] : c.links) {
      EXPECT_TRUE(std::filesystem::is_symlink(folder.File(link))) << c.what;
      EXPECT_EQ(std::filesystem::read_symlink(folder.File(link)).string(), text.empty() ? target : text) << c.what;
    }
    // Neither the links' folder nor the target's may keep a temporary file from the replacement.
    EXPECT_EQ(OtherEntries(folder.Path(), names), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(OtherEntries(folder.File("real"), {"things.prt"}), std::vector<std::string>{}) << c.what;
  }
}

mode_t ModeOf(const std::string& name) {
  struct stat st {};
  ::stat(name.c_str(), &st);
  // Drops the file type and keeps the permission bits along with set-user-ID, set-group-ID and
  // sticky.
  return st.st_mode & 07777;
}

TEST(IniFileDisk, AReplacementKeepsThePermissionBits) {
  // With a common umask of 022 a newly created file would get 0644, which would widen 0600 and
  // narrow 0664, so the replacement has to take its bits from the old file.
  for (const mode_t mode : {0600, 0640, 0664, 0604, 0660, 0755}) {
    ScratchFolder folder;
    const std::string name = folder.File("things.prt");
    WriteBytes(name, "[s]\r\nk=1\r\n");
    ::chmod(name.c_str(), mode);
    ini::IniFile file(name);
    file.WriteString("s", "k", "2");
    EXPECT_EQ(ModeOf(name), mode) << std::oct << mode;
    EXPECT_EQ(ReadBytes(name), "[s]\r\nk=2\r\n");
  }
}

TEST(IniFileDisk, ANewFileGetsTheUsualPermissionBits) {
  ScratchFolder folder;
  // The mask belongs to the whole process, so it is put back before the check. A file asked for
  // with 0666 under 027 ends up as 0640.
  const mode_t mask = ::umask(027);
  {
    ini::IniFile file(folder.File("things.prt"));
    file.WriteString("s", "k", "1");
  }
  ::umask(mask);
  EXPECT_EQ(ModeOf(folder.File("things.prt")), 0640u);
}

// Unsynced too: only the wait for the disk is left out.
TEST(IniFileDisk, EveryWriteReplacesTheFileAtomically) {
  for (const bool synced : {true, false}) {
    ScratchFolder folder;
    const std::string name = folder.File("things.prt");
    WriteBytes(name, "[s]\r\nk=1\r\n");
    ::chmod(name.c_str(), 0640);
    // A reader that opened the old file keeps seeing it whole.
    const int reader = ::open(name.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ini::IniFile file(name);
    file.SetSynced(synced);
    file.WriteString("s", "k", "2");
    // The descriptor still refers to the old inode. Had the engine written in place, this read
    // would give k=2.
    char old[32] = {};
    const ssize_t got = ::pread(reader, old, sizeof old, 0);
    ::close(reader);
    EXPECT_EQ(std::string(old, static_cast<std::size_t>(got)), "[s]\r\nk=1\r\n") << synced;
    EXPECT_EQ(ReadBytes(name), "[s]\r\nk=2\r\n") << synced;
    EXPECT_EQ(ModeOf(name), 0640u) << synced;
    // A second write by the same object must build on the file that its first write put in place.
    file.WriteString("s", "k2", "3");
    file.UpdateFile();
    EXPECT_EQ(ReadBytes(name), "[s]\r\nk=2\r\nk2=3\r\n") << synced;
  }
}

}  // namespace
}  // namespace tolvek::test
