// SPDX-License-Identifier: GPL-3.0-or-later
// The include check on small trees the tests make: a tree that keeps the direction passes, and
// each way of breaking it is named by file, line and include.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/layers/IncludeCheck.h"
#include "tests/layers/LayerTable.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

// The rows run from the lowest layer up, and a row may name only folders of earlier rows. Folders
// that share a row, ui and ui/table, may include each other. Only ini is kept from Qt. The tests
// count on docs, sheet and ui/secret having no row.
const char kTable[] =
    "# a comment\n"
    "ini:                  (no Qt)\n"
    "model: ini            # the record\n"
    "rules: ini model\n"
    "ui ui/table: ini model rules\n"
    "tests/ui: ui ui/table\n";

// A tree that keeps the direction: each layer includes itself and what lies below it.
struct Tree {
  ScratchFolder folder;

  Tree() {
    Put("ini/IniFile.h", "#pragma once\n#include <string>\n");
    // The system header has a folder part, but sys is neither a top of the table nor a folder of
    // this tree, so the check passes it over.
    Put("ini/IniFile.cpp", "#include \"ini/IniFile.h\"\n#include <sys/stat.h>\n");
    Put("model/Thing.h", "#include \"ini/IniFile.h\"\n#include <QString>\n");
    // "Near.h" names no folder. It is found beside the including file as rules/Near.h, and so
    // counts as rules including rules.
    Put("rules/Budget.cpp", "#include \"rules/Budget.h\"\n#include \"model/Thing.h\"\n#include \"Near.h\"\n");
    Put("rules/Budget.h", "#pragma once\n");
    Put("rules/Near.h", "#pragma once\n");
    Put("ui/MainWindow.h", "#include \"ui/table/Table.h\"\n#include <QWidget>\n#include <gtest/gtest.h>\n");
    // Includes ui back while ui/MainWindow.h includes this file: a circle within one row is no
    // finding.
    Put("ui/table/Table.h", "#include \"ui/MainWindow.h\"\n#include \"rules/Budget.h\"\n");
    // "sqlite3.h" is not beside this file and has no folder part, so it is taken for a header from
    // outside the tree.
    Put("tests/ui/WindowTest.cpp", "#include \"ui/MainWindow.h\"\n#include \"sqlite3.h\"\n");
    // Passes only because .txt is not a source extension; a source in docs would be reported for
    // having no row.
    Put("docs/notes.txt", "#include \"ui/MainWindow.h\"\n");
  }

  // Makes the folders on the way. A name the tree already has gets the new text in place of the
  // old, which the tests use to spoil a file that was in order.
  void Put(const std::string& name, const std::string& text) const {
    fs::create_directories((folder / name).parent_path());
    WriteBytes(folder / name, text);
  }

  // Walks the folder anew at each call, so a test may put more files and ask again.
  std::vector<std::string> Findings() const {
    return IncludesAgainstTheLayers(folder.Path(), LayerTable::Parse(kTable));
  }
};

TEST(IncludeCheck, ATreeThatKeepsTheDirectionPasses) { EXPECT_EQ(Tree().Findings(), std::vector<std::string>()); }

