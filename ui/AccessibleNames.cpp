// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AccessibleNames.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace tolvek {
namespace {

// "Сила:" gives "Сила"; a caption without a colon stays as it is.
QString CaptionWithoutColon(const QString& caption) {
  const QString trimmed = caption.trimmed();
  return trimmed.endsWith(u':') ? trimmed.chopped(1).trimmed() : trimmed;
}

}  // namespace

void NameAfterLabel(QWidget* control, const QString& labelName) {
  QWidget* parent = control->parentWidget();
  if (parent == nullptr) return;
  auto* label = parent->findChild<QLabel*>(labelName, Qt::FindDirectChildrenOnly);
  if (label == nullptr) return;
  label->setBuddy(control);
  control->setAccessibleName(CaptionWithoutColon(label->text()));
}

void NameDroppedList(QComboBox* list, const QString& name) { list->view()->setAccessibleName(name); }

}  // namespace tolvek
