#include "ui/table/ThingsTableWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

#include "ini/DurableFile.h"
#include "model/ThingStore.h"
#include "sheet/FileSnapshot.h"
#include "ui/Boxes.h"
#include "ui/EditHistory.h"
#include "ui/ErrorTexts.h"
#include "ui/FileNames.h"
#include "ui/ProgramSettings.h"
#include "ui/ThingsDocument.h"
#include "ui/table/ThingsTableColumns.h"

namespace tolvek {
namespace {

// The cells' editors: Ctrl+Enter writes the typed text into every selected cell instead of the
// edited one alone; a text the integer rule reads as no number gets a red frame.
class TableCellDelegate : public QStyledItemDelegate {
 public:
  TableCellDelegate(std::function<void(const QString&)> fill, QObject* parent)
      : QStyledItemDelegate(parent), fill_(std::move(fill)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(ThingsTableModel::kUnreadableRole).toBool()) return;
    painter->save();
    painter->setPen(QPen(QColor(220, 0, 0), 2));
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    painter->restore();
  }

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (enter && (key->modifiers() & Qt::ControlModifier)) {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        const QString text = edit != nullptr ? edit->text() : QString();
        auto* widget = qobject_cast<QWidget*>(editor);
        emit closeEditor(widget, QAbstractItemDelegate::RevertModelCache);
        fill_(text);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
  }

 private:
  std::function<void(const QString&)> fill_;
};

ThingsTableEdits::Hooks EditHooks(ThingsDocument& document,
                                  std::function<std::shared_ptr<const sheet::FileSnapshot>()> fileAsItStands) {
  ThingsTableEdits::Hooks hooks;
  hooks.fileAsItStands = std::move(fileAsItStands);
  hooks.record = [&document](const QString& text, std::vector<SectionState> before, std::vector<SectionState> after) {
    document.History().RecordStoredChange(text, std::move(before), std::move(after));
  };
  hooks.recordErase = [&document](const QString& text, std::vector<SectionState> before,
                                  std::vector<SectionState> after) {
    document.History().RecordErase(text, std::move(before), std::move(after));
  };
  hooks.mayChange = [&document](const std::vector<std::string>& ids) { return document.MayChangeThings(ids); };
  hooks.changed = [&document](const std::vector<std::string>& ids) { document.NotifyThingsChanged(ids); };
  hooks.idStart = [&document] { return document.IdStart(); };
  return hooks;
}

}  // namespace

ThingsTableWindow::ThingsTableWindow(ThingsDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window),
      document_(document),
      thumbnails_([&document] { return document.PictureCatalogue(); }),
      model_(this),
      filter_(model_, this),
      edits_(document.Store(), EditHooks(document, [this] { return FileAsItStands(); })) {
  setObjectName(QStringLiteral("ThingsTableWindow"));
  model_.SetThumbnails(&thumbnails_);
  // Known once a read of the picture has told, off the window's thread.
  model_.SetCatalogueRows([this](std::int32_t imageId) { return thumbnails_.CatalogueHasRow(imageId); });
  model_.SetCellWriter([this](const std::string& identifier, int column, const QString& text) {
    bool stored = false;
    Guard([&] {
      stored =
          !edits_.WriteCells(QStringLiteral("Изменение ячейки"), {{identifier, *SheetColumnOf(column), text}}).empty();
    });
    return stored;
  });
  CreateControls();
  CreateShortcuts();
  connect(&document_.History(), &EditHistory::sectionsRestored, this, [this] { Refresh(); });
  // What the main window's handlers did, a type list read afresh, the budget total typed.
  connect(&document_, &ThingsDocument::shownChanged, this, [this] {
    if (isVisible()) Refresh();
  });
  connect(&document_, &ThingsDocument::typesChanged, this, [this] { Refresh(); });
  connect(&document_, &ThingsDocument::budgetTotalChanged, this,
          [this] { model_.SetBudgetText(document_.BudgetTotal()); });
  connect(&document_.History().Stack(), &QUndoStack::indexChanged, this, [this] { Refresh(); });
  RestoreLayout();
  Reload();
}

ThingsTableWindow::~ThingsTableWindow() = default;

