// SPDX-License-Identifier: GPL-3.0-or-later
// The integer text rule against a slow reading of the rule's own words: leading spaces (code 32
// only), then a signed decimal in the 32-bit range, or an unsigned hexadecimal number after "$",
// "x", "X", "0x" or "0X" with at most 8 significant digits taken as 32 bits; nothing after it.
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "ini/IntegerText.h"

namespace tolvek::fuzz {
namespace {

bool AllOf(const std::string& text, const std::string& allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string::npos;
}

std::string WithoutLeadingZeros(const std::string& digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// Compares decimal digit strings of no leading zeros by length, then text.
bool NotAbove(const std::string& digits, const std::string& limit) {
  return digits.size() != limit.size() ? digits.size() < limit.size() : digits <= limit;
}

std::optional<std::int32_t> ByRule(std::string text) {
  const auto firstNonSpace = text.find_first_not_of(' ');
  text = firstNonSpace == std::string::npos ? "" : text.substr(firstNonSpace);
  for (const std::string prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.rfind(prefix, 0) != 0) continue;
    const std::string digits = text.substr(prefix.size());
    if (!AllOf(digits, "0123456789abcdefABCDEF")) return std::nullopt;
    const std::string significant = WithoutLeadingZeros(digits);
    if (significant.size() > 8) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoul(significant, nullptr, 16)));
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.erase(0, 1);
  }
  if (!AllOf(text, "0123456789")) return std::nullopt;
  const std::string digits = WithoutLeadingZeros(text);
  if (!NotAbove(digits, negative ? "2147483648" : "2147483647")) return std::nullopt;
  const long long magnitude = std::stoll(digits);
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace
}  // namespace tolvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvek::fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto expected = ByRule(text);
  // Two defaults, so that a parsed value equal to one default is still told from a failure.
  for (const std::int32_t fallback : {std::int32_t{-7}, std::int32_t{12345}}) {
    const std::int32_t got = tolvek::ini::IntegerFromText(text, fallback);
    const std::int32_t wanted = expected.value_or(fallback);
    Require(got == wanted, [&] {
      return "\"" + Printable(text) + "\" gives " + std::to_string(got) + ", the rule says " + std::to_string(wanted);
    });
  }
  return 0;
}
