#pragma once
// The errors of the things file engine; each message is the text the user sees.
#include <optional>
#include <stdexcept>
#include <string>

namespace tolvek::ini {

// Why a write was refused: the step that failed and, where the system gave one, its errno value
// (0 otherwise). A front end words it in its own language; EnglishText gives the tools' wording.
struct WriteCause {
  enum class Step {
    Write,   // writing or syncing the bytes: a full disk, a failing device, a read-only file system
    Locked,  // another writer kept the file's lock past the patience, or the wait was stopped
    Open,    // the file could not be opened (or made) for writing: permissions, a missing folder
    Read,    // the file exists but could not be read, so it is not written over
    Backup,  // the copy of the old bytes a rewrite in place needs could not be made in the cache folder
  };
  WriteCause() = default;
  WriteCause(Step failed, int errorValue, std::optional<long> holderPid = std::nullopt)
      : step(failed), error(errorValue), holder(holderPid) {}

  Step step = Step::Write;
  int error = 0;
  // For Locked: the process ID of the writer that holds the lock, when the kernel told it.
  std::optional<long> holder;
  friend bool operator==(const WriteCause&, const WriteCause&) = default;
};

// The cause in English, without a capital or a period: "No space left on device", "the file is
// busy, process 42 is writing it".
std::string EnglishText(const WriteCause& cause);

// A write that was refused: "Unable to write to <file name>", and when the cause is known, ": "
// and the cause in English.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  WriteError(const std::string& fileName, const WriteCause& cause);
  const std::optional<WriteCause>& Cause() const { return cause_; }
  // Another writer held the file's lock.
  bool Busy() const { return cause_ && cause_->step == WriteCause::Step::Locked; }
  // For Busy: the process ID of the writer that holds the lock, when the kernel told it.
  std::optional<long> Holder() const { return cause_ ? cause_->holder : std::nullopt; }

 private:
  std::optional<WriteCause> cause_;
};

// The file exists but cannot be read as a things file: a folder, a device, a FIFO, a loop of
// links, or no permission to read it. The message: "Unable to read <file name>: <reason>".
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A section name, key or value that cannot be written without breaking the file.
class InvalidEntryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tolvek::ini
