// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a command that prints one or a few per thing: gathered and written to the stream
// in pieces of 64 KiB, so that a file of millions of things costs a write call per piece rather
// than a few per line.
#include <iosfwd>
#include <string>
#include <string_view>

namespace tolvek::prt {

class LineOutput {
 public:
  explicit LineOutput(std::ostream& stream);
  // Writes what is left; Flush reports a failure, this cannot.
  ~LineOutput();
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

  // The line being made: append to it, then end it.
  std::string& Text() { return text_; }
  void EndLine();
  void Flush();

 private:
  std::ostream& stream_;
  std::string text_;
};

}  // namespace tolvek::prt