TEST(IncludeCheck, NamesFileLineAndIncludeOfEveryWayOfBreakingTheDirection) {
  // The model/Store.h rows spell one include in several ways. Blanks around # are dropped from the
  // finding, angle brackets are kept, and "../rules/Budget.h" from model comes to rules/Budget.h.
  // From rules, "../../outside/Odd.h" comes to ../outside/Odd.h, which is out of the tree. The
  // included file need not exist: "ui/secret/Cell.h" counts as ours because ui is a top of the
  // table.
  const struct {
    const char* file;
    const char* text;
    const char* finding;
  } cases[] = {
      {"rules/Checks.cpp", "#include <vector>\n#include \"ui/MainWindow.h\"\n",
       "rules/Checks.cpp:2: #include \"ui/MainWindow.h\": rules may not include ui"},
      {"ini/Cp1251.cpp", "// the code page\n\n#include <QString>\n",
       "ini/Cp1251.cpp:3: #include <QString>: ini may not use Qt"},
      {"ini/Cp1251.h", "#include <QtCore/QString>\n", "ini/Cp1251.h:1: #include <QtCore/QString>: ini may not use Qt"},
      {"model/Store.h", "#include \"rules/Budget.h\"\n",
       "model/Store.h:1: #include \"rules/Budget.h\": model may not include rules"},
      {"model/Store.h", "  #  include   \"rules/Budget.h\"\n",
       "model/Store.h:1: #include \"rules/Budget.h\": model may not include rules"},
      {"model/Store.h", "#include <rules/Budget.h>\n",
       "model/Store.h:1: #include <rules/Budget.h>: model may not include rules"},
      {"model/Store.h", "#include \"../rules/Budget.h\"\n",
       "model/Store.h:1: #include \"../rules/Budget.h\": model may not include rules"},
      {"ui/Part.cpp", "#include \"tests/ui/Samples.h\"\n",
       "ui/Part.cpp:1: #include \"tests/ui/Samples.h\": ui may not include tests/ui"},
      {"ui/table/Cell.cpp", "#include \"ui/secret/Cell.h\"\n",
       "ui/table/Cell.cpp:1: #include \"ui/secret/Cell.h\": no row of the layer table names its folder ui/secret"},
      {"rules/Odd.cpp", "#include \"../../outside/Odd.h\"\n",
       "rules/Odd.cpp:1: #include \"../../outside/Odd.h\": it reaches out of the tree"},
      {"sheet/Rows.cpp", "#include \"ini/IniFile.h\"\n",
       "sheet/Rows.cpp: no row of the layer table names its folder sheet"},
      {"Stray.cpp", "\n", "Stray.cpp: no row of the layer table names its folder (the top of the tree)"},
  };
  for (const auto& planted : cases) {
    SCOPED_TRACE(planted.file + std::string(": ") + planted.text);
    // A new tree for each case, or the file planted by one would be found again in the next.
    Tree tree;
    tree.Put(planted.file, planted.text);
    // The whole list is compared, so the planted file must give exactly one finding. In
    // sheet/Rows.cpp that is the missing row alone, as the includes of a folder without a row are
    // not read.
    EXPECT_EQ(tree.Findings(), std::vector<std::string>{planted.finding});
  }
}

TEST(IncludeCheck, LooksIntoNoBuildFolderNoCopyOfTheTreeAndNoHiddenFolder) {
  Tree tree;
  // Empty, because only its presence is asked for. Without it, build/ui would be reported as a
  // folder with no row.
  tree.Put("build/CMakeCache.txt", "");
  tree.Put("build/ui/moc_MainWindow.cpp", "#include \"ui/MainWindow.h\"\n");
  // A build folder is skipped at any depth, also below a folder that has a row.
  tree.Put("tests/ui/build/CMakeCache.txt", "");
  tree.Put("tests/ui/build/x/Generated.cpp", "#include \"tests/ui/WindowTest.h\"\n");
  tree.Put(".git/hooks/Hook.cpp", "#include \"ui/MainWindow.h\"\n");
  // The walk enters build-deb and stops at tolvek-3.1, which holds the table. The root is never
  // asked this, so a tree with its own cmake/Layers.txt is still checked.
  tree.Put("build-deb/tolvek-3.1/cmake/Layers.txt", "");
  tree.Put("build-deb/tolvek-3.1/rules/Budget.cpp", "#include \"ui/MainWindow.h\"\n");
  EXPECT_EQ(tree.Findings(), std::vector<std::string>());
  // A folder named like one, without a CMakeCache.txt, is ours.
  tree.Put("rules/build/Step.cpp", "\n");
  // A row covers the folders it names and not those below them, so rules/build is reported
  // although rules has a row.
  EXPECT_EQ(tree.Findings(), std::vector<std::string>{"rules/build/Step.cpp: no row of the layer table names its "
                                                      "folder rules/build"});
}

