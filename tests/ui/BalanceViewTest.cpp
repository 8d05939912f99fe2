// SPDX-License-Identifier: GPL-3.0-or-later
// The things table's Баланс view: its figures (the five numbers of a spread, the types in the
// type list's order, the things in the filter's order with their cost and budget), and the view
// in the real table window, where a click on a bar selects the bar's thing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "sheet/FileSnapshot.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/table/BalanceFigures.h"
#include "ui/table/BalanceView.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableFilter.h"
#include "ui/table/ThingsTableModel.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

// A middle value that falls between two items is their mean, and with an odd count the median
// belongs to neither half: 1 to 5 splits into {1, 2} and {4, 5}, giving 1.5 and 4.5. A single
// value has no halves, so it stands for all five numbers. The last case sorts to -3, 0, 2, 10, 10,
// 10: the median is (2 + 10) / 2 = 6 and the halves' medians are 0 and 10. The inputs are unsorted
// on purpose, and repeated values each count.
TEST(BalanceFiguresTest, FiveNumbersAreTheEndsTheMedianAndTheMediansOfTheHalves) {
  struct Case {
    std::vector<std::int32_t> values;
    FiveNumbers expected;
  };
  const Case cases[] = {
      {{7}, {7, 7, 7, 7, 7}},
      {{2, 1}, {1, 1, 1.5, 2, 2}},
      {{5, 1, 4, 2, 3}, {1, 1.5, 3, 4.5, 5}},
      {{4, 1, 3, 2}, {1, 1.5, 2.5, 3.5, 4}},
      {{-3, 10, 10, 0, 10, 2}, {-3, 0, 6, 10, 10}},
  };
  for (const Case& c : cases) EXPECT_EQ(FiveNumbersOf(c.values), c.expected) << ::testing::PrintToString(c.values);
}

TEST(BalanceFiguresTest, ThingsComeInTheFiltersOrderAndTypesInTheTypeListsOrder) {
  ThingsTableModel model;
  // The filter is built on the model, so it is declared after it and destroyed before it.
  ThingsTableFilter filter(model);
  model.SetTypeNames({{kWeapons, QStringLiteral("Оружие")}, {kArmour, QStringLiteral("Броня")}});
  // Costs and budgets come back in hundredths of a point, so this text is read below as 2000.
  model.SetBudgetText("20");
  model.ShowFile(std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::FromBytes(
      Sections({{.identifier = "a", .type = kArmour, .stats = {{"Force", "5"}, {"HandFight", "10"}}},
                {.identifier = "b", .type = 77, .stats = {{"Force", "30"}}},
                {.identifier = "c", .type = kWeapons, .stats = {{"Force", "1"}, {"MinDamage", "4"}}},
                {.identifier = "d", .type = kArmour, .stats = {{"Force", "abc"}}}}))));
  const std::size_t force = *StatIndex("Force");
  // Sorted by Force downwards, the things leave their file order a, b, c, d and become b (30), a
  // (5), c (1), d (unreadable).
  filter.sort(kTableFirstStatColumn + static_cast<int>(force), Qt::DescendingOrder);

  std::vector<std::string> order;
  for (const ThingBalance& thing : BalanceOfShown(model, filter)) {
    order.push_back(thing.identifier.toStdString() + " " + std::to_string(thing.cost) + "/" +
                    std::to_string(thing.budget));
  }
  // Force 5 and HandFight 10 cost 5 + 2; MinDamage 4 costs 1; an unreadable Force counts as 0.
  EXPECT_EQ(order, (std::vector<std::string>{"b 3000/2000", "a 700/2000", "c 200/2000", "d 0/2000"}));

  // The type order is passed in separately from the sorted rows: b is the first row, yet its type
  // 77 is not in this list and its spread goes to the end.
  const std::vector<TypeSpread> spreads = SpreadOfStat(model, filter, force, {kWeapons, kArmour});
  ASSERT_EQ(spreads.size(), 3U);
  EXPECT_EQ(spreads[0].typeName.toStdString(), "Оружие");
  EXPECT_EQ(spreads[1].typeName.toStdString(), "Броня");
  EXPECT_EQ(spreads[1].things, 2U);
  // Armour has a with Force 5 and d, whose "abc" counts as 0, so the spread is that of {0, 5} with
  // the median 2.5.
  EXPECT_EQ(spreads[1].numbers, (FiveNumbers{0, 0, 2.5, 5, 5}));
  EXPECT_EQ(spreads[2].typeName.toStdString(), "Тип 77") << "a type the list lacks comes last";
}

class BalanceViewTest : public ::testing::Test {
 protected:
  BalanceViewTest() {
    std::string things;
    // 60 things: more than a page of bars; thing37 over the budget of 120.
    for (int i = 0; i < 60; ++i) {
      const std::string name = "thing" + std::to_string(i);
      // Force equals the thing's number, except for thing37, so a bar's height tells which thing
      // it stands for. Even numbers are weapons and odd ones armour.
      things += Section({.identifier = name,
                         .type = i % 2 == 0 ? kWeapons : kArmour,
                         .stats = {{"Force", std::to_string(i == 37 ? 150 : i)}}});
    }
    window.WriteFile("things.prt", things);
    window.Open("things.prt");
    window.form->OpenThingsTable();
    table = window.form->ThingsTable();
    table->resize(1100, 800);
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and a constructor
    // cannot use it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(table));
    Find<QPushButton>(*table, "BalanceButton")->click();
    QApplication::processEvents();
  }

