#pragma once
// The errors of the things file engine; each message is the text the user sees.
#include <stdexcept>

namespace tolvek::ini {

// A write the file system refused: "Unable to write to <file name>".
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
