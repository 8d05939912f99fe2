#pragma once

class QComboBox;

namespace tolvek {

// Makes a drop-down list keep to its row limit (maxVisibleItems) on every Qt style, scrolling
// beyond it (Fusion would otherwise drop a non-editable list to its full length), and lets the
// mouse wheel change it only while it has the focus: a wheel over an unfocused list goes to its
// parent, and the wheel never gives a list the focus.
void KeepListInBounds(QComboBox* list);

}  // namespace tolvek
