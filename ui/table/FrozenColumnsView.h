// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table view whose first columns stay in place while the others scroll sideways under them:
// a second view over its left edge shows those columns, on the same model, selection and rows,
// as in Qt's frozen column pattern. Clicks, edits, double clicks and the headings' sort of the
// frozen columns are the view's own; its focus never leaves the view.
#include <QTableView>

class QAbstractItemDelegate;

namespace tolvek {

class FrozenColumnsView : public QTableView {
  Q_OBJECT

 public:
  FrozenColumnsView(int frozenColumns, QWidget* parent = nullptr);

  using QTableView::edit;
  void setModel(QAbstractItemModel* model) override;
  // The delegates of the scrolling and of the frozen columns; each view needs its own.
  void SetDelegates(QAbstractItemDelegate* scrolling, QAbstractItemDelegate* frozen);
  // Every row at this height (the frozen part's too).
  void SetRowHeight(int height);
  // The view that shows the frozen columns, for tests.
  QTableView& FrozenPart();
  int FrozenWidth() const;
  // A frozen cell scrolls the rows only; another never ends up under the frozen columns.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class FrozenPartView;

  void ShowOnlyFrozenColumns();
  void PlaceFrozenPart();
  void SortFromFrozenHeading(int column);

  const int frozenColumns_;
  FrozenPartView* frozen_ = nullptr;
};

}  // namespace tolvek
