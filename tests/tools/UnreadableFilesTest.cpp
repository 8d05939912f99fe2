// SPDX-License-Identifier: GPL-3.0-or-later
// Things files and catalogues that exist but are not readable regular files: every command says
// so at once, with its own exit code, and changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "catalogue/JetReaderProcess.h"
#include "tests/tools/ToolRun.h"

namespace tolvek::test {
namespace {

// Builds, for each kind of unreadable path, a scratch folder with that path in it, runs the
// commands there and compares exit code, messages and folder listing with what is expected. One
// table of kinds serves both the things file test and the catalogue test, and the label of a kind
// selects the reason text each expects. A kind that depends on permission bits has its folder
// handed to the unprivileged user before the commands run as that user. A further test fixes the
// exit codes for missing and empty things files, so that these stay distinct from unreadable ones.
bool IsFifo(const std::filesystem::path& path) {
  struct stat st {};
  // lstat looks at the path itself, so a link that leads to a FIFO does not count as one.
  return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Something at `path` that is not a readable regular file, or a device's own name.
struct UnreadableKind {
  const char* label;
  std::function<std::string(const std::filesystem::path& path)> make;
  bool unprivileged;  // the permission bits refuse only a user who is not root
};

const UnreadableKind kKinds[] = {
    {"a FIFO",
     [](const std::filesystem::path& path) {
       // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
       // a command that simply opens it would hang until the deadline.
       if (::mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("mkfifo");
       return path.string();
     },
     false},
    {"/dev/zero", [](const std::filesystem::path&) { return std::string("/dev/zero"); }, false},
    {"/dev/null", [](const std::filesystem::path&) { return std::string("/dev/null"); }, false},
    {"a folder",
     [](const std::filesystem::path& path) {
       std::filesystem::create_directory(path);
       return path.string();
     },
     false},
    {"a loop of links",
     [](const std::filesystem::path& path) {
       // The link's target is its own file name, as in things.prt -> things.prt, so resolving it
       // leads back to itself until the system gives up.
       std::filesystem::create_symlink(path.filename(), path);
       return path.string();
     },
     false},
    {"a file of mode 000",
     [](const std::filesystem::path& path) {
       // The content has to be written before the permissions go, since afterwards an ordinary
       // user could not open the file.
       WriteBytes(path, "[s]\r\nk=1\r\n");
       std::filesystem::permissions(path, std::filesystem::perms::none);
       return path.string();
     },
     true},
};

// The first two reasons are the system's own error texts; the others are the program's words. Both
// devices reach the last line, as would a new kind without an entry here.
std::string ThingsFileReason(const std::string& label) {
  if (label == "a loop of links") return "Too many levels of symbolic links";
  if (label == "a file of mode 000") return "Permission denied";
  if (label == "a FIFO") return "it is a named pipe";
  if (label == "a folder") return "it is a folder";
  return "it is a device";
}

TEST(UnreadableThingsFile, EveryCommandExitsWithTwoAtOnceAndChangesNothing) {
  for (const UnreadableKind& kind : kKinds) {
    ScratchFolder folder;
    const std::string file = kind.make(folder / "things.prt");
    // This follows the making of the file so that the file changes owner too. Mode 000 refuses its
    // owner as well, so the command still gets "Permission denied".
    if (kind.unprivileged) GiveAwayTree(folder.Path());
    const std::vector<std::string> before = FolderNames(folder.Path());
    // The get with a fallback must fail like the rest: an unreadable file yields no fallback text,
    // whereas a missing one does in the next test.
    const std::vector<std::vector<std::string>> commands = {
        {"sections", file},
        {"get", file, "s", "k"},
        {"get", file, "s", "k", "fallback"},
        {"set", file, "s", "k", "v"},
        {"check", file},
        {"check", "--json", file},
        {"show", file, "s"},
        {"picture", file, "s", "out.gif"},
    };
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(kind.label) + ": " + command[0] + " " + command.back());
      // The scratch folder is the current folder, so an out.gif written by mistake would appear in
      // the listing compared below.
      const ProgramRun run = RunPrt(command, {.folder = folder.Path(), .unprivileged = kind.unprivileged});
      // A timeout ends the whole test, which spares the remaining commands from each waiting for
      // the deadline as well.
      ASSERT_TRUE(run.finished) << "the command waited on the file";
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.err, "tolvek-prt: Unable to read " + file + ": " + ThingsFileReason(kind.label) + "\n");
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(FolderNames(folder.Path()), before);
    }
    if (std::string(kind.label) == "a FIFO") {
      // The listing shows names alone. A set that wrote a new file and renamed it over the FIFO
      // would leave the same name, so the type is checked too.
      EXPECT_TRUE(IsFifo(file)) << "set replaced the FIFO";
    }
    if (kind.unprivileged) {
      EXPECT_EQ(ReadBytes(file), "[s]\r\nk=1\r\n");
    }
  }
}

// A script tells "cannot be read" (2) from a file that is missing or holds nothing.
TEST(UnreadableThingsFile, MissingAndEmptyFilesKeepTheirOwnExitCodes) {
  ScratchFolder folder;
  const std::string missing = folder.File("missing.prt");
  const std::string empty = folder.File("empty.prt");
  WriteBytes(empty, "");
  // A missing file counts as having no sections (0) and no key (1), but check, show and picture
  // need the file and exit with 2. A get with a fallback prints it and still exits with 1.
  const struct {
    std::vector<std::string> command;
    int exitCode;
    std::string out;
  } cases[] = {
      {{"sections", missing}, 0, ""},
      {{"get", missing, "s", "k"}, 1, ""},
      {{"get", missing, "s", "k", "fallback"}, 1, "fallback\n"},
      {{"check", missing}, 2, ""},
      {{"show", missing, "s"}, 2, ""},
      {{"picture", missing, "s", "out.gif"}, 2, ""},
      {{"sections", empty}, 0, ""},
      {{"get", empty, "s", "k"}, 1, ""},
      {{"check", empty}, 0, ""},
      {{"picture", empty, "s", "out.gif"}, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command[0] + " " + c.command[1]);
    const ProgramRun run = RunPrt(c.command, {.folder = folder.Path()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    // The rows with exit code 2 all use the missing file, so the message can name it directly. A
    // new row with 2 for the empty file would need its own text.
    if (c.exitCode == 2) {
      EXPECT_EQ(run.err, "tolvek-prt: Unable to read " + missing + ": No such file or directory\n");
    }
  }
  // Neither the missing file nor out.gif may have been created by the commands.
  EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"empty.prt"});
}

std::string CatalogueReason(const std::string& label) {
  if (label == "a FIFO") return "it is a pipe (FIFO), not a file";
  if (label == "a folder") return "it is a folder, not a file";
  if (label == "a loop of links") return "the file cannot be opened: Too many levels of symbolic links";
  if (label == "a file of mode 000") return "the file cannot be opened: Permission denied";
  return "it is a device, not a file";
}

TEST(UnreadableCatalogue, EveryReaderFailsAtOnceWithTheCatalogueError) {
  const std::optional<std::string> helper = JetReaderProgram();
  ASSERT_TRUE(helper) << "the Jet helper is not beside this test program";
  for (const UnreadableKind& kind : kKinds) {
    ScratchFolder folder;
    // Image 301 is a stock reference, so show and picture have to turn to the catalogue; a custom
    // picture would be held in the section itself.
    WriteBytes(folder / "things.prt", ThingSection("helmet", 301));
    const std::filesystem::path db = folder / "db.mdb";
    const std::string made = kind.make(db);
    // A device returns its own name instead of making something at db.mdb, so a link gives it that
    // name. The commands then meet the device as db.mdb, the name their messages carry.
    if (made != db.string()) std::filesystem::create_symlink(made, db);
    if (kind.unprivileged) GiveAwayTree(folder.Path());
    const std::vector<std::string> before = FolderNames(folder.Path());
    const std::string error = "Cannot read the catalogue db.mdb: " + CatalogueReason(kind.label);
    const RunOptions options{.folder = folder.Path(), .unprivileged = kind.unprivileged};
    // The same unreadable catalogue has different results: the catalogue tool and picture fail
    // with 2, while show still succeeds and puts the reason in its picture line.
    const struct {
      std::string program;
      std::vector<std::string> arguments;
      int exitCode;
      std::string out;  // what the output holds
      std::string err;  // what the error output holds
    } runs[] = {
        {TOLVEK_CATALOGUE_TOOL, {"types"}, 2, "", "tolvek-catalogue: " + error + "\n"},
        {TOLVEK_CATALOGUE_TOOL, {"pictures", "5"}, 2, "", "tolvek-catalogue: " + error + "\n"},
        {TOLVEK_CATALOGUE_TOOL, {"picture", "301", "out.gif"}, 2, "", "tolvek-catalogue: " + error + "\n"},
        {TOLVEK_CATALOGUE_TOOL, {"convert", "db.mdb", "copy.db"}, 2, "", "tolvek-catalogue: " + error + "\n"},
        {TOLVEK_PRT_PROGRAM, {"show", "things.prt", "helmet"}, 0, "Picture=stock 301, not read: " + error + "\n", ""},
        {TOLVEK_PRT_PROGRAM,
         {"picture", "things.prt", "helmet", "out.gif"},
         2,
         "",
         "tolvek-prt: the picture catalogue could not be read: " + error + "\n"},
        {*helper, {"db.mdb", "types"}, 1, "E", ""},
    };
    for (const auto& r : runs) {
      SCOPED_TRACE(std::string(kind.label) + ": " + std::filesystem::path(r.program).filename().string() + " " +
                   r.arguments[0]);
      const ProgramRun run = RunProgram(r.program, r.arguments, options);
      ASSERT_TRUE(run.finished) << "the command waited on the catalogue";
      EXPECT_EQ(run.exitCode, r.exitCode) << run.err;
      EXPECT_NE(run.out.find(r.out), std::string::npos) << run.out;
      EXPECT_EQ(run.err, r.err);
      // The helper reports the reason on its standard output, behind the "E" expected above, so
      // the text is looked for there.
      if (r.program == *helper) {
        EXPECT_NE(run.out.find(error), std::string::npos) << run.out;
      }
    }
    EXPECT_EQ(FolderNames(folder.Path()), before);
    if (std::string(kind.label) == "a FIFO") {
      EXPECT_TRUE(IsFifo(db));
    }
  }
}

}  // namespace
}  // namespace tolvek::test
