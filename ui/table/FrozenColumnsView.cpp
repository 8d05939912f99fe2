// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/FrozenColumnsView.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include "ui/table/WrappingHeader.h"

namespace tolvek {

// The frozen columns' view: it lets the view open editors in it, where they can be seen.
class FrozenColumnsView::FrozenPartView : public QTableView {
 public:
  using QTableView::QTableView;
  // QTableView::edit is protected, so the outer view cannot call it on another view; this passes
  // the call on.
  bool EditHere(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    return QTableView::edit(index, trigger, event);
  }
};

// Lays a second table view over the left edge of this one. Both show the same model with one
// selection; the upper one shows just the first columns and does not scroll sideways. Scrolling,
// widths and the sort arrow are kept equal through the signals connected below.
FrozenColumnsView::FrozenColumnsView(int frozenColumns, QWidget* parent)
    : QTableView(parent), frozenColumns_(frozenColumns) {
  setHorizontalHeader(new WrappingHeader(this));
  frozen_ = new FrozenPartView(this);
  frozen_->setObjectName(QStringLiteral("FrozenColumnsTable"));
  frozen_->setHorizontalHeader(new WrappingHeader(frozen_));
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setFrameShape(QFrame::NoFrame);
  frozen_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  frozen_->setWordWrap(false);
  frozen_->horizontalHeader()->setSectionsMovable(false);
  frozen_->horizontalHeader()->setSortIndicatorShown(true);
  // Both are watched: mouse presses arrive at the viewport, focus events at the view itself.
  frozen_->viewport()->installEventFilter(this);
  frozen_->installEventFilter(this);
  // By pixels, because scrollTo takes a width in pixels off this bar's value.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The scroll bars hand each other their values unchanged, which fits only if both views count in
  // the same unit.
  frozen_->setVerticalScrollMode(verticalScrollMode());
  setWordWrap(false);
  // Puts the frozen part above this view's own cells, which would otherwise cover it.
  viewport()->stackUnder(frozen_);

  // The two connections do not call each other without end: a scroll bar set to the value it
  // already has emits nothing.
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  // Widths go both ways: a frozen column is widened in either heading.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (column < frozenColumns_) frozen_->setColumnWidth(column, size);
    PlaceFrozenPart();
  });
  connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    // Hiding a column is reported as a resize to 0. The test keeps the columns hidden in the
    // frozen part from being shrunk in this view.
    if (column < frozenColumns_) setColumnWidth(column, size);
  });
  connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, this, &FrozenColumnsView::SortFromFrozenHeading);
  // The frozen heading only repeats the arrow; the sorting itself is done through this view.
  connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, frozen_->horizontalHeader(),
          &QHeaderView::setSortIndicator);
  // Passed on as this view's own signals, so that a listener need not know which part was clicked.
  connect(frozen_, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
  connect(frozen_, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
}

void FrozenColumnsView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  frozen_->setModel(model);
  // After both views have the model: setting it gives a view a new selection model, and a view
  // accepts only a selection model of its own model.
  frozen_->setSelectionModel(selectionModel());
  if (model != nullptr) {
    // A reset forgets which sections were hidden and how wide they were.
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenColumnsView::ShowOnlyFrozenColumns);
    connect(model, &QAbstractItemModel::layoutChanged, this, &FrozenColumnsView::ShowOnlyFrozenColumns);
  }
  ShowOnlyFrozenColumns();
}

QTableView& FrozenColumnsView::FrozenPart() { return *frozen_; }

void FrozenColumnsView::SetDelegates(QAbstractItemDelegate* scrolling, QAbstractItemDelegate* frozen) {
  // A view does not take ownership of its delegate, so both must be kept alive by the caller.
  setItemDelegate(scrolling);
  frozen_->setItemDelegate(frozen);
  frozen_->setEditTriggers(editTriggers());
}

