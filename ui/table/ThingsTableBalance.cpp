// SPDX-License-Identifier: GPL-3.0-or-later
// The things table's Баланс view: shown under the rows by its button, charting what the filter
// shows, and a click on a bar selects the bar's thing in the rows.
#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSplitter>

#include "ui/ThingsDocument.h"
#include "ui/table/BalanceView.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek {

QPushButton* ThingsTableWindow::CreateBalance(QSplitter* splitter) {
  balance_ = new BalanceView(model_, filter_, splitter);
  balance_->hide();
  splitter->addWidget(balance_);
  auto* button = new QPushButton(tr("Баланс"), this);
  button->setObjectName(QStringLiteral("BalanceButton"));
  button->setCheckable(true);
  button->setAccessibleName(tr("Баланс"));
  button->setAccessibleDescription(tr("Показать статы показанных вещей против бюджета и разброс стата по типам"));
  connect(button, &QPushButton::toggled, balance_, &QWidget::setVisible);

  // Whatever changes what the filter shows, or in which order, changes the charts.
  const auto refresh = [this] { balance_->Refresh(); };
  connect(&filter_, &QAbstractItemModel::modelReset, balance_, refresh);
  connect(&filter_, &QAbstractItemModel::layoutChanged, balance_, refresh);
  connect(&filter_, &QAbstractItemModel::rowsInserted, balance_, refresh);
  connect(&filter_, &QAbstractItemModel::rowsRemoved, balance_, refresh);
  connect(&filter_, &QAbstractItemModel::dataChanged, balance_,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // A first frame that arrives changes nothing charted.
            if (roles != QList<int>{Qt::DecorationRole}) balance_->Refresh();
          });
  connect(balance_, &BalanceView::thingChosen, this, [this](int row) { SelectThing(row); });
  // The bar of the row the user is on is marked, its page shown.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, balance_,
          [this](const QModelIndex& current) {
            if (current.isValid() && balance_->isVisible()) balance_->ShowThing(filter_.mapToSource(current).row());
          });
  return button;
}

void ThingsTableWindow::SelectThing(int row) {
  const QModelIndex shown = filter_.mapFromSource(model_.index(row, kTableNameColumn));
  if (!shown.isValid()) return;
  view_->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(shown);
}

void ThingsTableWindow::ShowTypeOrder() {
  std::vector<std::int32_t> order;
  for (const TypeEntry& type : document_.Types()) order.push_back(type.ID);
  balance_->SetTypeOrder(std::move(order));
}

}  // namespace tolvek
