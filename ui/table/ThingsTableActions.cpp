// SPDX-License-Identifier: GPL-3.0-or-later
// What the keys and buttons of the things table do: fill, copy, paste, delete, undo, showing a
// thing in the main window, export and import.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>
#include <QShortcut>
#include <QTableView>
#include <algorithm>
#include <set>

#include "sheet/TableExport.h"
#include "sheet/TableFiles.h"
#include "ui/Boxes.h"
#include "ui/EditHistory.h"
#include "ui/TableErrorTexts.h"
#include "ui/ThingsDocument.h"
#include "ui/WindowErrors.h"
#include "ui/WindowShortcuts.h"
#include "ui/WindowsText.h"
#include "ui/table/PasteByIdentifier.h"
#include "ui/table/TableClipboard.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek {
namespace {

// Turns what is selected in the view into edits of the file's things. View rows go through filter_
// to model rows and from there to identifiers, since filtering and sorting make the two row
// numbers differ; edits_ then gets cells named by identifier and sheet column. Fill and paste
// gather their cells first and call WriteCells once, so a refusal thrown on the way leaves nothing
// written. Fill, paste, delete, undo, redo and showing a thing run inside Guard, while export and
// import throw to their caller.
QString ThingShown(const std::string& identifier) {
  return QCoreApplication::translate("TableTexts", "«%1»").arg(FromWindows1251(identifier));
}

using sheet::TableFormat;

// The suffix is lowercased first, so "Things.JSON" gives Json. Just the part after the last dot
// counts: "a.tsv.bak" comes out as Csv, as does a name without a suffix.
TableFormat FormatOfFile(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == u"json") return TableFormat::Json;
  if (suffix == u"tsv" || suffix == u"tab" || suffix == u"txt") return TableFormat::Tsv;
  return TableFormat::Csv;
}

QStringList TableFileFilters() {
  return {QCoreApplication::translate("TableTexts", "Таблица CSV (*.csv)"),
          QCoreApplication::translate("TableTexts", "Таблица TSV (*.tsv)"),
          QCoreApplication::translate("TableTexts", "JSON (*.json)")};
}

}  // namespace

void ThingsTableWindow::CreateShortcuts() {
  const auto add = [this](WindowCommand command, auto action) {
    for (const QKeySequence& keys : KeysOf(command)) {
      auto* shortcut = new QShortcut(keys, this);
      // The keys act wherever the focus is in this window, the filter box included, unless the
      // focused widget claims them first, as a QLineEdit does with the standard copy and paste
      // keys.
      shortcut->setContext(Qt::WindowShortcut);
      connect(shortcut, &QShortcut::activated, this, action);
    }
  };
  add(WindowCommand::Copy, [this] { CopySelection(); });
  add(WindowCommand::Paste, [this] { PasteClipboard(); });
  addAction(document_.History().CreateUndoAction(
      this, [this] { Guard(Activity::UndoEdit, [&] { document_.History().Undo(); }); }));
  addAction(document_.History().CreateRedoAction(
      this, [this] { Guard(Activity::RedoEdit, [&] { document_.History().Redo(); }); }));
  add(WindowCommand::FindThing, [this] {
    filterEdit_->setFocus();
    // With the old text selected, typing replaces the former filter instead of adding to it.
    filterEdit_->selectAll();
  });
}

