// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "ini/DurableFile.h"
#include "model/ThingStore.h"
#include "sheet/FileSnapshot.h"
#include "ui/AccessibleNames.h"
#include "ui/Boxes.h"
#include "ui/EditHistory.h"
#include "ui/ErrorTexts.h"
#include "ui/FileNames.h"
#include "ui/ProgramSettings.h"
#include "ui/ThemeColours.h"
#include "ui/ThingsDocument.h"
#include "ui/table/FrozenColumnsView.h"
#include "ui/table/ThingsTableColumns.h"

namespace tolvek {
namespace {

// Above and below a row's line of text.
constexpr int kRowAir = 6;

// The cells' editors: Ctrl+Enter writes the typed text into every selected cell instead of the
// edited one alone; a text the integer rule reads as no number gets a red frame.
class TableCellDelegate : public QStyledItemDelegate {
 public:
  // The delegate only hands over the typed text; which cells take it is decided by `fill`, as the
  // delegate knows nothing of the selection.
  TableCellDelegate(std::function<void(const QString&)> fill, QObject* parent)
      : QStyledItemDelegate(parent), fill_(std::move(fill)) {}

  // A first frame larger than the rows are high is drawn at the view's icon size.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // `option->widget` may be null or no item view; the cast then gives null and the decoration
    // keeps its own size.
    const auto* view = qobject_cast<const QAbstractItemView*>(option->widget);
    if (view != nullptr && (option->features & QStyleOptionViewItem::HasDecoration) &&
        (option->decorationSize.height() > view->iconSize().height() ||
         option->decorationSize.width() > view->iconSize().width())) {
      // Only pictures over the icon size in height or width get here, so small ones are never
      // blown up. With an icon size of 20 x 20, a 64 x 32 frame becomes 20 x 10.
      option->decorationSize = option->decorationSize.scaled(view->iconSize(), Qt::KeepAspectRatio);
    }
  }

  // The cell is painted first and the frame over it, so neither the background nor the selection's
  // colour hides the frame.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(ThingsTableModel::kUnreadableRole).toBool()) return;
    // The view paints its other cells with the same painter, so the red pen must not outlive this
    // cell.
    painter->save();
    painter->setPen(QPen(QColor(220, 0, 0), 2));
    // A pen 2 wide lies on both sides of its line. Drawing the rectangle one pixel inside the cell
    // keeps the frame from spilling into the neighbours, which would leave red traces when only
    // they are repainted.
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    painter->restore();
  }

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Key_Return is the main key, Key_Enter the one on the number pad; both count.
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (enter && (key->modifiers() & Qt::ControlModifier)) {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        // The text is copied before the editor is closed, since the view may dispose of the editor
        // once closeEditor is emitted.
        const QString text = edit != nullptr ? edit->text() : QString();
        auto* widget = qobject_cast<QWidget*>(editor);
        // Closed without commitData, so the edited cell is not written on its own first: its new
        // text comes with the others through `fill_`, which runs after the editor has been told to
        // close.
        emit closeEditor(widget, QAbstractItemDelegate::RevertModelCache);
        fill_(text);
        // The key press ends here. Passed on, the base class would take it as a plain Enter and
        // commit the editor that has just been closed.
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
  }

 private:
  std::function<void(const QString&)> fill_;
};

