// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a section back byte for byte, at its place: what undoing a store or an erase does.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "ini/IniErrors.h"
#include "ini/IniFile.h"
#include "tests/ini/IniTestFiles.h"

namespace tolvek::test {
namespace {

using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

TEST(IniFilePutSection, PutsTheTextAtItsPlace) {
  const struct {
    const char* what;
    std::string bytes;
    std::string section;
    std::string text;
    // Counts section lines from 0 and matters only when the section is missing. The first case
    // passes 9 for an existing [b], which is still replaced where it stands. With the lines [],
    // [a], [a], [b], place 3 means before [b], and a place past the last section means the end of
    // the file.
    std::size_t place;
    std::string expected;
  } cases[] = {
      {"replaces a section as it stands", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "b", "[b]\nj=3 ; x\n\n", 9,
       "[a]\r\nk=1\r\n[b]\nj=3 ; x\n\n"},
      {"replaces the first of duplicates", "[a]\r\nk=1\r\n[A]\r\nk=2\r\n", "a", "[a]\r\nk=9\r\n", 0,
       "[a]\r\nk=9\r\n[A]\r\nk=2\r\n"},
      {"inserts at the first place", "x=0\r\n[a]\r\nk=1\r\n", "z", "[z]\r\nv=1\r\n", 0,
       "x=0\r\n[z]\r\nv=1\r\n[a]\r\nk=1\r\n"},
      {"inserts between two sections", "[a]\r\n[b]\r\n", "m", "[m]\r\nv=1\r\n", 1, "[a]\r\n[m]\r\nv=1\r\n[b]\r\n"},
      {"inserts at the end when the place is past the last", "[a]\r\n", "m", "[m]\r\nv=1\r\n", 7,
       "[a]\r\n[m]\r\nv=1\r\n"},
      {"ends the file's last line before an inserted section", "[a]\r\nk=1", "m", "[m]\r\nv=1", 5,
       "[a]\r\nk=1\r\n[m]\r\nv=1"},
      {"ends the text's last line before the next section", "[a]\r\n[b]\r\n", "m", "[m]\r\nv=1", 1,
       "[a]\r\n[m]\r\nv=1\r\n[b]\r\n"},
      {"counts the empty name and duplicates as places", "[]\r\n[a]\r\n[a]\r\n[b]\r\n", "m", "[m]\r\n", 3,
       "[]\r\n[a]\r\n[a]\r\n[m]\r\n[b]\r\n"},
      {"puts into an empty file", "", "m", "[m]\r\nv=1\r\n", 0, "[m]\r\nv=1\r\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), c.bytes);
    ini::IniFile file(folder.File("t.prt"));
    file.PutSectionText(c.section, c.text, c.place);
    EXPECT_EQ(ReadBytes(folder.File("t.prt")), c.expected) << c.what;
    // A second object reads the file from disk, so the comparison shows that the view the first
    // one keeps after its own write agrees with the bytes.
    ini::IniFile fresh(folder.File("t.prt"));
    EXPECT_EQ(fresh.SectionText(c.section), file.SectionText(c.section)) << c.what;
  }
}

TEST(IniFilePutSection, PlaceAndPutUndoAnErase) {
  ScratchFolder folder;
  // Mixed line ends, a blank line and a note after the section name are here because the text must
  // come back byte for byte, not rebuilt from its keys.
  const std::string bytes = "; top\r\n[a]\r\nk=1\r\n[b] ; b\r\n\r\nj=2\n[c]\r\nm=3\r\n";
  WriteBytes(folder.File("t.prt"), bytes);
  ini::IniFile file(folder.File("t.prt"));
  // Asked for as "B" while the file says [b], since names match without regard to case. The line
  // before [a] is no section line, so the place is 1. Place and text have to be taken before the
  // erase, because afterwards neither can be found.
  const auto place = file.SectionPlace("B");
  const auto text = file.SectionText("b");
  ASSERT_EQ(place, 1u);
  ASSERT_TRUE(text);
  file.EraseSection("b");
  EXPECT_EQ(file.SectionPlace("b"), std::nullopt);
  file.PutSectionText("b", *text, *place);
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), bytes);
  // Reads see the section put back, by its keys.
  EXPECT_EQ(file.ReadString("b", "j", ""), "2");
  file.WriteString("b", "j", "5");
  // The rewritten line keeps its own line end, a bare \n, although its neighbours end in \r\n.
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), "; top\r\n[a]\r\nk=1\r\n[b] ; b\r\n\r\nj=5\n[c]\r\nm=3\r\n");
}