TEST(IncludeCheck, ReportsEveryFindingOfATreeInFileAndLineOrder) {
  Tree tree;
  tree.Put("rules/Budget.cpp", "#include \"ui/MainWindow.h\"\n#include \"model/Thing.h\"\n#include \"tests/ui/x.h\"\n");
  // Put last but reported first, since the sources are sorted by path before they are checked.
  tree.Put("ini/A.cpp", "#include \"model/Thing.h\"\n");
  EXPECT_EQ(tree.Findings(), (std::vector<std::string>{
                                 "ini/A.cpp:1: #include \"model/Thing.h\": ini may not include model",
                                 "rules/Budget.cpp:1: #include \"ui/MainWindow.h\": rules may not include ui",
                                 "rules/Budget.cpp:3: #include \"tests/ui/x.h\": rules may not include tests/ui",
                             }));
}

TEST(LayerTable, RefusesARowThatTurnsTheDirectionBackOrIsMalformed) {
  const struct {
    const char* table;
    const char* error;
  } cases[] = {
      {"ini:\nmodel: ini rules\nrules: model\n", "layer table, line 2: rules is not a folder of an earlier row"},
      {"ini: ini\n", "layer table, line 1: ini is not a folder of an earlier row"},
      {"ini:\nmodel: ini\nini: model\n", "layer table, line 3: ini has a row already"},
      {"ini\n", "layer table, line 1: a row is FOLDER...: FOLDER..."},
      {"ini:\n : ini\n", "layer table, line 2: the row names no folder before its colon"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.table);
    try {
      LayerTable::Parse(bad.table);
      // Reached only when Parse throws nothing, which would otherwise let the case pass unseen.
      ADD_FAILURE() << "the table was taken";
    } catch (const LayerTableError& error) {
      EXPECT_STREQ(error.what(), bad.error);
    }
  }
}

TEST(LayerTable, TheProjectsOwnTableParses) {
  const LayerTable table = LayerTable::Read(fs::path(TOLVEK_SOURCE_DIR) / "cmake/Layers.txt");
  // ASSERT, because the next line follows the pointer.
  ASSERT_NE(table.LayerOf("ini"), nullptr);
  EXPECT_TRUE(table.LayerOf("ini")->withoutQt);
  // These lines hold the project's real table to a few directions, so a change of the table that
  // turns one of them must change this test too.
  EXPECT_TRUE(table.MayInclude("ui/table", "sheet"));
  EXPECT_FALSE(table.MayInclude("rules", "ui"));
  EXPECT_FALSE(table.MayInclude("tools/prt", "ui"));
  EXPECT_FALSE(table.MayInclude("catalogue", "model"));
}

TEST(IncludeCheckProgram, ExitsOneAndNamesThePlantedIncludeOrZeroOnACleanTree) {
  Tree tree;
  // Lies in the checked tree without harm: it is no source, and at this path it does not mark a
  // copy of the tree.
  tree.Put("layers.txt", kTable);
  const ChildResult clean = RunProgram({TOLVEK_INCLUDE_CHECK, tree.folder.Path(), tree.folder / "layers.txt"});
  EXPECT_TRUE(clean.Exited(0)) << clean.err;
  EXPECT_EQ(clean.err, "");

  tree.Put("rules/Checks.cpp", "#include \"ui/table/Table.h\"\n");
  const ChildResult broken = RunProgram({TOLVEK_INCLUDE_CHECK, tree.folder.Path(), tree.folder / "layers.txt"});
  EXPECT_TRUE(broken.Exited(1));
  // Looks for the finding up to its line end, so the reason must close the line, while other
  // output may stand around it.
  EXPECT_NE(broken.err.find("rules/Checks.cpp:1: #include \"ui/table/Table.h\": rules may not include ui/table\n"),
            std::string::npos)
      << broken.err;

  tree.Put("layers.txt", "ini: model\n");
  // The planted include is still there, yet the status is 2 and not 1: a table that does not parse
  // is told apart from findings.
  const ChildResult badTable = RunProgram({TOLVEK_INCLUDE_CHECK, tree.folder.Path(), tree.folder / "layers.txt"});
  EXPECT_TRUE(badTable.Exited(2));
  EXPECT_NE(badTable.err.find("line 1: model is not a folder of an earlier row"), std::string::npos) << badTable.err;
}

}  // namespace
}  // namespace tolvek::test