// Ties the table's edits to the document: its undo history, its say on whether things may be
// changed, and its notice to others that they were. The hooks keep a reference to `document`,
// which must therefore outlive whatever holds them.
ThingsTableEdits::Hooks EditHooks(ThingsDocument& document,
                                  std::function<std::shared_ptr<const sheet::FileSnapshot>()> fileAsItStands) {
  ThingsTableEdits::Hooks hooks;
  hooks.fileAsItStands = std::move(fileAsItStands);
  hooks.record = [&document](const QString& text, std::vector<SectionState> before, std::vector<SectionState> after) {
    document.History().RecordStoredChange(text, std::move(before), std::move(after));
  };
  // An erase goes into the history by a call of its own, not as a stored change, though both carry
  // the sections' states before and after.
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
  // The model's way to write a cell. `stored` stays false when WriteCells changes nothing and also
  // when it throws, because Guard swallows the exception after showing it. The column must be one
  // that SheetColumnOf maps, as the result is dereferenced. Guard refreshes the table before this
  // returns, so the model may already hold another snapshot by then.
  model_.SetCellWriter([this](const std::string& identifier, int column, const QString& text) {
    bool stored = false;
    Guard(Activity::EditCells, [&] {
      stored = !edits_.WriteCells(tr("Изменение ячейки"), {{identifier, *SheetColumnOf(column), text}}).empty();
    });
    return stored;
  });
  // The order matters: FollowPalette and RestoreLayout use `view_`, which CreateControls makes,
  // and the header has columns to restore only once the view has its model. Reload comes last and
  // fills the finished window.
  CreateControls();
  FollowPalette();
  CreateShortcuts();
  connect(&document_.History(), &EditHistory::sectionsRestored, this, [this] { Refresh(); });
  // What the main window's handlers did, a type list read afresh, the budget total typed.
  connect(&document_, &ThingsDocument::shownChanged, this, [this] {
    // A hidden window skips the work; it catches up when it is next activated, through
    // changeEvent.
    if (isVisible()) Refresh();
  });
  connect(&document_, &ThingsDocument::typesChanged, this, [this] { Refresh(); });
  connect(&document_, &ThingsDocument::budgetTotalChanged, this,
          [this] { model_.SetBudgetText(document_.BudgetTotal()); });
  // The stack's index moves on every undo, redo and newly recorded change, so each of them makes
  // the table look at the file again.
  connect(&document_.History().Stack(), &QUndoStack::indexChanged, this, [this] { Refresh(); });
  RestoreLayout();
  Reload();
}

ThingsTableWindow::~ThingsTableWindow() = default;

