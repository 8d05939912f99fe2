// SPDX-License-Identifier: GPL-3.0-or-later
// The things table's rows, columns, sorting and filtering on small files, without a window.
#include <gtest/gtest.h>

#include <QBrush>
#include <memory>
#include <string>
#include <vector>

#include "sheet/FileSnapshot.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/table/TableClipboard.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableFilter.h"
#include "ui/table/ThingsTableModel.h"

namespace tolvek::test {
namespace {

// Checks what ThingsTableModel answers for cells, headings and marks, which rows ThingsTableFilter
// makes of them and in what order, and how blocks of cells turn into TSV text and back. The
// fixture shows three things in the model and lays the filter over it. Cell reads the model by
// identifier, so sorting does not affect it, while Shown reads the filter's rows as they stand.
// The check-words test builds a model for each case, and the clipboard tests need neither model
// nor filter.
int StatColumn(const char* key) {
  for (int column = kTableFirstStatColumn; column < kTableRemainderColumn; ++column) {
    if (KeyOfTableColumn(column) == QString::fromUtf8(key)) return column;
  }
  ADD_FAILURE() << "no column " << key;
  return -1;
}

// Three things: a complete sword, a shield with a positive anti-amulet and an unreadable Luck,
// and an axe without Force whose Type the catalogue lacks.
std::string ThreeThings() {
  // The order counts: tests address sword as row 0 and axe as row 2, and the case without any
  // filter expects this order. For axe, the entry in without wins over the Force given in stats.
  return Sections(
      {{.identifier = "sword", .name = "Меч", .type = kWeapons, .stats = {{"Force", "12"}}},
       {.identifier = "Щит",
        .name = "Большой щит",
        .type = kArmour,
        .stats = {{"Force", "$10"}, {"Luck", "abc"}, {"AntiPrLuck", "3"}},
        .imageId = kMailPicture},
       {.identifier = "axe", .name = "Топор", .type = 77, .stats = {{"Force", "9"}}, .without = {"Force"}}});
}

// GoogleTest constructs the fixture anew for each test, so a changed budget, mark or filter does
// not reach the next one.
class ThingsTableModelTest : public ::testing::Test {
 protected:
  ThingsTableModelTest() : filter(model) {
    // Type 77 gets no name here, which is what makes the type cell of axe fall back to a number.
    model.SetTypeNames({{kWeapons, QStringLiteral("Оружие")}, {kArmour, QStringLiteral("Броня")}});
    model.ShowFile(std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::FromBytes(ThreeThings())));
  }

  // The identifier is converted to Windows-1251 first, the form in which RowOfThing is given it.
  // The role lets the same helper read tooltips.
  QString Cell(const char* identifier, int column, int role = Qt::DisplayRole) const {
    return model.data(model.index(model.RowOfThing(ToCp1251(identifier)), column), role).toString();
  }

  // The identifiers as the filter shows them, in its order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (int row = 0; row < filter.rowCount(); ++row)
      shown.push_back(filter.data(filter.index(row, kTableIdentifierColumn)).toString().toStdString());
    return shown;
  }

  // Has to stay above filter: members are constructed in the order of their declaration, and the
  // filter's constructor is given this model.
  ThingsTableModel model;
  ThingsTableFilter filter;
};

