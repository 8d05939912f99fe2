// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ThingFinder.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <utility>

#include "ui/ClassicPalette.h"

namespace tolvek {
namespace {

// Runs a search popup over a list of things handed to Open. Typing rebuilds the list through
// ShowMatches, and ChooseSelected closes the popup and emits the identifier of the current row.
// Keyboard focus stays in the line; eventFilter takes the arrow, Enter and Escape keys from it and
// applies them to the list or the popup.
constexpr int kRowsShown = 8;
// The row's text may join identifier and name, so the bare identifier is stored apart for Matches
// and ChooseSelected.
constexpr Qt::ItemDataRole kIdentifierRole = Qt::UserRole;

}  // namespace

ThingFinder::ThingFinder(QWidget* parent) : QFrame(parent, Qt::Popup) {
  setObjectName("ThingFinder");
  // Dark on light, as the window, whatever the desktop's theme.
  setPalette(ClassicPalette(ButtonFaceColour()));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(1);
  line_ = new QLineEdit(this);
  line_->setObjectName("ThingFinderEdit");
  line_->setPlaceholderText(tr("Идентификатор или название"));
  list_ = new QListWidget(this);
  list_->setObjectName("ThingFinderList");
  // Keeps the focus in the line after a click, since the key filter is installed there.
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setUniformItemSizes(true);
  line_->setAccessibleName(tr("Найти вещь"));
  list_->setAccessibleName(tr("Найденные вещи"));
  layout->addWidget(line_);
  layout->addWidget(list_);
  line_->installEventFilter(this);
  connect(line_, &QLineEdit::textChanged, this, &ThingFinder::ShowMatches);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    list_->setCurrentItem(item);
    ChooseSelected();
  });
}

void ThingFinder::Open(std::vector<FoundThing> things, QPoint topLeft, int width) {
  things_ = std::move(things);
  line_->clear();
  // Clearing a line that is already empty emits no textChanged, so the list is filled explicitly
  // for the new things.
  ShowMatches(QString());
  const int rowHeight = list_->fontMetrics().height() + 4;
  resize(width, line_->sizeHint().height() + rowHeight * kRowsShown + 6);
  move(topLeft);
  show();
  line_->setFocus(Qt::PopupFocusReason);
}

QStringList ThingFinder::Matches() const {
  QStringList identifiers;
  for (int i = 0; i < list_->count(); ++i) identifiers.push_back(list_->item(i)->data(kIdentifierRole).toString());
  return identifiers;
}

void ThingFinder::ShowMatches(const QString& typed) {
  list_->clear();
  for (const FoundThing& thing : things_) {
    // An empty text is contained in every string, so an empty line lists all things.
    if (!thing.identifier.contains(typed, Qt::CaseInsensitive) && !thing.name.contains(typed, Qt::CaseInsensitive)) {
      continue;
    }
    // Plain text: names come from files.
    auto* item = new QListWidgetItem(
        thing.name.isEmpty() ? thing.identifier : QStringLiteral("%1 — %2").arg(thing.identifier, thing.name), list_);
    item->setData(kIdentifierRole, thing.identifier);
  }
  // Gives Enter a match to choose at once; with no matches there is no current item and
  // ChooseSelected does nothing.
  if (list_->count() > 0) list_->setCurrentRow(0);
}

void ThingFinder::ChooseSelected() {
  const QListWidgetItem* item = list_->currentItem();
  if (item == nullptr) return;
  const QString identifier = item->data(kIdentifierRole).toString();
  // Hidden before the signal, so the receiver acts with the popup already closed.
  hide();
  emit thingChosen(identifier);
}

bool ThingFinder::eventFilter(QObject* watched, QEvent* event) {
  if (watched != line_ || event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // In an empty list this is -1: Down tests 0 < 0 and Up tests -1 > 0, so neither moves. At either
  // end of a filled list the selection stays put without wrapping.
  const int row = list_->currentRow();
  switch (key->key()) {
    case Qt::Key_Return:
    // Handled keys return true and do not reach the line edit, even when there was nothing to
    // choose.
    case Qt::Key_Enter: ChooseSelected(); return true;
    case Qt::Key_Escape: hide(); return true;
    case Qt::Key_Down:
      if (row + 1 < list_->count()) list_->setCurrentRow(row + 1);
      return true;
    case Qt::Key_Up:
      if (row > 0) list_->setCurrentRow(row - 1);
      return true;
    default: return QFrame::eventFilter(watched, event);
  }
}

}  // namespace tolvek
