// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/IntegerText.h"

#include <optional>

namespace tolvek::ini {
namespace {

// Turns text into a 32-bit integer: the prefix picks the hexadecimal or the decimal parser, each
// gives nothing for a stray character, no digits or too large a number, and the default then takes
// its place.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> Hexadecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  int significant = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    // Leading zeros do not count, so 0x000000001 gives 1, while a ninth significant digit is
    // refused before the shift can push bits out.
    if (significant > 0 || d != 0) ++significant;
    if (significant > 8) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  // The top bit becomes the sign: $FFFFFFFF gives -1.
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> Decimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the text;
    // -2147483648 passes, 2147483648 does not.
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::int32_t IntegerFromText(std::string_view text, std::int32_t defaultValue) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::optional<std::int32_t> result;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    result = Hexadecimal(text.substr(2));
  } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    result = Hexadecimal(text.substr(1));
  } else {
    result = Decimal(text);
  }
  return result.value_or(defaultValue);
}

}  // namespace tolvek::ini
