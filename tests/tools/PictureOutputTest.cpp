// SPDX-License-Identifier: GPL-3.0-or-later
// The picture commands of both programs write OUT whole or not at all: a full disk, a folder
// that cannot be written or an OUT that names the command's own input leave every file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/SampleGifs.h"
#include "tests/tools/ToolRun.h"

namespace tolvek::test {
namespace {

using test::MakeGif;

// One picture command, and the files it reads, in a folder of its own.
struct PictureCommand {
  const char* name;
  // Also tells the two programs apart where a test has cases for only one of them.
  std::string program;
  // Places OUT among the other arguments, as it comes last for one program and before the
  // catalogue for the other. Being a function pointer, it takes only lambdas without captures.
  std::vector<std::string> (*arguments)(const std::string& out);
  const char* prefix;  // of its error messages
};

// Both read the same 100 000-byte picture: things.prt holds it as custom picture "amulet",
// cat.db as the stock picture 7.
const std::string& Picture() {
  // Built on first use and shared. Its 100 000 bytes must stay above the 65 536 of the small disk,
  // or that disk would not fill up.
  static const std::string picture = MakeGif(3, 100000);
  return picture;
}

// The input names are relative, so each run has to take place in the folder that WriteInputs
// filled.
const PictureCommand kCommands[] = {
    {"tolvek-prt picture", TOLVEK_PRT_PROGRAM,
     [](const std::string& out) {
       return std::vector<std::string>{"picture", "things.prt", "amulet", out};
     },
     "tolvek-prt: "},
    {"tolvek-catalogue picture", TOLVEK_CATALOGUE_TOOL,
     [](const std::string& out) {
       return std::vector<std::string>{"picture", "7", out, "cat.db"};
     },
     "tolvek-catalogue: "},
};

// Writes the inputs of both programs whichever is tested, so a test can also see that the other's
// file was left alone.
void WriteInputs(const ScratchFolder& folder) {
  WriteBytes(folder / "things.prt", ThingSection("amulet", 0, Picture()));
  WriteCatalogue(folder / "cat.db", {{7, Picture()}});
}

// Keeps the permission bits and drops the file type. It follows links, and gives 0 when there is
// no such file.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(PictureOutput, AFullDiskFailsAndLeavesOutAsItWas) {
  for (const PictureCommand& command : kCommands) {
    SCOPED_TRACE(command.name);
    // Each command gets a disk of its own, so nothing left by the first can take up room for the
    // second.
    TmpfsMount disk(64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here, so no disk can be filled";
    ScratchFolder folder;
    WriteInputs(folder);
    const std::string old = disk.Path() / "old.gif";
    WriteBytes(old, "the old picture");
    // One OUT replaces a file and the other would be new; the first must keep its old bytes and
    // the second must not appear.
    for (const std::string& out : {old, (disk.Path() / "new.gif").string()}) {
      const ProgramRun run = RunProgram(command.program, command.arguments(out), {.folder = folder.Path()});
      EXPECT_EQ(run.exitCode, 2);
      // The parentheses make a std::string first: prefix and the literal are both char pointers,
      // which can't be added.
      EXPECT_EQ(run.err, command.prefix + ("Cannot write " + out + ": No space left on device\n"));
    }
    EXPECT_TRUE(ReadBytes(old) == "the old picture") << ReadBytes(old).size() << " bytes";
    EXPECT_EQ(FolderNames(disk.Path()), std::vector<std::string>{"old.gif"}) << "a partial file was left";
  }
}

TEST(PictureOutput, OutThatNamesTheInputIsRefusedUnderAnyName) {
  for (const PictureCommand& command : kCommands) {
    SCOPED_TRACE(command.name);
    ScratchFolder folder;
    WriteInputs(folder);
    // The arguments of tolvek-prt never name db.mdb, yet it reads this file from the folder it
    // runs in, so it must refuse it as OUT as well.
    WriteCatalogue(folder / "db.mdb", {{7, Picture()}});
    std::filesystem::create_symlink("things.prt", folder / "things-link");
    // A hard link has no target to resolve, so only the identity of the file, not its path, shows
    // that it is the input.
    std::filesystem::create_hard_link(folder / "things.prt", folder / "things-hard");
    std::filesystem::create_symlink("cat.db", folder / "cat-link");
    std::filesystem::create_hard_link(folder / "cat.db", folder / "cat-hard");
    const std::string things = ReadBytes(folder / "things.prt");
    const std::string catalogue = ReadBytes(folder / "cat.db");
    const std::string demo = ReadBytes(folder / "db.mdb");
    const bool prt = command.program == TOLVEK_PRT_PROGRAM;
    // The reason adds the input's own name only when OUT is spelt differently: "cat-link" is
    // called "the catalogue cat.db", while "cat.db" is just "the catalogue".
    const struct {
      bool prt;  // an input of tolvek-prt; else of tolvek-catalogue
      std::string out;
      std::string reason;
    } cases[] = {
        {true, "things.prt", "it is the things file, which this command reads"},
        {true, "things-link", "it is the things file things.prt, which this command reads"},
        {true, "./things-hard", "it is the things file things.prt, which this command reads"},
        {true, "db.mdb", "it is the picture catalogue, which this command reads"},
        {false, "cat.db", "it is the catalogue, which this command reads"},
        {false, "cat-link", "it is the catalogue cat.db, which this command reads"},
        {false, "cat-hard", "it is the catalogue cat.db, which this command reads"},
    };
    for (const auto& c : cases) {
      if (c.prt != prt) continue;
      SCOPED_TRACE(c.out);
      const ProgramRun run = RunProgram(command.program, command.arguments(c.out), {.folder = folder.Path()});
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.err, command.prefix + ("Cannot write " + c.out + ": " + c.reason + "\n"));
    }
    EXPECT_EQ(ReadBytes(folder / "things.prt"), things);
    EXPECT_EQ(ReadBytes(folder / "cat.db"), catalogue);
    EXPECT_EQ(ReadBytes(folder / "db.mdb"), demo);
    // Besides the links still being there, this shows that no temporary file was left behind.
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"cat-hard", "cat-link", "cat.db", "db.mdb",
                                                                    "things-hard", "things-link", "things.prt"}));
  }
}

