// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/NumberCells.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tolvek::sheet {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past this an exponent only says "beyond the range" or, for a zero, nothing at all.
constexpr std::int64_t kExponentCap = 1'000'000'000;

}  // namespace

NumberCell ReadNumberCell(std::string_view text) {
  using Reading = NumberCell::Reading;
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // The significant digits, and the power of ten they are to be taken to.
  std::string digits;
  std::int64_t exponent = 0;
  std::size_t digitCount = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at, ++digitCount) {
    if (!digits.empty() || text[at] != '0') digits.push_back(text[at]);
  }
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && IsDigit(text[at]); ++at, ++digitCount) {
      if (!digits.empty() || text[at] != '0') digits.push_back(text[at]);
      --exponent;
    }
  }
  if (digitCount == 0) return {};
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
    if (at == text.size() || !IsDigit(text[at])) return {};
    std::int64_t given = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) given = std::min(kExponentCap, given * 10 + (text[at] - '0'));
    exponent += negativeExponent ? -given : given;
  }
  if (at != text.size()) return {};
  if (digits.empty()) return {Reading::Whole, 0};
  // Zeros at the end of the digits move into the exponent; what is left must not be a fraction.
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  if (exponent < 0) return {Reading::NotWhole, 0};
  if (static_cast<std::int64_t>(digits.size()) + exponent > 10) return {Reading::BeyondRange, 0};
  std::int64_t magnitude = std::stoll(digits);
  for (std::int64_t i = 0; i < exponent; ++i) magnitude *= 10;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return {Reading::BeyondRange, 0};
  return {Reading::Whole, static_cast<std::int32_t>(value)};
}

}  // namespace tolvek::sheet
