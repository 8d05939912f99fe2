// SPDX-License-Identifier: GPL-3.0-or-later
// The things table's Export and Import beside the real main window: the same files as
// tolvek-prt's export and import, in the Russian form the table shows.
#include <gtest/gtest.h>

#include <string>

#include "sheet/RussianHeadings.h"
#include "sheet/ThingColumns.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

class TableFilesTest : public ::testing::Test {
 protected:
  TableFilesTest() {
    window.WriteFile("things.prt", ToCp1251("[sword]\r\nName=Меч\r\nForce=1\r\n[axe]\r\nName=Топор\r\n"));
    window.Open("things.prt");
    window.form->OpenThingsTable();
    table = window.form->ThingsTable();
  }

  WorkflowWindow window;
  ThingsTableWindow* table = nullptr;
};

// A table saved by a Russian Excel (Windows-1251, ";" ending every line, floats, the Russian
// headings and type names) comes in; a formula-looking name goes out marked, as the command line
// writes it.
TEST_F(TableFilesTest, ImportsARussianSpreadsheetsSaveAndExportsFormulasMarked) {
  window.WriteFile("edited.csv", ToCp1251("Идентификатор;Название;Сила;Тип;\r\nsword;=1+1;4.0;;\r\n"
                                          "axe;Секира;;Броня;\r\n"));
  window.boxes.fileAnswers.push_back(window.Path("edited.csv"));
  window.boxes.questionAnswers.push_back(false);
  table->ImportTable();
  EXPECT_EQ(window.boxes.errors, std::vector<QString>{});
  EXPECT_EQ(window.FileBytes("things.prt"),
            ToCp1251("[sword]\r\nName==1+1\r\nForce=4\r\n[axe]\r\nName=Секира\r\nType=2\r\n"));

  window.boxes.fileAnswers.push_back(window.Path("out.csv"));
  table->ExportTable();
  const std::string exported = window.FileBytes("out.csv").value_or("");
  EXPECT_TRUE(exported.starts_with("\xEF\xBB\xBFIdentifier;Name;ID;Type;")) << exported;
  EXPECT_NE(exported.find("\r\nsword;'=1+1;;;;;4;"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\r\naxe;Секира;"), std::string::npos) << exported;
}

// The command line's Russian headings are the table window's own.
TEST(TableHeadings, TheRussianFormIsHeadedAsTheTableWindowIs) {
  for (int column = 0; column < kTableColumnCount; ++column) {
    const auto sheetColumn = SheetColumnOf(column);
    if (!sheetColumn && column != kTableIdentifierColumn) continue;
    const std::size_t key = sheetColumn.value_or(sheet::kIdentifierColumn);
    EXPECT_EQ(
        QString::fromUtf8(sheet::RussianHeading(key).data(), static_cast<qsizetype>(sheet::RussianHeading(key).size())),
        HeadingOf(column))
        << KeyOfTableColumn(column).toStdString();
  }
}

}  // namespace
}  // namespace tolvek::test
