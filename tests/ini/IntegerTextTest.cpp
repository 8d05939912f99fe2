// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ini/IntegerText.h"

namespace tolvek::test {
namespace {

// Checks which texts IntegerFromText reads as a 32-bit number and that it gives back the caller's
// default for the others.
struct Case {
  const char* text;
  std::int32_t expected;  // with the default 0
};

// Spaces are allowed before the number but not after it, and a tab is refused. Hex digits fill the
// 32 bits as they are, so "$FFFFFFFF" is -1, while "$100000000" needs a 33rd bit and is refused.
// Leading zeros do not count towards that limit.
TEST(IntegerTextRule, ReadsExactlyTheTextsOfTheRule) {
  // clang-format off
  const Case cases[] = {
      {"7", 7},           {"   7", 7},         {"7 ", 0},          {"+7", 7},
      {"-0", 0},          {"007", 7},         {"$10", 16},        {"x10", 16},
      {"X10", 16},        {"0x10", 16},       {"0X10", 16},       {"-$10", 0},
      {"+0x10", 0},       {"1.5", 0},         {"1e3", 0},         {"1,000", 0},
      {"2147483647", 2147483647},             {"2147483648", 0},  {"-2147483648", INT32_MIN},
      {"-2147483649", 0}, {"$FFFFFFFF", -1},  {"$ffffffff", -1},  {"$80000000", INT32_MIN},
      {"$100000000", 0},  {"$000000001F", 31}, {"$", 0},          {"0x", 0},
      {"\t7", 0},         {"", 0},            {"   ", 0},         {"+", 0},
      {"-", 0},           {"12a", 0},         {"0x1F", 31},       {"$1F", 31},
      {"0000000000000000000012", 12},         {"$1G", 0},         {"1 2", 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(ini::IntegerFromText(c.text, 0), c.expected) << '"' << c.text << '"';
  }
}

// In the table above, a refused text and a real zero both give 0. Here "0" with the default 42
// must still give 0.
TEST(IntegerTextRule, FailingTextYieldsTheCallersDefault) {
  EXPECT_EQ(ini::IntegerFromText("abc", -1235423), -1235423);
  EXPECT_EQ(ini::IntegerFromText("", 42), 42);
  EXPECT_EQ(ini::IntegerFromText("0", 42), 0);
}

}  // namespace
}  // namespace tolvek::test