// Of two sections of one name an erase takes the first; inserting it back at its place must
// not overwrite the second, which reads find until then.
TEST(IniFilePutSection, InsertPutsBackTheFirstOfTwoSectionsOfOneName) {
  const std::string bytes = "[first]\r\n[dup]\r\nName=A\r\n[mid]\r\n[DUP]\r\nName=B\r\n";
  // Runs once as a write of its own and once inside a group, which must give the same bytes and
  // reads.
  for (const bool inGroup : {false, true}) {
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), bytes);
    ini::IniFile file(folder.File("t.prt"));
    const auto place = file.SectionPlace("dup");
    const auto text = file.SectionText("dup");
    ASSERT_EQ(place, 1u);
    file.EraseSection("dup");
    EXPECT_EQ(ReadBytes(folder.File("t.prt")), "[first]\r\n[mid]\r\n[DUP]\r\nName=B\r\n");
    EXPECT_EQ(file.ReadString("dup", "Name", ""), "B");
    // PutSectionText would not do here: with the first section erased it would find [DUP] by name
    // and replace that one.
    const auto insert = [&] { file.InsertSectionText("dup", *text, *place); };
    if (inGroup) {
      file.WriteGroup(insert);
    } else {
      insert();
    }
    EXPECT_EQ(ReadBytes(folder.File("t.prt")), bytes);
    EXPECT_EQ(file.ReadString("dup", "Name", ""), "A");
    EXPECT_EQ(file.SectionPlace("dup"), 1u);
    ini::IniFile fresh(folder.File("t.prt"));
    EXPECT_EQ(fresh.ReadString("dup", "Name", ""), "A");
  }
}

TEST(IniFilePutSection, InsertAfterTheFirstOfItsNameLeavesReadsOnTheFirst) {
  ScratchFolder folder;
  WriteBytes(folder.File("t.prt"), "[a]\r\nk=1\r\n[b]\r\n");
  ini::IniFile file(folder.File("t.prt"));
  // Two sections exist, so place 2 is past the last and the text goes to the end of the file. The
  // name is taken already, which InsertSectionText accepts.
  file.InsertSectionText("a", "[a]\r\nk=2\r\n", 2);
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), "[a]\r\nk=1\r\n[b]\r\n[a]\r\nk=2\r\n");
  EXPECT_EQ(file.ReadString("a", "k", ""), "1");
  // A failed group takes the insertion back, and with it what reads find.
  EXPECT_THROW(file.WriteGroup([&] {
    // Place 0 puts this copy ahead of the other two, so it becomes the first of its name and reads
    // inside the group find 3 at once.
    file.InsertSectionText("a", "[a]\r\nk=3\r\n", 0);
    EXPECT_EQ(file.ReadString("a", "k", ""), "3");
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(file.ReadString("a", "k", ""), "1");
  // The rollback goes back to the state at the start of the group, so the copy inserted before it,
  // with k=2, stays.
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), "[a]\r\nk=1\r\n[b]\r\n[a]\r\nk=2\r\n");
}