void ThingsTableWindow::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  // On a small screen (or a large scale) the window stays within it: the filter row is cut at the
  // right rather than the window being made wider than the screen.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  auto* bar = new QHBoxLayout;
  filterEdit_ = new QLineEdit(this);
  filterEdit_->setObjectName(QStringLiteral("FilterEdit"));
  filterEdit_->setPlaceholderText(tr("Поиск по идентификатору или названию"));
  filterEdit_->setClearButtonEnabled(true);
  filterEdit_->installEventFilter(this);
  // A reader on Linux says a drop-down list by the label that labels it, not by a name of its own.
  auto* typeLabel = new QLabel(tr("Тип:"), this);
  typeLabel->setObjectName(QStringLiteral("TypeFilterLabel"));
  typeFilter_ = new QComboBox(this);
  typeFilter_->setObjectName(QStringLiteral("TypeFilterCombo"));
  findingsOnly_ = new QCheckBox(tr("только с ошибками"), this);
  findingsOnly_->setObjectName(QStringLiteral("FindingsOnlyCheck"));
  countLabel_ = new QLabel(this);
  countLabel_->setObjectName(QStringLiteral("CountLabel"));
  auto* exportButton = new QPushButton(tr("Экспорт…"), this);
  exportButton->setObjectName(QStringLiteral("ExportButton"));
  auto* importButton = new QPushButton(tr("Импорт…"), this);
  importButton->setObjectName(QStringLiteral("ImportButton"));
  bar->addWidget(filterEdit_, 1);
  bar->addWidget(typeLabel);
  bar->addWidget(typeFilter_);
  bar->addWidget(findingsOnly_);
  bar->addWidget(countLabel_);
  bar->addWidget(exportButton);
  bar->addWidget(importButton);
  layout->addLayout(bar);

  auto* split = new QSplitter(Qt::Vertical, this);
  split->setObjectName(QStringLiteral("TableSplitter"));
  // Neither the table nor the part below it can be dragged down to nothing.
  split->setChildrenCollapsible(false);
  pages_ = new QStackedWidget(split);
  auto* noFile = new QLabel(tr("Файл вещей не открыт.\nОткройте его в главном окне (Ctrl+O) "
                               "или запустите «tolvek --table ФАЙЛ»."),
                            pages_);
  noFile->setObjectName(QStringLiteral("NoFileLabel"));
  noFile->setAlignment(Qt::AlignCenter);
  noFile->setTextFormat(Qt::PlainText);
  // The identifier and the name stay in sight while the stats scroll sideways.
  view_ = new FrozenColumnsView(kTableNameColumn + 1, pages_);
  view_->setObjectName(QStringLiteral("ThingsTable"));
  // The view sees the filter, not the model: its row numbers are those of the filtered, sorted
  // list and differ from the model's rows.
  view_->setModel(&filter_);
  view_->setSortingEnabled(true);
  // Must follow setSortingEnabled, which sorts by the header's current column at once. Column -1
  // stands for no sort column, so the things start in file order.
  view_->sortByColumn(-1, Qt::AscendingOrder);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  const auto fill = [this](const QString& text) { FillSelection(text); };
  view_->SetDelegates(new TableCellDelegate(fill, view_), new TableCellDelegate(fill, view_));
  // Columns stay in their places, so the identifier and the name remain the leading ones that are
  // kept in sight.
  view_->horizontalHeader()->setSectionsMovable(false);
  FitRowsToFont();
  view_->installEventFilter(this);
  pages_->addWidget(noFile);
  pages_->addWidget(view_);
  split->addWidget(pages_);
  // Put in at the export button's place, which moves the buttons along: the bar holds five widgets
  // before that button, so this becomes number 5 counted from 0, and export and import become 6
  // and 7.
  bar->insertWidget(bar->indexOf(exportButton), CreateBalance(split));
  layout->addWidget(split, 1);

  // What a screen reader calls them; the filter box's placeholder text describes it.
  filterEdit_->setAccessibleName(tr("Поиск вещей"));
  // The clear button is a child of the line edit only because setClearButtonEnabled was called
  // above.
  if (auto* clearButton = filterEdit_->findChild<QToolButton*>()) clearButton->setAccessibleName(tr("Очистить поиск"));
  NameAfterLabel(typeFilter_, QStringLiteral("TypeFilterLabel"));
  NameDroppedList(typeFilter_, tr("Список типов"));
  exportButton->setAccessibleName(tr("Экспорт таблицы"));
  exportButton->setAccessibleDescription(tr("Записать показанные вещи в файл CSV, TSV или JSON"));
  importButton->setAccessibleName(tr("Импорт таблицы"));
  importButton->setAccessibleDescription(tr("Взять значения вещей из файла CSV, TSV или JSON"));
  view_->setAccessibleName(tr("Таблица вещей"));

  connect(filterEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filter_.SetText(text);
    ShowCount();
  });
  connect(typeFilter_, &QComboBox::currentIndexChanged, this, [this] {
    const QVariant type = typeFilter_->currentData();
    // The first entry, for all types, carries no data, so its QVariant is invalid and the filter
    // gets no type. A type with ID 0 is still valid data and filters by 0.
    filter_.SetType(type.isValid() ? std::optional<std::int32_t>(type.toInt()) : std::nullopt);
    ShowCount();
  });
  connect(findingsOnly_, &QCheckBox::toggled, this, [this](bool only) {
    filter_.SetOnlyWithFindings(only);
    ShowCount();
  });
  // The rows shown also change without the filter controls being touched, such as after an edit or
  // a reload, so the count follows the filter's own signals too.
  connect(&filter_, &QAbstractItemModel::modelReset, this, [this] { ShowCount(); });
  connect(&filter_, &QAbstractItemModel::rowsInserted, this, [this] { ShowCount(); });
  connect(&filter_, &QAbstractItemModel::rowsRemoved, this, [this] { ShowCount(); });
  // In the identifier column a double click leads to the thing in the main window; elsewhere it is
  // left to the view's edit triggers.
  connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.column() == kTableIdentifierColumn) ShowCurrentInMainWindow();
  });
  connect(exportButton, &QPushButton::clicked, this, [this] { Guard(Activity::ExportTable, [&] { ExportTable(); }); });
  connect(importButton, &QPushButton::clicked, this, [this] { Guard(Activity::ImportTable, [&] { ImportTable(); }); });
  filterEdit_->setFocus();
  // Focus given to the window as a whole goes to the search box.
  setFocusProxy(filterEdit_);
  resize(1100, 600);
}

// Cheap enough to call after any event: it reloads only when the file's name, the list of unstored
// things or the file's identity differs from what is shown. A file rewritten by another program
// keeps its name but not its identity, so it is read again. With a file named but no snapshot, as
// after a failed read, reading is tried again.
void ThingsTableWindow::Refresh() {
  const QString fileName = document_.FileName();
  const sheet::FileSnapshot* shown = model_.Snapshot();
  if (fileName == shownFile_ && document_.AddedUnstored() == shownAdded_ &&
      (fileName.isEmpty() || (shown != nullptr && shown->Identity() == ini::IdentityOf(FileNameBytes(fileName))))) {
    // The budget and the marked thing can change while the file does not, so they are passed on
    // even when nothing is reloaded.
    model_.SetBudgetText(document_.BudgetTotal());
    model_.SetMarkedThing(document_.CurrentThing());
    return;
  }
  Reload();
}