// Sees the keys of the filter box and the table before they do. Returning true keeps a key from
// the widget; whatever is not handled here goes on to it.
bool ThingsTableWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filterEdit_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && filter_.rowCount() > 0) {
    // Down from the filter box goes into the rows it found, as from a search box into its list.
    const int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : kTableNameColumn;
    view_->setFocus();
    // The first row in the order shown, in the column that was current before, or in Name when
    // there was no current cell.
    view_->setCurrentIndex(filter_.index(0, column));
    return true;
  }
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Tested before plain Enter, so that Ctrl+Enter on the identifier column does not show the
    // thing instead.
    if (enter && (key->modifiers() & Qt::ControlModifier)) {
      // Ctrl+Enter without an editor open: the current cell's editor opens, for the value.
      view_->edit(view_->currentIndex());
      return true;
    }
    // Identifiers are not edited here, so Enter is free to show the thing. In other columns Enter
    // goes on to the view; without a current cell the column is -1 and matches nothing.
    if (enter && view_->currentIndex().column() == kTableIdentifierColumn) {
      ShowCurrentInMainWindow();
      return true;
    }
    // The key is consumed even when nothing gets deleted: DeleteSelectedThings does nothing unless
    // the selection is made of whole rows.
    if (key->key() == Qt::Key_Delete) {
      DeleteSelectedThings();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The model rows that have a selected cell, each once, in the order the view shows them. The set
// does both: cells in view rows 4, 2 and 2 become rows 2 and 4 before they are mapped through
// filter_, so the result need not be ascending.
std::vector<int> ThingsTableWindow::SelectedSourceRows() const {
  std::set<int> viewRows;
  for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) viewRows.insert(index.row());
  std::vector<int> rows;
  for (const int row : viewRows) rows.push_back(filter_.mapToSource(filter_.index(row, 0)).row());
  return rows;
}

// The columns that have a selected cell, ascending and each once. Rows are not told apart: with
// cells selected at row 1, column 2 and at row 3, column 5 the answer is 2 and 5, and a copy takes
// all four crossings.
std::vector<int> ThingsTableWindow::SelectedColumns() const {
  std::set<int> columns;
  for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) columns.insert(index.column());
  return {columns.begin(), columns.end()};
}

// selectedRows() lists just the rows selected across their full width, while SelectedSourceRows()
// counts every row touched. Equal counts therefore mean that no row is selected in part: two full
// rows and one lone cell give 2 against 3, so false. Copying uses this to decide on a header line,
// deleting to decide whether to act at all.
bool ThingsTableWindow::WholeRowsSelected() const {
  const QModelIndexList rows = view_->selectionModel()->selectedRows();
  return !rows.isEmpty() && static_cast<std::size_t>(rows.size()) == SelectedSourceRows().size();
}

// Writes one text into the selected cells that can be edited. Read-only columns in the selection
// are passed over, unlike in a paste, which is refused because of them.
void ThingsTableWindow::FillSelection(const QString& text) {
  Guard(Activity::EditCells, [&] {
    std::vector<CellWrite> cells;
    const QItemSelection selection = view_->selectionModel()->selection();
    qsizetype selected = 0;
    // An upper bound for the reservation: 2 columns by 500 rows count as 1000 even if one of the
    // columns is read-only.
    for (const QItemSelectionRange& range : selection) selected += range.width() * range.height();
    cells.reserve(static_cast<std::size_t>(selected));
    // Range by range, in the order of the selection's cells: a whole column is one range.
    for (const QItemSelectionRange& range : selection) {
      for (int row = range.top(); row <= range.bottom(); ++row) {
        // Looked up once per row, outside the column loop, as all cells of a row belong to one
        // thing.
        const std::string identifier = model_.IdentifierAt(filter_.mapToSource(filter_.index(row, 0)).row());
        for (int column = range.left(); column <= range.right(); ++column) {
          if (const auto sheetColumn = SheetColumnOf(column)) cells.push_back({identifier, *sheetColumn, text});
        }
      }
    }
    // With nothing editable selected, the current cell takes the text, provided its own column is
    // editable.
    if (cells.empty()) {
      const QModelIndex current = view_->currentIndex();
      const auto column = current.isValid() ? SheetColumnOf(current.column()) : std::nullopt;
      if (!column) throw TableEditRefused(tr("В выделении нет изменяемых ячеек"));
      cells.push_back({model_.IdentifierAt(filter_.mapToSource(current).row()), *column, text});
    }
    const QString undoText = cells.size() == 1 ? tr("Изменение ячейки") : tr("Заполнение %1 ячеек").arg(cells.size());
    edits_.WriteCells(undoText, cells);
  });
}