TEST_F(ThingsTableModelTest, ColumnsShowTheFileAsTheMainWindowWould) {
  ASSERT_EQ(model.rowCount(), 3);
  ASSERT_EQ(model.columnCount(), kTableColumnCount);
  EXPECT_EQ(model.headerData(StatColumn("Force"), Qt::Horizontal).toString(), "Сила");
  EXPECT_EQ(model.headerData(StatColumn("Force"), Qt::Horizontal, Qt::ToolTipRole).toString(), "Force: Сила");
  EXPECT_EQ(model.headerData(StatColumn("AntiPrLuck"), Qt::Horizontal).toString(), "Об.удачи противника");
  EXPECT_EQ(model.headerData(StatColumn("HandFight"), Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
            QColor(128, 255, 128));

  EXPECT_EQ(Cell("Щит", kTableNameColumn), "Большой щит");
  EXPECT_EQ(Cell("sword", kTableTypeColumn), "Оружие");
  EXPECT_EQ(Cell("axe", kTableTypeColumn), "Тип 77") << "a Type the catalogue lacks, worded as the main window";
  EXPECT_EQ(Cell("Щит", StatColumn("Force")), "$10") << "texts as the file holds them";
  EXPECT_EQ(Cell("sword", kTableImageIdColumn), QString::number(kSwordPicture));
  // 120 less Force 12: 108; the shield: 120 - 16 (Force $10) + 0.6 (AntiPrLuck 3 at -0.2) = 104.60.
  EXPECT_EQ(Cell("sword", kTableRemainderColumn), "108.00");
  EXPECT_EQ(Cell("Щит", kTableRemainderColumn), "104.60");
  // The remainder follows a new budget without another ShowFile: 10 less Force 12 is -2.00.
  model.SetBudgetText("10");
  EXPECT_EQ(Cell("sword", kTableRemainderColumn), "-2.00");
}

TEST_F(ThingsTableModelTest, CheckColumnAndMarksSayWhatTheChecksAndTheIntegerRuleFind) {
  EXPECT_EQ(Cell("sword", kTableCheckColumn), "в порядке");
  // The unreadable Luck "abc" is worded as a missing stat, and the positive AntiPrLuck follows as
  // the second finding.
  EXPECT_EQ(Cell("Щит", kTableCheckColumn), "нет «Удача»; «Об.удачи противника» больше 0");
  // The tooltip carries the full messages, one to a line, and in the other order: the positive
  // stat first, the missing one second.
  EXPECT_EQ(Cell("Щит", kTableCheckColumn, Qt::ToolTipRole),
            "АнтиОбереги не отрицательны. Проверьте пожалуйста.\n"
            "Ошибка в параметрах вещи \"Большой щит\" (первый недостающий стат: Удача)");
  // The missing Force is the only finding expected; a Type without a name is not one.
  EXPECT_EQ(Cell("axe", kTableCheckColumn), "нет «Сила»");

  const QModelIndex luck = model.index(model.RowOfThing(ToCp1251("Щит")), StatColumn("Luck"));
  // The mark is for a text that is there but gives no integer. "abc" has it, and its tooltip tells
  // which number is used instead.
  EXPECT_TRUE(model.data(luck, ThingsTableModel::kUnreadableRole).toBool());
  EXPECT_EQ(model.data(luck, Qt::ToolTipRole).toString(), "читается как 0");
  const QModelIndex hexForce = model.index(model.RowOfThing(ToCp1251("Щит")), StatColumn("Force"));
  EXPECT_FALSE(model.data(hexForce, ThingsTableModel::kUnreadableRole).toBool()) << "$10 reads as 16";
  const QModelIndex missing = model.index(model.RowOfThing("axe"), StatColumn("Force"));
  EXPECT_FALSE(model.data(missing, ThingsTableModel::kUnreadableRole).toBool()) << "a missing key is no text";
}

// The check column speaks of stats as the window's editors are captioned, never by their keys.
TEST(ThingsTableCheckWordsTest, NameEachStatByTheWindowsCaption) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> stats;
    std::vector<std::string> without;
    const char* words;
  };
  // "abc" is worded like a missing key. In the case with three positive stats two are named:
  // AntiPrLuck 4 is left out beside AntiPrShirk 3. In the last case $4 reads as 4 and counts as
  // above 0, -4 does not, and the missing stat comes first.
  const Case cases[] = {
      {{}, {"Constitution"}, "нет «Сложение»"},
      {{{"Luck", "abc"}}, {}, "нет «Удача»"},
      {{{"AntiPrCritical", "2"}}, {}, "«Об.крита противника» больше 0"},
      {{{"AntiAttack", "1"}, {"AntiPrShirk", "3"}, {"AntiPrLuck", "4"}},
       {},
       "«Об.уворота противника» больше 0; «Вл.оружием противника» больше 0"},
      {{{"AntiAccuracy", "$4"}, {"AntiHandFight", "-4"}},
       {"MinDamage"},
       "нет «Мин.урон»; «Меткость противника» больше 0"},
  };
  for (const Case& c : cases) {
    ThingsTableModel model;
    model.ShowFile(std::make_shared<const sheet::FileSnapshot>(
        sheet::FileSnapshot::FromBytes(Section({.identifier = "thing", .stats = c.stats, .without = c.without}))));
    EXPECT_EQ(model.data(model.index(0, kTableCheckColumn)).toString().toStdString(), c.words);
  }
}