void ThingsTableWindow::Reload() {
  // Kept, like `shownAdded_` below, for Refresh to compare with; set before the read, so it names
  // the file even if the read fails.
  shownFile_ = document_.FileName();
  const QHash<std::int32_t, QString> types = document_.TypeNames();
  if (types != model_.TypeNames()) {
    // Another catalogue: what its pictures are, and whether it has them, is read afresh.
    thumbnails_.Clear();
    // The names go to the model before FillTypeFilter, which takes its entries' texts from there.
    model_.SetTypeNames(types);
    edits_.SetTypeNames(types);
    FillTypeFilter();
  }
  ShowTypeOrder();
  model_.SetFirstType(document_.Types().empty() ? std::nullopt : std::optional(document_.Types().front().ID));
  model_.SetBudgetText(document_.BudgetTotal());
  model_.SetMarkedThing(document_.CurrentThing());
  shownAdded_ = document_.AddedUnstored();
  if (shownFile_.isEmpty()) {
    model_.Clear();
  } else {
    try {
      std::shared_ptr<const sheet::FileSnapshot> snapshot = FileAsItStands();
      // The local pointer keeps the snapshot alive and the model takes it over next; a second
      // reference here would only hold an old version in memory after the model moves on.
      lastRead_.reset();
      // The things added in the main window and not stored yet are things of the file all the
      // same: shown with a new thing's values, after the file's.
      std::string added;
      for (const std::string& identifier : shownAdded_) {
        // A thing that already has a section is skipped, or it would have two rows. Two others,
        // sword and axe, give "[sword]", "[axe]", each on a line of its own: empty sections to be
        // parsed like a file.
        if (snapshot->Find(identifier) == nullptr) added += "[" + identifier + "]\r\n";
      }
      model_.ShowFile(
          std::move(snapshot),
          added.empty() ? nullptr : std::make_shared<const sheet::FileSnapshot>(sheet::FileSnapshot::FromBytes(added)));
    } catch (const std::exception& error) {
      // No rows of an earlier version stay behind a failed read; HasFile is then false and the
      // page without a file is shown.
      model_.Clear();
      document_.Dialogs().error(ErrorText(error, Activity::ShowChanges));
    }
  }
  // Page 0 is the label and page 1 the table, in the order CreateControls added them.
  pages_->setCurrentIndex(model_.HasFile() ? 1 : 0);
  ShowTitle();
  ShowCount();
}

// The snapshot of the file's present version, for showing and for the edits alike. One already
// held, by the model or from the last read, is returned when its identity matches the file's, so
// an edit and the refresh after it need not read the same version twice.
std::shared_ptr<const sheet::FileSnapshot> ThingsTableWindow::FileAsItStands() {
  const std::string fileName = FileNameBytes(document_.FileName());
  const ini::FileIdentity now = ini::IdentityOf(fileName);
  for (const std::shared_ptr<const sheet::FileSnapshot>& known : {model_.SharedSnapshot(), lastRead_}) {
    if (known != nullptr && known->Identity() == now) return known;
  }
  // A file that is missing reads as one without sections rather than as an error.
  lastRead_ = std::make_shared<const sheet::FileSnapshot>(
      sheet::FileSnapshot::Read(fileName, sheet::FileSnapshot::Missing::ReadAsEmpty));
  return lastRead_;
}

void ThingsTableWindow::FillTypeFilter() {
  // Taken before clear() empties the list, so the same type can be chosen again by its ID even if
  // its position has changed.
  const QVariant chosen = typeFilter_->currentData();
  const QSignalBlocker blocker(typeFilter_);
  typeFilter_->clear();
  typeFilter_->addItem(tr("Все типы"));
  // In the order of the main window's type list, the catalogue's.
  std::set<std::int32_t> listed;
  for (const TypeEntry& type : document_.Types()) {
    // The catalogue may list an ID more than once; insert tells whether it is new. IDs 1, 2, 2
    // give two entries. The ID is stored as the entry's data, which the filter reads.
    if (listed.insert(type.ID).second) typeFilter_->addItem(model_.TypeNames().value(type.ID), type.ID);
  }
  const int again = chosen.isValid() ? typeFilter_->findData(chosen) : 0;
  typeFilter_->setCurrentIndex(std::max(0, again));
}

