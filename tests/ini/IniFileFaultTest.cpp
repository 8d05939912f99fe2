// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/IniFile.h"
#include "tests/ini/IniTestFiles.h"
#include "tests/support/RunProgram.h"

namespace tolvek::test {
namespace {

// Returns an empty string when write throws ini::WriteError with the expected message start and a
// cause, and otherwise a text saying what went wrong. A result instead of an assertion lets the
// lambdas run by RunUnprivileged hand the problem back as their own string.
std::string ExpectRefusal(const std::function<void()>& write, const std::string& fileName) {
  try {
    write();
  } catch (const ini::WriteError& e) {
    const std::string start = "Unable to write to " + fileName + ": ";
    if (!std::string_view(e.what()).starts_with(start) || !e.Cause()) return std::string("wrong message: ") + e.what();
    return {};
  } catch (const std::exception& e) {
    return std::string("wrong error: ") + e.what();
  }
  // Reached when write returned normally, which counts as a failure here just like a wrong error.
  return "the write was not refused";
}

TEST(IniFileFault, AReadOnlyFileIsRefusedAndLeftAsItWas) {
  ScratchFolder folder;
  const std::string readOnly = folder.File("read-only.prt");
  const std::string writable = folder.File("writable.prt");
  const std::string bytes = "[s]\r\nk=1\r\n; note\n";
  WriteBytes(readOnly, bytes);
  WriteBytes(writable, bytes);
  ::chmod(folder.Path().c_str(), 0777);
  // The folder changes hands too, so that its permissions do not stand in the way and the mode of
  // the file is what decides.
  GiveToUnprivilegedUser(folder.Path().string());
  GiveToUnprivilegedUser(readOnly);
  GiveToUnprivilegedUser(writable);
  ::chmod(readOnly.c_str(), 0444);

  // Root passes over permission bits, so the 0444 mode means something only for an ordinary user.
  // The body reports its first problem as text; empty means that all went well.
  const std::string failure = RunUnprivileged([&]() -> std::string {
    ini::IniFile file(readOnly);
    if (file.ReadString("s", "k", "") != "1") return "could not read the read-only file";
    std::string problem = ExpectRefusal([&] { file.WriteString("s", "k", "2"); }, readOnly);
    if (problem.empty()) {
      problem = ExpectRefusal(
          [&] {
            // The group adds a key to an existing section and also a new section, so the check
            // below can tell whether either stayed in the view.
            file.WriteGroup([&] {
              file.WriteString("s", "j", "3");
              file.WriteString("t", "k", "4");
            });
          },
          readOnly);
    }
    if (!problem.empty()) return problem;
    if (file.ReadString("s", "k", "") != "1" || file.ReadValue("s", "j") || file.SectionExists("t")) {
      return "the view kept a refused write";
    }
    if (ReadBytes(readOnly) != bytes) return "the read-only file changed";
    // The same user can write a writable file in the same folder, so the refusal was the file's.
    ini::IniFile control(writable);
    control.WriteString("s", "k", "2");
    if (ReadBytes(writable) != "[s]\r\nk=2\r\n; note\n") return "the writable file was not written";
    // Once the file may be written, the next write writes its own key and nothing refused.
    if (::chmod(readOnly.c_str(), 0644) != 0) return "chmod failed";
    file.WriteString("s", "n", "5");
    // The new key goes after k, the last key line of the section, and before the note. That k is
    // still 1 and neither j nor [t] appears shows that the refused writes were not kept for later.
    if (ReadBytes(readOnly) != "[s]\r\nk=1\r\nn=5\r\n; note\n") return "the next write wrote " + ReadBytes(readOnly);
    return {};
  });
  EXPECT_EQ(failure, "");
  // A refused write must leave no stray file of its own beside these two.
  EXPECT_EQ(OtherEntries(folder.Path(), {"read-only.prt", "writable.prt"}), std::vector<std::string>{});
}

TEST(IniFileFault, AFileThatCannotBeReadIsNeverWrittenOver) {
  ScratchFolder folder;
  const std::string writeOnly = folder.File("write-only.prt");
  WriteBytes(writeOnly, "[s]\r\nk=1\r\n");
  ::chmod(folder.Path().c_str(), 0777);
  GiveToUnprivilegedUser(folder.Path().string());
  GiveToUnprivilegedUser(writeOnly);
  ::chmod(writeOnly.c_str(), 0200);
  // Mode 0200 allows writing but not reading. Taking the unreadable file for an empty one would
  // replace k=1 with the new key alone, so the write has to be refused although the mode permits
  // it.
  const std::string failure = RunUnprivileged([&]() -> std::string {
    ini::IniFile file(writeOnly);
    if (file.ReadString("s", "k", "default") != "default") return "an unreadable file gave a value";
    const std::string problem = ExpectRefusal([&] { file.WriteString("s", "j", "2"); }, writeOnly);
    if (!problem.empty()) return problem;
    if (::chmod(writeOnly.c_str(), 0600) != 0) return "chmod failed";
    // The same object reads the file after the mode changes, so an earlier failure to read must
    // not be remembered as an empty file.
    if (file.ReadString("s", "k", "default") != "1") return "the file was not read once it could be";
    return {};
  });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(ReadBytes(writeOnly), "[s]\r\nk=1\r\n");
}

TEST(IniFileFault, AMissingFolderIsRefusedAndNotCreated) {
  ScratchFolder folder;
  const std::string name = folder.File("missing/things.prt");
  ini::IniFile file(name);
  EXPECT_EQ(ExpectRefusal([&] { file.WriteString("s", "k", "1"); }, name), "");
  // A group is refused with the same message as a single write.
  EXPECT_EQ(ExpectRefusal([&] { file.WriteGroup([&] { file.WriteInteger("s", "k", 2); }); }, name), "");
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
  EXPECT_EQ(file.ReadString("s", "k", "default"), "default");
  std::vector<std::string> sections;
  file.ReadSections(sections);
  EXPECT_TRUE(sections.empty());

  std::filesystem::create_directory(folder.File("missing"));
  // The same object can write once the folder exists, and the file then holds this key alone, with
  // nothing from the two refused writes to [s].
  file.WriteString("t", "j", "3");
  EXPECT_EQ(ReadBytes(name), "[t]\r\nj=3\r\n");
}

TEST(IniFileFault, ADirectoryInThePlaceOfTheFileIsRefused) {
  ScratchFolder folder;
  const std::string name = folder.File("things.prt");
  std::filesystem::create_directory(name);
  ini::IniFile file(name);
  // Reading gives the default instead of throwing; it is the write that reports the problem.
  EXPECT_EQ(file.ReadString("s", "k", "d"), "d");
  EXPECT_EQ(ExpectRefusal([&] { file.WriteString("s", "k", "1"); }, name), "");
  EXPECT_TRUE(std::filesystem::is_directory(name));
}

// Lowers the largest file this process may write, so that a replacement fails part way even for
// root; SIGXFSZ is ignored so that the write reports EFBIG instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Just the soft limit is lowered. The hard limit stays as saved, so the destructor may raise
    // the soft one again without privileges.
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    // The handler comes back after the limit, so that at no moment is the lowered limit in force
    // with the default action of SIGXFSZ, which ends the process.
    std::signal(SIGXFSZ, previous_);
  }
  // A copy would restore the limit and the handler a second time, possibly while another limit is
  // meant to be in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

TEST(IniFileFault, AGroupWhoseReplacementFailsRollsBack) {
  ScratchFolder folder;
  const std::string name = folder.File("things.prt");
  std::string bytes = "[a]\r\nk=1\r\n[c]\r\nk=3\r\n[big]\r\n";
  // The 4000 bytes of this value put the file well above the 2048 byte limit below, so writing the
  // whole file anew cannot finish.
  bytes += "v=" + std::string(4000, 'x') + "\r\n";
  WriteBytes(name, bytes);
  ini::IniFile file(name);
  std::vector<std::string> sectionsBefore;
  file.ReadSections(sectionsBefore);
  {
    // The inner block ends the limit before the write at the end of the test, which needs the full
    // size again.
    FileSizeLimit limit(2048);
    const std::string problem = ExpectRefusal(
        [&] {
          // One change of each sort: a rewritten key, a new key, a new section and an erased
          // section. Each is checked on its own after the rollback.
          file.WriteGroup([&] {
            file.WriteString("a", "k", "2");
            file.WriteString("a", "new", "2");
            file.WriteString("b", "k", "2");
            file.EraseSection("c");
          });
        },
        name);
    EXPECT_EQ(problem, "");
  }
  EXPECT_EQ(ReadBytes(name), bytes);
  EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt"}), std::vector<std::string>{});
  EXPECT_EQ(file.ReadString("a", "k", ""), "1");
  EXPECT_FALSE(file.ReadValue("a", "new").has_value());
  EXPECT_FALSE(file.SectionExists("b"));
  EXPECT_EQ(file.ReadString("c", "k", ""), "3");
  std::vector<std::string> sectionsAfter;
  file.ReadSections(sectionsAfter);
  EXPECT_EQ(sectionsAfter, sectionsBefore);

  file.WriteString("c", "j", "4");
  // The bytes show that the view was rolled back for writing as well as for reading: j lands after
  // the key of [c], and nothing of the failed group comes along.
  EXPECT_EQ(ReadBytes(name), "[a]\r\nk=1\r\n[c]\r\nk=3\r\nj=4\r\n[big]\r\nv=" + std::string(4000, 'x') + "\r\n");
}

TEST(IniFileFault, AnExceptionInsideAGroupRollsItBack) {
  ScratchFolder folder;
  const std::string name = folder.File("things.prt");
  WriteBytes(name, "[a]\r\nk=1\r\n");
  ini::IniFile file(name);
  // The caller's own exception leaves the group with its type unchanged; it is not turned into a
  // WriteError.
  EXPECT_THROW(file.WriteGroup([&] {
    file.WriteString("a", "k", "2");
    throw std::runtime_error("the caller gave up");
  }),
               std::runtime_error);
  EXPECT_EQ(file.ReadString("a", "k", ""), "1");
  EXPECT_EQ(ReadBytes(name), "[a]\r\nk=1\r\n");
}

}  // namespace
}  // namespace tolvek::test
