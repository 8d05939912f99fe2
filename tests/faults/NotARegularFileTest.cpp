// SPDX-License-Identifier: GPL-3.0-or-later
// Things files that are no readable regular files: a named pipe, devices, a folder, a socket, a
// loop of links, a link to a pipe, a file without read permission. None of them may make a read
// or a write wait, read without end, or be written over: every read answers as for an empty
// file, the engine's check of the file names it unreadable, every write is refused, and the thing
// afterwards is what it was. Each case runs in a child with a bound on its time and its memory.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "tests/faults/ChildPrograms.h"
#include "tests/faults/FaultHarness.h"
#include "tests/support/Sanitizers.h"

namespace tolvek::test {
namespace {

using namespace std::chrono_literals;

constexpr bool kMeasuresMemory = !kAddressSanitizer;
constexpr long kSlackKb = 32 * 1024;  // what the libraries' first use costs; reading /dev/zero costs all
constexpr uid_t kNobody = 65534;

struct NotAFile {
  const char* name;
  // Makes the thing at the path; false where this system does not allow it.
  std::function<bool(const std::string& path)> make;
  // The other entries it needs beside it.
  std::vector<std::string> companions;
  // Looked at as the unprivileged user: root may read any file.
  bool unprivileged = false;
};

bool MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

const NotAFile kNotFiles[] = {
    {"NamedPipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0666) == 0; }, {}},
    {"ZeroDevice",
     [](const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; },
     {}},
    {"NullDevice",
     [](const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
     {}},
    {"Folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }, {}},
    {"Socket", MakeSocket, {}},
    {"LoopOfLinks",
     [](const std::string& path) {
       const std::string other = path + ".loop";
       return ::symlink(other.c_str(), path.c_str()) == 0 && ::symlink(path.c_str(), other.c_str()) == 0;
     },
     {"things.prt.loop"}},
    {"LinkToANamedPipe",
     [](const std::string& path) {
       return ::mkfifo((path + ".pipe").c_str(), 0666) == 0 && ::symlink((path + ".pipe").c_str(), path.c_str()) == 0;
     },
     {"things.prt.pipe"}},
    {"FileWithoutPermission",
     [](const std::string& path) {
       WriteBytes(path, "[s]\r\nk=1\r\n");
       return ::chmod(path.c_str(), 0) == 0;
     },
     {},
     true},
};

// What a thing of the file system is: its kind, its inode and its device number.
struct Shape {
  mode_t mode = 0;
  ino_t inode = 0;
  dev_t rdev = 0;
  off_t size = 0;
  friend bool operator==(const Shape&, const Shape&) = default;
};

Shape ShapeOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return {st.st_mode, st.st_ino, st.st_rdev, S_ISREG(st.st_mode) ? st.st_size : 0};
}

// Every read, check and write of the engine, the store and the command-line tool on the path.
std::string TryEverything(const std::string& path) {
  try {
    ini::IniFile(path).CheckReadable();
    return "the check passed";
  } catch (const ini::ReadError& error) {
    if (!std::string(error.what()).starts_with("Unable to read " + path + ": ")) {
      return std::string("an unclear check: ") + error.what();
    }
  }
  ini::IniFile file(path);
  std::vector<std::string> sections = {"left over"};
  file.ReadSections(sections);
  if (!sections.empty()) return "sections were listed";
  if (file.ReadValue("s", "k") || file.SectionText("s") || !file.ReadKeys("s").empty()) return "a value was read";
  std::string failure = ExpectWriteRefused([&] { file.WriteString("s", "k", "2"); }, path);
  if (failure.empty()) {
    failure = ExpectWriteRefused([&] { file.WriteGroup([&] { file.WriteInteger("t", "k", 3); }); }, path);
  }
  if (!failure.empty()) return failure;

  auto store = MakeStore();
  store->OpenThingsFile(path);
  if (!store->ListThings().empty()) return "the store listed things";
  const LoadedThing loaded = store->LoadThing("sword");
  if (loaded.thing.Name != kNewThingName || loaded.SectionOnLoad) return "the store loaded a thing";
  failure = ExpectWriteRefused([&] { store->StoreThing("sword", NumberedThing(0)); }, path);
  if (!failure.empty()) return failure;
  store->FlushThingsFile();

  const std::vector<std::vector<std::string>> commands = {
      {TOLVEK_PRT_PROGRAM, "sections", path},
      {TOLVEK_PRT_PROGRAM, "get", path, "s", "k"},
      {TOLVEK_PRT_PROGRAM, "set", path, "s", "k", "2"},
  };
  for (const auto& command : commands) {
    const ProgramOutcome outcome = RunProgramWithin(command, 20s);
    if (!outcome.finished) return "tolvek-prt " + command[1] + " did not end";
    if (command[1] == "set" && outcome.exitCode == 0) return "tolvek-prt set succeeded";
  }
  return {};
}

void PrintTo(const NotAFile& param, std::ostream* out) { *out << param.name; }

class NotARegularFile : public ::testing::TestWithParam<NotAFile> {};

TEST_P(NotARegularFile, NeverWaitsNeverReadsWithoutEndAndIsNeverWrittenOver) {
  const NotAFile& kind = GetParam();
  if (kind.unprivileged && ::geteuid() != 0) GTEST_SKIP() << "dropping to another user needs root";
  ScratchFolder folder;
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
  const std::string path = folder.File("things.prt");
  if (!kind.make(path)) GTEST_SKIP() << "this system does not allow making a " << kind.name;
  const Shape before = ShapeOf(path);

  const ChildResult outcome = RunInChild(
      [&]() -> std::string {
        if (kind.unprivileged && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
          return "could not drop to the unprivileged user";
        }
        ::setenv("XDG_CACHE_HOME", (folder.Path() / "cache").c_str(), 1);
        return TryEverything(path);
      },
      ChildOptions().WithTimeLimit(60s));
  ASSERT_TRUE(!outcome.timedOut) << "a read, a check or a write waited without end";
  EXPECT_FALSE((outcome.signal != 0));
  EXPECT_EQ(outcome.out, "");
  if (kMeasuresMemory) {
    EXPECT_LT(outcome.peakRssGrowthKb, kSlackKb);
  }
  EXPECT_EQ(ShapeOf(path), before) << "it was written over";
  std::vector<std::string> expected = {"things.prt"};
  expected.insert(expected.end(), kind.companions.begin(), kind.companions.end());
  EXPECT_EQ(OtherEntries(folder.Path(), expected), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, ::testing::ValuesIn(kNotFiles),
                         [](const ::testing::TestParamInfo<NotAFile>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tolvek::test
