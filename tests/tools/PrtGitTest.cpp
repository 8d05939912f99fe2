// SPDX-License-Identifier: GPL-3.0-or-later
// tolvek-prt as git's diff and merge drivers in real repositories, set up with the very lines the
// README gives: clean merges where git's line merge conflicts, conflicts marked, resolved and
// carried on through merge, rebase and cherry-pick, and the files' line ends kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ini/IniFile.h"
#include "model/PictureChunks.h"
#include "sheet/ConflictMarkers.h"
#include "tests/sheet/SheetSamples.h"
#include "tests/support/SampleGifs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/BulkToolRun.h"

namespace tolvek::test {
namespace {

using test::ChunkLines;
using test::ReadBytes;
using test::ScratchFolder;
using test::Section;
using test::WriteBytes;

std::string Block(const std::string& ours, const std::string& theirs, const std::string& lineEnd = "\r\n") {
  return sheet::ConflictBlock(ours, theirs, lineEnd);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no " + from);
  return text.replace(at, from.size(), to);
}

// The words of a command line as a shell splits it: blanks apart, double quotes kept together.
std::vector<std::string> ShellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool inWord = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// What the README's section on git tells a user to copy: the .gitattributes line and the git
// config commands.
struct ReadmeGitLines {
  std::string attributes;
  std::vector<std::vector<std::string>> commands;  // each command's words, "git" first
};

ReadmeGitLines ReadReadmeGitLines() {
  std::ifstream readme(std::string(TOLVEK_SOURCE_DIR) + "/README.md");
  ReadmeGitLines lines;
  bool inSection = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("#", 0) == 0) inSection = line == "### Things files in git";
    if (!inSection) continue;
    if (line.rfind("    *.prt ", 0) == 0) lines.attributes = line.substr(4);
    if (line.rfind("    git config ", 0) == 0) lines.commands.push_back(ShellWords(line.substr(4)));
  }
  EXPECT_FALSE(lines.attributes.empty()) << "the README gives no .gitattributes line";
  EXPECT_EQ(lines.commands.size(), 3u) << "the README gives the textconv, the merge driver's name and its line";
  return lines;
}

// A repository of its own: git reads no configuration but this one's, and commits as a test user.
// With the drivers, .gitattributes holds `attributesBefore` and the README's line, and the
// README's git config commands are run, tolvek-prt being the built one.
class GitRepository {
 public:
  explicit GitRepository(bool withDrivers, const std::string& attributesBefore = "") : repo_(home_.Path() / "repo") {
    std::filesystem::create_directory(repo_);
    Git({"init", "-q", "-b", "main"});
    if (!withDrivers) {
      if (attributesBefore.empty()) return;
      WriteBytes(repo_ / ".gitattributes", attributesBefore);
      Git({"add", ".gitattributes"});
      return;
    }
    const ReadmeGitLines readme = ReadReadmeGitLines();
    WriteBytes(repo_ / ".gitattributes", attributesBefore + readme.attributes + "\n");
    for (std::vector<std::string> words : readme.commands) {
      for (std::string& word : words) {
        if (word.rfind("tolvek-prt ", 0) == 0) word = "'" + PrtProgram() + "'" + word.substr(10);
      }
      words.erase(words.begin());  // "git"
      const CommandRun run = Git(words);
      EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    Git({"add", ".gitattributes"});
  }

  CommandRun Git(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {"-c", "user.name=Test",          "-c", "user.email=test@example.invalid",
                                      "-c", "init.defaultBranch=main", "-c", "core.autocrlf=false"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::string home = home_.Path().string();
    return RunCommand("git", words, repo_, "",
                      {"HOME=" + home, "XDG_CONFIG_HOME=" + home, "GIT_CONFIG_NOSYSTEM=1",
                       "GIT_CONFIG_GLOBAL=/dev/null", "GIT_EDITOR=true", "LANG=C", "LC_ALL=C"});
  }

  void Commit(const std::string& things, const std::string& message) {
    WriteBytes(File(), things);
    ASSERT_EQ(Git({"add", "things.prt"}).exitCode, 0);
    const CommandRun run = Git({"commit", "-q", "-m", message});
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }

  // BASE on main, THEIRS on the branch "theirs", OURS on main again.
  void Branches(const std::string& base, const std::string& ours, const std::string& theirs) {
    Commit(base, "base");
    EXPECT_EQ(Git({"checkout", "-q", "-b", "theirs"}).exitCode, 0);
    Commit(theirs, "theirs");
    EXPECT_EQ(Git({"checkout", "-q", "main"}).exitCode, 0);
    Commit(ours, "ours");
  }

  // Branches, then a merge of "theirs" into main.
  CommandRun Merge(const std::string& base, const std::string& ours, const std::string& theirs) {
    Branches(base, ours, theirs);
    return Git({"merge", "--no-edit", "theirs"});
  }

  // tolvek-prt run in the work tree.
  CommandRun Prt(const std::vector<std::string>& arguments) { return RunPrt(arguments, repo_); }

  std::string File() const { return (repo_ / "things.prt").string(); }

 private:
  ScratchFolder home_;
  std::filesystem::path repo_;
};

bool HaveGit() {
  ScratchFolder folder;
  return RunCommand("git", {"--version"}, folder.Path()).exitCode == 0;
}

class GitDrivers : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveGit()) GTEST_SKIP() << "git is not installed";
  }
  const std::string picture = test::MakeGif(3, 1500);
  const std::string base = Section("sword", {"Name=\xCC\xE5\xF7", "ImageID=0"}) + ChunkLines(picture) +
                           Section("axe", {"Name=\xD2\xEE\xEF\xEE\xF0"});
};

