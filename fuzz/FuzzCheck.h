// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A failed property of a fuzz target: printed with what was expected, then abort(), which
// libFuzzer reports as a crash and keeps the input for.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace tolvek::fuzz {

inline std::string Printable(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out.push_back(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

inline std::string PrintableValue(const std::optional<std::string>& value) {
  return value ? "\"" + Printable(*value) + "\"" : std::string("(missing)");
}

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "\n*** property failed: %s\n", what.c_str());
  std::abort();
}

// describe() builds the message only when the property fails.
template <class Describe>
void Require(bool holds, Describe&& describe) {
  if (!holds) Fail(describe());
}

}  // namespace tolvek::fuzz
