// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <QString>
#include <string_view>

class QLabel;
class QLineEdit;
class QWidget;

namespace tolvek {

// Texts of the code in UTF-8.
QString Utf8(std::string_view text);

// The largest maximum length a QLineEdit takes, so that it cuts no text it is given.
void TakeTextOfAnyLength(QLineEdit* edit);

// The makers of the window's standard controls; each control gets its object name.

// A label sized to its text, its right edge at right; a caption too wide for the room a row
// label has is drawn narrower until it fits.
QLabel* RightAlignedLabel(QWidget* parent, std::string_view name, const QString& caption, int right, int top);
// A one-line edit box at its place, with its hint. It holds a text of any length: a value read
// from a file is never cut to the box's default maximum of 32,767 characters.
QLineEdit* LineEdit(QWidget* parent, std::string_view name, QRect place, const QString& hint);

}  // namespace tolvek
