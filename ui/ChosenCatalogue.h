// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace tolvek {

// The catalogue the user chose when none was found at start, kept among the program's settings
// by its bytes: the next start without a catalogue in its folders reads it without asking. Empty
// when none was chosen or the file has gone.
QString RememberedCatalogue();
void RememberCatalogue(const QString& fileName);

}  // namespace tolvek