// Whole rows are written with all table columns under a line of keys, by which PasteBlock can
// recognise them; any other selection is written without a header. No selection gives an empty
// text.
QString ThingsTableWindow::SelectionAsTsv() const {
  const std::vector<int> rows = SelectedSourceRows();
  CellBlock block;
  if (rows.empty()) return {};
  std::vector<int> columns;
  if (WholeRowsSelected()) {
    QStringList header;
    for (int column = 0; column < kTableColumnCount; ++column) {
      columns.push_back(column);
      header.push_back(KeyOfTableColumn(column));
    }
    block.push_back(header);
  } else {
    columns = SelectedColumns();
  }
  for (const int row : rows) {
    QStringList cells;
    for (const int column : columns) cells.push_back(model_.CellText(row, column));
    block.push_back(cells);
  }
  return BlockToTsv(block);
}

void ThingsTableWindow::CopySelection() {
  const QString text = SelectionAsTsv();
  // An empty text is not copied, so pressing the keys without a selection keeps what the clipboard
  // held.
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void ThingsTableWindow::PasteClipboard() { PasteBlock(QApplication::clipboard()->text()); }

// Tries two placements in turn. Rows that CellsNamedByIdentifier can match to things go to those
// things; otherwise the block is laid out by position, down the rows as shown and to the right
// from the top left selected cell, or from the current cell without a selection. Both ways collect
// into cells through target, which throws at the first read-only column, so a paste is written
// whole or not at all.
void ThingsTableWindow::PasteBlock(const QString& tsv) {
  Guard(Activity::EditCells, [&] {
    QStringList keys;
    for (int column = 0; column < kTableColumnCount; ++column) keys.push_back(KeyOfTableColumn(column));
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    int top = view_->currentIndex().row();
    int left = view_->currentIndex().column();
    if (!selected.isEmpty()) {
      top = selected.front().row();
      left = selected.front().column();
      // The list follows the order of selecting, so the corner is the smallest row and the
      // smallest column, taken separately: cells at (5, 3) and (2, 6) give top 2 and left 3, a
      // cell that need not be selected itself.
      for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        left = std::min(left, index.column());
      }
    }
    // Whether the block fits is decided from its size, counted in the text, before any cell of
    // it is made: a clipboard of millions of lines is refused at the cost of reading it once.
    const qsizetype widthLimit = kTableColumnCount - std::max(left, 0);
    // With 35 columns and a paste starting at column 3, 32 cells fit into a row. Without a current
    // cell left is -1 and is counted as 0.
    const TsvBlockSize size = MeasureTsv(tsv, widthLimit);
    // A clipboard without rows ends the paste quietly, before a missing target cell is complained
    // of.
    if (size.rows == 0) return;
    if (selected.isEmpty() && !view_->currentIndex().isValid())
      throw TableEditRefused(tr("Выберите ячейку для вставки"));
    std::vector<CellWrite> cells;
    const auto target = [&](const std::string& identifier, int column, const QString& text) {
      const auto sheetColumn = SheetColumnOf(column);
      if (!sheetColumn) {
        throw TableEditRefused(
            tr("Ячейка %1, %2: этот столбец не изменяется").arg(ThingShown(identifier), HeadingOf(column)));
      }
      cells.push_back({identifier, *sheetColumn, text});
    };
    const auto targetInView = [&](int viewRow, int column, const QString& text) {
      target(model_.IdentifierAt(filter_.mapToSource(filter_.index(viewRow, 0)).row()), column, text);
    };
    // A block copied with its header line (whole rows) is pasted without it.
    const QStringList firstLine = size.rows > 1 ? BlockFromTsv(tsv.first(size.firstRowEnd)).front() : QStringList();
    // Just the full list of keys in table order counts. A lone line is taken as data, since
    // firstLine stays empty for it.
    const bool header = firstLine == keys;
    const std::optional<std::vector<int>> keyColumns = ColumnsOfKeyHeader(firstLine);
    // A block that names the things of its rows has no more rows than the file has things, and
    // no row wider than the table.
    if (size.rows - (keyColumns ? 1 : 0) <= model_.rowCount()) {
      // Measured again against the full table, because rows that name their things are not shifted
      // by left: a row of 35 cells is over the limit of 32 when left is 3, yet may be pasted here.
      const TsvBlockSize within = MeasureTsv(tsv, kTableColumnCount);
      if (within.firstRowCells <= kTableColumnCount && within.firstLaterRowTooWide == 0) {
        CellBlock block = BlockFromTsv(tsv);
        if (keyColumns) block.erase(block.begin());
        // Column 0 holds the identifier and takes no values, so they start at column 1 at the
        // earliest, also when left is 0 or -1.
        const int firstColumn = std::max(left, kTableIdentifierColumn + 1);
        if (const auto named = CellsNamedByIdentifier(model_, block, firstColumn, keyColumns)) {
          // These are model rows already and must not go through filter_, unlike the view rows
          // that targetInView takes.
          for (const NamedCell& cell : *named) target(model_.IdentifierAt(cell.row), cell.column, cell.text);
          edits_.WriteCells(tr("Вставка %n ячеек", nullptr, static_cast<int>(cells.size())), cells);
          return;
        }
      }
    }
    const qsizetype rows = size.rows - (header ? 1 : 0);
    // The starting row counts too: with 10 rows shown and top at 7, rows 7, 8 and 9 make 3.
    const qsizetype below = filter_.rowCount() - top;
    const qsizetype tooWide =
        !header && size.firstRowCells > widthLimit ? 1 : size.firstLaterRowTooWide - (header ? 1 : 0);
    // Row by row, as the cells would be written: a row too wide before the first that has no row
    // below the cell to go to.
    if (tooWide > 0 && tooWide <= below) {
      throw TableEditRefused(tr("Вставка не помещается: в строке %1 ячеек правее последнего столбца").arg(tooWide));
    }
    if (rows > below) {
      throw TableEditRefused(tr("Вставка не помещается: в ней %1 строк, а ниже ячейки %2 строк").arg(rows).arg(below));
    }
    CellBlock block = BlockFromTsv(tsv);
    if (header) block.erase(block.begin());
    // A read-only column among the selected cells refuses the whole paste here, through target.
    if (block.size() == 1 && block.front().size() == 1 && selected.size() > 1) {
      // One value into a selection: every selected cell gets it.
      for (const QModelIndex& index : selected) targetInView(index.row(), index.column(), block.front().front());
    } else {
      for (std::size_t r = 0; r < block.size(); ++r) {
        // The block's size was checked against the rows and columns there are.
        const int viewRow = top + static_cast<int>(r);
        // Rows may differ in length; a short one leaves the cells to its right as they are.
        for (qsizetype c = 0; c < block[r].size(); ++c) targetInView(viewRow, left + static_cast<int>(c), block[r][c]);
      }
    }
    edits_.WriteCells(tr("Вставка %n ячеек", nullptr, static_cast<int>(cells.size())), cells);
  });
}