TEST(IniFilePutSection, AFailedGroupLeavesTheFileAndTheViewAsTheyWere) {
  ScratchFolder folder;
  const std::string bytes = "[a]\r\nk=1\r\n[b]\r\nj=2\r\n";
  WriteBytes(folder.File("t.prt"), bytes);
  ini::IniFile file(folder.File("t.prt"));
  // Key writes and section puts are mixed so that each change moves the text that later ones work
  // on. The last put also replaces a section that the group had already written to, and the
  // rollback must still reach the original j=2.
  EXPECT_THROW(file.WriteGroup([&] {
    file.WriteString("b", "j", "7");
    file.PutSectionText("m", "[m]\r\nv=1\r\n", 0);
    file.WriteString("a", "k", "8");
    file.PutSectionText("b", "[b]\r\n", 0);
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), bytes);
  EXPECT_EQ(file.SectionText("a"), "[a]\r\nk=1\r\n");
  EXPECT_EQ(file.SectionText("b"), "[b]\r\nj=2\r\n");
  EXPECT_EQ(file.SectionText("m"), std::nullopt);
  // A further write shows that the restored view is also a sound base for writing: only k changes.
  file.WriteString("a", "k", "2");
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), "[a]\r\nk=2\r\n[b]\r\nj=2\r\n");
}

TEST(IniFilePutSection, RefusesTextThatIsNotOneWholeSectionOfThatName) {
  // The text must begin with the section line of the given name and hold no other section line.
  // Empty text is refused too; it does not serve as an erase.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no text", ""},
      {"another section's line", "[b]\r\nk=1\r\n"},
      {"keys before the section line", "k=1\r\n[a]\r\n"},
      {"a second section line", "[a]\r\nk=1\r\n[b]\r\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), "[a]\r\nk=1\r\n");
    ini::IniFile file(folder.File("t.prt"));
    EXPECT_THROW(file.PutSectionText("a", c.text, 0), ini::InvalidEntryError) << c.what;
    EXPECT_EQ(ReadBytes(folder.File("t.prt")), "[a]\r\nk=1\r\n") << c.what;
  }
}

TEST(IniFilePutSection, TheSameTextWritesNothing) {
  ScratchFolder folder;
  WriteBytes(folder.File("t.prt"), "[a]\r\nk=1\r\n");
  // Equal bytes would not show whether the file was written again, so the stamp is compared. It is
  // taken before the put.
  const FileStamp before = StampOf(folder.File("t.prt"));
  ini::IniFile file(folder.File("t.prt"));
  file.PutSectionText("a", "[a]\r\nk=1\r\n", 0);
  EXPECT_EQ(StampOf(folder.File("t.prt")), before);
}

// The lines before the first section, which belong to no thing: what a merge of them writes.
TEST(IniFilePutTextBeforeSections, ReplacesThemAndNothingElse) {
  // Text without a line end gets one only when a section follows: "; top" before [a] becomes ";
  // top\r\n", while "; new" in a file without sections stays as it is. Empty text removes the
  // lines. After a byte order mark, [z] does not count as a section line, so that text is accepted
  // here.
  const struct {
    const char* what;
    std::string bytes;
    std::string text;
    std::string expected;
  } cases[] = {
      {"replaces them", "; old\r\n\r\n[a]\r\nk=1\r\n", "; new\n", "; new\n[a]\r\nk=1\r\n"},
      {"puts them before the first section", "[a]\r\nk=1\r\n", "; top\r\n", "; top\r\n[a]\r\nk=1\r\n"},
      {"takes them away", "; old\r\n[a]\r\n", "", "[a]\r\n"},
      {"ends their last line before a section", "[a]\r\n", "; top", "; top\r\n[a]\r\n"},
      {"leaves the last line of a file without sections unended", "; old\r\n", "; new", "; new"},
      {"a byte order mark and the line it hides", "[a]\r\nk=1\r\n", "\xEF\xBB\xBF[z]\r\n",
       "\xEF\xBB\xBF[z]\r\n[a]\r\nk=1\r\n"},
      {"before a section line \"[]\"", "; x\r\n[]\r\n[a]\r\n", "; y\r\n", "; y\r\n[]\r\n[a]\r\n"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.File("t.prt"), c.bytes);
    ini::IniFile file(folder.File("t.prt"));
    file.PutTextBeforeSections(c.text);
    EXPECT_EQ(ReadBytes(folder.File("t.prt")), c.expected) << c.what;
    ini::IniFile fresh(folder.File("t.prt"));
    EXPECT_EQ(file.TextBeforeSections(), fresh.TextBeforeSections()) << c.what;
  }
}

