// SPDX-License-Identifier: GPL-3.0-or-later
// tolvek-prt update, set's warnings and check's named messages, run as the built program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "tests/sheet/SheetSamples.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/BulkToolRun.h"

namespace tolvek::test {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::Section;
using test::WriteBytes;

// Tells a replaced file from one rewritten in place: writing into the same file keeps its inode,
// putting another file under its name does not.
ino_t InodeOf(const std::string& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  return st.st_ino;
}

class PrtEdits : public ::testing::Test {
 protected:
  CommandRun Prt(const std::vector<std::string>& arguments) { return RunPrt(arguments, folder.Path()); }

  ScratchFolder folder;
  // Initialised from folder, so it must stay declared after it: members are initialised in the
  // order of their declaration.
  std::string file = folder.File("things.prt");
};

// Type 5 picks sword and the thing with the Cyrillic name, not axe. Force 3 * 1.5 = 4.5 is stored
// as 5 and -2 * 1.5 as -3; Luck goes from 0 to 1 in one thing and stays abc in the other, which
// makes 3 keys in 2 things.
TEST_F(PrtEdits, UpdateChangesManyThingsInOneReplacement) {
  WriteBytes(file, Section("sword", {"Type=5", "Force=3", "Luck=abc"}) + Section("axe", {"Type=6", "Force=4"}) +
                       Section("\xEC\xE5\xF7", {"Type=5", "Force=-2"}));
  const ino_t before = InodeOf(file);
  const CommandRun run = Prt({"update", file, "--type", "5", "Force*=1.5", "Luck+=1"});
  // A value that is not a number is skipped and reported, yet the other changes are still written;
  // the exit code 1 is what tells a script that something was left.
  EXPECT_EQ(run.exitCode, 1) << "a text was left";
  EXPECT_EQ(run.out, "2 things changed: 3 keys\n");
  EXPECT_EQ(run.err, "tolvek-prt: sword: Luck+=1: abc is not a number; left as it is\n");
  EXPECT_NE(InodeOf(file), before);
  ini::IniFile stored(file);
  EXPECT_EQ(stored.ReadString("sword", "Force", ""), "5");
  EXPECT_EQ(stored.ReadString("sword", "Luck", ""), "abc");
  EXPECT_EQ(stored.ReadString("axe", "Force", ""), "4");
  EXPECT_EQ(stored.ReadString("\xEC\xE5\xF7", "Force", ""), "-3");
  EXPECT_EQ(stored.ReadString("\xEC\xE5\xF7", "Luck", ""), "1");

  // The arguments are UTF-8 and the file Windows-1251, so МЕЧ must be converted and matched
  // without regard to case to find the section. $10 is read as hexadecimal 16: axe's Force becomes
  // 4 - 16 = -12.
  const CommandRun named = Prt({"update", file, "МЕЧ", "axe", "Name=Новое имя", "Force-=$10"});
  EXPECT_EQ(named.exitCode, 0) << named.err;
  EXPECT_EQ(named.out, "2 things changed: 4 keys\n");
  ini::IniFile again(file);
  EXPECT_EQ(again.ReadString("axe", "Force", ""), "-12");
  EXPECT_EQ(again.ReadString("\xEC\xE5\xF7", "Name", ""), "\xCD\xEE\xE2\xEE\xE5 \xE8\xEC\xFF");
}

TEST_F(PrtEdits, UpdateRefusesWhatItCannotDoAndWritesNothing) {
  const std::string original = Section("sword", {}) + Section("axe", {});
  // Written once, before the loop: every refused command must leave it byte for byte as it was for
  // the next case.
  WriteBytes(file, original);
  // One wrong argument refuses the whole command with exit code 2, unlike a stored text that
  // cannot be counted with, which is only skipped. The factor takes a decimal point and no comma,
  // and a name that Windows-1251 cannot hold is refused.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"update", file, "--all", "Forse+=1"}, "Forse+=1: unknown key Forse; did you mean Force?"},
      {{"update", file, "swrod", "Force+=1"}, "no thing swrod in the file; did you mean sword?"},
      {{"update", file, "--all", "Force*=1,5"}, "the factor must be a decimal number"},
      {{"update", file, "--all", "Type=five"}, "Type must be a whole number"},
      {{"update", file, "--all", "Name=日本"}, "Windows-1251"},
      {{"update", file, "Force+=1"}, "update needs --all, --type ID or the identifiers"},
      {{"update", file, "--all"}, "update needs at least one KEY=VALUE"},
      {{"update", file, "--type", "x", "Force=1"}, "--type needs a type ID"},
      {{"update", folder.File("missing.prt"), "--all", "Force=1"}, "Unable to read"},
  };
  for (const auto& c : cases) {
    const CommandRun run = Prt(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << "\n" << run.err;
    EXPECT_EQ(ReadBytes(file), original);
  }
  // With --any-key a key outside the known ones is accepted and added to the things.
  const CommandRun anyKey = Prt({"update", "--any-key", file, "--all", "Price=12"});
  EXPECT_EQ(anyKey.exitCode, 0) << anyKey.err;
  EXPECT_EQ(ini::IniFile(file).ReadString("axe", "Price", ""), "12");
}

TEST_F(PrtEdits, UpdateDryRunPrintsTheChangesOnly) {
  // ImageID 0 with an empty Image0 reads as no picture. Setting ImageID to 42 therefore shows
  // twice, as a changed key and as a new stock picture, and the summary counts the picture apart
  // from the 2 keys.
  const std::string original = Section("sword", {"ImageID=0", "ImageNum=1", "Image0="});
  WriteBytes(file, original);
  const CommandRun run = Prt({"update", "--dry-run", file, "sword", "Force+=2", "ImageID=42"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "~ sword\n    Force: 0 → 2\n    ImageID: 0 → 42\n    picture: none → stock 42\n"
            "would change: 1 thing changed: 2 keys, 1 picture\n");
  EXPECT_EQ(ReadBytes(file), original);
}

// SWORD and force are found in spite of their case, so that command warns of the number alone. A
// near miss such as Forse gets a suggestion, Price has none close enough, and a text in Name needs
// no number.
TEST_F(PrtEdits, SetWarnsOfWhatDoesNotExistYetAndStillWritesIt) {
  const struct {
    std::vector<std::string> arguments;
    std::string warning;  // empty: none
  } cases[] = {
      {{"set", file, "swrod", "Force", "3"},
       "tolvek-prt: warning: there is no section swrod yet; it is added; did you mean sword?\n"},
      {{"set", file, "sword", "Forse", "3"},
       "tolvek-prt: warning: section sword has no key Forse yet; it is added; did you mean Force?\n"},
      {{"set", file, "SWORD", "force", "abc"},
       "tolvek-prt: warning: force=abc does not read as a number by the integer text rule\n"},
      {{"set", file, "sword", "Price", "abc"},
       "tolvek-prt: warning: section sword has no key Price yet; it is added\n"},
      {{"set", file, "sword", "Force", "7"}, ""},
      {{"set", file, "sword", "Name", "Меч"}, ""},
      {{"set", "--quiet", file, "bow", "Forse", "x"}, ""},
      {{"set", file, "--quiet", "bow", "Force", "x"}, ""},
  };
  for (const auto& c : cases) {
    // Written anew for each case, since a section or key added by one command would exist for the
    // next and silence its warning.
    WriteBytes(file, Section("sword", {"Name=x"}));
    const CommandRun run = Prt(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << c.arguments[2];
    EXPECT_EQ(run.err, c.warning) << c.arguments[2];
  }
  WriteBytes(file, "[s]\r\n");
  // After -- nothing is read as an option, so a value that begins with dashes can be stored.
  const CommandRun dashes = Prt({"set", file, "s", "Name", "--", "--big--"});
  EXPECT_EQ(dashes.exitCode, 0) << dashes.err;
  EXPECT_EQ(ini::IniFile(file).ReadString("s", "Name", ""), "--big--");
}

// Messages about things go to the standard output and the note on a file without things to the
// error stream. An incomplete thing fails the check by itself, a warning only with
// --warnings-fail.
TEST_F(PrtEdits, CheckNamesTheThingOfEveryMessageAndCanFailOnWarnings) {
  // The second thing gives no message, so the output must hold the first one's alone.
  const std::string warned = Section("\xEC\xE5\xF7", {"Name=\xCC\xE5\xF7", "AntiAttack=2"}) + Section("fine", {});
  const std::string warning = "меч: АнтиНавыки не отрицательны. Проверьте пожалуйста.\n";
  const struct {
    const char* label;
    std::string text;
    std::vector<std::string> options;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {"a warning alone passes", warned, {}, 0, warning, ""},
      {"unless warnings fail", warned, {"--warnings-fail"}, 1, warning, ""},
      {"no warning, nothing fails", Section("fine", {}), {"--warnings-fail"}, 0, "", ""},
      {"an incomplete thing, named",
       Section("bare", {"Name=x"}, false),
       {},
       1,
       "bare: Ошибка в параметрах вещи \"x\"\n",
       ""},
      {"a file without things says so",
       "; nothing\r\n",
       {},
       0,
       "",
       "tolvek-prt: " + file + " has no things (no sections)\n"},
      {"the identifier as bytes with --raw",
       warned,
       {"--raw"},
       0,
       "\xEC\xE5\xF7: АнтиНавыки не отрицательны. Проверьте пожалуйста.\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteBytes(file, c.text);
    std::vector<std::string> arguments;
    // --raw stands before the command word, the other options after it. It leaves the identifier
    // in the file's own bytes, while the message after it stays UTF-8.
    if (c.options == std::vector<std::string>{"--raw"}) {
      arguments = {"--raw", "check", file};
    } else {
      arguments = {"check"};
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
      arguments.push_back(file);
    }
    const CommandRun run = Prt(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace tolvek::test
