// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the things table: Вид → Таблица вещей (Ctrl+T) and the identifier list's
// context menu open it over the window's document; the table asks the document before changing the thing
// being edited here, and each window shows what the other stored.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "ini/IniText.h"
#include "ui/EditHistory.h"
#include "ui/FilenameEdit.h"
#include "ui/MainWindow.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThingEditor.h"
#include "ui/ThingListModel.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowsText.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek {

void MainWindow::CreateTableConveniences() {
  QComboBox* list = parts_.thingList;
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
    QMenu menu(list);
    menu.addAction(tr("Таблица вещей…"), this, [this] { Guard(Activity::OpenTable, [&] { OpenThingsTable(); }); });
    menu.exec(list->mapToGlobal(at));
  });

  // Whatever this window stores (a switch, a save, an added or deleted thing, another file)
  // shows in the other views once the handler is done.
  const auto refresh = [this] { ShowChangesInOtherViews(); };
  connect(list, &QComboBox::activated, this, refresh);
  for (QToolButton* button : {parts_.addButton, parts_.deleteButton, parts_.saveButton})
    connect(button, &QToolButton::clicked, this, refresh);
  connect(parts_.fileBox, &FilenameEdit::afterDialog, this, refresh);
  QLineEdit* budget = parts_.thing->Stats()->BudgetEdit();
  document_.SetBudgetTotal(FitsWindows1251(budget->text()) ? ToWindows1251(budget->text()) : std::string());
  connect(budget, &QLineEdit::textChanged, this, [this](const QString& text) {
    document_.SetBudgetTotal(FitsWindows1251(text) ? ToWindows1251(text) : std::string());
  });

  // The views' own restores show in this window; the list gains or loses what an undo brought
  // back or took away, once the undo is done and the window's own commands put back their items.
  connect(&document_, &ThingsDocument::thingsChanged, this, [this](const std::vector<std::string>& identifiers) {
    Guard(Activity::ShowChanges, [&] { OtherViewChangedThings(identifiers); });
  });
  connect(&History(), &EditHistory::sectionsRestored, this, [this](const std::vector<std::string>& identifiers) {
    QTimer::singleShot(
        0, this, [this, identifiers] { Guard(Activity::ShowChanges, [&] { OtherViewChangedThings(identifiers); }); });
  });
}

void MainWindow::ShowChangesInOtherViews() {
  QTimer::singleShot(0, &document_, [document = &document_] { document->NotifyShownChanged(); });
}

void MainWindow::OpenThingsTable() {
  if (table_ == nullptr) {
    table_ = new ThingsTableWindow(document_, this);
    table_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  table_->Refresh();
  KeepWithinScreen(*table_, ScreenOf(*this));
  table_->show();
  table_->raise();
  table_->activateWindow();
}

ThingsTableWindow* MainWindow::ThingsTable() const { return table_; }

void MainWindow::DropThingsTable() { delete table_.data(); }

void MainWindow::OtherViewChangedThings(const std::vector<std::string>& identifiers) {
  ini::IniFile* file = store_.ThingsFile();
  if (file == nullptr) return;
  QComboBox* list = parts_.thingList;
  const std::string current = ini::FoldCase(CurrentThing());
  bool currentChanged = false;
  bool currentGone = false;
  // One look at the file for all of them: a fill of a whole column names every thing.
  file->ReadGroup([&] {
    for (const std::string& identifier : identifiers) {
      const bool exists = file->SectionExists(identifier);
      const bool listed = store_.Listed().Names(identifier);
      const bool isCurrent = !current.empty() && ini::FoldCase(identifier) == current;
      if (exists && !listed) thingRows_->Append(identifier);
      if (!exists && listed && !(isCurrent && !expectedSection_)) {
        const std::vector<std::size_t> entries = store_.Listed().Naming(identifier);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
          thingRows_->Remove(static_cast<int>(*entry));
        if (isCurrent) currentGone = true;
      }
      if (isCurrent && exists) currentChanged = true;
    }
  });
  if (!currentGone && !current.empty()) currentItem_ = list->currentIndex();
  if (currentGone) {
    // As after the delete button: the first thing is shown, nothing of the erased one stored.
    document_.SetCurrentThing({});
    currentItem_ = -1;
    if (list->count() > 0) list->setCurrentIndex(0);
    ThingComboChange();
  } else if (currentChanged && !HasUnstoredChanges()) {
    ReloadCurrentThing();
  }
  ShowChangesInOtherViews();
}

bool MainWindow::ShowThing(const std::string& identifier) {
  QComboBox* list = parts_.thingList;
  const std::vector<std::size_t> entries = store_.Listed().Naming(identifier);
  int item = entries.empty() ? -1 : static_cast<int>(entries.front());
  if (item < 0) {
    thingRows_->Append(identifier);
    item = list->count() - 1;
  }
  if (ini::FoldCase(identifier) != ini::FoldCase(CurrentThing())) {
    list->setCurrentIndex(item);
    // As the user's choice in the list: the thing being left is stored (and recorded) first.
    ThingComboChange();
    if (ini::FoldCase(identifier) != ini::FoldCase(CurrentThing())) return false;
  }
  raise();
  activateWindow();
  ShowChangesInOtherViews();
  return true;
}

}  // namespace tolvek
