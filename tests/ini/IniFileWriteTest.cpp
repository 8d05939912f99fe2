// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "tests/ini/IniTestFiles.h"

namespace tolvek::test {
namespace {

// Stores and erases entries through IniFile and compares the file on disk byte for byte with what
// is expected, since lines that a write does not concern must stay as they are. Most tests put raw
// bytes into a folder of their own, change them through one IniFile and then read the file back
// without it. Where a call must leave the file alone, its stamp is compared too. Groups are
// checked to reach the disk in one piece or, when an entry in them is refused, not at all.
struct PlacementCase {
  const char* what;
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

// A changed line keeps its key's spelling and its own line end but loses the blanks around key and
// value: "FORCE = 5" with LF becomes "FORCE=3" with LF. An added line ends in CR LF even in a file
// of LF lines, and a last line without an end gets one first: "[a]\nk=1" becomes
// "[a]\nk=1\r\nn=2\r\n". Rewriting a last line in place adds no line end.
TEST(IniFileWrite, PutsEachLineWhereTheProfileFunctionsPutIt) {
  const PlacementCase cases[] = {
      {"new key after the last key line, comments and blank lines after it",
       "[a]\r\nk=1\r\n; note\r\n\r\n[b]\r\nj=2\r\n", "a", "n", "3",
       "[a]\r\nk=1\r\nn=3\r\n; note\r\n\r\n[b]\r\nj=2\r\n"},
      {"a comment holding = is no key line", "[a]\r\nk=1\r\n;x=2\r\nno key\r\n", "a", "n", "3",
       "[a]\r\nk=1\r\nn=3\r\n;x=2\r\nno key\r\n"},
      {"first key of a section right after its section line", "[a]\r\n; c\r\n\r\n[b]\r\n", "a", "k", "1",
       "[a]\r\nk=1\r\n; c\r\n\r\n[b]\r\n"},
      {"new section at the end, a missing final line end added", "[a]\r\nk=1", "b", "j", "2",
       "[a]\r\nk=1\r\n[b]\r\nj=2\r\n"},
      {"new section after trailing blank lines, none added", "[a]\r\nk=1\r\n\r\n", "b", "j", "2",
       "[a]\r\nk=1\r\n\r\n[b]\r\nj=2\r\n"},
      {"new key after a last line without line end", "[a]\nk=1", "a", "n", "2", "[a]\nk=1\r\nn=2\r\n"},
      {"first key after a section line without line end", "[a]", "a", "k", "1", "[a]\r\nk=1\r\n"},
      {"new file", "", "s", "k", "1", "[s]\r\nk=1\r\n"},
      {"rewritten in place: the key as it stands, its own line end", "[a]\nFORCE = 5\nx=1\n", "a", "force", "3",
       "[a]\nFORCE=3\nx=1\n"},
      {"rewritten in place in a CR file", "[a]\rk=1\rj=2", "a", "k", "9", "[a]\rk=9\rj=2"},
      {"rewritten in place, last line", "[a]\r\nk=1", "a", "k", "22", "[a]\r\nk=22"},
      {"first of two equal keys", "[a]\r\nk=1\r\nk=2\r\n", "a", "K", "3", "[a]\r\nk=3\r\nk=2\r\n"},
      {"first of two equal sections", "[a]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "j", "9",
       "[a]\r\nk=1\r\nj=9\r\n[A]\r\nk=2\r\n"},
      {"Cyrillic section in another case", "[\xCC\xE5\xF7]\r\nk=1\r\n", "\xEC\xC5\xD7", "k", "2",
       "[\xCC\xE5\xF7]\r\nk=2\r\n"},
      {"lines before the first section stay", "; top\r\nk=1\r\n", "s", "k", "2", "; top\r\nk=1\r\n[s]\r\nk=2\r\n"},
      {"a section behind a byte order mark is not found", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "2",
       "\xEF\xBB\xBF[s]\r\nk=1\r\n[s]\r\nk=2\r\n"},
      {"the empty value", "[a]\r\nk=1\r\n", "a", "k", "", "[a]\r\nk=\r\n"},
      {"indentation, unknown lines and LF ends elsewhere stay", "  ; x\n[a]\n  other = 1 \n\tk=1\r\n[b]\rz\r", "a", "k",
       "2", "  ; x\n[a]\n  other = 1 \nk=2\r\n[b]\rz\r"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string name = folder.File("t.prt");
    // An empty before means that there is no file at all, so that row shows the first write
    // creating it.
    if (!c.before.empty()) WriteBytes(name, c.before);
    ini::IniFile file(name);
    file.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(ReadBytes(name), c.after) << c.what;
    EXPECT_EQ(file.ReadString(c.section, c.key, "default"), c.value) << c.what;
  }
}

// The new value is compared with the text after "=", trimmed but with its quotes. "K = 5 " already
// holds 5, so the line keeps its blanks and its capital K. The row with quotes would read back as
// q, yet storing the same text with quotes counts as no change.
TEST(IniFileWrite, TheValueAlreadyStoredWritesNothing) {
  const struct {
    const char* line;
    const char* value;
  } cases[] = {
      {"k=5", "5"},
      {"K = 5 ", "5"},
      {"k=\"q\"", "\"q\""},
      {"k=", ""},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string name = folder.File("t.prt");
    const std::string bytes = std::string("[s]\r\n") + c.line + "\r\n";
    WriteBytes(name, bytes);
    // Equal bytes alone would not show a rewrite with the same content. The stamp does: replacing
    // the file changes its inode, and writing into it changes its time.
    const auto before = StampOf(name);
    ini::IniFile file(name);
    file.WriteString("S", "k", c.value);
    // The end of a group and UpdateFile are further points at which a save could happen; with
    // nothing changed, neither may touch the file.
    file.WriteGroup([&] { file.WriteString("s", "K", c.value); });
    file.UpdateFile();
    EXPECT_EQ(ReadBytes(name), bytes) << c.line;
    EXPECT_EQ(StampOf(name), before) << c.line;
  }
}

TEST(IniFileWrite, WritingASecondTimeLeavesTheFileAlone) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  ini::IniFile file(name);
  file.WriteString("s", "k", "1");
  const std::string bytes = ReadBytes(name);
  // Taken after the first write, which creates the file. Both later calls store the text "1"
  // again, WriteInteger included, so neither may write.
  const auto stamp = StampOf(name);
  file.WriteString("s", "k", "1");
  file.WriteInteger("s", "k", 1);
  EXPECT_EQ(ReadBytes(name), bytes);
  EXPECT_EQ(StampOf(name), stamp);
}

TEST(IniFileWrite, ForeignKeysAndCommentsSurviveAStore) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  const std::string before =
      "; made by another tool\n"
      "[sword]\r\n"
      "Name=Old\r\n"
      "  Colour = red  \r\n"
      "; keep me\r\n"
      "ID=1\r\n"
      "Weight=3\r\n"
      "\r\n"
      "[shield]\r\n"
      "Name=S\r\n";
  WriteBytes(name, before);
  ini::IniFile file(name);
  // Only the lines of Name and ID are rewritten. Type is new and goes after Weight, the last key
  // line of the section, so the blank line before "[shield]" still parts the two sections. The LF
  // of the first line and the blanks around Colour stay.
  file.WriteGroup([&] {
    file.WriteString("sword", "Name", "New");
    file.WriteInteger("sword", "ID", 2);
    file.WriteInteger("sword", "Type", 5);
  });
  EXPECT_EQ(ReadBytes(name),
            "; made by another tool\n"
            "[sword]\r\n"
            "Name=New\r\n"
            "  Colour = red  \r\n"
            "; keep me\r\n"
            "ID=2\r\n"
            "Weight=3\r\n"
            "Type=5\r\n"
            "\r\n"
            "[shield]\r\n"
            "Name=S\r\n");
  EXPECT_EQ(file.ReadString("sword", "Colour", ""), "red");
}

TEST(IniFileWrite, AGroupReachesTheDiskOnlyAsAWhole) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, "[a]\r\nk=1\r\n");
  ini::IniFile file(name);
  file.WriteGroup([&] {
    file.WriteString("a", "k", "2");
    file.WriteString("b", "j", "3");
    // The inner group ends here, yet the disk must still hold the old bytes three lines on: only
    // the end of the outermost group saves. Until then, reads through the same IniFile already see
    // the new values.
    file.WriteGroup([&] { file.WriteString("b", "i", "4"); });
    EXPECT_EQ(file.ReadString("a", "k", ""), "2");
    EXPECT_TRUE(file.SectionExists("b"));
    EXPECT_EQ(ReadBytes(name), "[a]\r\nk=1\r\n");
  });
  EXPECT_EQ(ReadBytes(name), "[a]\r\nk=2\r\n[b]\r\nj=3\r\ni=4\r\n");
  // Nothing but t.prt may be left in the folder, so any helper file used while saving must be gone
  // by now.
  EXPECT_TRUE(OtherEntries(folder.Path(), {"t.prt"}).empty());
}