void ThingsTableWindow::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  filterEdit_ = new QLineEdit(this);
  filterEdit_->setObjectName(QStringLiteral("FilterEdit"));
  filterEdit_->setPlaceholderText(QStringLiteral("Поиск по идентификатору или названию"));
  filterEdit_->setClearButtonEnabled(true);
  filterEdit_->installEventFilter(this);
  typeFilter_ = new QComboBox(this);
  typeFilter_->setObjectName(QStringLiteral("TypeFilterCombo"));
  findingsOnly_ = new QCheckBox(QStringLiteral("только с ошибками"), this);
  findingsOnly_->setObjectName(QStringLiteral("FindingsOnlyCheck"));
  countLabel_ = new QLabel(this);
  countLabel_->setObjectName(QStringLiteral("CountLabel"));
  auto* exportButton = new QPushButton(QStringLiteral("Экспорт…"), this);
  exportButton->setObjectName(QStringLiteral("ExportButton"));
  auto* importButton = new QPushButton(QStringLiteral("Импорт…"), this);
  importButton->setObjectName(QStringLiteral("ImportButton"));
  bar->addWidget(filterEdit_, 1);
  bar->addWidget(typeFilter_);
  bar->addWidget(findingsOnly_);
  bar->addWidget(countLabel_);
  bar->addWidget(exportButton);
  bar->addWidget(importButton);
  layout->addLayout(bar);

  pages_ = new QStackedWidget(this);
  auto* noFile = new QLabel(QStringLiteral("Файл вещей не открыт.\nОткройте его в главном окне (Ctrl+O) "
                                           "или запустите «tolvek --table ФАЙЛ»."),
                            pages_);
  noFile->setObjectName(QStringLiteral("NoFileLabel"));
  noFile->setAlignment(Qt::AlignCenter);
  noFile->setTextFormat(Qt::PlainText);
  view_ = new QTableView(pages_);
  view_->setObjectName(QStringLiteral("ThingsTable"));
  view_->setModel(&filter_);
  view_->setSortingEnabled(true);
  view_->sortByColumn(-1, Qt::AscendingOrder);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  view_->setItemDelegate(new TableCellDelegate([this](const QString& text) { FillSelection(text); }, view_));
  view_->setWordWrap(false);
  view_->verticalHeader()->setDefaultSectionSize(ThingThumbnails::kSide + 4);
  view_->horizontalHeader()->setSectionsMovable(false);
  view_->setIconSize(QSize(ThingThumbnails::kSide, ThingThumbnails::kSide));
  view_->installEventFilter(this);
  pages_->addWidget(noFile);
  pages_->addWidget(view_);
  layout->addWidget(pages_, 1);

  connect(filterEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filter_.SetText(text);
    ShowCount();
  });
  connect(typeFilter_, &QComboBox::currentIndexChanged, this, [this] {
    const QVariant type = typeFilter_->currentData();
    filter_.SetType(type.isValid() ? std::optional<std::int32_t>(type.toInt()) : std::nullopt);
    ShowCount();
  });
  connect(findingsOnly_, &QCheckBox::toggled, this, [this](bool only) {
    filter_.SetOnlyWithFindings(only);
    ShowCount();
  });
  connect(&filter_, &QAbstractItemModel::modelReset, this, [this] { ShowCount(); });
  connect(&filter_, &QAbstractItemModel::rowsInserted, this, [this] { ShowCount(); });
  connect(&filter_, &QAbstractItemModel::rowsRemoved, this, [this] { ShowCount(); });
  connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.column() == kTableIdentifierColumn) ShowCurrentInMainWindow();
  });
  connect(exportButton, &QPushButton::clicked, this, [this] { Guard([&] { ExportTable(); }); });
  connect(importButton, &QPushButton::clicked, this, [this] { Guard([&] { ImportTable(); }); });
  filterEdit_->setFocus();
  setFocusProxy(filterEdit_);
  resize(1100, 600);
}

void ThingsTableWindow::Refresh() {
  const QString fileName = document_.FileName();
  const sheet::FileSnapshot* shown = model_.Snapshot();
  if (fileName == shownFile_ && document_.AddedUnstored() == shownAdded_ &&
      (fileName.isEmpty() || (shown != nullptr && shown->Identity() == ini::IdentityOf(FileNameBytes(fileName))))) {
    model_.SetBudgetText(document_.BudgetTotal());
    model_.SetMarkedThing(document_.CurrentThing());
    return;
  }
  Reload();
}

