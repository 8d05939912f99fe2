// SPDX-License-Identifier: GPL-3.0-or-later
// The things table's order and filters: every column's sort against the model's comparison of
// two rows, and what a real view keeps (selection, current cell, row numbers) through filter
// changes, sorts and changed values.
#include <gtest/gtest.h>

#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "sheet/FileSnapshot.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableFilter.h"
#include "ui/table/ThingsTableModel.h"

namespace tolvek::test {
namespace {

// Sorts, filters and re-fills a ThingsTableFilter over a ThingsTableModel and compares the rows it
// shows with lists worked out beside it. Harness sections become a FileSnapshot, ShowFile hands
// that to the model, and the filter's rows are mapped back to source rows or identifiers for the
// comparison. The order test works without a view; the selection test puts a QTableView on the
// filter, because the selection and the current cell live in the view's selection model. Stat
// columns are looked up by key, and a key without a column fails the test.
int StatColumn(const char* key) {
  for (int column = kTableFirstStatColumn; column < kTableRemainderColumn; ++column) {
    if (KeyOfTableColumn(column) == QString::fromUtf8(key)) return column;
  }
  ADD_FAILURE() << "no column " << key;
  return -1;
}

// Shared and const, so the same snapshot can be given to two models, as the order test does.
std::shared_ptr<const sheet::FileSnapshot> Snapshot(const std::string& bytes) {
  return std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::FromBytes(bytes));
}

// Things whose texts and numbers tie, differ only in case, share their first four letters, or
// lack the key: what a sort by keys can get wrong where a comparison of two rows does not.
std::string TrickyThings() {
  std::string text;
  int n = 0;
  // Taken by value: the id is written into the copy, replacing whatever the caller set. Ids run
  // from 30000 in the order of adding.
  const auto add = [&](SectionText section) {
    section.id = 30000 + n++;
    text += Section(section);
  };
  add({.identifier = "Шлем", .name = "Шлем 10", .type = kWeapons, .stats = {{"Force", "12"}}});
  add({.identifier = "шлем2", .name = "шлем 1", .type = kArmour, .stats = {{"Force", "$10"}}});
  add({.identifier = "helm", .name = "Шлем 1", .type = 77, .stats = {{"Force", "abc"}}, .imageId = kMailPicture});
  add({.identifier = "Helm2", .name = "Шлем 2", .stats = {{"Force", "16"}}, .without = {"Type"}});
  add({.identifier = "a", .name = "Шлемы", .type = kArmour, .stats = {{"Force", "-5"}, {"AntiPrLuck", "3"}}});
  add({.identifier = "ab", .name = "Шле", .type = kWeapons, .stats = {{"Force", "007"}}, .without = {"Luck"}});
  add({.identifier = "AB2", .name = "", .type = 77, .stats = {{"Force", "7"}}, .imageId = 0});
  add({.identifier = "abc", .name = "ab", .type = 3, .without = {"Name", "Force"}});
  add({.identifier = "Меч", .name = "AB", .type = kArmour, .stats = {{"Force", "7"}}});
  add({.identifier = "меч2", .name = "abc", .type = kWeapons, .stats = {{"Force", "12"}}, .imageId = kMailPicture});
  // The next two things hold the ends of the signed 32-bit range in Force. A comparison that
  // subtracted one from the other would overflow and could turn their order round.
  add({.identifier = "Ёж", .name = "Ёж", .stats = {{"Force", "2147483647"}}, .without = {"Type"}});
  add({.identifier = "ёж2", .name = "ёжик", .type = 3, .stats = {{"Force", "-2147483648"}}});
  // Keys in other letter case, quoted, repeated (the first counts), blanks around them.
  text += ToCp1251("[quoted]\r\nNAME = \"Шлем 3\"\r\nforce=\"5\"\r\nForce=99\r\ntype= 2 \r\nimageid='201'\r\n");
  // Names repeat every seven things: 0, 7 and 14 read "Посох 0", "посох 0" and "посох 0", equal
  // but for case. Force runs from 0 to 4, so four things share each value and the order among them
  // has to come from somewhere other than the number.
  for (int i = 0; i < 20; ++i) {
    add({.identifier = "thing" + std::to_string(i),
         .name = (i % 3 == 0 ? "Посох " : "посох ") + std::to_string(i % 7),
         .type = i % 2 == 0 ? kWeapons : 77,
         .stats = {{"Force", std::to_string(i % 5)}, {"Luck", i % 4 == 0 ? "x" : "1"}},
         .imageId = i % 3 == 0 ? 0 : kSwordPicture});
  }
  return text;
}

// Three routes to an order have to agree for each column: Compare on pairs of rows, OrderRows on a
// list of rows, and the filter's own sort read through mapToSource.
TEST(ThingsTableOrderTest, EveryColumnSortsAsTheComparisonOfTwoRows) {
  ThingsTableModel model;
  // Two type names that differ only in case: one rank, ties by file order.
  const QHash<std::int32_t, QString> types = {
      {kWeapons, QStringLiteral("Оружие")}, {kArmour, QStringLiteral("оружие")}, {3, "Броня"}};
  model.SetTypeNames(types);
  model.SetFirstType(kArmour);
  const auto snapshot = Snapshot(TrickyThings());
  model.ShowFile(snapshot);
  ThingsTableFilter filter(model);
  // The same things in a model whose rows are not worked out yet: the keys come from the sections.
  ThingsTableModel unread;
  // The second model needs the same type names and first type as the first, or its order could
  // differ for a reason that has nothing to do with how the keys are read.
  unread.SetTypeNames(types);
  unread.SetFirstType(kArmour);
  std::vector<int> fileOrder(static_cast<std::size_t>(model.rowCount()));
  std::iota(fileOrder.begin(), fileOrder.end(), 0);
  // A constant seed gives the same numbers in each run, so a failing order can be reproduced.
  std::mt19937 random(7);
  for (int column = 0; column < kTableColumnCount; ++column) {
    SCOPED_TRACE(KeyOfTableColumn(column).toStdString());
    std::vector<int> expected = fileOrder;
    // std::sort is not stable, so this gives one definite order only if Compare returns 0 for no
    // two different rows. Equal values therefore have to be told apart inside Compare.
    std::sort(expected.begin(), expected.end(),
              [&](int left, int right) { return model.Compare(left, right, column) < 0; });
    std::vector<int> rows = fileOrder;
    // Shuffled first, so that an OrderRows that left the list alone, or let ties keep their
    // incoming order, would not match.
    std::shuffle(rows.begin(), rows.end(), random);
    // OrderRows sorts in place, so the start order is kept for the second model.
    const std::vector<int> shuffled = rows;
    model.OrderRows(rows, column);
    EXPECT_EQ(rows, expected);
    // No cell of this model is asked for between ShowFile and OrderRows. A data or Compare call in
    // between could work its rows out first, and the other way of getting keys would go untested.
    unread.ShowFile(snapshot);
    rows = shuffled;
    unread.OrderRows(rows, column);
    EXPECT_EQ(rows, expected) << "keys read from the sections";

    filter.sort(column, Qt::DescendingOrder);
    std::vector<int> shown;
    for (int row = 0; row < filter.rowCount(); ++row) shown.push_back(filter.mapToSource(filter.index(row, 0)).row());
    // The whole list is reversed, ties included: two things with Force 12 that stand first and
    // tenth in the file come tenth before first here.
    EXPECT_EQ(shown, std::vector<int>(expected.rbegin(), expected.rend())) << "descending: ascending turned round";
  }
  filter.sort(-1);
  EXPECT_EQ(filter.mapToSource(filter.index(0, 0)).row(), 0) << "back in file order";
}

// The selection and the current cell stay on their things; rows keep their numbers in the file.
TEST(ThingsTableFilterViewTest, SelectionCurrentCellAndRowNumbersFollowTheThingsShown) {
  ThingsTableModel model;
  model.ShowFile(Snapshot(TrickyThings()));
  ThingsTableFilter filter(model);
  QTableView view;
  view.setModel(&filter);
  view.setSortingEnabled(true);
  // Enabling sorting makes QTableView sort at once by the header's current section. Column -1
  // takes that sort off, so the steps begin in file order.
  view.sortByColumn(-1, Qt::AscendingOrder);
  view.resize(800, 400);
  view.show();
  const int force = StatColumn("Force");
  // Mapped afresh at each call, since a filter or a sort gives the same thing another row.
  const auto at = [&](const char* identifier, int column) {
    return filter.mapFromSource(model.index(model.RowOfThing(ToCp1251(identifier)), column));
  };
  // selectedIndexes promises no order, so the names are sorted before they are compared.
  const auto selected = [&] {
    std::vector<std::string> things;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
      things.push_back(model.IdentifierAt(filter.mapToSource(index).row()) + "/" + std::to_string(index.column()));
    std::sort(things.begin(), things.end());
    return things;
  };
  view.selectionModel()->select(at("helm", kTableNameColumn), QItemSelectionModel::Select);
  view.selectionModel()->select(at("thing4", kTableNameColumn), QItemSelectionModel::Select);
  // NoUpdate moves the current cell without touching the selection. The two then sit in different
  // columns of helm and are followed separately.
  view.selectionModel()->setCurrentIndex(at("helm", force), QItemSelectionModel::NoUpdate);

  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> selected;  // identifier/column
    int shownRows;
  };
  const std::string name = "/" + std::to_string(kTableNameColumn);
  // Each step builds on the one before. Six things contain "шлем"; "шлем 1" leaves "Шлем 10",
  // "шлем 1" and "Шлем 1", and of these only helm has type 77. The last step shows 12 + 1 + 20 =
  // 33. The other selected thing, thing4, is hidden from the first step on.
  const std::vector<Step> steps = {
      {"a filter that keeps one of the two", [&] { filter.SetText(QString::fromUtf8("ШЛЕМ")); }, {"helm" + name}, 6},
      {"sorted by Force, descending", [&] { view.sortByColumn(force, Qt::DescendingOrder); }, {"helm" + name}, 6},
      {"another filter that keeps it", [&] { filter.SetText(QString::fromUtf8("шлем 1")); }, {"helm" + name}, 3},
      {"only things of type 77", [&] { filter.SetType(77); }, {"helm" + name}, 1},
      {"every thing again",
       [&] {
         filter.SetType(std::nullopt);
         filter.SetText(QString());
       },
       {"helm" + name},
       33},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(filter.rowCount(), step.shownRows);
    EXPECT_EQ(view.verticalHeader()->count(), step.shownRows);
    EXPECT_EQ(selected(), step.selected) << "the thing hidden once is not selected again";
    // An assertion, because the lines below read through this index.
    ASSERT_TRUE(view.currentIndex().isValid());
    EXPECT_EQ(model.IdentifierAt(filter.mapToSource(view.currentIndex()).row()), "helm");
    EXPECT_EQ(view.currentIndex().column(), force);
    // The row's number is its place in the file, wherever it stands.
    EXPECT_EQ(filter.headerData(view.currentIndex().row(), Qt::Vertical).toInt(), 3);
    EXPECT_EQ(filter.headerData(force, Qt::Horizontal).toString(), "Сила");
  }
  filter.SetText(QStringLiteral("no such thing"));
  EXPECT_EQ(filter.rowCount(), 0);
  EXPECT_FALSE(view.currentIndex().isValid());
  EXPECT_EQ(filter.headerData(force, Qt::Horizontal).toString(), "Сила") << "headings without rows";
  EXPECT_EQ(filter.CountText(), "показано 0 из 33");
}

