// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueTables.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestData.h"

namespace tolvek::test {
namespace {

// Runs tolvek-catalogue in the folder with the arguments.
ChildResult RunTool(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  // The arguments go in after the program's path, so an empty list runs the tool with no command
  // at all. File names in them are relative to the folder.
  std::vector<std::string> commandLine = {TOLVEK_CATALOGUE_TOOL};
  commandLine.insert(commandLine.end(), args.begin(), args.end());
  return RunProgram(commandLine, ChildOptions().InFolder(folder));
}

// Gives lower-case hex, the form in which the tool prints a picture's hash.
std::string Sha256(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// Lists the top level only, so the content of "my pictures" does not show. A directory iterator
// has no fixed order, hence the sort before names are compared with a literal list.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder
// holding nothing but "my pictures".
class CatalogueTool : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder_ / "my pictures");
    // The three GIFs are for manifests that must build; the PNG is there to be refused. The space
    // in the folder's name checks that a picture's path is taken as the rest of its manifest line.
    for (const char* name : {"sword87a.gif", "amulet.gif", "dot1x1.gif", "amulet.png"}) {
      WriteBytes(folder_ / "my pictures" / name, FixturePicture(name));
    }
  }

  ScratchFolder folder_;
};

// The manifest mixes the forms a reader must accept: a comment, an empty line, a line of spaces
// only, one CRLF ending, a negative type ID, an empty name, and a last line without a newline.
TEST_F(CatalogueTool, BuildsACatalogueFromAManifestThatReadsBackRowForRow) {
  WriteBytes(folder_ / "art.manifest",
             "# the demo's first rows\n"
             "\n"
             "type 5 1 Оружие\r\n"
             "type 15 1 Misc  Latin\n"
             "type 4 0 Кольцо\n"
             "   \n"
             "type -3 1 Прочее\n"
             "type 16 1 \n"
             "picture 101 5 10 20 my pictures/sword87a.gif\n"
             "picture 7 -3 20 200 my pictures/amulet.gif\n"
             "picture 701 -3 305 371 my pictures/dot1x1.gif\n"
             "picture 601 4 10 10 my pictures/sword87a.gif");
  // An assertion that stops the test, since everything below reads built.db.
  ASSERT_EQ(RunTool(folder_.Path(), {"build", "art.manifest", "built.db"}).exitCode, 0);
  // Also shows that the build leaves no temporary file beside the catalogue.
  EXPECT_EQ(FolderNames(folder_.Path()), (std::vector<std::string>{"art.manifest", "built.db", "my pictures"}));

  const ChildResult types = RunTool(folder_.Path(), {"types", "built.db"});
  EXPECT_EQ(types.exitCode, 0) << types.err;
  // Types come in manifest order, not by ID. Type 4 is missing because its ForArt is 0, the two
  // spaces in "Misc  Latin" are kept, the CR after the first name is dropped, and type 16 prints
  // an empty name after its tab.
  EXPECT_EQ(types.out, "5\tОружие\n15\tMisc  Latin\n-3\tПрочее\n16\t\n");

  const std::string amulet = FixturePicture("amulet.gif");
  const std::string dot = FixturePicture("dot1x1.gif");
  // -3 has to be read as a type ID, not as an option.
  const ChildResult pictures = RunTool(folder_.Path(), {"pictures", "-3", "built.db"});
  EXPECT_EQ(pictures.exitCode, 0) << pictures.err;
  // A row is the ID, the two positions, the size in bytes and the SHA-256. For picture 7 that
  // starts "7, 20, 200", the numbers of its manifest line without the type.
  EXPECT_EQ(pictures.out, "7\t20\t200\t" + std::to_string(amulet.size()) + "\t" + Sha256(amulet) + "\n" +
                              "701\t305\t371\t" + std::to_string(dot.size()) + "\t" + Sha256(dot) + "\n");

  EXPECT_EQ(RunTool(folder_.Path(), {"picture", "7", "out.gif", "built.db"}).exitCode, 0);
  // Compared inside EXPECT_TRUE, so a failure does not print two binary files.
  EXPECT_TRUE(ReadExistingBytes(folder_ / "out.gif") == amulet);

  const ChildResult none = RunTool(folder_.Path(), {"picture", "9999", "none.gif", "built.db"});
  // An ID that the catalogue does not hold gives 1, apart from the 2 of an unusable command line
  // or catalogue, and no output file is created.
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "none.gif"));

  // Without DB the tool reads db.mdb in its current folder.
  std::filesystem::rename(folder_ / "built.db", folder_ / "db.mdb");
  EXPECT_EQ(RunTool(folder_.Path(), {"types"}).out, types.out);
  EXPECT_EQ(RunTool(folder_.Path(), {"pictures", "-3"}).out, pictures.out);
}

