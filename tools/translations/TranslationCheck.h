// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a committed translation file is complete and matches the sources: it is compared with
// a copy that lupdate has brought up to date with them.
#include <QString>
#include <QStringList>
#include <vector>

#include "tools/translations/TranslationFile.h"

namespace tolvek::translations {

// What is wrong with the committed file, a line per text, in the file's order: texts with no
// finished translation, texts the sources no longer have, then texts of the sources the file
// lacks. Empty when the file is fine.
QStringList TranslationFaults(const std::vector<TranslationMessage>& committed,
                              const std::vector<TranslationMessage>& refreshed);

}  // namespace tolvek::translations
