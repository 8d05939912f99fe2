// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace tolvek {

// The program's title, "Толвек": the main window's title, and that of its boxes.
QString ProgramTitle();

// The text of an error box: a period is added unless the message ends in a period or in a
// character that sorts before it; an empty message stays empty.
QString ErrorBoxText(const QString& message);

}  // namespace tolvek
