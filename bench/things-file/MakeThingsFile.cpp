// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a large things file for trying the editor and the tools on: FILE [THINGS] [SEED].
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "bench/things-file/ThingsFileGenerator.h"

namespace {

// Reads the command line into up to three positional words, checks the two numbers and hands them
// to GenerateThingsFile, then prints what was made. Nothing is written until every argument has
// passed, and bad usage and a failed write both exit with 2. This text is a printf format whose
// one %s takes the program name, so a literal percent sign in it must be doubled.
constexpr const char* kUsage =
    "Usage: %s [--] FILE [THINGS] [SEED]\n"
    "Writes FILE (replacing it) with THINGS things (10000 unless given; 10000 make about 115 MB),\n"
    "each with every key and a custom picture; the same SEED (1 unless given) gives the same file.\n"
    "  --help  this text\n"
    "  --      every later word is an argument, even one that begins with -\n";

void PrintUsage(std::FILE* stream, const char* program) { std::fprintf(stream, kUsage, program); }

// A whole number written in decimal digits only: no sign, no blanks, nothing after it.
std::optional<std::uint64_t> WholeNumber(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so "12x" leaves stop short of end; a
  // value too large for 64 bits sets error instead. "-1" and "+1" fail at their first character.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argv[0];
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // Only the first -- is dropped; a second one is taken as an argument like any other word.
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (word == "--help" || word == "-h")) {
      PrintUsage(stdout, program);
      return 0;
    } else if (!optionsEnded && word.starts_with("-")) {
      // Never a file name: "--help" misspelt must not become a file of 115 MB.
      std::fprintf(stderr, "%s: unknown option %s\n", program, word.c_str());
      PrintUsage(stderr, program);
      return 2;
    } else {
      positional.push_back(word);
    }
  }
  if (positional.empty() || positional.size() > 3) {
    PrintUsage(stderr, program);
    return 2;
  }
  // The count test comes first, so positional[1] is read only when it was given.
  const std::optional<std::uint64_t> things = positional.size() > 1 ? WholeNumber(positional[1]) : 10000;
  const std::optional<std::uint64_t> seed = positional.size() > 2 ? WholeNumber(positional[2]) : 1;
  if (!things || !seed) {
    // The defaults always hold a value, so an empty optional means that its word exists and can be
    // quoted.
    std::fprintf(stderr, "%s: %s is not a whole number\n", program, (!things ? positional[1] : positional[2]).c_str());
    return 2;
  }
  try {
    const auto generated = tolvek::bench::GenerateThingsFile(positional[0], static_cast<std::size_t>(*things), *seed);
    std::printf("%zu things, %zu bytes\n", generated.identifiers.size(), generated.bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  return 0;
}
