// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a section as it stands in the file, which the store compares to notice another
// program's change; and sections whose names hold "]", which are written into as they stand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "ini/IniText.h"
#include "tests/ini/IniTestFiles.h"

namespace tolvek::test {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// A section runs from the start of its own line, indentation and note included, up to the start of
// the next section line or the end of the file. Nothing is normalised, so LF, CR and CRLF come
// back as they were. Lines ahead of the first section belong to no section, and asking for the
// empty name does not return them.
TEST(IniFileSections, SectionTextIsTheSectionByteForByte) {
  const struct {
    const char* what;
    std::string bytes;
    std::string section;
    std::optional<std::string> text;
  } cases[] = {
      {"up to the next section line", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "a", "[a]\r\nk=1\r\n"},
      {"the last section", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "b", "[b]\r\nj=2\r\n"},
      {"no line end at the end", "[a]\r\nk=1", "a", "[a]\r\nk=1"},
      {"blanks, a note, comments, blank lines and every line end kept", "x=0\r\n  [a] ; note\r\nk=1\n\n; c\r\t\r\n[b]",
       "a", "  [a] ; note\r\nk=1\n\n; c\r\t\r\n"},
      {"the first of two sections of one name", "[a]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "[a]\r\nk=1\r\n"},
      {"a name asked with blanks", "[a]\r\nk=1\r\n", "  a\t", "[a]\r\nk=1\r\n"},
      {"Cyrillic in another case", "[\xD8\xEB\xE5\xEC]\r\nk=1\r\n", "\xF8\xCB\xE5\xEC",
       "[\xD8\xEB\xE5\xEC]\r\nk=1\r\n"},
      {"a name holding \"]\"", "[a]b]\r\nk=1\r\n", "a]b", "[a]b]\r\nk=1\r\n"},
      {"a missing section", "[a]\r\nk=1\r\n", "b", std::nullopt},
      {"the lines before the first section are none", "k=0\r\n[a]\r\n", "", std::nullopt},
      {"an empty file", "", "a", std::nullopt},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), c.bytes);
    ini::IniFile file(folder.File("t.prt"));
    EXPECT_EQ(file.SectionText(c.section), c.text) << c.what;
    // The same once the section has been split into lines by a read.
    (void)file.ReadValue(c.section, "k");
    EXPECT_EQ(file.SectionText(c.section), c.text) << c.what << ", after a read";
  }
}

// Lookups in file order, as the checks of every listed thing make them, are answered from the
// section listed or found last and the one after it: a section that repeats an earlier name
// there is never the one found. Many sections, so that the engine has made its table of names.
TEST(IniFileSections, LookupsInFileOrderFindTheFirstSectionOfEachName) {
  const struct {
    const char* what;
    std::vector<std::string> sections;  // each "[name]" with k=its place in the list
  } cases[] = {
      {"a repeat right after another name", {"c", "b", "C", "d"}},
      {"a repeat right after the first of its name", {"a", "A", "b"}},
      {"repeats in a row", {"x", "y", "x", "X", "y", "z"}},
      {"no repeats", {"p", "q", "r"}},
  };
  for (const auto& c : cases) {
    std::string bytes;
    std::vector<std::string> padding;  // names of their own, past the lookups' budget of walks
    for (int i = 0; i < 50; ++i) padding.push_back("pad" + std::to_string(i));
    std::vector<std::string> listed = padding;
    listed.insert(listed.end(), c.sections.begin(), c.sections.end());
    for (std::size_t i = 0; i < listed.size(); ++i) bytes += "[" + listed[i] + "]\r\nk=" + std::to_string(i) + "\r\n";
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), bytes);
    ini::IniFile file(folder.File("t.prt"));
    for (const std::string& name : padding) (void)file.ReadValue(name, "k");
    std::vector<std::string> read;
    file.ForEachSection([&](std::string_view name) { read.push_back(file.ReadString(name, "k", "")); });
    std::vector<std::string> expected;
    for (const std::string& name : listed) {
      std::size_t first = 0;
      while (ini::FoldCase(listed[first]) != ini::FoldCase(name)) ++first;
      expected.push_back(std::to_string(first));
    }
    EXPECT_EQ(read, expected) << c.what;
  }
}