void FrozenColumnsView::SetRowHeight(int height) {
  for (QTableView* view : {static_cast<QTableView*>(this), static_cast<QTableView*>(frozen_)}) {
    // The minimum is only ever lowered: a height of 18 under a minimum of 24 makes it 18, a height
    // of 30 leaves it at 24. Both views get the same height, or their rows would not line up.
    view->verticalHeader()->setMinimumSectionSize(std::min(height, view->verticalHeader()->minimumSectionSize()));
    view->verticalHeader()->setDefaultSectionSize(height);
  }
}

void FrozenColumnsView::ShowOnlyFrozenColumns() {
  if (model() == nullptr) return;
  for (int column = 0; column < model()->columnCount(); ++column) {
    // Run again after each reset or layout change, so columns that came with it are hidden here as
    // well.
    frozen_->setColumnHidden(column, column >= frozenColumns_);
    if (column < frozenColumns_) frozen_->setColumnWidth(column, columnWidth(column));
  }
  frozen_->horizontalHeader()->setSortIndicator(horizontalHeader()->sortIndicatorSection(),
                                                horizontalHeader()->sortIndicatorOrder());
  PlaceFrozenPart();
}

int FrozenColumnsView::FrozenWidth() const {
  int width = 0;
  // The model is tested before its columns are counted, and a model with fewer columns than are
  // frozen is summed as far as it goes. A column hidden in this view adds nothing.
  for (int column = 0; model() != nullptr && column < std::min(frozenColumns_, model()->columnCount()); ++column) {
    if (!isColumnHidden(column)) width += columnWidth(column);
  }
  return width;
}

void FrozenColumnsView::PlaceFrozenPart() {
  // Equal heading heights make the first rows of both parts start at the same level.
  frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  // Starts right of the row headings and inside the frame, and covers the column heading as well
  // as the cells, hence the sum of the two heights.
  frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), FrozenWidth(),
                       viewport()->height() + horizontalHeader()->height());
}

void FrozenColumnsView::SortFromFrozenHeading(int column) {
  if (!isSortingEnabled()) return;
  const QHeaderView* heading = horizontalHeader();
  // As a click on the heading itself: the same column again turns the order round.
  const Qt::SortOrder order =
      heading->sortIndicatorSection() == column && heading->sortIndicatorOrder() == Qt::AscendingOrder
          ? Qt::DescendingOrder
          : Qt::AscendingOrder;
  sortByColumn(column, order);
}

void FrozenColumnsView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlaceFrozenPart();
}

void FrozenColumnsView::updateGeometries() {
  QTableView::updateGeometries();
  // The base class may just have changed the sizes of the headings and the viewport, from which
  // the frozen part's place is worked out.
  PlaceFrozenPart();
}

void FrozenColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  if (index.column() < frozenColumns_) {
    // A frozen column is always in sight: only the rows scroll to it.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    // Undoes the sideways move that the base class makes to bring the column into the scrolled
    // area.
    horizontalScrollBar()->setValue(sideways);
    return;
  }
  QTableView::scrollTo(index, hint);
  // A cell scrolled in at the left edge would lie under the frozen columns.
  const int hidden = FrozenWidth() - visualRect(index).left();
  // With 200 pixels frozen and the cell's left edge at 150, 50 are covered; taking 50 off the
  // bar's value moves the cell to 200, just clear of the frozen part.
  if (hidden > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

bool FrozenColumnsView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // A frozen cell's editor opens where the cell is seen.
  if (index.isValid() && index.column() < frozenColumns_) {
    // Taken over again for each edit, since this view's triggers may have changed after
    // SetDelegates and the frozen part checks its own.
    frozen_->setEditTriggers(editTriggers());
    return frozen_->EditHere(index, trigger, event);
  }
  return QTableView::edit(index, trigger, event);
}

bool FrozenColumnsView::eventFilter(QObject* watched, QEvent* event) {
  // The keys stay the view's, after a click on a frozen cell and after its editor closes.
  if ((watched == frozen_->viewport() && event->type() == QEvent::MouseButtonPress) ||
      (watched == frozen_ && event->type() == QEvent::FocusIn)) {
    // The event is not consumed here but goes on to the base class, so the press can still select
    // the cell.
    setFocus(Qt::MouseFocusReason);
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace tolvek
