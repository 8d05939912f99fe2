#pragma once
// The errors of the things file engine; each message is the text the user sees.
#include <optional>
#include <stdexcept>
#include <string>

namespace tolvek::ini {

// Why a write was refused, for a front end that words the error itself.
enum class WriteCause {
  Refused,  // the file system refused it, or the file may not be written
  Busy,     // another writer kept the file's lock past the patience, or the wait was stopped
};

// A write that was refused: "Unable to write to <file name>"; for Busy followed by ": the file is
// busy" and, when the lock named it, ", process <pid> is writing it".
class WriteError : public std::runtime_error {
 public:
  explicit WriteError(const std::string& message, WriteCause cause = WriteCause::Refused,
                      std::optional<long> holder = std::nullopt)
      : std::runtime_error(message), cause_(cause), holder_(holder) {}

  WriteCause Cause() const { return cause_; }
  // For Busy: the process ID of the writer that holds the lock, when the kernel told it.
  std::optional<long> Holder() const { return holder_; }

 private:
  WriteCause cause_;
  std::optional<long> holder_;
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
