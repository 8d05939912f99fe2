#include "ui/table/ThingsTableFilter.h"

#include "ui/table/ThingsTableModel.h"

namespace tolvek {

ThingsTableFilter::ThingsTableFilter(ThingsTableModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model) {
  setSourceModel(&model);
  setDynamicSortFilter(true);
}

void ThingsTableFilter::SetText(const QString& text) {
  const QString folded = text.toCaseFolded();
  if (folded == folded_) return;
  folded_ = folded;
  invalidateRowsFilter();
}

void ThingsTableFilter::SetType(std::optional<std::int32_t> type) {
  if (type == type_) return;
  type_ = type;
  invalidateRowsFilter();
}

void ThingsTableFilter::SetOnlyWithFindings(bool only) {
  if (only == onlyWithFindings_) return;
  onlyWithFindings_ = only;
  invalidateRowsFilter();
}

bool ThingsTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent.isValid()) return false;
  const TableThing& thing = model_.ThingAt(sourceRow);
  if (type_ && thing.type != *type_) return false;
  if (onlyWithFindings_ && !model_.HasFindings(sourceRow)) return false;
  // The folded identifier and name are joined by a line break, which no typed text holds.
  return folded_.isEmpty() || thing.folded.contains(folded_);
}

bool ThingsTableFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return model_.Compare(left.row(), right.row(), left.column()) < 0;
}

QString ThingsTableFilter::CountText() const {
  return tr("показано %1 из %2").arg(GroupedCount(rowCount()), GroupedCount(model_.rowCount()));
}

QString GroupedCount(qsizetype count) {
  QString digits = QString::number(count);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QChar(u' '));
  return digits;
}

}  // namespace tolvek
