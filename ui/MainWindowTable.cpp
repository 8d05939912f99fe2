// The main window's side of the things table: Ctrl+T and the identifier list's context menu
// open it; the table works on this window's store and edit history, asks before changing the
// thing being edited here, and each window shows what the other stored.
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include "ini/IniText.h"
#include "rules/ThingIdentifiers.h"
#include "ui/Boxes.h"
#include "ui/EditHistory.h"
#include "ui/FilenameEdit.h"
#include "ui/MainWindow.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThingListModel.h"
#include "ui/WindowsText.h"
#include "ui/table/ThingsTableHost.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek {

class MainWindowTableLink : public QObject, public ThingsTableHost {
 public:
  explicit MainWindowTableLink(TForm1& form) : QObject(&form), form_(form) {
    // The main window shows its own restores; the list gains or loses what an undo brought back
    // or took away.
    // Once the undo or redo is done: the window's own commands put back their list items first.
    connect(&form.History(), &EditHistory::sectionsRestored, this, [this](const std::vector<std::string>& identifiers) {
      QTimer::singleShot(0, this, [this, identifiers] { ThingsChanged(identifiers); });
    });
    form.installEventFilter(this);
  }
  ~MainWindowTableLink() override { DropTable(); }

  // The table goes before the window's store and parts do.
  void DropTable() { delete table_.data(); }

  ThingsTableWindow* Table() const { return table_; }

  ThingsTableWindow& OpenTable() {
    if (table_ == nullptr) {
      table_ = new ThingsTableWindow(*this, &form_);
      table_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    table_->Refresh();
    table_->show();
    table_->raise();
    table_->activateWindow();
    return *table_;
  }

  // After a handler of the main window ran: the table shows the file as it now stands.
  void RefreshTableSoon() {
    if (table_ == nullptr) return;
    QTimer::singleShot(0, table_.data(), [table = table_.data()] {
      if (table->isVisible()) table->Refresh();
    });
  }

  ThingStore& Store() override { return form_.store_; }
  EditHistory& History() override { return form_.History(); }
  Boxes& Dialogs() override { return form_.boxes_; }
  QString OpenFileName() override { return form_.OpenFileName(); }
  std::string EditedThing() override { return form_.currentThing_; }

  QHash<std::int32_t, QString> TypeNames() override {
    QHash<std::int32_t, QString> names;
    const QComboBox* types = form_.parts_.typeList;
    for (int i = 0; i < types->count(); ++i) {
      if (i == form_.unlistedTypeItem_) continue;
      names.insert(types->itemData(i).toInt(), types->itemText(i));
    }
    return names;
  }

  std::string BudgetText() override {
    const QString text = form_.parts_.stats->BudgetEdit()->text();
    return FitsWindows1251(text) ? ToWindows1251(text) : std::string();
  }

  Catalogue PictureCatalogue() override { return form_.catalogue_; }

  std::int32_t IdStart() override {
    return ThingIDStart(CurrentLocalTime(),
                        [this](const std::string& text) { form_.boxes_.message(QString::fromStdString(text)); });
  }

  bool MayChangeThings(const std::vector<std::string>& identifiers) override {
    if (form_.currentThing_.empty() || !form_.HasUnstoredChanges()) return true;
    const std::string current = ini::FoldCase(form_.currentThing_);
    for (const std::string& identifier : identifiers) {
      if (ini::FoldCase(identifier) == current) return form_.SettleUnstoredChanges();
    }
    return true;
  }

  void ThingsChanged(const std::vector<std::string>& identifiers) override {
    ini::IniFile* file = form_.store_.ThingsFile();
    if (file == nullptr) return;
    QComboBox* list = form_.parts_.thingList;
    const std::string current = ini::FoldCase(form_.currentThing_);
    bool currentChanged = false;
    bool currentGone = false;
    for (const std::string& identifier : identifiers) {
      const std::vector<std::size_t> entries = form_.store_.Listed().Naming(identifier);
      const bool exists = file->SectionExists(identifier);
      const bool isCurrent = !current.empty() && ini::FoldCase(identifier) == current;
      if (exists && entries.empty()) form_.thingRows_->Append(identifier);
      if (!exists && !entries.empty() && !(isCurrent && !form_.expectedSection_)) {
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
          form_.thingRows_->Remove(static_cast<int>(*entry));
        }
        if (isCurrent) currentGone = true;
      }
      if (isCurrent && exists) currentChanged = true;
    }
    if (!currentGone && !current.empty()) form_.currentItem_ = list->currentIndex();
    if (currentGone) {
      // As after the delete button: the first thing is shown, nothing of the erased one stored.
      form_.currentThing_.clear();
      form_.currentItem_ = -1;
      if (list->count() > 0) list->setCurrentIndex(0);
      form_.ThingComboChange();
    } else if (currentChanged && !form_.HasUnstoredChanges()) {
      form_.ReloadCurrentThing();
    }
    RefreshTableSoon();
  }

  bool ShowInMainWindow(const std::string& identifier) override {
    QComboBox* list = form_.parts_.thingList;
    const std::vector<std::size_t> entries = form_.store_.Listed().Naming(identifier);
    int item = entries.empty() ? -1 : static_cast<int>(entries.front());
    if (item < 0) {
      form_.thingRows_->Append(identifier);
      item = list->count() - 1;
    }
    if (ini::FoldCase(identifier) != ini::FoldCase(form_.currentThing_)) {
      list->setCurrentIndex(item);
      // As the user's choice in the list: the thing being left is stored (and recorded) first.
      form_.ThingComboChange();
      if (ini::FoldCase(identifier) != ini::FoldCase(form_.currentThing_)) return false;
    }
    form_.raise();
    form_.activateWindow();
    RefreshTableSoon();
    return true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The table goes when the main window has gone (its close was accepted).
    if (watched == &form_ && event->type() == QEvent::Hide && table_ != nullptr && !form_.isVisible()) table_->close();
    return QObject::eventFilter(watched, event);
  }

 private:
  TForm1& form_;
  QPointer<ThingsTableWindow> table_;  // a window of its own, a child of the main window
};

void TForm1::CreateTableConveniences() {
  tableLink_ = new MainWindowTableLink(*this);
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
  connect(open, &QShortcut::activated, this, [this] { Guard([&] { OpenThingsTable(); }); });

  QComboBox* list = parts_.thingList;
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
    QMenu menu(list);
    menu.addAction(QStringLiteral("Таблица вещей…"), this, [this] { Guard([&] { OpenThingsTable(); }); });
    menu.exec(list->mapToGlobal(at));
  });

  // Whatever this window stores (a switch, a save, an added or deleted thing, another file)
  // shows in the table once the handler is done.
  const auto refresh = [this] { tableLink_->RefreshTableSoon(); };
  connect(list, &QComboBox::activated, this, refresh);
  for (QToolButton* button : {parts_.addButton, parts_.deleteButton, parts_.saveButton})
    connect(button, &QToolButton::clicked, this, refresh);
  connect(parts_.fileBox, &FilenameEdit::afterDialog, this, refresh);
  connect(parts_.stats->BudgetEdit(), &QLineEdit::textChanged, this, refresh);
}

void TForm1::OpenThingsTable() { tableLink_->OpenTable(); }

ThingsTableWindow* TForm1::ThingsTable() const { return tableLink_->Table(); }

void TForm1::DropThingsTable() {
  if (tableLink_ != nullptr) tableLink_->DropTable();
}

}  // namespace tolvek
