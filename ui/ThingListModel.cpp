// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ThingListModel.h"

#include <algorithm>
#include <limits>

#include "ini/Cp1251.h"
#include "model/ThingStoreError.h"
#include "ui/WindowsText.h"

namespace tolvek {
namespace {

// Presents the store's thing list to Qt views as a flat, one-column model. shown_ is the row count
// the views have been told, which may lag behind the store until Sync; each change to it sits
// between the matching begin and end calls. Row numbers are positions in the store's list, and the
// bytes are turned into text on demand. Counts beyond what an int holds are refused with a
// ThingStoreError.
int RowCountOf(const ThingList& list) {
  if (list.Count() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw ThingStoreError(ThingStoreError::Kind::TooManyThings);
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

QModelIndexList ThingListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const {
  const Qt::MatchFlags how = flags & Qt::MatchTypeMask;
  const bool simple = how == Qt::MatchExactly || how == Qt::MatchFixedString || how == Qt::MatchStartsWith;
  // Other kinds of match, roles and value types go to Qt's general search; the quick path below
  // compares plain strings against identifiers.
  if (!simple || start.model() != this || (role != Qt::DisplayRole && role != Qt::EditRole) ||
      value.metaType() != QMetaType::fromType<QString>()) {
    return QAbstractListModel::match(start, role, value, hits, flags);
  }
  const QString wanted = value.toString();
  const auto length = static_cast<std::size_t>(wanted.size());
  const bool prefix = how == Qt::MatchStartsWith;
  // An exact match is case-sensitive whatever the flags say; the other two kinds ignore case
  // unless MatchCaseSensitive is set.
  const Qt::CaseSensitivity sensitivity =
      how == Qt::MatchExactly || flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Each byte is one character of the row's text, so only as many as the wanted text has are made.
  QString part(wanted.size(), QChar());
  QModelIndexList found;
  const auto search = [&](int first, int last) {
    for (int row = first; row < last && (hits < 0 || found.size() < hits); ++row) {
      const std::string_view name = Identifier(row);
      // Lengths are compared before anything is decoded: for "sword" a prefix search skips names
      // under 5 bytes, the other kinds skip names that are not exactly 5.
      if (prefix ? name.size() < length : name.size() != length) continue;
      for (std::size_t i = 0; i < length; ++i) {
        part[static_cast<qsizetype>(i)] =
            QChar(static_cast<char16_t>(ini::Cp1251ToUnicode(static_cast<unsigned char>(name[i]))));
      }
      if (part.compare(wanted, sensitivity) == 0) found.push_back(index(row));
    }
  };
  search(start.row(), shown_);
  // From row 5 of 8 the search covers 5 to 7, then 0 to 4. Both passes fill the same list, so the
  // limit on hits holds across them.
  if (flags.testFlag(Qt::MatchWrap)) search(0, start.row());
  return found;
}

void ThingListModel::OpenFile(const std::string& fileName, ini::FileContent read) {
  beginResetModel();
  try {
    store_.OpenThingsFile(fileName, std::move(read));
    shown_ = RowCountOf(store_.RelistThings());
  } catch (...) {
    // The store may have changed before the throw, so its rows are counted again. The count is
    // clamped here because RowCountOf could throw and leave the reset open.
    shown_ = static_cast<int>(std::min<std::size_t>(store_.Listed().Count(), std::numeric_limits<int>::max()));
    endResetModel();
    throw;
  }
  endResetModel();
}

void ThingListModel::Append(std::string_view identifier) {
  // Checked before beginInsertRows, so this refusal leaves no insertion open.
  if (shown_ == std::numeric_limits<int>::max()) {
    throw ThingStoreError(ThingStoreError::Kind::TooManyThings);
  }
  beginInsertRows(QModelIndex(), shown_, shown_);
  try {
    store_.ListThing(identifier);
  } catch (...) {
    // No row came: the views are told to count again.
    endInsertRows();
    // The insertion had to be closed although it announced a row that does not exist; the reset
    // makes views drop it and read shown_ afresh.
    beginResetModel();
    endResetModel();
    throw;
  }
  ++shown_;
  endInsertRows();
}

void ThingListModel::Insert(int row, std::string_view identifier) {
  // A row outside the list, such as -1 or the row count itself, means the end.
  if (row < 0 || row >= shown_) {
    Append(identifier);
    return;
  }
  beginInsertRows(QModelIndex(), row, row);
  store_.ListThingAt(static_cast<std::size_t>(row), identifier);
  ++shown_;
  endInsertRows();
}

void ThingListModel::Remove(int row) {
  // The row must be one of those shown; it is not checked here.
  beginRemoveRows(QModelIndex(), row, row);
  store_.UnlistThing(static_cast<std::size_t>(row));
  --shown_;
  endRemoveRows();
}

void ThingListModel::Sync() {
  const std::size_t count = store_.Listed().Count();
  // Compares counts alone, so a change that leaves the count the same goes unnoticed.
  if (count == static_cast<std::size_t>(shown_)) return;
  if (count > static_cast<std::size_t>(shown_)) {
    const int rows = RowCountOf(store_.Listed());
    // Growth is taken as rows added at the end: with 10 shown and 13 stored, rows 10 to 12 are
    // announced. A shrunken list does not tell which rows went, so it is reset.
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
    // Positions past shown_ are skipped because the views do not know them yet, and the text must
    // equal the identifier byte for byte.
    if (static_cast<int>(position) < shown_ && store_.Listed().At(position) == identifier) {
      return static_cast<int>(position);
    }
  }
  return -1;
}

}  // namespace tolvek
