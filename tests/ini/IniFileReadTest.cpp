// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "ini/KeySet.h"
#include "tests/ini/IniTestFiles.h"

namespace tolvek::test {
namespace {

// Windows-1251: Меч, мЕЧ, Ё, ё.
const std::string kSword = "\xCC\xE5\xF7";
// Each letter has the opposite case of the one in kSword, so the two names match only when bytes
// above 0x7F are folded by case too; folding ASCII letters alone would keep them apart.
const std::string kSwordOtherCase = "\xEC\xC5\xD7";

// One row: the bytes of a file, the names looked up in it and what must come back. In expected,
// empty text and nothing differ: "k=" holds the empty text, which a reader must give back as it
// is, while a missing key gives nothing, and only then does the caller's default step in.
struct ReadCase {
  const char* what;
  std::string file;
  std::string section;
  std::string key;
  std::optional<std::string> expected;  // nothing: missing, the default is given
};

// Each row goes through four routes: ReadValue, ReadString, ReadValues with a KeySet and
// ReadValues with a callback. They must agree on every row, so a change to trimming, quotes or
// lookup in one route alone fails here.
TEST(IniFileRead, ReadsValuesAsTheProfileFunctionsDo) {
  const std::string allBytes = [] {
    std::string bytes;
    // Starting at 0x21 leaves out CR and LF, which would end the line, and the blanks, which would
    // be trimmed at the ends. The text includes "=" and both quote characters, but it begins with
    // "!" and ends with 0xFF, so no pair of quotes comes off. The counter is an int because an
    // unsigned char could never pass 0xFF to end the loop.
    for (int b = 0x21; b <= 0xFF; ++b) bytes += static_cast<char>(b);
    return bytes;
  }();
  const std::string longValue(5000, 'v');
  const ReadCase cases[] = {
      {"blanks around the value", "[s]\r\nForce = \t5 \r\n", "s", "Force", "5"},
      {"blanks around line and key", "[s]\r\n \tForce\t=5\r\n", "s", "Force", "5"},
      {"form feed, vertical tab and 0x1A are blanks", "[s]\r\nk=\x1A\v\fx\f\x1A\r\n", "s", "k", "x"},
      {"0xA0 is no blank", "[s]\r\nk=\xA0x\xA0\r\n", "s", "k", "\xA0x\xA0"},
      {"inner blanks of a key stay", "[s]\r\nkey two=1\r\n", "s", "key two", "1"},
      {"inner blanks are not dropped", "[s]\r\nkey two=1\r\n", "s", "keytwo", std::nullopt},
      {"double quotes", "[s]\r\nk=\"x\"\r\n", "s", "k", "x"},
      {"single quotes", "[s]\r\nk='x'\r\n", "s", "k", "x"},
      {"quotes keep inner blanks", "[s]\r\nk=\" spaced \"\r\n", "s", "k", " spaced "},
      {"empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k", ""},
      {"mixed quotes stay", "[s]\r\nk=\"mixed'\r\n", "s", "k", "\"mixed'"},
      {"an open quote stays", "[s]\r\nk=\"open\r\n", "s", "k", "\"open"},
      {"a closing quote stays", "[s]\r\nk=close\"\r\n", "s", "k", "close\""},
      {"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "\""},
      {"only one pair comes off", "[s]\r\nk=\"\"x\"\"\r\n", "s", "k", "\"x\""},
      {"no inline comments", "[s]\r\nk=\"q\" ; note\r\n", "s", "k", "\"q\" ; note"},
      {"empty value is empty text", "[s]\r\nk=\r\n", "s", "k", ""},
      {"blank value is empty text", "[s]\r\nk=   \r\n", "s", "k", ""},
      {"missing key", "[s]\r\nk=1\r\n", "s", "j", std::nullopt},
      {"missing section", "[s]\r\nk=1\r\n", "t", "k", std::nullopt},
      {"a line without = holds no key", "[s]\r\nk\r\n", "s", "k", std::nullopt},
      {"key case", "[s]\r\nFORCE=1\r\n", "s", "force", "1"},
      {"Cyrillic section in another case", "[" + kSword + "]\r\nk=1\r\n", kSwordOtherCase, "k", "1"},
      {"Yo in another case", "[\xA8]\r\nk=1\r\n", "\xB8", "k", "1"},
      {"first of two sections", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k", "1"},
      {"only the first section is searched", "[s]\r\nk=1\r\n[s]\r\nj=2\r\n", "s", "j", std::nullopt},
      {"first of two keys", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
      {"text after the last ] is ignored", "[y] ; note\r\nk=1\r\n", "y", "k", "1"},
      {"the name runs to the last ]", "[a]b]\r\nk=1\r\n", "a]b", "k", "1"},
      {"section name trimmed", "  [ s ]  \r\nk=1\r\n", "s", "k", "1"},
      {"[ without ] is no section line", "[s]\r\n[x\r\nk=1\r\n", "s", "k", "1"},
      {"key ends at the first =", "[s]\r\ng=h=4\r\n", "s", "g", "h=4"},
      {"; line is a comment", "[s]\r\n;k=1\r\n", "s", ";k", std::nullopt},
      {"indented ; line is a comment", "[s]\r\n  ;k=1\r\n", "s", "k", std::nullopt},
      {"# is not special", "[s]\r\n#k=1\r\n", "s", "#k", "1"},
      {"LF line ends", "[s]\nk=1\nj=2", "s", "j", "2"},
      {"CR line ends", "[s]\rk=1\rj=2\r", "s", "k", "1"},
      {"runs of line ends", "[s]\r\n\r\n\n\rk=1", "s", "k", "1"},
      {"lines before the first section belong to none", "k=1\r\n[s]\r\nj=2\r\n", "s", "k", std::nullopt},
      {"[] ends the section before it", "[s]\r\n[]\r\nj=2\r\n", "s", "j", std::nullopt},
      {"a byte order mark sticks to the first line", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", std::nullopt},
      {"names asked for are trimmed", "[s]\r\nk=1\r\n", " s\t", " k ", "1"},
      {"bytes are bytes", "[s]\r\nk=" + allBytes + "\r\n", "s", "k", allBytes},
      {"no value is cut short", "[s]\r\nk=" + longValue + "\r\n", "s", "k", longValue},
  };
  for (const auto& c : cases) {
    // A new folder and a new IniFile for each row, so that nothing read for one row can answer a
    // lookup of the next.
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), c.file);
    ini::IniFile file(folder.File("t.prt"));
    EXPECT_EQ(file.ReadValue(c.section, c.key), c.expected) << c.what;
    // For "k=" this expects "" and not "default", since value_or steps in only when expected holds
    // nothing.
    EXPECT_EQ(file.ReadString(c.section, c.key, "default"), c.expected.value_or("default")) << c.what;
    // Many keys from one lookup, the same key twice among them: each as ReadValue reads it.
    const std::string_view keys[] = {"unasked", c.key, c.key};
    const ini::KeySet set(keys, std::size(keys));
    // One slot for each key, in the order of keys. No row's file holds "unasked", so slot 0 must
    // stay empty, and the repeated key must fill slots 1 and 2 alike.
    std::optional<std::string_view> values[std::size(keys)];
    file.ReadValues(c.section, set, values);
    // Copies the view into a string of its own, so that it compares with expected and can be kept
    // in taken after the callback has returned.
    const auto text = [](std::optional<std::string_view> value) {
      return value ? std::optional<std::string>(*value) : std::nullopt;
    };
    EXPECT_EQ(text(values[0]), std::nullopt) << c.what;
    EXPECT_EQ(text(values[1]), c.expected) << c.what;
    EXPECT_EQ(text(values[2]), c.expected) << c.what;
    std::vector<std::optional<std::string>> taken;
    // The callback ignores the index and appends in the order it is called. The comparison below
    // therefore also demands one call for each key, the missing one included, in the order of
    // keys.
    file.ReadValues(c.section, keys, std::size(keys),
                    [&](std::size_t, std::optional<std::string_view> value) { taken.push_back(text(value)); });
    EXPECT_EQ(taken, (std::vector<std::optional<std::string>>{std::nullopt, c.expected, c.expected})) << c.what;
  }
}

// No row stores -5, so -5 means that the key is missing or its text was refused. " 12" is trimmed
// and reads as 12, and "7" in quotes loses them and reads as 7. 2147483648 is one above the
// largest 32-bit value and yields the default, while -2147483648 still fits.
TEST(IniFileRead, IntegersFollowTheIntegerTextRuleAfterTrimmingAndQuotes) {
  const struct {
    const char* line;
    std::int32_t expected;
  } cases[] = {
      {"ID=0x1F", 31}, {"ID=$1F", 31},        {"ID= 12", 12}, {"ID=\"7\"", 7},
      {"ID=12a", -5},  {"ID=2147483648", -5}, {"ID=", -5},    {"ID=-2147483648", INT32_MIN},
      {"ID=1.5", -5},  {"Other=3", -5},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), std::string("[s]\r\n") + c.line + "\r\n");
    ini::IniFile file(folder.File("t.prt"));
    EXPECT_EQ(file.ReadInteger("s", "ID", -5), c.expected) << c.line;
  }
}

// The result counts the bytes added by that call alone: "0aff7f" gives 3, and "ABC" gives 1, since
// AB makes the byte 0xAB and the C left without a partner is dropped. An empty value, a missing
// key and a missing section all give 0 and leave the buffer as it was. The "x" at the start must
// survive, which shows that bytes are appended and nothing is replaced.
TEST(IniFileRead, BinaryValuesAppendTheirBytes) {
  ScratchFolder folder;
  WriteBytes(folder.File("t.prt"), "[s]\r\nlower=0aff7f\r\nodd=ABC\r\nempty=\r\n");
  ini::IniFile file(folder.File("t.prt"));
  std::string buffer = "x";
  EXPECT_EQ(file.ReadBinaryStream("s", "lower", buffer), 3u);
  EXPECT_EQ(file.ReadBinaryStream("s", "odd", buffer), 1u);
  EXPECT_EQ(file.ReadBinaryStream("s", "empty", buffer), 0u);
  EXPECT_EQ(file.ReadBinaryStream("s", "missing", buffer), 0u);
  EXPECT_EQ(file.ReadBinaryStream("nowhere", "lower", buffer), 0u);
  EXPECT_EQ(buffer, std::string("x\x0A\xFF\x7F\xAB"));
}

// Unlike a lookup, the list does not merge names that differ only in case: "b" and "B" both
// appear. "[ ]" is trimmed to an empty name and left out just as "[]" is.
TEST(IniFileRead, SectionsAreListedInFileOrderWithDuplicatesButNeverTheEmptyName) {
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> expected;
  } cases[] = {
      {"order and duplicates", "[b]\r\nk=1\r\n[a]\r\n[B]\r\n", {"b", "a", "B"}},
      {"empty names", "[a]\r\n[]\r\n[ ]\r\n[c]", {"a", "c"}},
      {"names as they stand, trimmed", "  [ z y ]  \r\n[y] ; note\r\n", {"z y", "y"}},
      {"no section lines", "[x\r\n; [c]\r\nk=[v]\r\n", {}},
      {"byte order mark", "\xEF\xBB\xBF[a]\r\n[b]\r\n", {"b"}},
      {"CR line ends", "[a]\r[b]\r", {"a", "b"}},
      {"Cyrillic", "[" + kSword + "]\n[" + kSwordOtherCase + "]\n", {kSword, kSwordOtherCase}},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), c.file);
    ini::IniFile file(folder.File("t.prt"));
    // The entry put in beforehand must be gone afterwards: ReadSections replaces what the list
    // held, even when the file has no sections.
    std::vector<std::string> list = {"left over"};
    file.ReadSections(list);
    EXPECT_EQ(list, c.expected) << c.what;
  }
}

