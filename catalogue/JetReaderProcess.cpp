// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/JetReaderProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stop_token>
#include <vector>

#include "catalogue/CatalogueFailure.h"
#include "catalogue/JetReaderProtocol.h"
#include "catalogue/ReadBounds.h"

// Runs each catalogue read in a child process and hands back the rows that the child writes to its
// standard output. A read method gives Run the name of the read and perhaps a number; Run starts
// the helper with a pipe as its output and gathers bytes until the pipe ends, time runs out, a
// stop is asked for or the answer grows too large. It then reaps the child and judges its exit
// status before a jetreader decoder sees the bytes. An error that the helper reported in its
// answer passes through Run and is thrown by the decoder.
extern char** environ;

namespace tolvek {
namespace {

constexpr std::string_view kProgramName = "tolvek-jet-reader";
// Every picture and name a read may answer and room for the rest of its rows: more is no answer of
// a catalogue (the reader itself refuses a read past the catalogue's limits).
constexpr std::size_t kMaxAnswerBytes =
    kMaxCataloguePictureBytesInAll + kMaxTypeNameBytesPerRead + (std::size_t{256} << 20);

class Pipe {
 public:
  Pipe() {
    // Close-on-exec keeps both ends out of programs started meanwhile by other threads: a stray
    // copy of the write end would hold back the end of the answer. The copy that the spawn action
    // makes on standard output does not carry the flag.
    if (::pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool Open() const { return fds_[0] >= 0; }
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  // Resets the caller's descriptor to -1, so that CloseWrite() followed by the destructor closes
  // it once. A second close could hit a number already given to another open file.
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds_[2];
};

class SpawnActions {
 public:
  SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// An event that a stop request signals, for poll() to wait on beside the answer: the wait ends at
// once, whichever thread asks for the stop.
class StopEvent {
 public:
  // If the stop was requested before this point, registering the callback runs Signal at once,
  // inside this constructor, so the first poll() already finds the event readable.
  explicit StopEvent(const std::stop_token& token)
      : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), onStop_(token, Signal{fd_}) {}
  ~StopEvent() {
    if (fd_ >= 0) ::close(fd_);
  }
  StopEvent(const StopEvent&) = delete;
  StopEvent& operator=(const StopEvent&) = delete;
  int Fd() const { return fd_; }

 private:
  struct Signal {
    int fd;
    void operator()() const {
      // An eventfd takes an eight-byte integer and adds it to its counter. Nothing here reads the
      // counter back, so the event stays readable once signalled.
      const std::uint64_t one = 1;
      if (fd >= 0 && ::write(fd, &one, sizeof one) < 0) {
        // The counter is far from full; a failed write leaves the deadline to end the wait.
      }
    }
  };
  int fd_;
  // Declared after the descriptor, so it is unregistered (and any call of it finished) before the
  // descriptor closes.
  std::stop_callback<Signal> onStop_;
};

// Reaps the child, so that it does not remain a zombie, and returns the raw wait status for the
// WIF macros. A signal that interrupts the wait only restarts it.
int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::string SignalName(int signal) {
  // Null for a number the C library does not know, which leaves the number alone; 11 gives "signal
  // 11 (Segmentation fault)".
  const char* name = ::sigdescr_np(signal);
  return "signal " + std::to_string(signal) + (name ? " (" + std::string(name) + ")" : std::string());
}

}  // namespace

std::vector<std::string> JetReaderPlaces() {
  std::vector<std::string> places;
  std::error_code error;
  // The link gives the running program's real path whatever the current folder is. When it cannot
  // be read, this place is left out of the list and nothing is thrown.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) places.push_back((self.parent_path() / kProgramName).string());
#ifdef TOLVEK_INSTALLED_HELPERS_DIR
  places.push_back((std::filesystem::path(TOLVEK_INSTALLED_HELPERS_DIR) / kProgramName).string());
#endif
  return places;
}

std::optional<std::string> JetReaderProgram() {
  for (const std::string& place : JetReaderPlaces()) {
    struct stat st {};
    // The regular file test is needed beside X_OK, because a folder that may be entered passes
    // X_OK too.
    if (::stat(place.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(place.c_str(), X_OK) == 0) return place;
  }
  return std::nullopt;
}

JetReaderProcess::JetReaderProcess(std::string fileName, CatalogueReadOptions options)
    : fileName_(std::move(fileName)), options_(std::move(options)) {}

std::string JetReaderProcess::Run(std::string_view read, std::optional<std::int32_t> number) const {
  ReadDeadline deadline(fileName_, options_);
  deadline.Check();
  // Made before the helper starts, so that a stop requested while it is being started is still
  // seen by the first poll().
  const StopEvent stopEvent(deadline.StopToken());
  if (stopEvent.Fd() < 0)
    throw SystemFailure(CatalogueFaultKind::ReaderFailed, fileName_, "no event for its reader", errno);
  const std::optional<std::string> found = JetReaderProgram();
  if (!found) {
    std::string places;
    std::string list;  // the places for a front end's own words
    for (const std::string& place : JetReaderPlaces()) {
      places += (places.empty() ? "" : " nor ") + place;
      list += (list.empty() ? "" : ", ") + place;
    }
    throw PathFailure(CatalogueFaultKind::ReaderMissing, fileName_,
                      "its reader is not installed: there is no " + std::string(kProgramName) + " program at " + places,
                      list);
  }
  const std::string& program = *found;
  std::vector<std::string> arguments = {program};
  if (options_.codePage) {
    arguments.emplace_back(jetreader::kCodePageOption);
    arguments.push_back(std::to_string(*options_.codePage));
  }
  arguments.push_back(fileName_);
  arguments.emplace_back(read);
  if (number) arguments.push_back(std::to_string(*number));
  // These pointers lead into the strings of arguments, so they are taken after its last push_back:
  // growth would move the strings and leave the pointers dangling. The null pointer marks the end
  // of the list for posix_spawn.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  Pipe answerPipe;
  if (!answerPipe.Open())
    throw SystemFailure(CatalogueFaultKind::ReaderFailed, fileName_, "no pipe to its reader", errno);
  SpawnActions actions;
  ::posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.Get(), answerPipe.Write(), STDOUT_FILENO);
  // libmdb writes its warnings there; the answer carries what the caller needs to know.
  ::posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
  // posix_spawn returns its error number and need not set errno, so that number goes into the
  // failure.
  if (spawned != 0) {
    throw SystemFailure(CatalogueFaultKind::ReaderFailed, fileName_, "its reader " + program + " cannot be started",
                        spawned);
  }
  // The pipe ends for the reader only when no write end is open. With this one left open, read()
  // would never return 0 and a finished helper would seem to hang until the deadline.
  answerPipe.CloseWrite();

  std::string answer;
  std::optional<CatalogueError> stopped;
  for (char buffer[1 << 16];;) {
    // Rounded up, so that 0.4 ms left waits 1 ms and does not count as run out. With zero or less
    // left, poll() is skipped, since a negative timeout would make it wait without limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline.At() - std::chrono::steady_clock::now());
    pollfd ready[] = {{answerPipe.Read(), POLLIN, 0}, {stopEvent.Fd(), POLLIN, 0}};
    const int polled = left.count() > 0 ? ::poll(ready, 2, static_cast<int>(left.count())) : 0;
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0 || ready[1].revents != 0 || deadline.Cancelled()) {
      deadline.Passed();
      stopped = deadline.Error("its reader");
      break;
    }
    const ssize_t got = ::read(answerPipe.Read(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Zero means that the helper closed its output, normally by ending. Whether the answer is
    // complete is judged later, by the exit status and the decoder.
    if (got <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
    // Checked after the append, so the answer passes the limit by at most one buffer, 64 KiB,
    // before the read is given up.
    if (answer.size() > kMaxAnswerBytes) {
      stopped = LimitFailure(CatalogueFaultKind::TooManyBytes, fileName_,
                             "its reader answered more than a catalogue can hold", kMaxAnswerBytes);
      break;
    }
  }
  // The kill comes before the wait, which would otherwise last as long as the helper runs. The
  // child is not yet reaped, so its process number cannot have passed to another process.
  if (stopped) {
    ::kill(child, SIGKILL);
    WaitFor(child);
    throw *stopped;
  }
  const int status = WaitFor(child);
  if (WIFSIGNALED(status)) {
    throw DamagedCatalogue(fileName_, "its reader stopped on " + SignalName(WTERMSIG(status)));
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Exit code 1 is accepted only with an error answer, whose own error the decoder then throws.
  // Code 1 with rows, or code 2 with anything, is reported as damage.
  const bool errorAnswer = !answer.empty() && answer.front() == jetreader::kError;
  // A sanitizer that catches the fault ends the reader with an exit code rather than a signal.
  if (code != 0 && !(code == 1 && errorAnswer)) {
    throw DamagedCatalogue(fileName_, "its reader stopped with exit code " + std::to_string(code));
  }
  return answer;
}

std::vector<TypeEntry> JetReaderProcess::ThingTypesForArt() {
  return jetreader::DecodeThingTypes(Run(jetreader::kThingTypes, std::nullopt), fileName_);
}

// The number travels as decimal text in the helper's arguments; the decoder checks the answer and
// throws the error it may carry.
std::vector<StockPicture> JetReaderProcess::PicturesOfType(std::int32_t typeId) {
  return jetreader::DecodePictures(Run(jetreader::kPicturesOfType, typeId), fileName_);
}

std::vector<std::string> JetReaderProcess::ImagesWithID(std::int32_t id) {
  return jetreader::DecodeImages(Run(jetreader::kImagesWithId, id), fileName_);
}

CatalogueTables JetReaderProcess::AllRows() {
  return jetreader::DecodeTables(Run(jetreader::kAllRows, std::nullopt), fileName_);
}

}  // namespace tolvek
