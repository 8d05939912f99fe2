// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the things table shows of its model and in which order: the filter box's text (a
// substring of the identifier or the name, any case), a type, only things with findings; sorted
// by any column with numbers as numbers.
//
// Every change of the filters or of the order is one layout change of the whole table, however
// scattered the rows it keeps or drops: views and selections follow it in time that grows with
// the rows, not with the rows times the gaps between them. A change of the model's values that
// the filters or the order look at (or one that names no roles) is one too; other changes are
// passed on as they come.
#include <QAbstractProxyModel>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvek {

class ThingsTableModel;

class ThingsTableFilter : public QAbstractProxyModel {
  Q_OBJECT

 public:
  explicit ThingsTableFilter(ThingsTableModel& model, QObject* parent = nullptr);

  void SetText(const QString& text);
  // The things of that Type only; none: every type.
  void SetType(std::optional<std::int32_t> type);
  // Only things that are incomplete or warned about.
  void SetOnlyWithFindings(bool only);

  // "показано 37 из 10 000".
  QString CountText() const;

  // The column the rows are sorted by (-1: file order) and in which direction.
  int SortColumn() const { return sortColumn_; }
  Qt::SortOrder SortOrder() const { return sortOrder_; }

  // A column of -1 shows the rows in file order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  // Rows are numbered by their place in the file, columns as the model heads them.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  bool Accepts(int sourceRow) const;
  bool Filtering() const { return !folded_.isEmpty() || type_ || onlyWithFindings_; }
  // The rows shown and their order worked out afresh.
  void Map();
  // Map as one layout change: persistent indexes (selections, the current cell) follow their rows.
  void Remap();
  void SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

  ThingsTableModel& model_;
  QString folded_;
  std::optional<std::int32_t> type_;
  bool onlyWithFindings_ = false;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  std::vector<int> shown_;  // the model's row of each row shown, in order
  std::vector<int> place_;  // the row shown of each of the model's rows; -1 when not shown
};

// A count with thin groups of three digits, as Russian texts write them: "10 000".
QString GroupedCount(qsizetype count);

}  // namespace tolvek
