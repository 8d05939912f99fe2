// SPDX-License-Identifier: GPL-3.0-or-later
// A writer killed at a chosen point of a rewrite in place (a file with a second link), and then
// the next open of the file: by a command (tolvek-prt) or by the engine as the window opens it.
// The open finds the old bytes or the new, never a torn file, says what it found, and leaves no
// backup behind; two processes opening at once put the file back once. And the hidden fresh file
// that a writer killed during a replacement leaves on a file system without unnamed files goes at
// the next open, unless a writer holds the lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/FileLock.h"
#include "ini/FileReplacement.h"
#include "ini/IniFile.h"
#include "ini/RewriteNotice.h"
#include "ini/UnnamedFiles.h"
#include "tests/faults/ChildPrograms.h"
#include "tests/faults/FaultHarness.h"

namespace tolvek::test {
namespace {

using Kind = ini::RewriteNotice::Kind;

// Another tool's section, large enough that a rewrite is written in several pieces.
const std::string kInitial =
    "[keep]\r\nName=first\r\n[bulk]\r\nData=" + std::string(300'000, 'b') + "\r\n[last]\r\nk=1\r\n";

// The file after the change, made on a copy with nothing refused.
std::string Changed(const std::function<void(ini::IniFile&)>& change) {
  ScratchFolder folder;
  const std::string file = folder.File("replay.prt");
  WriteBytes(file, kInitial);
  ini::IniFile things(file);
  change(things);
  return ReadBytes(file);
}

// Each changes the first section, so that every byte after it moves.
void Grow(ini::IniFile& things) {
  things.WriteGroup([&] {
    things.WriteString("keep", "Own", "1");
    things.WriteString("added", "Data", std::string(5000, 'n'));
  });
}
void Shrink(ini::IniFile& things) {
  things.WriteGroup([&] {
    things.WriteString("keep", "Own", "1");
    things.EraseSection("bulk");
  });
}

// The device's write call, killing the process once the given number of bytes is written.
std::size_t bytesBeforeDeath = 0;
ssize_t WriteThenDie(int fd, const void* data, std::size_t size) {
  if (bytesBeforeDeath == 0) ::kill(::getpid(), SIGKILL);
  const ssize_t written = ::write(fd, data, std::min(size, bytesBeforeDeath));
  bytesBeforeDeath -= static_cast<std::size_t>(std::max<ssize_t>(written, 0));
  if (bytesBeforeDeath == 0) ::kill(::getpid(), SIGKILL);
  return written;
}

// Runs the change in a child that is killed once `bytes` of the new content are written.
void KillDuring(const std::string& file, const std::filesystem::path& cache, std::size_t bytes,
                const std::function<void(ini::IniFile&)>& change) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(60);  // should the test die first
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    bytesBeforeDeath = bytes;
    ini::SetWriteCallForTests(WriteThenDie);
    ini::IniFile things(file);
    change(things);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write ended by itself";
}

// The backup a killed rewrite left: the one name ending in ".bak" (its manifest beside it).
std::string LeftBackup(const std::filesystem::path& backups) {
  std::string backup;
  for (const std::string& name : OtherEntries(backups, {})) {
    if (name.ends_with(".bak")) backup = (backups / name).string();
  }
  return backup;
}

enum class Opener { SectionsCommand, ExportCommand, Engine };

// Opens the file as that opener does; returns the notices it gave, worded as the tools word them.
std::vector<std::string> OpenAfterTheKill(Opener opener, const std::string& file, const std::filesystem::path& cache) {
  const EnvironmentSetting backupsHere("XDG_CACHE_HOME", cache.string());
  std::vector<std::string> told;
  if (opener == Opener::Engine) {
    ini::IniFile things(file);
    EXPECT_EQ(things.ReadString("keep", "Name", ""), "first");
    for (const ini::RewriteNotice& notice : things.TakeRewriteNotices()) told.push_back(ini::EnglishText(notice));
    return told;
  }
  const std::vector<std::string> command = opener == Opener::SectionsCommand
                                               ? std::vector<std::string>{TOLVEK_PRT_PROGRAM, "sections", file}
                                               : std::vector<std::string>{TOLVEK_PRT_PROGRAM, "export", file};
  const ChildResult result = RunProgram(command);
  EXPECT_TRUE(result.Exited(0)) << result.err;
  EXPECT_NE(result.out.find("keep"), std::string::npos) << result.out;
  std::size_t at = 0;
  for (std::size_t end; (end = result.err.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = result.err.substr(at, end - at);
    EXPECT_TRUE(line.starts_with("tolvek-prt: ")) << line;
    told.push_back(line.substr(std::min(line.size(), std::string("tolvek-prt: ").size())));
  }
  return told;
}

// The bytes a rewrite writes: the new ones from the first that differs from the old.
std::size_t ChangedBytes(const std::string& wanted) {
  const auto differ = std::mismatch(wanted.begin(), wanted.end(), kInitial.begin(), kInitial.end()).first;
  return static_cast<std::size_t>(wanted.end() - differ);
}

struct KillPoint {
  const char* name;
  void (*change)(ini::IniFile&);
  // How many of the bytes the rewrite writes are written before the kill.
  std::size_t (*written)(std::size_t changed);
  Kind found;
};

const KillPoint kKillPoints[] = {
    {"before the first byte", Grow, [](std::size_t) { return std::size_t{0}; }, Kind::Unchanged},
    {"half way", Grow, [](std::size_t changed) { return changed / 2; }, Kind::PutBack},
    {"one byte short", Grow, [](std::size_t changed) { return changed - 1; }, Kind::PutBack},
    {"every byte of a longer file", Grow, [](std::size_t changed) { return changed; }, Kind::Completed},
    // Every byte of a shorter file, but not yet cut to its length: the old end is still there.
    {"every byte of a shorter file, not yet cut", Shrink, [](std::size_t changed) { return changed; }, Kind::PutBack},
};

TEST(KilledRewriteInPlace, TheNextOpenFindsTheOldBytesOrTheNewSaysWhichAndLeavesNoBackup) {
  for (const KillPoint& point : kKillPoints) {
    for (const Opener opener : {Opener::SectionsCommand, Opener::ExportCommand, Opener::Engine}) {
      SCOPED_TRACE(std::string(point.name) + ", opened by " +
                   (opener == Opener::Engine            ? "the engine"
                    : opener == Opener::SectionsCommand ? "sections"
                                                        : "export"));
      ScratchFolder folder;
      ScratchFolder cache;
      const std::string file = folder.File("things.prt");
      WriteBytes(file, kInitial);
      std::filesystem::create_hard_link(file, folder.File("link.prt"));
      const std::string wanted = Changed(point.change);
      KillDuring(file, cache.Path(), point.written(ChangedBytes(wanted)), point.change);
      if (point.found == Kind::PutBack) {
        ASSERT_TRUE(ReadBytes(file) != kInitial) << "the kill came before the file changed";
        ASSERT_TRUE(ReadBytes(file) != wanted) << "the kill came after the file was whole";
      }
      const std::filesystem::path backups = cache.Path() / "tolvek";
      const std::string backup = LeftBackup(backups);
      ASSERT_NE(backup, "") << "the killed rewrite left no backup";

      const std::vector<std::string> told = OpenAfterTheKill(opener, file, cache.Path());
      const std::string expected = point.found == Kind::Completed ? wanted : kInitial;
      EXPECT_TRUE(ReadBytes(file) == expected)
          << "the file is not the " << (expected == wanted ? "new" : "old") << " one";
      EXPECT_TRUE(ReadBytes(folder.File("link.prt")) == expected) << "the links parted";
      EXPECT_EQ(told, std::vector<std::string>{ini::EnglishText({point.found, file, backup, 0})});
      EXPECT_EQ(OtherEntries(backups, {}), std::vector<std::string>{}) << "the backup or its manifest was left";
      EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt", "link.prt"}), std::vector<std::string>{});
    }
  }
}

TEST(KilledRewriteInPlace, AWriteAfterTheKillPutsTheFileRightBeforeItReadsIt) {
  ScratchFolder folder;
  ScratchFolder cache;
  const std::string file = folder.File("things.prt");
  WriteBytes(file, kInitial);
  std::filesystem::create_hard_link(file, folder.File("link.prt"));
  KillDuring(file, cache.Path(), ChangedBytes(Changed(Grow)) / 2, Grow);
  {
    const EnvironmentSetting backupsHere("XDG_CACHE_HOME", cache.Path().string());
    ini::IniFile things(file);
    things.WriteString("last", "k", "2");  // the first call of this object: no read before it
    ASSERT_EQ(things.TakeRewriteNotices().size(), 1u);
  }
  EXPECT_TRUE(ReadBytes(file) == Changed([](ini::IniFile& things) { things.WriteString("last", "k", "2"); }));
  EXPECT_EQ(OtherEntries(cache.Path() / "tolvek", {}), std::vector<std::string>{});
}

TEST(KilledRewriteInPlace, ProcessesOpeningAtOnceSayItOnceBetweenThem) {
  ScratchFolder folder;
  ScratchFolder cache;
  const std::string file = folder.File("things.prt");
  WriteBytes(file, kInitial);
  std::filesystem::create_hard_link(file, folder.File("link.prt"));
  KillDuring(file, cache.Path(), ChangedBytes(Changed(Grow)) / 2, Grow);
  const EnvironmentSetting backupsHere("XDG_CACHE_HOME", cache.Path().string());
  constexpr int kOpeners = 6;
  // Each child reports the notices its open gave; the group's report is their concatenation.
  ProcessGroup openers;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  for (int i = 0; i < kOpeners; ++i) {
    openers.Start([&]() -> std::string {
      ini::IniFile things(file);
      if (things.ReadString("keep", "Name", "") != "first") return "the file did not read";
      const std::string count = std::to_string(things.TakeRewriteNotices().size());
      if (::write(pipeFds[1], count.c_str(), count.size()) != static_cast<ssize_t>(count.size())) return "write";
      return {};
    });
  }
  EXPECT_EQ(openers.Finish(std::chrono::steady_clock::now() + std::chrono::minutes(1)), std::vector<std::string>{});
  ::close(pipeFds[1]);
  std::string counts;
  char buffer[64];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    counts.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeFds[0]);
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, "000001") << "not exactly one of the openers put the file back";
  EXPECT_TRUE(ReadBytes(file) == kInitial);
  EXPECT_EQ(OtherEntries(cache.Path() / "tolvek", {}), std::vector<std::string>{});
}

// The fresh file of a replacement on a file system without unnamed files, killed half way.
std::string LeaveFreshFile(const std::string& file, std::size_t bytes) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);
    ini::SetUnnamedFilesForTests(false);
    bytesBeforeDeath = bytes;
    ini::SetWriteCallForTests(WriteThenDie);
    ini::IniFile things(file);
    Grow(things);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  struct stat st {};
  ::stat(file.c_str(), &st);
  return ini::FreshFileName(file, st.st_ino, 0);
}

