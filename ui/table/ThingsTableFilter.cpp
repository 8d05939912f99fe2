// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/ThingsTableFilter.h"

#include <algorithm>

#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableModel.h"

namespace tolvek {

// Answers each index mapping from two vectors that invert each other: shown_ gives the model row
// behind a proxy row, place_ gives the proxy row of a model row. The setters and sort store a new
// criterion, return early when it changes nothing, and otherwise call Remap, which wraps Map in
// one layout change. Resets and structural changes of the model run Map between beginResetModel
// and endResetModel instead. Mapping is meaningful only after Map has run, so the constructor ends
// with it.
ThingsTableFilter::ThingsTableFilter(ThingsTableModel& model, QObject* parent)
    : QAbstractProxyModel(parent), model_(model) {
  QAbstractProxyModel::setSourceModel(&model);
  // The model only resets and changes values; anything else it might do is taken as a reset.
  const auto reset = [this] {
    // The vectors are rebuilt before endResetModel, because views ask for rows as soon as
    // modelReset is emitted.
    Map();
    endResetModel();
  };
  connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, &ThingsTableFilter::beginResetModel);
  connect(&model, &QAbstractItemModel::modelReset, this, reset);
  // These signals share one signature, so their member pointers fit in one list; beginResetModel
  // takes no arguments and Qt drops the ones the signal carries.
  for (const auto about : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved,
                           &QAbstractItemModel::columnsAboutToBeInserted, &QAbstractItemModel::columnsAboutToBeRemoved})
    connect(&model, about, this, &ThingsTableFilter::beginResetModel);
  for (const auto done : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                          &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
    connect(&model, done, this, reset);
  connect(&model, &QAbstractItemModel::layoutAboutToBeChanged, this, &ThingsTableFilter::beginResetModel);
  connect(&model, &QAbstractItemModel::layoutChanged, this, reset);
  connect(&model, &QAbstractItemModel::dataChanged, this, &ThingsTableFilter::SourceDataChanged);
  connect(&model, &QAbstractItemModel::headerDataChanged, this, &ThingsTableFilter::headerDataChanged);
  Map();
}

void ThingsTableFilter::SetText(const QString& text) {
  const QString folded = text.toCaseFolded();
  // The folded texts are compared, so going from "axe" to "AXE" costs no remapping.
  if (folded == folded_) return;
  folded_ = folded;
  Remap();
}

void ThingsTableFilter::SetType(std::optional<std::int32_t> type) {
  if (type == type_) return;
  type_ = type;
  Remap();
}

void ThingsTableFilter::SetOnlyWithFindings(bool only) {
  if (only == onlyWithFindings_) return;
  onlyWithFindings_ = only;
  Remap();
}

void ThingsTableFilter::sort(int column, Qt::SortOrder order) {
  // Out-of-range columns collapse to -1. In file order the direction has no effect, so a repeated
  // call with -1 returns early and leaves sortOrder_ as it was.
  if (column < 0 || column >= kTableColumnCount) column = -1;
  if (column == sortColumn_ && (column < 0 || order == sortOrder_)) return;
  sortColumn_ = column;
  sortOrder_ = order;
  Remap();
}

bool ThingsTableFilter::Accepts(int sourceRow) const {
  // The type test needs one value of the row, the findings test the whole row worked out.
  if (type_ && model_.TypeOf(sourceRow) != *type_) return false;
  if (onlyWithFindings_ && !model_.HasFindings(sourceRow)) return false;
  return folded_.isEmpty() || model_.FoldedNamesOf(sourceRow).contains(folded_);
}

void ThingsTableFilter::Map() {
  const int rows = model_.rowCount();
  // What the filters look at of every row, worked out on a few threads; the order sees to its own.
  if (onlyWithFindings_) model_.MakeEveryRow();
  if (!folded_.isEmpty()) model_.FoldEveryName();
  shown_.clear();
  shown_.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    // With no filter set the model is asked nothing about the row, so rows not yet worked out stay
    // that way.
    if (!Filtering() || Accepts(row)) shown_.push_back(row);
  }
  if (sortColumn_ >= 0) {
    model_.OrderRows(shown_, sortColumn_);
    // Descending is ascending turned round, ties included, as a comparison that breaks ties by
    // file order sorts them.
    if (sortOrder_ == Qt::DescendingOrder) std::reverse(shown_.begin(), shown_.end());
  }
  // Rows start as hidden, then the shown ones get their place: with four model rows and shown_ =
  // {2, 0}, place_ becomes {1, -1, 0, -1}.
  place_.assign(static_cast<std::size_t>(rows), -1);
  for (std::size_t at = 0; at < shown_.size(); ++at)
    place_[static_cast<std::size_t>(shown_[at])] = static_cast<int>(at);
}