// What is removed runs from the section line to the next section line or the end of the file, so
// comments and blank lines in between go with it. Lines before the first section belong to no
// section and stay.
TEST(IniFileWrite, EraseSectionRemovesTheFirstSectionUpToTheNext) {
  const struct {
    const char* what;
    std::string before;
    std::string section;
    std::string after;
  } cases[] = {
      {"middle section with its comments", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n; c\r\n\r\n[c]\r\nk=3\r\n", "B",
       "[a]\r\nk=1\r\n[c]\r\nk=3\r\n"},
      {"last section without final line end", "[a]\r\nk=1\r\n[b]\r\nk=2", "b", "[a]\r\nk=1\r\n"},
      {"the first of two", "[a]\r\nk=1\r\n[b]\r\n[a]\r\nk=2\r\n", "a", "[b]\r\n[a]\r\nk=2\r\n"},
      {"lines before the first section stay", "; top\r\n[a]\r\nk=1\r\n", "a", "; top\r\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string name = folder.File("t.prt");
    WriteBytes(name, c.before);
    ini::IniFile file(name);
    file.EraseSection(c.section);
    EXPECT_EQ(ReadBytes(name), c.after) << c.what;
  }
}

// Once "[a]" is gone, "[A]" is the first of that name, so the read gives 2 and the write of 3 goes
// into it. The second erase removes it as well, and the last write has to make a new section at
// the end, spelled "[a]" as the caller gave it. A lookup that still remembered an erased section
// would fail at one of these steps.
TEST(IniFileWrite, AfterAnEraseTheNextSectionOfThatNameIsFirst) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, "[a]\r\nk=1\r\n[b]\r\n[A]\r\nk=2\r\n");
  ini::IniFile file(name);
  file.EraseSection("a");
  EXPECT_EQ(file.ReadString("a", "k", ""), "2");
  file.WriteString("a", "k", "3");
  file.EraseSection("a");
  EXPECT_FALSE(file.SectionExists("a"));
  file.WriteString("a", "k", "4");
  EXPECT_EQ(ReadBytes(name), "[b]\r\n[a]\r\nk=4\r\n");
}