TEST_F(CatalogueTool, RefusesABadManifestAndLeavesNoCatalogue) {
  WriteBytes(folder_ / "my pictures" / "empty.gif", "");
  // The number after "art.manifest:" counts lines from 1, blank ones included: the absent picture
  // stands after a type row and an empty line, so it is reported at 3. Fields are split at single
  // spaces, so "type  5" has an empty ID. 2147483648 is one more than the largest signed 32-bit
  // number.
  const struct {
    const char* what;
    std::string manifest;
    std::string error;
  } cases[] = {
      {"an unknown row", "type 5 1 A\nthing 6 1 B\n", "art.manifest:2: unknown row \"thing\""},
      {"ForArt 2", "type 5 2 A\n", "art.manifest:1: ForArt must be 0 or 1, not \"2\""},
      {"a word for an ID", "type five 1 A\n", "art.manifest:1: the type ID \"five\" is not a 32-bit whole number"},
      {"two spaces", "type  5 1 A\n", "art.manifest:1: the type ID \"\" is not a 32-bit whole number"},
      {"an ID past 32 bits", "picture 2147483648 5 0 0 my pictures/dot1x1.gif\n",
       "art.manifest:1: the picture ID \"2147483648\" is not a 32-bit whole number"},
      {"a missing position", "picture 1 5 0\n", "art.manifest:1: the TolvekTop \"\" is not a 32-bit whole number"},
      {"no picture file named", "picture 1 5 0 0\n", "art.manifest:1: the picture has no GIF file"},
      {"a missing picture file", "type 5 1 A\n\npicture 1 5 0 0 my pictures/absent.gif\n",
       "art.manifest:3: the picture file my pictures/absent.gif cannot be read"},
      {"a PNG", "picture 1 5 0 0 my pictures/amulet.png\n",
       "art.manifest:1: the picture file my pictures/amulet.png is not a GIF the editor can show: Unknown GIF version"},
      {"an empty picture file", "picture 1 5 0 0 my pictures/empty.gif\n",
       "art.manifest:1: the picture file my pictures/empty.gif is empty, not a GIF"},
      {"a type listed twice", "type 5 1 A\ntype 5 1 B\n", "art.manifest:2: the type ID 5 is listed twice"},
      {"a name that is not UTF-8", "type 5 1 \xCE\xF0\xF3\xE6\xE8\xE5\n", "art.manifest:1: the line is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    WriteBytes(folder_ / "art.manifest", c.manifest);
    const ChildResult outcome = RunTool(folder_.Path(), {"build", "art.manifest", "built.db"});
    EXPECT_EQ(outcome.exitCode, 2) << c.what;
    // Position 0 means the error output begins with this text; what follows it is free to differ.
    EXPECT_EQ(outcome.err.find("tolvek-catalogue: " + c.error), 0u) << c.what << ": " << outcome.err;
    // Neither built.db nor a partly written file may remain. This also keeps the rounds
    // independent, since only the manifest is rewritten between them.
    EXPECT_EQ(FolderNames(folder_.Path()), (std::vector<std::string>{"art.manifest", "my pictures"})) << c.what;
  }

  const ChildResult absent = RunTool(folder_.Path(), {"build", "absent.manifest", "built.db"});
  EXPECT_EQ(absent.exitCode, 2);
  EXPECT_EQ(absent.err.find("tolvek-catalogue: The manifest absent.manifest cannot be read"), 0u) << absent.err;

  // A catalogue already in place stays as it was.
  WriteBytes(folder_ / "built.db", "the old catalogue");
  // The first row is good and the second is not, so the refusal comes after some of the manifest
  // has been accepted.
  WriteBytes(folder_ / "art.manifest", "type 5 1 A\npicture 1 5 0 0 my pictures/amulet.png\n");
  EXPECT_EQ(RunTool(folder_.Path(), {"build", "art.manifest", "built.db"}).exitCode, 2);
  EXPECT_EQ(ReadExistingBytes(folder_ / "built.db"), "the old catalogue");
}

// Both catalogues are opened through the Catalogue class rather than the tool, so the comparison
// does not depend on how the tool prints rows.
TEST_F(CatalogueTool, ConvertsTheJetFixtureIntoAnSqliteCatalogueThatReadsTheSame) {
  const std::filesystem::path jet = JetCatalogueFixture();
  const std::string converted = (folder_ / "converted.db").string();
  const ChildResult outcome = RunTool(folder_.Path(), {"convert", jet.string(), converted});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "") << "libmdb's warnings for a sound file";

  const Catalogue from(jet.string());
  const Catalogue to(converted);
  std::vector<TypeEntry> fromTypes;
  std::vector<TypeEntry> toTypes;
  from.ListThingTypes(fromTypes);
  to.ListThingTypes(toTypes);
  EXPECT_EQ(toTypes, fromTypes);
  // The two answers are compared with each other and not with fixed values, so a type without
  // pictures in one catalogue must have none in the other as well.
  for (const std::int32_t type : {5, 2, 12, 3, 4, 7, -3, 9, 15, 16, 99, 0}) {
    EXPECT_EQ(to.ListTypePictures(type), from.ListTypePictures(type)) << "type " << type;
  }
  for (const std::int32_t id : {101, 201, 7, 102, 301, 0, 202, 302, 401, 501, 601, 701, 901, 9999}) {
    EXPECT_EQ(to.PictureByID(id), from.PictureByID(id)) << "ID " << id;
  }
  // Every row is copied, the type that is not for art included, and NULLs stay NULL.
  EXPECT_EQ(ReadCatalogueTables(converted), ReadCatalogueTables(jet.string()));

  // Picture 202 has no bytes, yet it is a row: the tool succeeds and writes an empty file, unlike
  // the exit code 1 for an unknown ID.
  EXPECT_EQ(RunTool(folder_.Path(), {"picture", "202", "null.gif", converted}).exitCode, 0);
  EXPECT_EQ(ReadExistingBytes(folder_ / "null.gif"), "");
}