void ThingsTableWindow::ShowCount() { countLabel_->setText(model_.HasFile() ? filter_.CountText() : QString()); }

void ThingsTableWindow::ShowTitle() {
  setWindowTitle(shownFile_.isEmpty() ? tr("Вещи") : tr("Вещи — %1").arg(QFileInfo(shownFile_).fileName()));
}

// Runs an edit or a file action started by the user. No exception of it gets out, as Qt's event
// handling does not support exceptions passing through it. A refusal is shown as a message,
// anything else as an error naming the activity.
void ThingsTableWindow::Guard(Activity doing, const std::function<void()>& edit) {
  try {
    edit();
  } catch (const TableEditRefused& refused) {
    document_.Dialogs().message(refused.Text());
  } catch (const std::exception& error) {
    document_.Dialogs().error(ErrorText(error, doing));
  } catch (...) {
    document_.Dialogs().error(UnforeseenErrorText(doing));
  }
  // Whatever happened, the table shows the file as it now stands.
  Refresh();
}

void ThingsTableWindow::RestoreLayout() {
  QSettings settings = ProgramSettings();
  const QByteArray geometry = settings.value(QStringLiteral("table/geometry")).toByteArray();
  if (!geometry.isEmpty()) restoreGeometry(geometry);
  const QByteArray header = settings.value(QStringLiteral("table/header")).toByteArray();
  // restoreState returns false for a state it cannot use; the default widths below then apply, as
  // on a first start.
  if (!header.isEmpty() && view_->horizontalHeader()->restoreState(header)) return;
  // Columns as narrow as their captions' words let them be; the names get room to be read.
  for (int column = 0; column < kTableColumnCount; ++column) {
    const int least = column == kTableNameColumn ? 200 : column == kTableIdentifierColumn ? 120 : 0;
    // The larger of the two wins: with a caption that needs 90, the name column gets 200, the
    // identifier column 120 and any other column 90.
    view_->setColumnWidth(column, std::max(least, view_->horizontalHeader()->sectionSizeHint(column)));
  }
}

// The counterpart of RestoreLayout: both must use the same two keys. The header's state covers the
// column widths and the sorting.
void ThingsTableWindow::SaveLayout() {
  QSettings settings = ProgramSettings();
  settings.setValue(QStringLiteral("table/geometry"), saveGeometry());
  settings.setValue(QStringLiteral("table/header"), view_->horizontalHeader()->saveState());
}

void ThingsTableWindow::closeEvent(QCloseEvent* event) {
  SaveLayout();
  QWidget::closeEvent(event);
}

void ThingsTableWindow::FitRowsToFont() {
  // Rows as high as a line of the font and a little air; the first frames shrink to fit them.
  const int height = view_->fontMetrics().height() + kRowAir;
  // A font 16 high gives rows of 22 and pictures of at most 20 x 20, one pixel clear above and
  // below.
  view_->SetRowHeight(height);
  view_->setIconSize(QSize(height - 2, height - 2));
}

void ThingsTableWindow::FollowPalette() {
  // The selection's text stays readable on the selection's colour, which goes darker if need be.
  QPalette colours = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    // Asks for a little more than the least contrast. The Disabled group is left as it is.
    colours.setColor(group, QPalette::Highlight,
                     Readable(colours.color(group, QPalette::Highlight),
                              colours.color(group, QPalette::HighlightedText), kLeastContrast + 0.5));
  }
  // Set on the view, not on this window: the window's own palette stays as it came, and this call
  // does not bring changeEvent back here.
  view_->setPalette(colours);
  model_.SetColours(TableColoursFor(colours));
}

void ThingsTableWindow::changeEvent(QEvent* event) {
  // Row height and tints are worked out from the font and palette once, so they must be worked out
  // anew when either changes.
  if (event->type() == QEvent::FontChange) FitRowsToFont();
  if (event->type() == QEvent::PaletteChange) FollowPalette();
  // Another program may have changed the file while the window was in the background.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
  QWidget::changeEvent(event);
}

}  // namespace tolvek
