// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tools/ToolRun.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "catalogue/SqliteCatalogueWriter.h"
#include "ini/HexChunks.h"
#include "model/StatTable.h"

namespace tolvek::test {
namespace {

// Starts a built program in a child process, collects its two output streams through pipes until
// both close or the deadline passes, and returns the text with the exit code. When the tests run
// as root and a case asks for an unprivileged run, the program is first copied to a folder open to
// everyone, and the child gives up root before it executes the copy. The other functions prepare
// or inspect what such runs work on: they hand a tree to the unprivileged user, list a folder, and
// write things file sections and catalogues.
constexpr uid_t kNobody = 65534;

// The build tree may lie in a folder the unprivileged user cannot enter (a clone in a private
// temporary folder): such runs start a copy of the program, with the Jet helper beside it as it
// is beside the program, from a folder everyone may enter. Removed when the test program ends.
class ProgramsForEveryone {
 public:
  static constexpr std::filesystem::perms kEveryoneMayEnter =
      std::filesystem::perms::owner_all | std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
      std::filesystem::perms::others_read | std::filesystem::perms::others_exec;

  ~ProgramsForEveryone() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  std::string CopyOf(const std::string& program) {
    namespace fs = std::filesystem;
    // The folder is made on the first request and shared by later ones. If it cannot be made, the
    // caller gets the original path back.
    if (folder_.empty()) {
      std::string name = (fs::temp_directory_path() / "tolvek-programs-XXXXXX").string();
      if (::mkdtemp(name.data()) == nullptr) return program;
      folder_ = name;
      // mkdtemp creates the folder with mode 0700, so without this the unprivileged user could not
      // reach the copy.
      fs::permissions(folder_, kEveryoneMayEnter);
    }
    const fs::path source(program);
    // The name of the program's own folder is kept: /build/tools/prog is copied to tools/prog
    // inside the temporary folder. A copy that is already there is used again.
    const fs::path inside = folder_ / source.parent_path().filename() / source.filename();
    std::error_code error;
    if (!fs::exists(inside)) {
      fs::create_directories(inside.parent_path(), error);
      fs::permissions(inside.parent_path(), kEveryoneMayEnter, error);
      fs::copy_file(source, inside, error);
      const fs::path helper = source.parent_path() / "tolvek-jet-reader";
      if (fs::exists(helper) && helper != source)
        fs::copy_file(helper, inside.parent_path() / helper.filename(), error);
    }
    return error ? program : inside.string();
  }

 private:
  std::filesystem::path folder_;
};

// The static object is built on first use and destroyed at normal exit, which removes the folder.
// A forked child leaves through execv or _exit, so it does not run that destructor.
ProgramsForEveryone& CopiesForEveryone() {
  static ProgramsForEveryone copies;
  return copies;
}

// The value -1 marks a closed stream for the read loop and makes a second Close do nothing.
void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const RunOptions& options) {
  const bool dropPrivileges = options.unprivileged && RunningAsRoot();
  std::vector<std::string> words = {dropPrivileges ? CopiesForEveryone().CopyOf(program) : program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of `words`, which must stay unchanged until execv. execv
  // also needs the closing null pointer.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int out[2];
  int err[2];
  // O_CLOEXEC closes the pipe ends when the child executes the program; the dup2 copies on 1 and 2
  // do not inherit the flag and stay open.
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return {};
  }
  const pid_t child = ::fork();
  if (child == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    // Exit code 126 reports a failed preparation and 127 a failed execv. _exit skips the exit
    // handlers and unflushed buffers inherited from the test program.
    if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0) ::_exit(126);
    // This comes before root is given up, so the folder is entered with the parent's rights. A
    // relative program path is then resolved from this folder.
    if (::chdir(options.folder.c_str()) != 0) ::_exit(126);
    // The user goes last: once setuid has taken root away, the process may no longer change its
    // groups.
    if (dropPrivileges && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // The parent has just closed its own write ends; with those open, the reads below would not
  // reach end of file.
  ProgramRun run;
  const auto deadline = std::chrono::steady_clock::now() + options.deadline;
  int fds[2] = {out[0], err[0]};
  std::string* texts[2] = {&run.out, &run.err};
  bool killed = false;
  while (fds[0] >= 0 || fds[1] >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // poll skips a negative descriptor and reports no events for it, so a finished stream can keep
    // its slot.
    pollfd ready[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
    // The remaining time is computed anew on each turn, so interruptions and partial output do not
    // extend the deadline. With none left, 0 counts as a timeout.
    const int polled = left.count() > 0 ? ::poll(ready, 2, static_cast<int>(left.count())) : 0;
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) {
      ::kill(child, SIGKILL);
      killed = true;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i] < 0 || ready[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i], buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // A hang-up also sets revents, so a stream is read until read returns 0, and output left in
      // the pipe when the child exits is still collected.
      if (got <= 0) {
        Close(fds[i]);
      } else {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  Close(fds[0]);
  Close(fds[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.finished = !killed;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool RunningAsRoot() { return ::geteuid() == 0; }

void GiveAwayTree(const std::filesystem::path& path) {
  if (!RunningAsRoot()) return;
  if (::lchown(path.c_str(), kNobody, kNobody) != 0) throw std::runtime_error("chown " + path.string());
  // symlink_status and lchown do not follow links: a link inside the tree changes owner itself,
  // while its target keeps its own.
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path))) {
    for (const auto& entry : std::filesystem::directory_iterator(path)) GiveAwayTree(entry.path());
  }
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ThingSection(const std::string& identifier, std::int32_t imageId, const std::string& picture) {
  std::string text = "[" + identifier + "]\r\nName=" + identifier + "\r\nID=1\r\nType=5\r\n";
  for (const auto& stat : kStats) text += std::string(stat.key) + "=0\r\n";
  text += "ImageID=" + std::to_string(imageId) + "\r\n";
  // A stock picture ends here: with imageId 301 the section closes with ImageID=301 and
  // ImageNum=0, and `picture` is not used.
  if (imageId != 0) return text + "ImageNum=0\r\n";
  const std::size_t chunks = ini::PictureChunkCount(picture.size());
  text += "ImageNum=" + std::to_string(chunks) + "\r\n";
  for (std::size_t i = 0; i < chunks; ++i) {
    text += ini::PictureChunkKey(i) + "=" + ini::HexFromBytes(ini::PictureChunk(picture, i)) + "\r\n";
  }
  return text;
}

void WriteCatalogue(const std::filesystem::path& file, const std::vector<CataloguePicture>& pictures) {
  CatalogueTables tables;
  tables.thingTypes = {{5, "Оружие", true}};
  // The 5 in each row is the id of the one type declared above; the two must stay equal for the
  // pictures to belong to it.
  for (const CataloguePicture& picture : pictures) tables.artImages.push_back({picture.id, 5, picture.image, 0, 0});
  WriteSqliteCatalogue(tables, file.string());
}

}  // namespace tolvek::test