void ThingsTableWindow::Reload() {
  shownFile_ = document_.FileName();
  const QHash<std::int32_t, QString> types = document_.TypeNames();
  if (types != model_.TypeNames()) {
    // Another catalogue: what its pictures are, and whether it has them, is read afresh.
    thumbnails_.Clear();
    model_.SetTypeNames(types);
    edits_.SetTypeNames(types);
    FillTypeFilter();
  }
  model_.SetFirstType(document_.Types().empty() ? std::nullopt : std::optional(document_.Types().front().ID));
  model_.SetBudgetText(document_.BudgetTotal());
  model_.SetMarkedThing(document_.CurrentThing());
  shownAdded_ = document_.AddedUnstored();
  if (shownFile_.isEmpty()) {
    model_.Clear();
  } else {
    try {
      std::shared_ptr<const sheet::FileSnapshot> snapshot = FileAsItStands();
      lastRead_.reset();
      // The things added in the main window and not stored yet are things of the file all the
      // same: shown with a new thing's values, after the file's.
      std::string added;
      for (const std::string& identifier : shownAdded_) {
        if (snapshot->Find(identifier) == nullptr) added += "[" + identifier + "]\r\n";
      }
      model_.ShowFile(
          std::move(snapshot),
          added.empty() ? nullptr : std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::FromBytes(added)));
    } catch (const std::exception& error) {
      model_.Clear();
      document_.Dialogs().error(ErrorText(error));
    }
  }
  pages_->setCurrentIndex(model_.HasFile() ? 1 : 0);
  ShowTitle();
  ShowCount();
}

std::shared_ptr<const sheet::FileSnapshot> ThingsTableWindow::FileAsItStands() {
  const std::string fileName = FileNameBytes(document_.FileName());
  const ini::FileIdentity now = ini::IdentityOf(fileName);
  for (const std::shared_ptr<const sheet::FileSnapshot>& known : {model_.SharedSnapshot(), lastRead_}) {
    if (known != nullptr && known->Identity() == now) return known;
  }
  lastRead_ = std::make_shared<const sheet::FileSnapshot>(
      sheet::FileSnapshot::Read(fileName, sheet::FileSnapshot::Missing::ReadAsEmpty));
  return lastRead_;
}

void ThingsTableWindow::FillTypeFilter() {
  const QVariant chosen = typeFilter_->currentData();
  const QSignalBlocker blocker(typeFilter_);
  typeFilter_->clear();
  typeFilter_->addItem(QStringLiteral("Все типы"));
  std::vector<std::pair<QString, std::int32_t>> types;
  for (auto type = model_.TypeNames().begin(); type != model_.TypeNames().end(); ++type)
    types.emplace_back(type.value(), type.key());
  std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [name, id] : types) typeFilter_->addItem(name, id);
  const int again = chosen.isValid() ? typeFilter_->findData(chosen) : 0;
  typeFilter_->setCurrentIndex(std::max(0, again));
}

void ThingsTableWindow::ShowCount() { countLabel_->setText(model_.HasFile() ? filter_.CountText() : QString()); }

void ThingsTableWindow::ShowTitle() {
  setWindowTitle(shownFile_.isEmpty() ? QStringLiteral("Вещи")
                                      : QStringLiteral("Вещи — %1").arg(QFileInfo(shownFile_).fileName()));
}

void ThingsTableWindow::Guard(const std::function<void()>& edit) {
  try {
    edit();
  } catch (const TableEditRefused& refused) {
    document_.Dialogs().message(QString::fromUtf8(refused.what()));
  } catch (const std::exception& error) {
    document_.Dialogs().error(ErrorText(error));
  }
  // Whatever happened, the table shows the file as it now stands.
  Refresh();
}

void ThingsTableWindow::RestoreLayout() {
  QSettings settings = ProgramSettings();
  const QByteArray geometry = settings.value(QStringLiteral("table/geometry")).toByteArray();
  if (!geometry.isEmpty()) restoreGeometry(geometry);
  const QByteArray header = settings.value(QStringLiteral("table/header")).toByteArray();
  if (!header.isEmpty()) view_->horizontalHeader()->restoreState(header);
}

void ThingsTableWindow::SaveLayout() {
  QSettings settings = ProgramSettings();
  settings.setValue(QStringLiteral("table/geometry"), saveGeometry());
  settings.setValue(QStringLiteral("table/header"), view_->horizontalHeader()->saveState());
}

void ThingsTableWindow::closeEvent(QCloseEvent* event) {
  SaveLayout();
  QWidget::closeEvent(event);
}

void ThingsTableWindow::changeEvent(QEvent* event) {
  // Another program may have changed the file while the window was in the background.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
  QWidget::changeEvent(event);
}

}  // namespace tolvek
