// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/prt/LineOutput.h"

#include <ostream>

namespace tolvek::prt {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

LineOutput::LineOutput(std::ostream& stream) : stream_(stream) { text_.reserve(kPiece + 4096); }

LineOutput::~LineOutput() {
  try {
    Flush();
  } catch (...) {
    // A destructor cannot report; the stream keeps its failed state for the program to see.
  }
}

void LineOutput::EndLine() {
  text_.push_back('\n');
  if (text_.size() >= kPiece) Flush();
}

void LineOutput::Flush() {
  stream_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
}

}  // namespace tolvek::prt