// A new version of the things moves a row whose value the order or the filter looks at.
TEST(ThingsTableFilterViewTest, ChangedValuesMoveTheirRowsAndRowsCountAgain) {
  ThingsTableModel model;
  // Identifiers and their order are the same in each version, so the model keeps its rows instead
  // of resetting. The filter has to move them on the changed values alone.
  const auto file = [](const char* firstForce, const char* firstName) {
    return Sections({{.identifier = "one", .name = firstName, .stats = {{"Force", firstForce}}},
                     {.identifier = "two", .name = "Посох", .stats = {{"Force", "5"}}},
                     {.identifier = "three", .name = "Шлем", .stats = {{"Force", "9"}}}});
  };
  model.ShowFile(Snapshot(file("1", "Меч")));
  ThingsTableFilter filter(model);
  const auto shown = [&] {
    std::vector<std::string> things;
    for (int row = 0; row < filter.rowCount(); ++row)
      things.push_back(model.IdentifierAt(filter.mapToSource(filter.index(row, 0)).row()));
    return things;
  };
  filter.sort(StatColumn("Force"), Qt::AscendingOrder);
  EXPECT_EQ(shown(), (std::vector<std::string>{"one", "two", "three"}));
  model.ShowFile(Snapshot(file("7", "Меч")));
  // No sort is called again: one went from 1 to 7 and now stands between 5 and 9.
  EXPECT_EQ(shown(), (std::vector<std::string>{"two", "one", "three"}));
  filter.SetText(QString::fromUtf8("ш"));
  EXPECT_EQ(shown(), (std::vector<std::string>{"three"}));
  model.ShowFile(Snapshot(file("7", "Шпага")));
  // The new name "Шпага" lets one through the filter, and Force 7 puts it before three's 9.
  EXPECT_EQ(shown(), (std::vector<std::string>{"one", "three"}));
}

}  // namespace
}  // namespace tolvek::test
