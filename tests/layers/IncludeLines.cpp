// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/layers/IncludeLines.h"

namespace tolvek::test {
namespace {

// Skips the blanks at the start of text.
std::string_view AfterBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

std::vector<IncludeLine> IncludeLines(std::string_view source) {
  std::vector<IncludeLine> includes;
  std::size_t lineNumber = 0;
  while (!source.empty()) {
    const std::size_t end = std::min(source.find('\n'), source.size());
    std::string_view line = AfterBlanks(source.substr(0, end));
    // A last line without a newline has end equal to the size, so the step past the newline is
    // capped: remove_prefix beyond the size is undefined.
    source.remove_prefix(std::min(end + 1, source.size()));
    ++lineNumber;
    if (!line.starts_with('#')) continue;
    line = AfterBlanks(line.substr(1));
    if (!line.starts_with("include")) continue;
    line = AfterBlanks(line.substr(std::string_view("include").size()));
    // "#include_next" passes the prefix test too, but leaves '_' in front here and is skipped, as
    // is an include that names a macro.
    if (line.empty() || (line.front() != '"' && line.front() != '<')) continue;
    const bool angled = line.front() == '<';
    const std::size_t close = line.find(angled ? '>' : '"', 1);
    if (close == std::string_view::npos) continue;
    // For "a/b.h" in quotes close is 6, so the 5 characters from 1 are taken.
    includes.push_back({lineNumber, std::string(line.substr(1, close - 1)), angled});
  }
  return includes;
}

}  // namespace tolvek::test
