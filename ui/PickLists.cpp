// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PickLists.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QListView>
#include <QObject>
#include <QWheelEvent>

namespace tolvek {
namespace {

// Sets up drop-down lists. PickList builds one and passes it to KeepListInBounds, which installs
// this filter: a wheel event over a list without the focus goes to the list's parent, and other
// events take their usual way. ShowRowsOnDemand is a separate step for a list that gets its rows
// from a model.
class WheelOnlyWithFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* list = qobject_cast<QComboBox*>(watched);
    if (event->type() != QEvent::Wheel || list == nullptr || list->hasFocus())
      return QObject::eventFilter(watched, event);
    QWidget* parent = list->parentWidget();
    if (parent != nullptr) {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      // The position is relative to the receiving widget, so it is mapped: for a list at (100,
      // 40), a wheel at (5, 6) reaches the parent as (105, 46). The global position stays.
      QWheelEvent forwarded(list->mapToParent(wheel->position()), wheel->globalPosition(), wheel->pixelDelta(),
                            wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                            wheel->inverted(), wheel->source(), wheel->pointingDevice());
      QCoreApplication::sendEvent(parent, &forwarded);
    }
    // Keeps the event from the list even when there is no parent to take it.
    return true;
  }
};

}  // namespace

void KeepListInBounds(QComboBox* list) {
  // The one style sheet property that tells every style to show the list as a scrolling view.
  list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // Focus by Tab and click but not by wheel; a list focused by the wheel would then pass the
  // filter's hasFocus() test.
  list->setFocusPolicy(Qt::StrongFocus);
  list->installEventFilter(new WheelOnlyWithFocus(list));
}

void ShowRowsOnDemand(QComboBox* list, QAbstractItemModel* rows) {
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setModel(rows);
  if (auto* view = qobject_cast<QListView*>(list->view())) view->setUniformItemSizes(true);
}

QComboBox* PickList(QWidget* parent, const char* name, QRect place, const QString& hint, int shown) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setGeometry(place);
  combo->setToolTip(hint);
  combo->setEditable(false);
  combo->setMaxVisibleItems(shown);
  KeepListInBounds(combo);
  return combo;
}

}  // namespace tolvek
