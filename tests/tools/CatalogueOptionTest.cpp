// SPDX-License-Identifier: GPL-3.0-or-later
// --catalogue names the catalogue that the commands reading stock pictures or types use, in place
// of db.mdb in the current folder; a catalogue named twice, or where a command has none to read,
// is refused.
#include <gtest/gtest.h>

#include "tests/tools/ToolRun.h"

namespace tolvek::test {
namespace {

// A folder with no db.mdb: a things file whose "sword" shows stock picture 7, and the catalogue
// that holds it under a name of its own, in a folder whose name reads like SQL and a URI.
struct Fixture {
  ScratchFolder folder;
  std::filesystem::path catalogue;
  Fixture() {
    WriteBytes(folder / "t.prt", ThingSection("sword", 7));
    std::filesystem::create_directory(folder / "it's; file:x?mode=rwc");
    catalogue = folder / "it's; file:x?mode=rwc" / "каталог.db";
    WriteCatalogue(catalogue, {{7, "GIF89a-stock-seven"}});
  }
};

TEST(CatalogueOption, ShowAndPictureReadTheStockPictureFromTheNamedCatalogue) {
  Fixture f;
  const std::string db = f.catalogue.string();
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string outContains;  // in standard output, or in the file out.gif for picture
  } cases[] = {
      {{"show", "--catalogue", db, "t.prt", "sword"}, 0, "Picture=stock 7, 18 bytes"},
      {{"show", "t.prt", "sword", "--catalogue", db}, 0, "Picture=stock 7, 18 bytes"},
      // Without it, the current folder's db.mdb, which is not there.
      {{"show", "t.prt", "sword"}, 0, "Picture=stock 7, not read: "},
      {{"picture", "t.prt", "sword", "out.gif", "--catalogue", db}, 0, "GIF89a-stock-seven"},
      {{"picture", "t.prt", "sword", "out.gif"}, 2, ""},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& word : c.arguments) line += word + " ";
    SCOPED_TRACE(line);
    std::filesystem::remove(f.folder / "out.gif");
    const ProgramRun run = RunPrt(c.arguments, {.folder = f.folder.Path()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (c.arguments.front() == "picture") {
      EXPECT_EQ(std::filesystem::exists(f.folder / "out.gif"), c.exitCode == 0);
      if (c.exitCode == 0) {
        EXPECT_EQ(ReadBytes(f.folder / "out.gif"), c.outContains);
      }
    } else {
      EXPECT_NE(run.out.find(c.outContains), std::string::npos) << run.out;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(f.folder / "x")) << "a catalogue name was read as a URI";
}

TEST(CatalogueOption, TheCatalogueToolReadsTheNamedCatalogueAndRefusesItTwiceOrWhereItHasNone) {
  Fixture f;
  const std::string db = f.catalogue.string();
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;  // the start of standard output, or of the error output for exit code 2
  } cases[] = {
      {{"types", "--catalogue", db}, 0, "5\tОружие\n"},
      {{"--catalogue=" + db, "types"}, 0, "5\tОружие\n"},
      {{"pictures", "5", "--catalogue", db}, 0, "7\t"},
      {{"picture", "7", "out.gif", "--catalogue", db}, 0, ""},
      {{"types", "--catalogue", db, "db.mdb"}, 2, "tolvek-catalogue: the catalogue is named twice"},
      {{"types", "--catalogue"}, 2, "tolvek-catalogue: --catalogue needs the name of a catalogue file"},
      {{"types", "--catalogue="}, 2, "tolvek-catalogue: --catalogue needs the name of a catalogue file"},
      {{"convert", "--catalogue", db, "a.db", "b.db"}, 2, "tolvek-catalogue: --catalogue is not an option of convert"},
      {{"build", "m.txt", "b.db", "--catalogue", db}, 2, "tolvek-catalogue: --catalogue is not an option of build"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& word : c.arguments) line += word + " ";
    SCOPED_TRACE(line);
    const ProgramRun run = RunCatalogueTool(c.arguments, {.folder = f.folder.Path()});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_TRUE((c.exitCode == 2 ? run.err : run.out).starts_with(c.out)) << run.out << run.err;
  }
  EXPECT_EQ(ReadBytes(f.folder / "out.gif"), "GIF89a-stock-seven");
  EXPECT_FALSE(std::filesystem::exists(f.folder / "b.db"));
}

TEST(CatalogueOption, ShowAndPictureRefuseAnEmptyOrMissingName) {
  Fixture f;
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"show", "t.prt", "sword", "--catalogue"}, {"picture", "--catalogue", "", "t.prt", "sword", "out.gif"}}) {
    SCOPED_TRACE(arguments.front());
    const ProgramRun run = RunPrt(arguments, {.folder = f.folder.Path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--catalogue needs"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(f.folder / "out.gif"));
  }
}

}  // namespace
}  // namespace tolvek::test