TEST_F(ThingsTableModelTest, SortsNumbersAsNumbersAndTextsWithoutCase) {
  filter.sort(StatColumn("Force"), Qt::AscendingOrder);
  // axe: none (0), sword 12, shield $10 = 16: as numbers, not as texts ("$10" < "12").
  EXPECT_EQ(Shown(), (std::vector<std::string>{"axe", "sword", "Щит"}));
  filter.sort(StatColumn("Force"), Qt::DescendingOrder);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Щит", "sword", "axe"}));
  filter.sort(kTableNameColumn, Qt::AscendingOrder);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Щит", "sword", "axe"})) << "Большой, Меч, Топор";
  // By value: 104.60 for the shield, 108.00 for the sword, and axe, with no Force to pay for,
  // above both.
  filter.sort(kTableRemainderColumn, Qt::AscendingOrder);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Щит", "sword", "axe"}));
  filter.sort(kTableCheckColumn, Qt::DescendingOrder);
  // Only the last place is checked. The sword is the one thing without findings; how the other two
  // stand to each other is left open.
  EXPECT_EQ(Shown().back(), "sword");
}

TEST_F(ThingsTableModelTest, FiltersByIdentifierOrNameInAnyCaseByTypeAndByFindings) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> type;
    bool onlyWithFindings;
    std::vector<std::string> shown;
  };
  // The three conditions hold together: "x" with only findings shown leaves axe alone. An empty
  // text or a type of nullopt filters nothing.
  const std::vector<Case> cases = {
      {"", std::nullopt, false, {"sword", "Щит", "axe"}},
      {"ЩИТ", std::nullopt, false, {"Щит"}},       // Cyrillic identifier, other case
      {"большой", std::nullopt, false, {"Щит"}},   // Cyrillic name, other case
      {"OR", std::nullopt, false, {"sword"}},      // "sword"
      {"о", std::nullopt, false, {"Щит", "axe"}},  // "Большой", "Топор"
      {"", kWeapons, false, {"sword"}},
      {"", std::nullopt, true, {"Щит", "axe"}},
      {"x", std::nullopt, true, {"axe"}},
  };
  // Each case sets all three conditions, so none is left over from the case before.
  for (const Case& c : cases) {
    filter.SetText(QString::fromUtf8(c.text));
    filter.SetType(c.type);
    filter.SetOnlyWithFindings(c.onlyWithFindings);
    EXPECT_EQ(Shown(), c.shown) << c.text;
  }
  // This letter is Cyrillic. It stands in "Большой щит" and "Топор" but is not the Latin o of
  // "sword", hence 2 of 3.
  filter.SetText("о");
  filter.SetType(std::nullopt);
  filter.SetOnlyWithFindings(false);
  EXPECT_EQ(filter.CountText(), "показано 2 из 3");
  // Digits are grouped in threes from the right, and a number below 1000 stays whole.
  EXPECT_EQ(GroupedCount(10000), "10 000");
  EXPECT_EQ(GroupedCount(1234567), "1 234 567");
  EXPECT_EQ(GroupedCount(999), "999");
}

