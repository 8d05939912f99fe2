// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QComboBox;
class QWidget;

namespace tolvek {

// What a screen reader calls a control whose own text does not say what it is (an editor, a
// drop-down list): the caption of the row label beside it, without the colon that ends it.

// Makes the label of that object name among the control's siblings the control's buddy (which
// is how a reader on Linux learns that the label labels it), and the label's caption without
// its colon the control's accessible name. Nothing when there is no such label.
void NameAfterLabel(QWidget* control, const QString& labelName);

// Names the list that a drop-down list drops: a reader says it when the list opens.
void NameDroppedList(QComboBox* list, const QString& name);

}  // namespace tolvek