  BalanceView& balance() { return table->Balance(); }
  // The current row is a row of the filter, not of the model, so the identifier is read through
  // the filter. Any column may be current.
  std::string CurrentThing() {
    const QModelIndex current = table->View().currentIndex();
    return table->Filter().data(table->Filter().index(current.row(), kTableIdentifierColumn)).toString().toStdString();
  }

  WorkflowWindow window;
  ThingsTableWindow* table = nullptr;
};

TEST_F(BalanceViewTest, ChartsTheThingsTheFilterShowsAndFollowsIt) {
  ASSERT_TRUE(balance().isVisible());
  EXPECT_EQ(balance().Things().size(), 60U);
  EXPECT_TRUE(Find<QScrollBar>(balance(), "BalancePageBar")->isVisible()) << "60 bars do not fit one page";
  const auto* over = balance().TotalsChart().series().isEmpty()
                         ? nullptr
                         : qobject_cast<QStackedBarSeries*>(balance().TotalsChart().series().front());
  ASSERT_NE(over, nullptr);
  // The chart holds one page of bars, not all 60 things.
  EXPECT_EQ(over->barSets().at(0)->count(), BalanceView::kBarsShown);

  Find<QLineEdit>(*table, "FilterEdit")->setText("thing3");
  QApplication::processEvents();
  std::vector<std::string> shown;
  for (const ThingBalance& thing : balance().Things()) shown.push_back(thing.identifier.toStdString());
  EXPECT_EQ(shown, (std::vector<std::string>{"thing3", "thing30", "thing31", "thing32", "thing33", "thing34", "thing35",
                                             "thing36", "thing37", "thing38", "thing39"}));
  EXPECT_FALSE(Find<QScrollBar>(balance(), "BalancePageBar")->isVisible());
  // thing37's Force 150 is 30 over the budget of 120: its bar's upper part.
  const auto* bars = qobject_cast<QStackedBarSeries*>(balance().TotalsChart().series().front());
  // Place 8 is thing37, after thing3 and thing30 to thing36. The first bar set holds the part
  // within the budget, the second what exceeds it: 150 = 120 + 30.
  EXPECT_EQ(bars->barSets().at(0)->at(8), 120);
  EXPECT_EQ(bars->barSets().at(1)->at(8), 30);
  // The spread of Force: weapons (even) and armour (odd), in the type list's order.
  ASSERT_EQ(balance().Spreads().size(), 2U);
  EXPECT_EQ(balance().Spreads()[0].typeName.toStdString(), "Оружие");
  // The weapons left are 30, 32, 34, 36 and 38; the armour's highest is thing37 with 150.
  EXPECT_EQ(balance().Spreads()[0].numbers.highest, 38);
  EXPECT_EQ(balance().Spreads()[1].numbers.highest, 150);
}

TEST_F(BalanceViewTest, AClickOnABarSelectsItsThingInTheRows) {
  Find<QLineEdit>(*table, "FilterEdit")->setText("thing3");
  QApplication::processEvents();
  auto* chartView = Find<QChartView>(balance(), "BalanceTotalsChart");
  QChart& chart = balance().TotalsChart();
  QAbstractSeries* bars = chart.series().front();
  // The middle of the fifth bar (thing33, Force 33).
  const QPointF place = chart.mapToPosition(QPointF(4, 33.0 / 2), bars);
  // The point goes from the chart's own coordinates to the scene's and then to the view's pixels,
  // which are what a mouse event carries.
  const QPoint click = chartView->mapFromScene(chart.mapToScene(place));
  // A graphics view takes its mouse events on the viewport, so the click is sent there.
  QTest::mouseClick(chartView->viewport(), Qt::LeftButton, {}, click);
  EXPECT_EQ(CurrentThing(), "thing33");

  // Going to a thing beyond the page in the rows moves the page to its bar.
  Find<QLineEdit>(*table, "FilterEdit")->clear();
  QApplication::processEvents();
  // The page starts at the first thing here, so the move checked below comes from the change of
  // the current row.
  EXPECT_EQ(balance().FirstOnPage(), 0);
  // RowOfThing gives a row of the model, while the view works on the filter's rows, hence the
  // mapping.
  table->View().setCurrentIndex(
      table->Filter().mapFromSource(table->Model().index(table->Model().RowOfThing("thing55"), kTableNameColumn)));
  EXPECT_GT(balance().FirstOnPage(), 15);
  // ClickBar counts from the page's first bar: were the page to start at 20, thing55 would be bar
  // 35.
  balance().ClickBar(55 - balance().FirstOnPage());
  EXPECT_EQ(CurrentThing(), "thing55");
}

}  // namespace
}  // namespace tolvek::test