TEST_F(ThingsTableModelTest, MarksTheThingBeingEditedAndKeepsRowsWhenTheSameThingsComeAgain) {
  model.SetMarkedThing("sword");
  EXPECT_TRUE(model.data(model.index(0, kTableNameColumn), Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(model.data(model.index(2, kTableNameColumn), Qt::FontRole).value<QFont>().bold());
  // Connected after the fixture's own ShowFile, so the counters see only the two calls below.
  int resets = 0;
  int changes = 0;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
  std::string changed = ThreeThings();
  // The first "Force=12" in the text belongs to sword, and the replacement changes that one value.
  // Identifiers and order stay, which is the condition for keeping the rows.
  changed.replace(changed.find("Force=12"), 8, "Force=13");
  model.ShowFile(std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::FromBytes(changed)));
  EXPECT_EQ(resets, 0) << "the same things in the same order keep the selection";
  // One changed thing, one dataChanged signal.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Cell("sword", StatColumn("Force")), "13");
  model.ShowFile(
      std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::FromBytes(Sections({{.identifier = "sword"}}))));
  // The list of things is now another one, so the rows cannot be kept and the model resets.
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(model.rowCount(), 1);
}

TEST(TableClipboardTest, TsvRoundTripsCellsWithTabsQuotesAndLineBreaks) {
  const CellBlock block = {{"a", "b\tc", "say \"hi\""}, {"two\nlines", "", "Меч"}};
  const QString tsv = BlockToTsv(block);
  // A cell with a tab, a quote or a line break is put in quotes, and quotes inside it are doubled.
  // Other cells go bare, an empty one as nothing between two tabs, and each row ends with CR LF,
  // the last one too.
  EXPECT_EQ(tsv, "a\t\"b\tc\"\t\"say \"\"hi\"\"\"\r\n\"two\nlines\"\t\tМеч\r\n");
  EXPECT_EQ(BlockFromTsv(tsv), block);
  EXPECT_EQ(BlockFromTsv("5"), (CellBlock{{"5"}}));
  // A bare LF also ends a row, the one at the end of the text adds no empty row, and rows may
  // differ in length.
  EXPECT_EQ(BlockFromTsv("1\t2\n3\n"), (CellBlock{{"1", "2"}, {"3"}}));
  // Empty text is a block without rows, not one empty cell.
  EXPECT_EQ(BlockFromTsv(""), CellBlock{});
}

// The size a paste is judged by is the size of the block it would make, counted without it.
TEST(TableClipboardTest, TheMeasuredSizeIsTheBlocksSize) {
  const QString texts[] = {
      "",
      "5",
      "1\t2\n3\n",
      "a\t\"two\nlines\"\tc\r\nd\r\n",
      "\"say \"\"hi\"\"\"\t\t\n\n\n",
      "x\ty\tz\rw\r\n1\t2\t3\t4\n",
      "\"never closed\tstill\nin it",
      "\t\t",
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    const CellBlock block = BlockFromTsv(text);
    // The 2 is the widest a row after the first may be.
    const TsvBlockSize size = MeasureTsv(text, 2);
    ASSERT_EQ(size.rows, static_cast<qsizetype>(block.size()));
    // An empty block has no front(), which the checks below read.
    if (block.empty()) continue;
    EXPECT_EQ(size.firstRowCells, block.front().size());
    // firstRowEnd cuts the text so that the part before it reads as the first row alone, even
    // where a quoted cell holds a line break.
    EXPECT_EQ(BlockFromTsv(text.first(size.firstRowEnd)), CellBlock{block.front()});
    // Row numbers count from 1, and 0 means that no later row is too wide. The first row's own
    // width is not judged: three cells followed by a row holding just "d" still give 0.
    qsizetype tooWide = 0;
    for (std::size_t r = 1; r < block.size() && tooWide == 0; ++r) {
      if (block[r].size() > 2) tooWide = static_cast<qsizetype>(r) + 1;
    }
    EXPECT_EQ(size.firstLaterRowTooWide, tooWide);
  }
}

}  // namespace
}  // namespace tolvek::test
