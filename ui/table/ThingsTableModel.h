// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The things of one version of the open things file as the rows of the things table, for any
// view: widget-free (Qt Core and Gui only).
#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/StatTable.h"
#include "model/ThingCodec.h"
#include "rules/ThingChecks.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ThingRows.h"
#include "ui/table/TableColours.h"

namespace tolvek {

class ThingThumbnails;

// One thing as the table shows it: the cells as the file holds them and what is worked out from
// them once per version of the thing.
struct TableThing {
  sheet::ThingRow row;  // views into the snapshot the model holds
  ThingFindings findings;
  std::array<std::int32_t, kStatCount> statValues{};  // by the integer text rule, 0 when it reads none
  std::uint32_t unreadableStats = 0;                  // bit i: stat i reads as no number
  std::int32_t type = 0;
  std::int32_t imageId = 0;
  bool unstored = false;  // listed in the main window, without a section in the file yet
};

class ThingsTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Extra roles: the raw stored text (Windows-1251 bytes as a QByteArray) and whether the cell's
  // text reads as no number by the integer text rule.
  static constexpr int kStoredTextRole = Qt::UserRole + 1;
  static constexpr int kUnreadableRole = Qt::UserRole + 2;

  // Writes one cell's new text (UTF-8, as typed) for the thing of that identifier; returns
  // whether it was stored. The window's edits, which refresh the model afterwards.
  using CellWriter = std::function<bool(const std::string& identifier, int column, const QString& text)>;

  explicit ThingsTableModel(QObject* parent = nullptr);
  ~ThingsTableModel() override;

  // Shows the things of this version of the file, then those of `unstored` (things listed without
  // a section yet, each an empty section of its name: their cells show a new thing's values, and
  // cannot be edited until the thing is stored). When the same things stand in the same order the
  // rows are updated in place (selections and the current cell stay); otherwise reset.
  void ShowFile(std::shared_ptr<const sheet::FileSnapshot> snapshot,
                std::shared_ptr<const sheet::FileSnapshot> unstored = nullptr);
  // No file: no rows.
  void Clear();
  bool HasFile() const { return snapshot_ != nullptr; }
  const sheet::FileSnapshot* Snapshot() const { return snapshot_.get(); }
  const std::shared_ptr<const sheet::FileSnapshot>& SharedSnapshot() const { return snapshot_; }

  // The catalogue's type names by ID (the main window's type list).
  void SetTypeNames(QHash<std::int32_t, QString> names);
  const QHash<std::int32_t, QString>& TypeNames() const { return typeNames_; }
  // The type list's first entry, which a thing without a Type takes, as a load gives it.
  void SetFirstType(std::optional<std::int32_t> typeId);
  // The budget total whose remainder the remainder column shows (the main window's text).
  void SetBudgetText(std::string budgetText);
  // The thing being edited in the main window, marked in the table; empty for none.
  void SetMarkedThing(std::string identifier);
  void SetCellWriter(CellWriter writer) { writer_ = std::move(writer); }
  // The tints of the cells and headings, for the palette the table is shown in.
  void SetColours(const TableColours& colours);
  // Where the picture column's first frames come from; none: the column stays empty. A first
  // frame known later changes its cell then.
  void SetThumbnails(ThingThumbnails* thumbnails);
  // Whether the catalogue has a row with that ImageID; nothing when it cannot tell. Unset: not
  // known for any, and no picture is shown as one the catalogue lacks.
  using CatalogueRows = std::function<std::optional<bool>(std::int32_t imageId)>;
  void SetCatalogueRows(CatalogueRows rows) { catalogueRows_ = std::move(rows); }

  // Worked out on the first call for the row and kept for this version of the file.
  const TableThing& ThingAt(int row) const;
  // Works out every row not worked out yet, on a few threads: before a pass over every row.
  void MakeEveryRow() const;
  // The identifier and the shown name, each case-folded, joined by a line break (which no typed
  // text holds): what the filter looks in. Worked out on the first call for the row, apart from
  // the rest of the row, which it needs none of.
  const QString& FoldedNamesOf(int row) const;
  // FoldedNamesOf every row, on a few threads.
  void FoldEveryName() const;
  // The row's Type by the integer text rule, 0 when it reads none; the row itself is not worked
  // out for it. Safe on several threads at once while no row is being worked out.
  std::int32_t TypeOf(int row) const;
  // The identifier of that row (Windows-1251).
  std::string IdentifierAt(int row) const;
  // The row of the thing of that identifier (letter case not distinguished); -1 when none.
  int RowOfThing(std::string_view identifier) const;
  // What the thing's stats cost, and the budget they are held to, in hundredths of a stat
  // point. The budget is the one total the main window shows, for every thing: the one place
  // where a budget of the thing's own would come from.
  std::int64_t CostOf(int row) const;
  std::int64_t BudgetOf(int row) const;
  // The remainder of the thing's stats against the budget, in hundredths.
  std::int64_t RemainderOf(int row) const;
  // Whether the thing is incomplete or warned about.
  bool HasFindings(int row) const;
  // Orders two rows by a column: numbers as numbers (stats by the integer text rule), texts by
  // their case-folded form, ties by file order. Negative, zero or positive.
  int Compare(int leftRow, int rightRow, int column) const;
  // Sorts rows of this model into the order Compare gives for the column, each row's key worked
  // out once: a sort of 50,000 rows costs what sorting their keys does.
  void OrderRows(std::vector<int>& rows, int column) const;
  // The cell's text as the table shows it, UTF-8 (for copying).
  QString CellText(int row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  TableThing MakeThing(const sheet::SnapshotSection& section) const;
  void MakeRow(std::size_t row) const;
  QString TypeText(const TableThing& thing) const;
  QString TypeText(std::optional<std::string_view> stored) const;
  // The value of the sheet column's key as the row's section holds it (the first key of that
  // name, quotes off): from the row when it is worked out, else read from the section.
  std::optional<std::string_view> StoredValue(int row, std::size_t sheetColumn) const;
  ShownValue ShownPicture(const TableThing& thing) const;
  QString CheckText(const TableThing& thing) const;
  QString CheckTip(const TableThing& thing) const;
  std::optional<std::string_view> Stored(const TableThing& thing, int column) const;

  std::shared_ptr<const sheet::FileSnapshot> snapshot_;
  std::shared_ptr<const sheet::FileSnapshot> unstored_;
  // Each row's section: the file's, then those of the things not stored yet.
  std::vector<const sheet::SnapshotSection*> sections_;
  std::size_t storedRows_ = 0;
  // Each row once worked out; null until then.
  mutable std::vector<std::unique_ptr<TableThing>> things_;
  // Each row's folded names once worked out; null until then.
  mutable std::vector<QString> foldedNames_;
  std::optional<std::int32_t> firstType_;
  QHash<std::int32_t, QString> typeNames_;
  std::string budgetText_ = "120";
  std::string marked_;
  int markedRow_ = -1;
  CellWriter writer_;
  ThingThumbnails* thumbnails_ = nullptr;
  QMetaObject::Connection thumbnailsReady_;
  CatalogueRows catalogueRows_;
  TableColours colours_;
};

}  // namespace tolvek
