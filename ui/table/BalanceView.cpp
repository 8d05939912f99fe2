// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/BalanceView.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "model/StatTable.h"
#include "ui/AccessibleNames.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableFilter.h"
#include "ui/table/ThingsTableModel.h"

namespace tolvek {
namespace {

// Draws two charts from the figures that BalanceOfShown and SpreadOfStat work out for the filter's
// rows. Refresh marks them stale and, while the view is visible, starts a timer; RefreshNow then
// takes new things, fits the page bar's range to them and draws both charts. A move of the page
// bar redraws the totals from the things already held, while a newly chosen stat is worked out
// afresh. Places on the page and places in things_ differ by the page bar's value, so the bar's
// range and things_ have to change together.
double Points(std::int64_t hundredths) { return static_cast<double>(hundredths) / 100.0; }

// Deletes the chart's series and axes (a chart gives up an axis it removes without deleting it).
void ClearChart(QChart& chart) {
  chart.removeAllSeries();
  // axes() returns a list by value, so axes can be removed from the chart while the loop runs over
  // it.
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    delete axis;
  }
}

QChartView* MakeChartView(const char* name, QWidget* parent) {
  auto* view = new QChartView(new QChart, parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setRenderHint(QPainter::Antialiasing);
  view->chart()->legend()->setAlignment(Qt::AlignBottom);
  view->setMinimumHeight(220);
  return view;
}

// An axis of values from a to b, with some room above the highest.
QValueAxis* ValueAxis(double least, double most) {
  auto* axis = new QValueAxis;
  // Zero is kept in the range, and the range is at least 1 high, so that a chart without values
  // still has an axis. From -5 and 100 the range is -5 to 105.25 before it is rounded to nice
  // numbers.
  least = std::min(least, 0.0);
  most = std::max(most, least + 1);
  axis->setRange(least, most + (most - least) * 0.05);
  axis->applyNiceNumbers();
  axis->setLabelFormat(QStringLiteral("%.0f"));
  return axis;
}

}  // namespace

BalanceView::BalanceView(const ThingsTableModel& model, const ThingsTableFilter& filter, QWidget* parent)
    : QWidget(parent), model_(model), filter_(filter) {
  setObjectName(QStringLiteral("BalanceView"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* totalsSide = new QVBoxLayout;
  totals_ = MakeChartView("BalanceTotalsChart", this);
  totals_->chart()->setTitle(tr("Статы вещей и их бюджет"));
  page_ = new QScrollBar(Qt::Horizontal, this);
  page_->setObjectName(QStringLiteral("BalancePageBar"));
  page_->setPageStep(kBarsShown);
  page_->setSingleStep(1);
  totalsSide->addWidget(totals_, 1);
  totalsSide->addWidget(page_);
  layout->addLayout(totalsSide, 3);

  auto* spreadSide = new QVBoxLayout;
  auto* statRow = new QHBoxLayout;
  auto* statLabel = new QLabel(tr("Стат:"), this);
  statLabel->setObjectName(QStringLiteral("BalanceStatLabel"));
  stat_ = new QComboBox(this);
  stat_->setObjectName(QStringLiteral("BalanceStatCombo"));
  for (std::size_t stat = 0; stat < kStatCount; ++stat)
    stat_->addItem(HeadingOf(kTableFirstStatColumn + static_cast<int>(stat)), static_cast<int>(stat));
  // The items were added in stat order, so a stat's index is also its place in the list.
  stat_->setCurrentIndex(static_cast<int>(*StatIndex("Force")));
  statLabel->setBuddy(stat_);
  statRow->addWidget(statLabel);
  statRow->addWidget(stat_, 1);
  spread_ = MakeChartView("BalanceSpreadChart", this);
  spreadSide->addLayout(statRow);
  spreadSide->addWidget(spread_, 1);
  layout->addLayout(spreadSide, 2);

  totals_->setAccessibleName(tr("Статы вещей и их бюджет"));
  totals_->setAccessibleDescription(tr("Столбец на каждую показанную вещь; щелчок выбирает её в таблице"));
  page_->setAccessibleName(tr("Прокрутка столбцов вещей"));
  NameAfterLabel(stat_, QStringLiteral("BalanceStatLabel"));
  NameDroppedList(stat_, tr("Список статов"));
  spread_->setAccessibleName(tr("Разброс стата по типам"));

  refresh_ = new QTimer(this);
  refresh_->setSingleShot(true);
  // With no delay the timer fires once control is back in the event loop; starting it again before
  // that still gives one timeout.
  refresh_->setInterval(0);
  connect(refresh_, &QTimer::timeout, this, &BalanceView::RefreshNow);
  // Connected after the list is filled and its first stat chosen, so that building the view draws
  // nothing; the first drawing comes with showEvent or a refresh.
  connect(page_, &QScrollBar::valueChanged, this, &BalanceView::ShowPage);
  connect(stat_, &QComboBox::currentIndexChanged, this, &BalanceView::ShowSpread);
}

BalanceView::~BalanceView() = default;

QChart& BalanceView::TotalsChart() const { return *totals_->chart(); }
QChart& BalanceView::SpreadChart() const { return *spread_->chart(); }
int BalanceView::FirstOnPage() const { return page_->value(); }

void BalanceView::SetTypeOrder(std::vector<std::int32_t> types) {
  // The same order again costs no redrawing.
  if (types == typeOrder_) return;
  typeOrder_ = std::move(types);
  Refresh();
}

void BalanceView::Refresh() {
  // Stays set while the view is hidden, which is how showEvent knows that the charts have to be
  // worked out.
  stale_ = true;
  // Many changes in one pass of the event loop (a reload, a filter) are charted once.
  if (isVisible()) refresh_->start();
}

void BalanceView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) RefreshNow();
}

void BalanceView::RefreshNow() {
  // When showEvent gets here first, a timeout still pending would chart the same rows a second
  // time.
  refresh_->stop();
  stale_ = false;
  things_ = BalanceOfShown(model_, filter_);
  // A smaller range can move the bar's value, and its signal would draw the page before this
  // method does.
  const QSignalBlocker quiet(page_);
  // The greatest value is the first bar of the last full page: 100 things give 60, a page of 60 to
  // 99. With 40 things or fewer it is 0 and the bar is hidden.
  page_->setRange(0, std::max(0, static_cast<int>(things_.size()) - kBarsShown));
  page_->setVisible(page_->maximum() > 0);
  ShowPage();
  ShowSpread();
}

void BalanceView::ShowPage() {
  QChart& chart = *totals_->chart();
  ClearChart(chart);
  // ClearChart has just deleted the bar sets these pointers led to.
  pageSets_.clear();
  const std::size_t first = static_cast<std::size_t>(page_->value());
  const std::size_t end = std::min(things_.size(), first + kBarsShown);
  auto* within = new QBarSet(tr("в бюджете"));
  auto* over = new QBarSet(tr("сверх бюджета"));
  within->setColor(QColor(70, 130, 180));
  over->setColor(QColor(200, 40, 40));
  within->setSelectedColor(QColor(255, 170, 0));
  over->setSelectedColor(QColor(255, 170, 0));
  auto* budget = new QLineSeries;
  budget->setName(tr("бюджет"));
  QStringList identifiers;
  double least = 0;
  double most = 1;
  for (std::size_t at = first; at < end; ++at) {
    const ThingBalance& thing = things_[at];
    // The part within the budget and the part over it add up to the cost. A cost of 12.50 against
    // 10 gives 10 and 2.50; a budget below zero counts as 0 here, so a cost of 5 is then wholly
    // over it. A negative cost stays whole in the first part.
    const std::int64_t inside = std::min(thing.cost, std::max<std::int64_t>(thing.budget, 0));
    within->append(Points(inside));
    over->append(Points(thing.cost - inside));
    // Categories lie at 0, 1, 2 and so on along the axis, so a point's x is its bar's place on the
    // page, not in things_.
    budget->append(static_cast<double>(at - first), Points(thing.budget));
    identifiers.push_back(thing.identifier);
    least = std::min({least, Points(thing.cost), Points(thing.budget)});
    most = std::max({most, Points(thing.cost), Points(thing.budget)});
  }
  auto* bars = new QStackedBarSeries;
  bars->append(within);
  bars->append(over);
  chart.addSeries(bars);
  chart.addSeries(budget);
  auto* names = new QBarCategoryAxis;
  names->append(identifiers);
  names->setLabelsAngle(-90);
  names->setTruncateLabels(false);
  chart.addAxis(names, Qt::AlignBottom);
  QValueAxis* values = ValueAxis(least, most);
  chart.addAxis(values, Qt::AlignLeft);
  // Series and axes must both belong to the chart before they can be attached to each other, hence
  // after the addSeries and addAxis calls.
  for (QAbstractSeries* series : chart.series()) {
    series->attachAxis(names);
    series->attachAxis(values);
  }
  pageSets_ = {within, over};
  for (QBarSet* set : pageSets_) {
    connect(set, &QBarSet::clicked, this, [this](int index) { ClickBar(index); });
    connect(set, &QBarSet::hovered, this, [this](bool entered, int index) {
      // The index counts from the start of the page. It is checked against things_ because the
      // handler runs later than the drawing.
      const std::size_t at = static_cast<std::size_t>(page_->value() + index);
      if (!entered || at >= things_.size()) return QToolTip::hideText();
      const ThingBalance& thing = things_[at];
      QToolTip::showText(QCursor::pos(), tr("%1: статы %2 из %3")
                                             .arg(thing.identifier, QString::number(Points(thing.cost), 'f', 2),
                                                  QString::number(Points(thing.budget), 'f', 2)));
    });
  }
  ShowThing(marked_);
}

void BalanceView::ClickBar(int indexOnPage) {
  const std::size_t at = static_cast<std::size_t>(page_->value() + indexOnPage);
  if (indexOnPage < 0 || at >= things_.size()) return;
  // The signal carries the model row, which does not depend on the filter's order or on the page.
  const int row = things_[at].row;
  ShowThing(row);
  emit thingChosen(row);
}

void BalanceView::ShowThing(int row) {
  marked_ = row;
  for (QBarSet* set : pageSets_) set->deselectAllBars();
  const auto found =
      std::find_if(things_.begin(), things_.end(), [row](const ThingBalance& t) { return t.row == row; });
  // A row the filter does not show is still remembered in marked_, but no bar is marked for it.
  if (row < 0 || found == things_.end()) return;
  const int at = static_cast<int>(found - things_.begin());
  // Of 100 things, the one at place 75 is not on the page that starts at 0. The page bar goes to
  // 60, its maximum, and the thing is bar 15 there.
  if (at < page_->value() || at >= page_->value() + kBarsShown) {
    page_->setValue(std::min(at, page_->maximum()));  // draws the page, which marks the bar
    return;
  }
  // Both sets are marked, since a thing's bar is stacked from one part of each.
  for (QBarSet* set : pageSets_) set->selectBar(at - page_->value());
}

void BalanceView::ShowSpread() {
  // The stat's index comes from the item's data; its text is used only for the title.
  const std::size_t stat = static_cast<std::size_t>(stat_->currentData().toInt());
  spreads_ = SpreadOfStat(model_, filter_, stat, typeOrder_);
  QChart& chart = *spread_->chart();
  ClearChart(chart);
  chart.setTitle(tr("«%1» по типам").arg(stat_->currentText()));
  auto* boxes = new QBoxPlotSeries;
  boxes->setName(tr("от наименьшего до наибольшего, середина и четверти"));
  QStringList types;
  double least = 0;
  double most = 1;
  for (const TypeSpread& spread : spreads_) {
    const FiveNumbers& n = spread.numbers;
    // The count of things stands in the label, and the same string names both the box and its
    // category.
    const QString label = tr("%1 (%2)").arg(spread.typeName).arg(spread.things);
    boxes->append(new QBoxSet(n.lowest, n.lowerQuartile, n.median, n.upperQuartile, n.highest, label));
    types.push_back(label);
    least = std::min(least, n.lowest);
    most = std::max(most, n.highest);
  }
  chart.addSeries(boxes);
  auto* names = new QBarCategoryAxis;
  names->append(types);
  chart.addAxis(names, Qt::AlignBottom);
  QValueAxis* values = ValueAxis(least, most);
  chart.addAxis(values, Qt::AlignLeft);
  boxes->attachAxis(names);
  boxes->attachAxis(values);
}

}  // namespace tolvek