TEST(IniFilePutTextBeforeSections, RefusesASectionLineAndGoesBackWithItsGroup) {
  ScratchFolder folder;
  const std::string bytes = "; old\r\n[a]\r\nk=1\r\n";
  WriteBytes(folder.File("t.prt"), bytes);
  ini::IniFile file(folder.File("t.prt"));
  // [b] would start a section, so the text is refused. The file must stay as it was, which the
  // comparison with bytes below covers as well.
  EXPECT_THROW(file.PutTextBeforeSections("; new\r\n[b]\r\n"), ini::InvalidEntryError);
  // The put and a key write share one group, so both have to be undone together.
  EXPECT_THROW(file.WriteGroup([&] {
    file.PutTextBeforeSections("; new\r\n");
    file.WriteString("a", "k", "2");
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), bytes);
  EXPECT_EQ(file.TextBeforeSections(), "; old\r\n");
}

// The whole file at once, for a change that spans sections: it reads as the new text at once,
// inside its group and after, and a failed group puts every earlier write of it back too.
TEST(IniFilePutWholeText, MakesTheFileExactlyTheTextOrNothingWithItsGroup) {
  ScratchFolder folder;
  const std::string bytes = "; top\r\n[a]\r\nk=1\r\n[b]\r\nj=2\r\n";
  WriteBytes(folder.File("t.prt"), bytes);
  ini::IniFile file(folder.File("t.prt"));
  EXPECT_EQ(file.WholeText(), bytes);

  EXPECT_THROW(file.WriteGroup([&] {
    file.WriteString("a", "k", "5");
    // Conflict markers are neither keys nor section lines, yet the whole text is taken as given.
    // It replaces everything, including the k=5 written just before.
    file.PutWholeText("<<<<<<< ours\r\n[a]\r\nk=5\r\n=======\r\n>>>>>>> theirs\r\n");
    EXPECT_EQ(file.SectionText("b"), std::nullopt);
    // Writes after the replacement work on the new text. This one adds a section to it, which the
    // rollback must remove as well.
    file.WriteString("c", "m", "3");
    throw std::runtime_error("stop");
  }),
               std::runtime_error);
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), bytes);
  EXPECT_EQ(file.WholeText(), bytes);
  EXPECT_EQ(file.ReadString("a", "k", ""), "1");

  const FileStamp before = StampOf(folder.File("t.prt"));
  file.PutWholeText(bytes);
  EXPECT_EQ(StampOf(folder.File("t.prt")), before) << "the same text writes nothing";

  file.WriteGroup([&] {
    file.WriteString("b", "j", "7");
    // WholeText inside the group already holds j=7, so the text built from it keeps that write.
    // Starting from bytes instead would put j=2 back.
    file.PutWholeText(file.WholeText() + "[c]\r\nm=3\r\n");
    file.WriteString("a", "k", "4");
  });
  // Holds all three steps in order: j=7 from before the replacement, [c] from the replacement
  // itself and k=4 from after it.
  const std::string written = "; top\r\n[a]\r\nk=4\r\n[b]\r\nj=7\r\n[c]\r\nm=3\r\n";
  EXPECT_EQ(ReadBytes(folder.File("t.prt")), written);
  ini::IniFile fresh(folder.File("t.prt"));
  EXPECT_EQ(fresh.WholeText(), written);
  EXPECT_EQ(file.ReadString("c", "m", ""), "3");
}

}  // namespace
}  // namespace tolvek::test