// The first lookups in a file of many sections walk them in parts on a few threads: the first
// section of a name is found wherever the parts cut the file, before and after a write.
TEST(IniFileSections, TheFirstLookupsInAFileOfManySectionsFindTheFirstOfEachName) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) {
    const std::string name = i == 100000 ? "Dup" : i == 200000 || i == 290000 ? "dUP" : "s" + std::to_string(i);
    bytes += "[" + name + "]\r\nk=" + std::to_string(i) + "\r\n";
  }
  ScratchFolder folder;
  const std::string path = folder.File("t.prt");
  WriteBytes(path, bytes);
  const struct {
    const char* asked;
    std::optional<std::string> value;
  } cases[] = {{"DUP", "100000"}, {"s299999", "299999"}, {"s1", "1"}, {"s150000", "150000"}, {"missing", std::nullopt}};
  for (const bool written : {false, true}) {
    for (const auto& c : cases) {
      ini::IniFile file(path);
      // A written section is walked otherwise than the sections as read.
      if (written) file.WriteString("s5", "k", std::string("before ") + c.asked);
      EXPECT_EQ(file.ReadValue(c.asked, "k"), c.value) << c.asked << (written ? ", after a write" : "");
    }
  }
  ini::IniFile file(path);
  file.EraseSection("dup");
  EXPECT_EQ(file.ReadValue("Dup", "k"), "200000") << "the next of the name, once the first is erased";
}

TEST(IniFileSections, SectionTextFollowsWritesAndOtherPrograms) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, "[a]\r\nk=1\r\n[b]\r\n");
  ini::IniFile file(name);
  file.WriteString("a", "j", "2");
  EXPECT_EQ(file.SectionText("a"), "[a]\r\nk=1\r\nj=2\r\n");
  // Another program's write is stood in for by writing the file directly. The object gets no call
  // to refresh and must notice by itself, dropping the "j" it had stored.
  WriteBytes(name, "[a]\r\nk=33\r\n");
  EXPECT_EQ(file.SectionText("a"), "[a]\r\nk=33\r\n");
}

// The values grow from "1" to "4444", so the version each read saw can be told from its text. A
// write group must start from "22" although the object has already read "1". A read group stays
// with "333" to its end even when the file changes meanwhile, and the first read after it sees
// "4444".
TEST(IniFileSections, AGroupReadsTheFileAsItIsWhenTheGroupStarts) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, "[a]\r\nk=1\r\n");
  ini::IniFile file(name);
  EXPECT_EQ(file.ReadString("a", "k", ""), "1");
  WriteBytes(name, "[a]\r\nk=22\r\n");
  std::optional<std::string> inWrite;
  file.WriteGroup([&] { inWrite = file.SectionText("a"); });
  EXPECT_EQ(inWrite, "[a]\r\nk=22\r\n");
  WriteBytes(name, "[a]\r\nk=333\r\n");
  std::optional<std::string> inRead;
  std::optional<std::string> later;
  file.ReadGroup([&] {
    inRead = file.SectionText("a");
    // Changes the file in the middle of the group, between two reads that must agree.
    WriteBytes(name, "[a]\r\nk=4444\r\n");
    later = file.SectionText("a");
  });
  EXPECT_EQ(inRead, "[a]\r\nk=333\r\n");
  EXPECT_EQ(later, inRead) << "a read group saw two versions";
  EXPECT_EQ(file.SectionText("a"), "[a]\r\nk=4444\r\n");
}

// A section name runs to the last "]", so "[a]b]" is a section named "a]b" and "[]]]" one named
// "]]". Keys can be added to such a section because its line is left as it stands. Creating one is
// refused, which means the existing sections have to be searched before the name is judged.
TEST(IniFileSections, AnExistingSectionWhoseNameHoldsABracketIsWrittenInto) {
  const struct {
    const char* what;
    std::string bytes;
    std::string section;
    std::string expected;  // empty: refused, nothing written
  } cases[] = {
      {"a new key", "[a]b]\r\nk=1\r\n", "a]b", "[a]b]\r\nk=1\r\nj=2\r\n"},
      {"in another case", "[A]B]\r\nk=1\r\n", "a]b", "[A]B]\r\nk=1\r\nj=2\r\n"},
      {"a name of brackets", "[]]]\r\n", "]]", "[]]]\r\nj=2\r\n"},
      {"a new section of such a name", "[a]\r\n", "a]b", ""},
      {"one that is only like an existing one", "[a]b]\r\n", "a]c", ""},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string name = folder.File("t.prt");
    WriteBytes(name, c.bytes);
    ini::IniFile file(name);
    if (c.expected.empty()) {
      EXPECT_THROW(file.WriteString(c.section, "j", "2"), ini::InvalidEntryError) << c.what;
      // The refusal must come before any byte is written, including the line of a new section.
      EXPECT_EQ(ReadBytes(name), c.bytes) << c.what;
      continue;
    }
    file.WriteString(c.section, "j", "2");
    EXPECT_EQ(ReadBytes(name), c.expected) << c.what;
    // Read through a new object, so the answer comes from the disk and not from the writer's view.
    EXPECT_EQ(ini::IniFile(name).ReadString(c.section, "j", ""), "2") << c.what;
  }
}

}  // namespace
}  // namespace tolvek::test
