// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAbstractListModel>
#include <string>
#include <string_view>

#include "model/ThingStore.h"

namespace tolvek {

// The rows of the identifier list: the thing store's listed things in list order, each made a
// text only when a view shows or asks for it, so that filling the list with a file's things
// costs no text and no item per thing. Every change of the store's list goes through this
// model, which tells the views of exactly what changed.
class ThingListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  ThingListModel(ThingStore& store, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The model's own search, with the same results, for the searches the list makes (type-ahead,
  // finding a text): it compares the rows' bytes as characters without making a text of each.
  QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

  // Opens the file in the store (ThingStore::OpenThingsFile), from the file as read already, and
  // lists its things in place of the rows shown before.
  void OpenFile(const std::string& fileName, ini::FileContent read = {});
  // Appends a row through the store (ThingStore::ListThing).
  void Append(std::string_view identifier);
  // Inserts a row at that place through the store (ThingStore::ListThingAt); at the end when the
  // place is past the last row.
  void Insert(int row, std::string_view identifier);
  // Removes the row through the store (ThingStore::UnlistThing).
  void Remove(int row);
  // Shows what the store's list gained or lost by itself (a thing loaded or stored that was not
  // listed): the rows appended at its end, or all rows anew.
  void Sync();

  // The identifier of a row below rowCount() (Windows-1251 bytes), valid until the list changes.
  std::string_view Identifier(int row) const;
  // The first row whose identifier is exactly these bytes; -1 when none is.
  int RowOf(std::string_view identifier) const;

 private:
  ThingStore& store_;
  int shown_ = 0;
};

}  // namespace tolvek
