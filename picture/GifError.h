// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A GIF that could not be read or written, as a kind and its arguments; what() is the English of
// the command-line tools ("Unknown GIF version", "No GIF Data to write", ...).
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tolvek {

struct GifFault {
  enum class Kind {
    UnknownVersion,  // the bytes do not begin with "GIF" and "87a" or "89a"
    NoData,          // a picture without a frame was to be written
    NoDecoder,       // Qt's gif image plugin is missing
    TooManyFrames,   // limit: the most frames a picture may have
    TooLarge,        // limit: the most pixels a side may have
    TooManyPixels,   // frames of width x height pixels: more than composing them may cost
    TooManyBytes,    // limit: the most bytes a picture may have
    Damaged,         // frames: the whole frames before the damage
    CannotOpen,      // fileName, systemError
    CannotRead,      // fileName, systemError
  };
  Kind kind = Kind::UnknownVersion;
  std::int64_t limit = 0;
  int frames = 0;
  int width = 0;
  int height = 0;
  std::string fileName;
  int systemError = 0;  // an errno value
  friend bool operator==(const GifFault&, const GifFault&) = default;
};

class GifError : public std::runtime_error {
 public:
  explicit GifError(GifFault fault);
  const GifFault& Fault() const { return fault_; }
  GifFault::Kind Kind() const { return fault_.kind; }

 private:
  GifFault fault_;
};

}  // namespace tolvek
