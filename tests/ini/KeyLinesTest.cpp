// SPDX-License-Identifier: GPL-3.0-or-later
// The walk of a section's key lines that the engine's lookups and the many-things readers share:
// every line end the engine knows, lines far longer than the short-line scan, and an early stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/IniText.h"

namespace tolvek::test {
namespace {

std::vector<std::string> KeyLines(std::string_view section, std::size_t stopAfter = SIZE_MAX) {
  std::vector<std::string> found;
  ini::ForEachKeyLineUntil(section, [&](std::string_view name, std::string_view value) {
    found.push_back(std::string(name) + "|" + std::string(value));
    return found.size() < stopAfter;
  });
  return found;
}

struct KeyLinesCase {
  const char* name;
  std::string section;
  std::vector<std::string> keys;
};

TEST(KeyLines, EveryKeyLineOfTheSectionInFileOrder) {
  const std::string longValue(5000, 'A');  // past the short scan and one step of the long one
  const std::vector<KeyLinesCase> cases = {
      {"CR LF", "[a]\r\nName=x\r\nForce=3\r\n", {"Name|x", "Force|3"}},
      {"LF and lone CR", "[a]\nName=x\rForce=3\r\r\nLuck=1", {"Name|x", "Force|3", "Luck|1"}},
      {"the section line is never a key", "[a=b]\r\nk=v\r\n", {"k|v"}},
      {"blanks trimmed, quotes kept", "[a]\r\n  Name = \" x \" \r\nLuck='y'\r\n", {"Name|\" x \"", "Luck|'y'"}},
      {"comments, blank lines and lines without =", "[a]\r\n; k=v\r\n\r\nnothing\r\nk=v\r\n", {"k|v"}},
      {"repeated names and an empty value", "[a]\r\nk=1\r\nK=2\r\nv=\r\n", {"k|1", "K|2", "v|"}},
      {"a long line between short ones",
       "[a]\r\nImage0=" + longValue + "\r\nImageNum=1\r\n",
       {"Image0|" + longValue, "ImageNum|1"}},
      {"a long line ended by CR alone", "[a]\r\nImage0=" + longValue + "\rk=v", {"Image0|" + longValue, "k|v"}},
      {"no line after the section line", "[a]", {}},
  };
  for (const KeyLinesCase& c : cases) EXPECT_EQ(KeyLines(c.section), c.keys) << c.name;
}

TEST(KeyLines, StopsAtTheFirstFalse) {
  EXPECT_EQ(KeyLines("[a]\r\nk=1\r\nl=2\r\nm=3\r\n", 2), (std::vector<std::string>{"k|1", "l|2"}));
}

}  // namespace
}  // namespace tolvek::test
