// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The things table: every thing of the open file in one sortable, filterable, editable sheet,
// a second window beside the main window on the same store and edit history.
#include <QWidget>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/Activity.h"
#include "ui/table/FrozenColumnsView.h"
#include "ui/table/ThingThumbnails.h"
#include "ui/table/ThingsTableEdits.h"
#include "ui/table/ThingsTableFilter.h"
#include "ui/table/ThingsTableModel.h"

class QCheckBox;
class QPushButton;
class QSplitter;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace tolvek {

class BalanceView;
class ThingsDocument;

// Object names: FilterEdit, TypeFilterCombo, FindingsOnlyCheck, CountLabel, ThingsTable,
// NoFileLabel, ExportButton, ImportButton, BalanceButton, BalanceView.
class ThingsTableWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ThingsTableWindow(ThingsDocument& document, QWidget* parent = nullptr);
  ~ThingsTableWindow() override;

  // Reads the open file again when it changed since the table read it (or another was opened),
  // and the main window's type names, budget and thing being edited. Cheap when nothing changed.
  void Refresh();
  // Shows the open file again as it now stands, read again unless it is the version last read.
  void Reload();
  // The open file as it now stands, read once for each version of it: what the table shows, or
  // what its edits read after writing, while that is still the file.
  std::shared_ptr<const sheet::FileSnapshot> FileAsItStands();

  ThingsTableModel& Model() { return model_; }
  ThingsTableFilter& Filter() { return filter_; }
  ThingsTableEdits& Edits() { return edits_; }
  FrozenColumnsView& View() { return *view_; }
  BalanceView& Balance() { return *balance_; }

  // What the keys do, for the shortcuts and for tests.
  // Writes the text into every selected cell of an editable column (Ctrl+Enter).
  void FillSelection(const QString& text);
  // The selection as TSV (with the keys as a header line when whole rows are selected).
  QString SelectionAsTsv() const;
  void CopySelection();
  // Pastes a TSV block at the selection's top left cell (a single cell fills the selection); a
  // block whose first column names things of the file goes to those things (PasteByIdentifier).
  void PasteBlock(const QString& tsv);
  void PasteClipboard();
  // Deletes the things of the selected rows, asking once.
  void DeleteSelectedThings();
  // Shows the thing of the current row in the main window.
  void ShowCurrentInMainWindow();
  // Selects the row of the thing of that model row, and brings it into sight.
  void SelectThing(int row);
  void ExportTable();
  void ImportTable();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateShortcuts();
  void ShowCount();
  void ShowTitle();
  void FillTypeFilter();
  void FitRowsToFont();
  // The table's colours for the window's palette, the desktop's.
  void FollowPalette();
  // The Баланс view under the rows, and its button.
  QPushButton* CreateBalance(QSplitter* splitter);
  void ShowTypeOrder();
  void RestoreLayout();
  void SaveLayout();
  // Runs an edit, showing a refusal or an error in a box.
  void Guard(Activity doing, const std::function<void()>& edit);
  // The source rows of the selection in view order, and its columns in order.
  std::vector<int> SelectedSourceRows() const;
  std::vector<int> SelectedColumns() const;
  bool WholeRowsSelected() const;

  ThingsDocument& document_;
  ThingThumbnails thumbnails_;
  ThingsTableModel model_;
  ThingsTableFilter filter_;
  ThingsTableEdits edits_;
  QStackedWidget* pages_ = nullptr;
  QLineEdit* filterEdit_ = nullptr;
  QComboBox* typeFilter_ = nullptr;
  QCheckBox* findingsOnly_ = nullptr;
  QLabel* countLabel_ = nullptr;
  FrozenColumnsView* view_ = nullptr;
  BalanceView* balance_ = nullptr;
  QString shownFile_;
  // The version of the file read last and not shown yet.
  std::shared_ptr<const sheet::FileSnapshot> lastRead_;
  // The things added in the main window without a section, as last shown.
  std::set<std::string> shownAdded_;
};

}  // namespace tolvek
