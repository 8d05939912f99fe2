// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Баланс view of the things table: for the things its filter shows, a bar for each thing's
// stat cost against its budget (what lies over the budget in a colour of its own, the budget a
// line), a page of bars at a time, and how a chosen stat spreads over the things of each type
// (a box for each type). A click on a bar chooses its thing.
#include <QWidget>
#include <cstdint>
#include <vector>

#include "ui/table/BalanceFigures.h"

class QBarSet;
class QChart;
class QChartView;
class QComboBox;
class QScrollBar;
class QTimer;

namespace tolvek {

class ThingsTableModel;
class ThingsTableFilter;

// Object names: BalanceTotalsChart, BalancePageBar, BalanceStatLabel, BalanceStatCombo,
// BalanceSpreadChart.
class BalanceView : public QWidget {
  Q_OBJECT

 public:
  // Bars on one page of the totals chart.
  static constexpr int kBarsShown = 40;

  BalanceView(const ThingsTableModel& model, const ThingsTableFilter& filter, QWidget* parent = nullptr);
  ~BalanceView() override;

  // The order in which the spread chart lists the types (the main window's type list).
  void SetTypeOrder(std::vector<std::int32_t> types);
  // Works the charts out again for the rows the filter now shows; while the view is hidden, once
  // it is shown.
  void Refresh();
  // Puts the bar of the thing of that model row on the page and marks it; none: marks none.
  void ShowThing(int row);

  // What is charted, for tests: the shown things in the filter's order, the first on the page,
  // the spreads of the chosen stat.
  const std::vector<ThingBalance>& Things() const { return things_; }
  int FirstOnPage() const;
  const std::vector<TypeSpread>& Spreads() const { return spreads_; }
  QChart& TotalsChart() const;
  QChart& SpreadChart() const;
  // Chooses the thing of the bar at that place on the page, as a click on it does.
  void ClickBar(int indexOnPage);

 signals:
  // A bar was clicked: the model row of its thing.
  void thingChosen(int row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RefreshNow();
  void ShowPage();
  void ShowSpread();

  const ThingsTableModel& model_;
  const ThingsTableFilter& filter_;
  std::vector<std::int32_t> typeOrder_;
  std::vector<ThingBalance> things_;
  std::vector<TypeSpread> spreads_;
  QChartView* totals_ = nullptr;
  QChartView* spread_ = nullptr;
  QScrollBar* page_ = nullptr;
  QComboBox* stat_ = nullptr;
  QTimer* refresh_ = nullptr;
  std::vector<QBarSet*> pageSets_;
  int marked_ = -1;
  bool stale_ = true;
};

}  // namespace tolvek
