// Section lines found in parts on several threads must be exactly those one pass finds, wherever
// the parts split the lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ini/IniText.h"
#include "ini/SectionLines.h"

namespace tolvek::test {
namespace {

// Each line as "offset name", so that both must agree.
std::vector<std::string> FoundInOnePass(std::string_view bytes) {
  std::vector<std::string> found;
  ini::ForEachSectionLine(bytes, [&](std::size_t lineStart, std::string_view name) {
    found.push_back(std::to_string(lineStart) + " " + std::string(name));
  });
  return found;
}

std::vector<std::string> FoundInParts(std::string_view bytes) {
  std::vector<std::string> found;
  for (const ini::FoundSectionLine& line : ini::FindSectionLines(bytes)) {
    found.push_back(std::to_string(line.start) + " " + std::string(line.name));
  }
  return found;
}

TEST(SectionLines, ThePartsFindWhatOnePassFinds) {
  // Every shape a part may begin or end in: section lines after blanks, CR and LF, "[" inside a
  // value and in a section name, a line of "[" alone, a long value full of "[".
  const std::string pattern =
      "[a]\r\nk=[x]\r\n  [b c]\n\t[d[e]]\r[f]\r\r\n[\r\nv=" + std::string(300, '[') + "\r\n x [g]\r\n[h] ; c\r\n";
  for (const std::size_t extra : {0, 7, 13, 29}) {
    std::string bytes;
    while (bytes.size() < (std::size_t{40} << 20)) bytes += pattern;
    bytes.append(extra, '[');
    const std::vector<std::string> parts = FoundInParts(bytes);
    EXPECT_GT(parts.size(), 100000u);
    EXPECT_TRUE(parts == FoundInOnePass(bytes)) << extra;
  }
  EXPECT_TRUE(ini::FindSectionLines("").empty());
}

// The short ways to a section line's name, for the usual "[name]" line, give what the line rules
// give for every line, usual or not.
TEST(SectionLines, TheShortWayToANameGivesTheLineRulesName) {
  const std::string longName(300, 'n');
  const std::string lines[] = {"[a]",   "[abc]",  "[ a ]",  "[a ]",  "[ a]", "[a] ",     "[a]b]",   "[a] ; c",
                               "[]",    "[ ]",    "[\ta]", "[a\t]", "[[a]]", "[a]]",    "[\x1A]", "[" + longName + "]",
                               "[\xCC]", "[a;b]", "[=]",    "[a]x",  "  [a]", "\t[b c]"};
  for (const std::string& line : lines) {
    for (const char* end : {"\r\n", "\n", "\r", ""}) {
      const std::string bytes = line + end + "[next]\r\n";
      const ini::LineMeaning meaning = ini::MeaningOfFirstLine(bytes);
      ASSERT_EQ(meaning.kind, ini::LineMeaning::Kind::Section) << line;
      EXPECT_EQ(ini::SectionNameOfFirstLine(bytes), meaning.name) << line << " " << testing::PrintToString(end);
      std::vector<std::string> found;
      ini::ForEachSectionLine(bytes, [&](std::size_t, std::string_view name) { found.emplace_back(name); });
      ASSERT_FALSE(found.empty()) << line;
      EXPECT_EQ(found.front(), meaning.name) << line << " " << testing::PrintToString(end);
    }
  }
}

}  // namespace
}  // namespace tolvek::test