TEST(IniFileRead, TheSectionListIsNotCutShort) {
  ScratchFolder folder;
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    // Adding 100000 gives every name the same length. The last one, for i = 2999, is "thing102999"
    // with ID=2999, which the read at the end looks up to show that the far end of the file is
    // reached.
    expected.push_back("thing" + std::to_string(100000 + i));
    text += "[" + expected.back() + "]\r\nID=" + std::to_string(i) + "\r\n";
  }
  WriteBytes(folder.File("t.prt"), text);
  ini::IniFile file(folder.File("t.prt"));
  std::vector<std::string> list;
  file.ReadSections(list);
  EXPECT_EQ(list, expected);
  EXPECT_EQ(file.ReadInteger("thing102999", "ID", -1), 2999);
}

// "S" finds "[s]", the first of that name, so y of the later "[S]" is not listed. Of the lines in
// "[s]", ";c=2" is a comment, "B=4" repeats b, "no key" has no "=" and "=5" has no name, which
// leaves b, Image0 and g.
TEST(IniFileRead, KeysOfTheFirstSectionAsTheyStand) {
  ScratchFolder folder;
  WriteBytes(folder.File("t.prt"),
             "[s]\r\nb=1\r\n;c=2\r\n Image0 = x\r\nB=4\r\nno key\r\n=5\r\ng=h=1\r\n[t]\r\nz=1\r\n[S]\r\ny=1\r\n");
  ini::IniFile file(folder.File("t.prt"));
  EXPECT_EQ(file.ReadKeys("S"), (std::vector<std::string>{"b", "Image0", "g"}));
  EXPECT_EQ(file.ReadKeys("t"), (std::vector<std::string>{"z"}));
  EXPECT_TRUE(file.ReadKeys("missing").empty());
}

