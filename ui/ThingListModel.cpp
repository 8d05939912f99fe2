#include "ui/ThingListModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "ui/WindowsText.h"

namespace tolvek {
namespace {

int RowCountOf(const ThingList& list) {
  if (list.Count() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::length_error("The things file lists more things than the window can show");
  }
  return static_cast<int>(list.Count());
}

}  // namespace

ThingListModel::ThingListModel(ThingStore& store, QObject* parent)
    : QAbstractListModel(parent), store_(store), shown_(RowCountOf(store.Listed())) {}

int ThingListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant ThingListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_ || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return FromWindows1251(Identifier(index.row()));
}

void ThingListModel::OpenFile(const std::string& fileName) {
  beginResetModel();
  try {
    store_.OpenThingsFile(fileName);
    shown_ = RowCountOf(store_.RelistThings());
  } catch (...) {
    shown_ = static_cast<int>(std::min<std::size_t>(store_.Listed().Count(), std::numeric_limits<int>::max()));
    endResetModel();
    throw;
  }
  endResetModel();
}

void ThingListModel::Append(std::string_view identifier) {
  if (shown_ == std::numeric_limits<int>::max()) {
    throw std::length_error("The things file lists more things than the window can show");
  }
  beginInsertRows(QModelIndex(), shown_, shown_);
  try {
    store_.ListThing(identifier);
  } catch (...) {
    // No row came: the views are told to count again.
    endInsertRows();
    beginResetModel();
    endResetModel();
    throw;
  }
  ++shown_;
  endInsertRows();
}

void ThingListModel::Remove(int row) {
  beginRemoveRows(QModelIndex(), row, row);
  store_.UnlistThing(static_cast<std::size_t>(row));
  --shown_;
  endRemoveRows();
}

void ThingListModel::Sync() {
  const std::size_t count = store_.Listed().Count();
  if (count == static_cast<std::size_t>(shown_)) return;
  if (count > static_cast<std::size_t>(shown_)) {
    const int rows = RowCountOf(store_.Listed());
    beginInsertRows(QModelIndex(), shown_, rows - 1);
    shown_ = rows;
    endInsertRows();
    return;
  }
  beginResetModel();
  shown_ = static_cast<int>(count);
  endResetModel();
}

std::string_view ThingListModel::Identifier(int row) const { return store_.Listed().At(static_cast<std::size_t>(row)); }

int ThingListModel::RowOf(std::string_view identifier) const {
  for (const std::size_t position : store_.Listed().Naming(identifier)) {
    if (static_cast<int>(position) < shown_ && store_.Listed().At(position) == identifier) {
      return static_cast<int>(position);
    }
  }
  return -1;
}

}  // namespace tolvek
