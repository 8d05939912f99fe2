// SPDX-License-Identifier: GPL-3.0-or-later
// --catalogue-code-page names the code page of an Access 97 catalogue's text in place of the one
// its header names, for the commands that read a catalogue; a code page the catalogue does not
// know, or a command that reads none, is refused.
#include <gtest/gtest.h>

#include "tests/support/TestData.h"
#include "tests/tools/ToolRun.h"

namespace tolvek::test {
namespace {

// A folder with the Access 97 catalogues: "lying.mdb" names 1252 over Windows-1251 text,
// "unknown.mdb" names code page 65001, which no Access 97 file keeps its text in, and "t.prt"
// shows stock picture 101 (sword87a.gif, 256 bytes) as its "sword".
struct Fixture {
  ScratchFolder folder;
  Fixture() {
    WriteBytes(folder / "lying.mdb", ReadExistingBytes(Jet3Fixture("catalogue-jet3-cp1252hdr.mdb")));
    WriteBytes(folder / "unknown.mdb",
               ChangeHeaderCodePage(ReadExistingBytes(Jet3Fixture("catalogue-jet3.mdb")), 1251, 65001));
    WriteBytes(folder / "t.prt", ThingSection("sword", 101));
  }
};

std::string Line(const std::vector<std::string>& words) {
  std::string line;
  for (const auto& word : words) line += word + " ";
  return line;
}

TEST(CatalogueCodePageOption, TheCatalogueToolReadsTheTextInTheNamedCodePage) {
  Fixture f;
  const std::string unknownHeader =
      "tolvek-catalogue: Cannot read the catalogue unknown.mdb: it is an Access 97 (Jet 3) database whose header "
      "names code page 65001";
  const std::string badValue = "tolvek-catalogue: --catalogue-code-page needs the number of a code page, one of 437, ";
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;  // the start of standard output, or of the error output for exit code 2
  } cases[] = {
      {{"types", "lying.mdb"}, 0, "5\tÎðóæèå\n2\tÁðîíÿ\n"},
      {{"types", "--catalogue-code-page", "1251", "lying.mdb"}, 0, "5\tОружие\n2\tБроня\n"},
      {{"--catalogue-code-page=1251", "types", "--catalogue", "lying.mdb"}, 0, "5\tОружие\n2\tБроня\n"},
      {{"types", "unknown.mdb"}, 2, unknownHeader},
      {{"types", "unknown.mdb", "--catalogue-code-page", "1251"}, 0, "5\tОружие\n2\tБроня\n"},
      {{"pictures", "5", "unknown.mdb"}, 2, unknownHeader},
      {{"pictures", "5", "unknown.mdb", "--catalogue-code-page", "1251"}, 0, "101\t10\t20\t256\t"},
      {{"types", "lying.mdb", "--catalogue-code-page", "65001"}, 2, badValue + "850"},
      {{"types", "lying.mdb", "--catalogue-code-page", "cp1251"}, 2, badValue},
      {{"types", "lying.mdb", "--catalogue-code-page"},
       2,
       "tolvek-catalogue: --catalogue-code-page needs the number of a code page"},
      {{"build", "m.txt", "b.db", "--catalogue-code-page", "1251"},
       2,
       "tolvek-catalogue: --catalogue-code-page is not an option of build"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Line(c.arguments));
    const ProgramRun run = RunCatalogueTool(c.arguments, {.folder = f.folder.Path()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_TRUE((c.exitCode == 2 ? run.err : run.out).starts_with(c.out)) << run.out << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(f.folder / "b.db"));
}

TEST(CatalogueCodePageOption, ShowAndPictureOpenACatalogueWhoseHeaderNamesAnUnknownCodePage) {
  Fixture f;
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string outContains;  // in standard output (show), or in standard error
  } cases[] = {
      {{"show", "--catalogue", "unknown.mdb", "t.prt", "sword"},
       0,
       "Picture=stock 101, not read: Cannot read the catalogue unknown.mdb: it is an Access 97 (Jet 3) database "
       "whose header names code page 65001"},
      {{"show", "--catalogue", "unknown.mdb", "--catalogue-code-page", "1251", "t.prt", "sword"},
       0,
       "Picture=stock 101, 256 bytes, GIF87a, 1 frame"},
      {{"picture", "t.prt", "sword", "out.gif", "--catalogue", "unknown.mdb"}, 2, "code page 65001"},
      {{"picture", "t.prt", "sword", "out.gif", "--catalogue", "unknown.mdb", "--catalogue-code-page", "1251"}, 0, ""},
      {{"show", "--catalogue-code-page", "1200", "t.prt", "sword"},
       2,
       "--catalogue-code-page needs the number of a code page, one of 437, "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Line(c.arguments));
    std::filesystem::remove(f.folder / "out.gif");
    const ProgramRun run = RunPrt(c.arguments, {.folder = f.folder.Path()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE((c.arguments.front() == "show" && c.exitCode == 0 ? run.out : run.err).find(c.outContains),
              std::string::npos)
        << run.out << run.err;
    if (c.arguments.front() == "picture") {
      EXPECT_EQ(std::filesystem::exists(f.folder / "out.gif"), c.exitCode == 0);
      if (c.exitCode == 0) {
        EXPECT_TRUE(ReadBytes(f.folder / "out.gif") == FixturePicture("sword87a.gif"));
      }
    }
  }
}

}  // namespace
}  // namespace tolvek::test