TEST(IniFileWrite, ErasingAMissingSectionWritesNothing) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  WriteBytes(name, "[a]\r\nk=1\r\n");
  const auto stamp = StampOf(name);
  ini::IniFile file(name);
  file.EraseSection("b");
  EXPECT_EQ(StampOf(name), stamp);
  // Erasing from a file that does not exist must not create it.
  ini::IniFile absent(folder.File("absent.prt"));
  absent.EraseSection("b");
  EXPECT_FALSE(std::filesystem::exists(folder.File("absent.prt")));
}

// Each refused entry would come back as something else. The key "[k" with the value "1]" would
// make the line "[k=1]", which is a section line, and the value "1\nj=2" would add a second key.
// The check must come before any change, so that a refusal leaves both the file and what the
// IniFile reads as they were.
TEST(IniFileWrite, RefusesWhatWouldNotReadBackAndWritesNothing) {
  using enum ini::EntryProblem::Kind;
  constexpr auto kSection = ini::EntryProblem::Part::Section;
  constexpr auto kKey = ini::EntryProblem::Part::Key;
  constexpr auto kValue = ini::EntryProblem::Part::Value;
  const struct {
    const char* what;
    std::string section;
    std::string key;
    std::string value;
    // The last field holds the refused name for a section or a key. For a value it holds the key,
    // "k" in both rows, and not the value itself.
    ini::EntryProblem problem;  // what the refusal names
  } cases[] = {
      {"CR in a section", "a\rb", "k", "1", {kSection, LineBreak, "a\rb"}},
      {"LF in a section", "a\nb", "k", "1", {kSection, LineBreak, "a\nb"}},
      {"] in a section", "a]b", "k", "1", {kSection, ClosingBracket, "a]b"}},
      {"empty section", "", "k", "1", {kSection, EmptyName, ""}},
      {"section beginning with a blank", " a", "k", "1", {kSection, BlankAtAnEnd, " a"}},
      {"section ending with a blank", "a\t", "k", "1", {kSection, BlankAtAnEnd, "a\t"}},
      {"section ending with 0x1A", "a\x1A", "k", "1", {kSection, BlankAtAnEnd, "a\x1A"}},
      {"CR in a key", "a", "k\r", "1", {kKey, LineBreak, "k\r"}},
      {"LF in a key", "a", "k\nj", "1", {kKey, LineBreak, "k\nj"}},
      {"= in a key", "a", "k=j", "1", {kKey, EqualsSign, "k=j"}},
      {"key beginning with [", "a", "[k", "1]", {kKey, OpeningBracket, "[k"}},
      {"key beginning with ;", "a", ";k", "1", {kKey, Semicolon, ";k"}},
      {"empty key", "a", "", "1", {kKey, EmptyName, ""}},
      {"key beginning with a blank", "a", " k", "1", {kKey, BlankAtAnEnd, " k"}},
      {"key ending with a blank", "a", "k\f", "1", {kKey, BlankAtAnEnd, "k\f"}},
      {"CR in a value", "a", "k", "1\r[x]", {kValue, LineBreak, "k"}},
      {"LF in a value", "a", "k", "1\nj=2", {kValue, LineBreak, "k"}},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string name = folder.File("t.prt");
    const std::string bytes = "[a]\r\nk=0\r\n";
    WriteBytes(name, bytes);
    ini::IniFile file(name);
    try {
      file.WriteString(c.section, c.key, c.value);
      // ADD_FAILURE notes the failure and goes on, so the remaining rows still run; FAIL would
      // leave the test here.
      ADD_FAILURE() << c.what << " was written";
    } catch (const ini::InvalidEntryError& refused) {
      EXPECT_EQ(refused.Problem(), c.problem) << c.what << ": " << refused.what();
    }
    // The first write of the group is valid and would change k. The refusal of the second must
    // pass out of WriteGroup and take the first with it: the file keeps its bytes, and k still
    // reads as "0" instead of "earlier".
    EXPECT_THROW(file.WriteGroup([&] {
      file.WriteString("a", "k", "earlier");
      file.WriteString(c.section, c.key, c.value);
    }),
                 ini::InvalidEntryError)
        << c.what;
    EXPECT_EQ(ReadBytes(name), bytes) << c.what;
    EXPECT_EQ(file.ReadString("a", "k", ""), "0") << c.what;
  }
}