// Each Access 97 copy of the Jet fixture's rows converts into the very file that the Jet 4
// fixture converts into, byte for byte.
TEST_F(CatalogueTool, ConvertsAnAccess97CatalogueIntoTheSqliteCatalogueOfTheJet4One) {
  // This file is the yardstick for all the cases below, so the test stops if it cannot be made.
  const std::string fromJet4 = (folder_ / "jet4.db").string();
  ASSERT_EQ(RunTool(folder_.Path(), {"convert", JetCatalogueFixture().string(), fromJet4}).exitCode, 0);
  const std::string expected = ReadExistingBytes(fromJet4);
  // Only the last fixture needs an option: its header names code page 1252 over Windows-1251 text,
  // and without the option its names would come out as other letters and the bytes would differ.
  const struct {
    const char* fixture;
    std::vector<std::string> options;
  } cases[] = {
      {"catalogue-jet3.mdb", {}},
      {"catalogue-jet3-longrows.mdb", {}},
      {"catalogue-jet3-memo.mdb", {}},
      {"catalogue-jet3-cp1252hdr.mdb", {"--catalogue-code-page", "1251"}},
  };
  for (const auto& c : cases) {
    // Named after its fixture, as in "catalogue-jet3.mdb.db", so no conversion meets the output of
    // an earlier one.
    const std::string converted = (folder_ / (std::string(c.fixture) + ".db")).string();
    std::vector<std::string> args = {"convert", Jet3Fixture(c.fixture).string(), converted};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ChildResult outcome = RunTool(folder_.Path(), args);
    ASSERT_EQ(outcome.exitCode, 0) << c.fixture << ": " << outcome.err;
    EXPECT_EQ(outcome.err, "") << c.fixture;
    EXPECT_TRUE(ReadExistingBytes(converted) == expected) << c.fixture;
  }
}

TEST_F(CatalogueTool, ReportsAnUnusableCommandLineOrCatalogueWithExitCode2) {
  WriteBytes(folder_ / "picture.gif", FixturePicture("sword87a.gif"));
  // No db.mdb exists in the folder, so "types" alone fails on the default name. picture.gif does
  // exist, which makes its case one of content, not of a missing file. "+5" is refused although
  // its value would fit.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{}, "no command given"},
      {{"list"}, "unknown command list"},
      {{"pictures"}, "wrong number of arguments for pictures"},
      {{"types", "a.db", "b.db"}, "wrong number of arguments for types"},
      {{"pictures", "abc"}, "\"abc\" is not a 32-bit whole number"},
      {{"picture", "+5", "out.gif"}, "\"+5\" is not a 32-bit whole number"},
      {{"types"}, "Cannot read the catalogue db.mdb: the file does not exist"},
      {{"pictures", "5", "picture.gif"}, "Cannot read the catalogue picture.gif: it is not a catalogue"},
      {{"convert", "absent.db", "out.db"}, "Cannot read the catalogue absent.db: the file does not exist"},
  };
  for (const auto& c : cases) {
    const ChildResult outcome = RunTool(folder_.Path(), c.args);
    // The first case has no arguments, so its label must not read args[0].
    const std::string line = c.args.empty() ? "" : c.args[0];
    EXPECT_EQ(outcome.exitCode, 2) << line;
    EXPECT_EQ(outcome.err.find("tolvek-catalogue: " + c.error), 0u) << line << ": " << outcome.err;
    EXPECT_EQ(outcome.out, "") << line;
  }
  // Help that is asked for is a success and goes to standard output.
  const ChildResult help = RunTool(folder_.Path(), {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("type <ID> <ForArt 0|1> <RusName: the rest of the line>"), std::string::npos);
}

}  // namespace
}  // namespace tolvek::test
