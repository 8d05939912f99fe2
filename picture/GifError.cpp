// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/GifError.h"

#include <cstring>
#include <utility>

namespace tolvek {
namespace {

// Turns a GIF fault into the English what() text once, when the error is constructed, and keeps
// the fault beside it for callers that word it themselves. The kind decides which arguments are
// read; the others do not reach the text.
std::string EnglishText(const GifFault& fault) {
  using Kind = GifFault::Kind;
  switch (fault.kind) {
    case Kind::UnknownVersion: return "Unknown GIF version";
    case Kind::NoData: return "No GIF Data to write";
    case Kind::NoDecoder: return "The GIF decoder is not available: Qt's gif image plugin was not found";
    case Kind::TooManyFrames: return "The GIF has more than " + std::to_string(fault.limit) + " frames";
    case Kind::TooLarge:
      return "The GIF is larger than " + std::to_string(fault.limit) + "x" + std::to_string(fault.limit) + " pixels";
    case Kind::TooManyPixels:
      return "The GIF animation is too large to decode: " + std::to_string(fault.frames) + " frames of " +
             std::to_string(fault.width) + "x" + std::to_string(fault.height) + " pixels";
    // Whole megabytes, rounded down: a limit of 67108864 gives 64, and one below 1048576 gives 0.
    case Kind::TooManyBytes: return "The GIF is larger than " + std::to_string(fault.limit / (1024 * 1024)) + " MB";
    case Kind::Damaged:
      return fault.frames == 0 ? "GIF data is damaged before its first frame"
                               : "GIF data is damaged after frame " + std::to_string(fault.frames);
    case Kind::CannotOpen: return "Cannot open file \"" + fault.fileName + "\": " + std::strerror(fault.systemError);
    case Kind::CannotRead: return "Cannot read file \"" + fault.fileName + "\": " + std::strerror(fault.systemError);
  }
  return {};
}

}  // namespace

// The base is initialised before fault_, so the text is built while the fault still holds its file
// name, ahead of the move.
GifError::GifError(GifFault fault) : std::runtime_error(EnglishText(fault)), fault_(std::move(fault)) {}

}  // namespace tolvek