void ThingsTableWindow::DeleteSelectedThings() {
  // A selection of single cells is ignored without a message, so Delete pressed on a few values
  // cannot remove their things.
  if (!WholeRowsSelected()) return;
  std::vector<std::string> identifiers;
  // Gathered as identifiers before the question is shown, so what gets deleted is what the
  // question spoke of, even if rows move meanwhile.
  for (const int row : SelectedSourceRows()) identifiers.push_back(model_.IdentifierAt(row));
  const QString question = identifiers.size() == 1 ? tr("Удалить вещь %1?").arg(ThingShown(identifiers.front()))
                                                   : tr("Удалить выделенные вещи (%1)?").arg(identifiers.size());
  if (!document_.Dialogs().question(tr("Удаление"), question)) return;
  Guard(Activity::DeleteThings, [&] { edits_.DeleteThings(identifiers); });
}

void ThingsTableWindow::ShowCurrentInMainWindow() {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return;
  const std::string identifier = model_.IdentifierAt(filter_.mapToSource(current).row());
  Guard(Activity::SwitchThing, [&] { document_.ShowThing(identifier); });
}

void ThingsTableWindow::ExportTable() {
  const sheet::FileSnapshot* snapshot = model_.Snapshot();
  if (snapshot == nullptr) return;
  FileDialogRequest request;
  request.title = tr("Экспорт таблицы");
  request.nameFilters = TableFileFilters();
  request.defaultSuffix = QStringLiteral("csv");
  request.directory = QFileInfo(shownFile_).absolutePath();
  // Just the last suffix is replaced: "a.b.ini" suggests "a.b.csv".
  request.fileName = QFileInfo(shownFile_).completeBaseName() + QStringLiteral(".csv");
  // A dialog that asks where to save, and asks again before it replaces a file that is there.
  request.forSaving = true;
  const std::optional<QString> fileName = document_.Dialogs().openFileDialog(request);
  if (!fileName) return;
  // What the table shows: the rows the filters let through, in the table's order.
  const sheet::TextTable all = sheet::ThingsTable(*snapshot);
  // Records are picked by model row, which needs ThingsTable to list the things in the model's
  // order. An index past its end makes at() throw instead of reading beyond the records.
  sheet::TextTable shown{all.headings, all.headingPlaces, {}};
  for (int row = 0; row < filter_.rowCount(); ++row)
    shown.records.push_back(all.records.at(static_cast<std::size_t>(filter_.mapToSource(filter_.index(row, 0)).row())));
  // Written as tolvek-prt's export writes it, with ";" for a Russian spreadsheet.
  const std::string text = sheet::TableFileText(shown, {FormatOfFile(*fileName), ';', true});
  // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure in any of
  // the three steps below leaves an existing file with its old contents.
  QSaveFile file(*fileName);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !file.commit()) {
    throw UserFileError(*fileName, UserFileError::Direction::Write, file.error());
  }
}

