// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <QString>

class QAbstractItemModel;
class QComboBox;
class QWidget;

namespace tolvek {

// Makes a drop-down list keep to its row limit (maxVisibleItems) on every Qt style, scrolling
// beyond it (Fusion would otherwise drop a non-editable list to its full length), and lets the
// mouse wheel change it only while it has the focus: a wheel over an unfocused list goes to its
// parent, and the wheel never gives a list the focus.
void KeepListInBounds(QComboBox* list);

// Gives a drop-down list of fixed size rows from the model that it never measures or lays out
// all at once: its size does not follow the rows' texts, and the dropped list takes every row
// to be as high as the first. For a list of millions of rows, which then cost what the few shown
// cost.
void ShowRowsOnDemand(QComboBox* list, QAbstractItemModel* rows);

// A drop-down list of the window at its place, with its object name and hint, that shows that
// many rows when dropped and keeps to them.
QComboBox* PickList(QWidget* parent, const char* name, QRect place, const QString& hint, int shown);

}  // namespace tolvek