void ThingsTableFilter::Remap() {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<int> sourceRows;
  sourceRows.reserve(static_cast<std::size_t>(before.size()));
  // The model rows have to be taken before Map, since mapToSource reads the old shown_.
  for (const QModelIndex& index : before) sourceRows.push_back(mapToSource(index).row());
  Map();
  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    const int sourceRow = sourceRows[static_cast<std::size_t>(i)];
    // A persistent index whose row is now filtered out becomes invalid, which drops it from
    // selections; the others keep their column and move to the new row.
    const int row = sourceRow >= 0 ? place_[static_cast<std::size_t>(sourceRow)] : -1;
    after.push_back(row >= 0 ? index(row, before[i].column()) : QModelIndex());
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ThingsTableFilter::SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                          const QList<int>& roles) {
  const int left = topLeft.column();
  const int right = bottomRight.column();
  // An empty role list means that any role may have changed, so it counts as a change of values.
  const bool values = roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
  // In file order sortColumn_ is -1 and lies below any left column, so this is false without a
  // separate test.
  const bool sortedByThem = sortColumn_ >= left && sortColumn_ <= right;
  if (values && (Filtering() || sortedByThem)) {
    Remap();
    // After Remap the changed rows may stand anywhere, so the changed columns are announced for
    // the full height.
    if (!shown_.empty()) emit dataChanged(index(0, left), index(rowCount() - 1, right), roles);
    return;
  }
  // Neighbouring model rows can be scattered here, so one range spanning them is announced: model
  // rows shown at 10, nowhere and 2 give rows 2 to 10. If none is shown, last stays -1 and nothing
  // is emitted.
  int first = rowCount();
  int last = -1;
  for (int sourceRow = topLeft.row(); sourceRow <= bottomRight.row(); ++sourceRow) {
    const int row = place_[static_cast<std::size_t>(sourceRow)];
    if (row < 0) continue;
    first = std::min(first, row);
    last = std::max(last, row);
  }
  if (last >= 0) emit dataChanged(index(first, left), index(last, right), roles);
}

QModelIndex ThingsTableFilter::mapToSource(const QModelIndex& proxyIndex) const {
  if (!proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.row() >= rowCount()) return {};
  return model_.index(shown_[static_cast<std::size_t>(proxyIndex.row())], proxyIndex.column());
}

QModelIndex ThingsTableFilter::mapFromSource(const QModelIndex& sourceIndex) const {
  // The bound is place_, not the model's row count, because place_ describes the model as of the
  // last Map.
  if (!sourceIndex.isValid() || sourceIndex.model() != &model_ ||
      static_cast<std::size_t>(sourceIndex.row()) >= place_.size())
    return {};
  const int row = place_[static_cast<std::size_t>(sourceIndex.row())];
  return row >= 0 ? index(row, sourceIndex.column()) : QModelIndex();
}

QModelIndex ThingsTableFilter::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  return createIndex(row, column);
}

QModelIndex ThingsTableFilter::parent(const QModelIndex&) const { return {}; }

QModelIndex ThingsTableFilter::sibling(int row, int column, const QModelIndex& index) const {
  // The table is flat, so the index serves only as a validity check and its parent need not be
  // asked for.
  return index.isValid() ? this->index(row, column) : QModelIndex();
}

int ThingsTableFilter::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ThingsTableFilter::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : model_.columnCount();
}

bool ThingsTableFilter::hasChildren(const QModelIndex& parent) const { return !parent.isValid() && !shown_.empty(); }

QVariant ThingsTableFilter::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) return model_.headerData(section, orientation, role);
  if (section < 0 || section >= rowCount()) return {};
  // The section is translated first, so with shown_ = {4} the only row is headed 5.
  return model_.headerData(shown_[static_cast<std::size_t>(section)], orientation, role);
}

QString ThingsTableFilter::CountText() const {
  return tr("показано %1 из %2").arg(GroupedCount(rowCount()), GroupedCount(model_.rowCount()));
}

QString GroupedCount(qsizetype count) {
  QString digits = QString::number(count);
  // Going from the right keeps the remaining positions valid: 1234567 is split at 4, then at 1.
  // Stopping at 0 keeps a three-digit count free of a leading separator.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QChar(u' '));
  return digits;
}

}  // namespace tolvek