// Pins the wording of the message, which names the section and the reason, so a change to the text
// has to be made here as well.
TEST(IniFileWrite, TheRefusalSaysWhatIsWrong) {
  ScratchFolder folder;
  ini::IniFile file(folder.File("t.prt"));
  try {
    file.WriteString("a]b", "k", "1");
    FAIL() << "no refusal";
  } catch (const ini::InvalidEntryError& e) {
    EXPECT_STREQ(e.what(), "Cannot write section \"a]b\": a name cannot hold \"]\"");
  }
}

TEST(IniFileWrite, ValuesAndLinesOfAnySizeRoundTrip) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  // 10 << 20 is 10,485,760 characters. The block below ends the first IniFile before the second
  // one opens the file, so the value read back comes from the disk and not from memory.
  const std::string big(10 << 20, 'Z');
  {
    ini::IniFile file(name);
    file.WriteString("s", "big", big);
    file.WriteString("s", "after", "1");
  }
  ini::IniFile again(name);
  EXPECT_EQ(again.ReadString("s", "big", ""), big);
  EXPECT_EQ(again.ReadString("s", "after", ""), "1");
  again.WriteString("s", "big", "small");
  // The file must shrink to these 25 bytes, with nothing of the long value left behind.
  EXPECT_EQ(ReadBytes(name), "[s]\r\nbig=small\r\nafter=1\r\n");
}

TEST(IniFileWrite, ALineOf100MegabytesIsKeptAsItIs) {
  ScratchFolder folder;
  const std::string name = folder.File("t.prt");
  // With no "]" this is not a section line, so its 104,857,601 characters belong to "[s]" and
  // "[t]" is still found after them. It has no "=" either, so k=1 remains the last key line and
  // n=3 goes in before the long line.
  const std::string line = "[" + std::string(100 << 20, 'L');  // no "]": no section line, no key
  WriteBytes(name, "[s]\r\nk=1\r\n" + line + "\r\n[t]\r\nj=2\r\n");
  ini::IniFile file(name);
  EXPECT_EQ(file.ReadString("s", "k", ""), "1");
  EXPECT_EQ(file.ReadString("t", "j", ""), "2");
  file.WriteString("s", "n", "3");
  EXPECT_EQ(ReadBytes(name), "[s]\r\nk=1\r\nn=3\r\n" + line + "\r\n[t]\r\nj=2\r\n");
}

}  // namespace
}  // namespace tolvek::test