TEST(IniFileRead, AMissingFileReadsAsEmptyAndIsNotCreated) {
  ScratchFolder folder;
  // The second name lies in a folder that does not exist either; it too must read as empty,
  // without an error.
  for (const std::string& name : {folder.File("absent.prt"), folder.File("no-folder/absent.prt")}) {
    ini::IniFile file(name);
    std::vector<std::string> list = {"left over"};
    file.ReadSections(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(file.ReadString("s", "k", "d"), "d");
    EXPECT_EQ(file.ReadInteger("s", "k", 7), 7);
    EXPECT_FALSE(file.SectionExists("s"));
    // With nothing written, there is nothing to save, so this must not create the file. Each
    // IniFile is also gone before the folder is checked, so its destructor is covered as well.
    file.UpdateFile();
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(IniFileRead, SectionExistsMatchesLikeReads) {
  ScratchFolder folder;
  WriteBytes(folder.File("t.prt"), "[" + kSword + "]\r\n[]\r\n");
  ini::IniFile file(folder.File("t.prt"));
  EXPECT_TRUE(file.SectionExists(kSwordOtherCase));
  EXPECT_TRUE(file.SectionExists(" " + kSword + " "));
  EXPECT_FALSE(file.SectionExists("sword"));
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), "[" + kSword + "]\r\n[]\r\n");
}

}  // namespace
}  // namespace tolvek::test