TEST(PictureOutput, AFolderOrFileThatMayNotBeWrittenIsRefusedAndKept) {
  // Root is not held back by permission bits, so the program has to run as another user, and only
  // root can arrange that.
  if (!RunningAsRoot()) GTEST_SKIP() << "needs root to hand the files to the unprivileged user";
  for (const PictureCommand& command : kCommands) {
    SCOPED_TRACE(command.name);
    ScratchFolder folder;
    WriteInputs(folder);
    std::filesystem::create_directory(folder / "locked");
    WriteBytes(folder / "locked" / "old.gif", "old in a locked folder");
    WriteBytes(folder / "read-only.gif", "old and read-only");
    // This file lies outside the locked folder, so its own mode is what must stop the command,
    // even where a new file could be renamed over it.
    std::filesystem::permissions(folder / "read-only.gif", std::filesystem::perms::owner_read);
    GiveAwayTree(folder.Path());
    // Reading and searching are allowed but not writing, so old.gif can be found while no name in
    // the folder can be added or replaced.
    std::filesystem::permissions(folder / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    for (const std::string out : {"locked/old.gif", "locked/new.gif", "read-only.gif"}) {
      SCOPED_TRACE(out);
      const ProgramRun run =
          RunProgram(command.program, command.arguments(out), {.folder = folder.Path(), .unprivileged = true});
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.err, command.prefix + ("Cannot write " + out + ": Permission denied\n"));
    }
    EXPECT_EQ(FolderNames(folder / "locked"), std::vector<std::string>{"old.gif"});
    EXPECT_TRUE(ReadBytes(folder / "locked" / "old.gif") == "old in a locked folder");
    EXPECT_TRUE(ReadBytes(folder / "read-only.gif") == "old and read-only");
  }
}

TEST(PictureOutput, ReplacesOutWholeKeepingItsModeAndItsLinks) {
  for (const PictureCommand& command : kCommands) {
    SCOPED_TRACE(command.name);
    ScratchFolder folder;
    WriteInputs(folder);
    std::filesystem::create_directory(folder / "art");
    // Three times as long as the new picture, so a tail of old bytes would show if the file were
    // only overwritten from its start.
    WriteBytes(folder / "art" / "kept.gif", std::string(300000, 'o'));
    std::filesystem::permissions(folder / "art" / "kept.gif", static_cast<std::filesystem::perms>(0640));
    std::filesystem::create_symlink("art/kept.gif", folder / "link.gif");
    // Its target doesn't exist yet. The command must create art/made.gif through the link and
    // leave the link in place.
    std::filesystem::create_symlink("art/made.gif", folder / "dangling.gif");
    for (const std::string out : {"link.gif", "dangling.gif", "fresh.gif"}) {
      SCOPED_TRACE(out);
      const ProgramRun run = RunProgram(command.program, command.arguments(out), {.folder = folder.Path()});
      EXPECT_EQ(run.exitCode, 0) << run.err;
      // Reads through the links, so it checks the files they point to; that they are still links
      // is checked after the loop.
      EXPECT_TRUE(ReadBytes(folder / out) == Picture()) << ReadBytes(folder / out).size() << " bytes";
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.gif"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.gif"));
    EXPECT_EQ(ModeOf(folder / "art" / "kept.gif"), 0640u);
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The program inherits this mask: with 022 a new file gets 0644.
    EXPECT_EQ(ModeOf(folder / "fresh.gif"), 0666u & ~mask);
    EXPECT_EQ(FolderNames(folder / "art"), (std::vector<std::string>{"kept.gif", "made.gif"}));
  }
}

TEST(PictureOutput, DevicesAndPipesAreWrittenDirectlyOrRefusedAtOnce) {
  for (const PictureCommand& command : kCommands) {
    SCOPED_TRACE(command.name);
    ScratchFolder folder;
    WriteInputs(folder);
    // Opening a pipe for writing normally waits until someone reads from it, and here no one does.
    if (::mkfifo((folder / "unread-pipe").c_str(), 0666) != 0) FAIL() << "mkfifo";
    std::filesystem::create_directory(folder / "a-folder");
    const struct {
      std::string out;
      int exitCode;
      std::string reason;
    } cases[] = {
        {"/dev/null", 0, ""},
        {"/dev/full", 2, "No space left on device"},
        {"unread-pipe", 2, "no program reads from it"},
        {"a-folder", 2, "it is a folder"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.out);
      // The deadline turns a command stuck on the pipe into a failure instead of a test that
      // hangs.
      const ProgramRun run = RunProgram(command.program, command.arguments(c.out),
                                        {.folder = folder.Path(), .deadline = std::chrono::seconds(20)});
      // Fatal, because a run that was cut off has no exit code worth comparing.
      ASSERT_TRUE(run.finished) << "the command waited for a reader";
      EXPECT_EQ(run.exitCode, c.exitCode);
      EXPECT_EQ(run.err, c.reason.empty() ? "" : command.prefix + ("Cannot write " + c.out + ": " + c.reason + "\n"));
    }
    // A folder as OUT must not be taken as a place to put the picture in.
    EXPECT_EQ(FolderNames(folder / "a-folder"), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace tolvek::test