TEST_F(GitDrivers, MergeCleanlyWhereLinesMeetButThingsAndKeysDoNot) {
  const std::string otherPicture = test::MakeGif(4, 1700);
  const struct {
    const char* label;
    std::string ours;
    std::string theirs;
    std::vector<std::pair<std::string, std::string>> merged;  // "identifier/key" (or "/picture") and its value
  } cases[] = {
      {"a different thing added at the end on each side",
       base + Section("bow", {"Force=2"}),
       base + Section("mace", {"Force=7"}),
       {{"bow/Force", "2"}, {"mace/Force", "7"}}},
      {"different keys of one thing on neighbouring lines",
       Replaced(base, "Force=0", "Force=3"),
       Replaced(base, "Dexterity=0", "Dexterity=4"),
       {{"sword/Force", "3"}, {"sword/Dexterity", "4"}}},
      {"a new picture on one side, a key added after it on the other",
       Replaced(base, ChunkLines(picture), ChunkLines(otherPicture)),
       Replaced(base, ChunkLines(picture), ChunkLines(picture) + "Price=12\r\n"),
       {{"sword/Price", "12"}, {"sword/picture", otherPicture}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GitRepository plain(false);
    EXPECT_EQ(plain.Merge(base, c.ours, c.theirs).exitCode, 1) << "git's own line merge conflicts here";

    GitRepository repository(true);
    const CommandRun merged = repository.Merge(base, c.ours, c.theirs);
    EXPECT_EQ(merged.exitCode, 0) << merged.out << merged.err;
    ini::IniFile file(repository.File());
    for (const auto& [where, value] : c.merged) {
      const std::string identifier = where.substr(0, where.find('/'));
      const std::string key = where.substr(where.find('/') + 1);
      const std::string got =
          key == "picture" ? ReadPictureChunks(file, identifier) : file.ReadString(identifier, key, "");
      EXPECT_EQ(got, value) << where;
    }
    EXPECT_EQ(repository.Git({"status", "--porcelain"}).out, "");
  }
}

// The designer's day: OURS sets sword's Force to 9; THEIRS sets it to 8, axe's Name and bow's
// Luck. Whichever way git brings THEIRS in, axe and bow come with it, Force is marked, check and
// git see the conflict, and once resolved the operation goes on to a commit of what resolve wrote.
TEST_F(GitDrivers, AConflictIsMarkedBesideTheirChangesResolvedAndCarriedOn) {
  const auto things = [](const char* force, const char* axeName, const char* luck) {
    return "[sword]\r\nName=\xCC\xE5\xF7\r\n" + std::string(force) + "[axe]\r\nName=" + axeName +
           "\r\n[bow]\r\nLuck=" + luck + "\r\n";
  };
  const char* axe = "\xD2\xEE\xEF\xEE\xF0";
  const char* newAxe = "\xD1\xE5\xEA\xE8\xF0\xE0";
  const std::string baseFile = things("Force=1\r\n", axe, "1");
  const std::string oursFile = things("Force=9\r\n", axe, "1");
  const std::string theirsFile = things("Force=8\r\n", newAxe, "4");
  const struct {
    const char* label;
    const char* branch;  // checked out before the operation
    std::vector<std::string> operation;
    std::vector<std::string> goOn;
  } cases[] = {
      {"git merge", "main", {"merge", "--no-edit", "theirs"}, {"commit", "--no-edit"}},
      {"git rebase", "theirs", {"rebase", "main"}, {"rebase", "--continue"}},
      {"git cherry-pick", "main", {"cherry-pick", "theirs"}, {"cherry-pick", "--continue"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GitRepository repository(true);
    repository.Branches(baseFile, oursFile, theirsFile);
    ASSERT_EQ(repository.Git({"checkout", "-q", c.branch}).exitCode, 0);
    const CommandRun run = repository.Git(c.operation);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE((run.out + run.err)
                  .find("CONFLICT: sword: Force: BASE 1, OURS 9, THEIRS 8\n1 conflict marked in "
                        "things.prt; tolvek-prt resolve things.prt"),
              std::string::npos)
        << run.out << run.err;
    EXPECT_EQ(ReadBytes(repository.File()), things(Block("Force=9\r\n", "Force=8\r\n").c_str(), newAxe, "4"));
    EXPECT_EQ(repository.Git({"status", "--porcelain", "--untracked-files=no"}).out, "UU things.prt\n");
    EXPECT_EQ(repository.Prt({"check", "things.prt"}).exitCode, 1);

    const CommandRun resolved = repository.Prt({"resolve", "things.prt", "--ours", "sword", "Force"});
    EXPECT_EQ(resolved.exitCode, 0) << resolved.err;
    EXPECT_EQ(repository.Git({"add", "things.prt"}).exitCode, 0);
    const CommandRun goneOn = repository.Git(c.goOn);
    EXPECT_EQ(goneOn.exitCode, 0) << goneOn.out << goneOn.err;
    const std::string merged = things("Force=9\r\n", newAxe, "4");
    EXPECT_EQ(repository.Git({"show", "HEAD:things.prt"}).out, merged);
    EXPECT_EQ(ReadBytes(repository.File()), merged);
    EXPECT_EQ(repository.Git({"status", "--porcelain"}).out, "");
  }
}

// A key's conflict is marked as git's own merge of lines marks it, for either kind of line end.
TEST_F(GitDrivers, AKeysMarkersAreTheOnesGitWrites) {
  for (const std::string lineEnd : {"\r\n", "\n"}) {
    SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR LF");
    const auto things = [&](const std::string& force) {
      return "[sword]" + lineEnd + "Name=a" + lineEnd + "Force=" + force + lineEnd + "Luck=1" + lineEnd;
    };
    ScratchFolder folder;
    WriteBytes(folder.File("base.prt"), things("1"));
    WriteBytes(folder.File("ours.prt"), things("9"));
    WriteBytes(folder.File("theirs.prt"), things("8"));
    const CommandRun git = RunCommand(
        "git", {"merge-file", "-p", "-L", "ours", "-L", "base", "-L", "theirs", "ours.prt", "base.prt", "theirs.prt"},
        folder.Path());
    EXPECT_EQ(git.exitCode, 1) << git.err;
    EXPECT_EQ(RunPrt({"merge", "base.prt", "ours.prt", "theirs.prt"}, folder.Path()).exitCode, 1);
    EXPECT_EQ(ReadBytes(folder.File("ours.prt")), git.out);
    EXPECT_EQ(git.out,
              Replaced(things("9"), "Force=9" + lineEnd, Block("Force=9" + lineEnd, "Force=8" + lineEnd, lineEnd)));
  }
}

// The README's line keeps a things file's CR LF through a commit and a checkout even where every
// other file is text: `* text=auto` alone would store and check it out with LF.
TEST_F(GitDrivers, TheReadmesAttributesKeepTheLineEndsUnderTextAuto) {
  const std::string crlf = Section("sword", {"Name=\xCC\xE5\xF7"}, false);
  const struct {
    const char* label;
    bool readmeLine;
    std::string stored;
  } cases[] = {
      {"the README's line after * text=auto", true, crlf},
      {"* text=auto alone", false, "[sword]\nName=\xCC\xE5\xF7\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GitRepository repository(c.readmeLine, "* text=auto\n");
    repository.Commit(crlf, "things");
    EXPECT_EQ(repository.Git({"show", "HEAD:things.prt"}).out, c.stored);
    std::filesystem::remove(repository.File());
    EXPECT_EQ(repository.Git({"checkout", "--", "things.prt"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(repository.File()), c.stored);
  }
}

TEST_F(GitDrivers, GitDiffShowsThingsAsReadableText) {
  GitRepository repository(true);
  repository.Commit(base, "base");
  WriteBytes(repository.File(),
             Replaced(Replaced(base, "Force=0", "Force=5"), ChunkLines(picture), ChunkLines("GIF89a")));
  const CommandRun diff = repository.Git({"diff", "--no-color", "-U0"});
  EXPECT_EQ(diff.exitCode, 0) << diff.err;
  EXPECT_NE(diff.out.find("\n-Force=0\n+Force=5\n"), std::string::npos) << diff.out;
  EXPECT_NE(diff.out.find("\n-picture: custom, 1500 bytes, "), std::string::npos) << diff.out;
  EXPECT_NE(diff.out.find("\n+picture: custom, 6 bytes, "), std::string::npos) << diff.out;
  EXPECT_EQ(diff.out.find("Image0"), std::string::npos) << "no hexadecimal chunks";
}

}  // namespace
}  // namespace tolvek::test