void ThingsTableWindow::ImportTable() {
  if (model_.Snapshot() == nullptr) return;
  FileDialogRequest request;
  request.title = tr("Импорт таблицы");
  request.nameFilters = TableFileFilters();
  request.directory = QFileInfo(shownFile_).absolutePath();
  request.fileMustExist = true;
  const std::optional<QString> fileName = document_.Dialogs().openFileDialog(request);
  if (!fileName) return;
  QFile file(*fileName);
  if (!file.open(QIODevice::ReadOnly)) throw UserFileError(*fileName, UserFileError::Direction::Read, file.error());
  const QByteArray bytes = file.readAll();
  sheet::TextTable table;
  try {
    // In the code page its byte order mark or its bytes show, as tolvek-prt's import reads it.
    table = sheet::ReadTableFile(bytes.toStdString(), {FormatOfFile(*fileName), std::nullopt, std::nullopt});
  } catch (const sheet::TableSyntaxError& error) {
    throw TableEditRefused(
        tr("Таблица «%1» не прочитана: %2.").arg(QFileInfo(*fileName).fileName(), TableSyntaxText(error)));
  }
  // Asked once the table has been read, so an unreadable one is refused before any question.
  // Answering no does not cancel the import: it goes on with create false, for the things the file
  // already has.
  const bool create = document_.Dialogs().question(tr("Импорт таблицы"), tr("Добавить вещи, которых нет в файле?"));
  // Empty when the plan changes nothing or when the change was not allowed; the message then
  // reports 0.
  const std::vector<std::string> changed = edits_.Import(table, create);
  document_.Dialogs().message(tr("Изменено вещей: %1").arg(changed.size()));
}

}  // namespace tolvek
