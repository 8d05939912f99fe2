// SPDX-License-Identifier: GPL-3.0-or-later
// Section lines found in parts on several threads must be exactly those one pass finds, wherever
// the parts split the lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "ini/IniText.h"
#include "ini/SectionLines.h"
#include "tests/support/ScratchFolder.h"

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
  const std::string lines[] = {"[a]",    "[abc]", "[ a ]", "[a ]",  "[ a]",  "[a] ",   "[a]b]",  "[a] ; c",
                               "[]",     "[ ]",   "[\ta]", "[a\t]", "[[a]]", "[a]]",   "[\x1A]", "[" + longName + "]",
                               "[\xCC]", "[a;b]", "[=]",   "[a]x",  "  [a]", "\t[b c]"};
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

// The engine finds the section lines of a file dense with them in parts as well, each part into
// room of its own: the same lines, in order, as one pass.
TEST(SectionLines, AFileDenseWithSectionsListsWhatOnePassFinds) {
  const std::string pattern = "[a]\r\n[]\r\n  [b c]\n[d[e]]\r[f]\r\r\n[\r\nk=[v]\r\n[A]\r\n";
  for (const std::size_t extra : {0, 5}) {
    std::string bytes;
    while (bytes.size() < (std::size_t{18} << 20)) bytes += pattern;
    bytes.append(extra, '[');
    std::vector<std::string> expected;
    ini::ForEachSectionLine(bytes, [&](std::size_t, std::string_view name) {
      if (!name.empty()) expected.emplace_back(name);
    });
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), bytes);
    ini::IniFile file(folder.File("t.prt"));
    std::vector<std::string> listed;
    file.ForEachSection([&](std::string_view name) { listed.emplace_back(name); });
    EXPECT_TRUE(listed == expected) << extra << ": " << listed.size() << " listed, " << expected.size() << " expected";
    // The first section of each name, and the whole file as the sections' texts in turn.
    EXPECT_EQ(file.SectionText("d[e]"), "[d[e]]\r");
    EXPECT_EQ(file.SectionText("b c"), "  [b c]\n");
    EXPECT_EQ(file.SectionPlace("A"), 0u);
    EXPECT_EQ(file.SectionPlace("f"), 4u);
    EXPECT_EQ(ini::IniFile(folder.File("t.prt")).SectionText("A"), "[a]\r\n");
  }
}

}  // namespace
}  // namespace tolvek::test