TEST(KilledReplacement, TheHiddenFreshFileGoesAtTheNextOpenUnlessAWriterHoldsTheLock) {
  for (const Opener opener : {Opener::SectionsCommand, Opener::Engine}) {
    for (const bool writerAtWork : {false, true}) {
      // The command would wait for the lock as long as its own patience: the engine shows it.
      if (writerAtWork && opener != Opener::Engine) continue;
      SCOPED_TRACE(std::string(opener == Opener::Engine ? "the engine" : "sections") +
                   (writerAtWork ? ", a writer holding the lock" : ""));
      ScratchFolder folder;
      ScratchFolder cache;
      const std::string file = folder.File("things.prt");
      WriteBytes(file, kInitial);
      const std::string fresh = LeaveFreshFile(file, Changed(Grow).size() / 2);  // a fresh file is written whole
      ASSERT_TRUE(std::filesystem::exists(fresh)) << "the killed replacement left no fresh file";
      // Files of other names stay whatever happens: another things file's, and one of the user's.
      WriteBytes(folder.File(".other.prt.new-1"), "another file's");
      WriteBytes(folder.File(".things.prt.new-notes"), "the user's own");
      struct stat st {};
      ASSERT_EQ(::stat(file.c_str(), &st), 0);
      const std::string laterAttempt = ini::FreshFileName(file, st.st_ino, 3);
      WriteBytes(laterAttempt, "a later attempt's");

      const int writer = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
      if (writerAtWork) {
        // As a writer holds it: an open file description's write lock.
        struct flock range {};
        range.l_type = F_WRLCK;
        range.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &range), 0);
        ini::SetLockPatienceForTests(std::chrono::milliseconds(100));
      }
      if (opener == Opener::Engine) {
        ini::IniFile things(file);
        EXPECT_EQ(things.ReadString("keep", "Name", ""), "first");
      } else {
        const ChildResult result = RunProgram({TOLVEK_PRT_PROGRAM, "sections", file});
        EXPECT_TRUE(result.Exited(0)) << result.err;
      }
      ::close(writer);
      ini::SetLockPatienceForTests(std::chrono::milliseconds(0));

      EXPECT_TRUE(ReadBytes(file) == kInitial);
      std::vector<std::string> left = {".other.prt.new-1", ".things.prt.new-notes"};
      if (writerAtWork) {
        left.push_back(std::filesystem::path(fresh).filename().string());
        left.push_back(std::filesystem::path(laterAttempt).filename().string());
        std::sort(left.begin(), left.end());
      }
      EXPECT_EQ(OtherEntries(folder.Path(), {"things.prt"}), left);
    }
  }
}

}  // namespace
}  // namespace tolvek::test
