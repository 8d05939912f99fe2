// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BoxTexts.h"

#include <QCoreApplication>

namespace tolvek {

// Supplies the translated program title and completes error messages with a period.
QString ProgramTitle() { return QCoreApplication::translate("BoxTexts", "Толвек"); }

QString ErrorBoxText(const QString& message) {
  // "!" (U+0021) sorts before "." (U+002E), so it ends a message as it is.
  if (message.isEmpty() || message.back() <= u'.') return message;
  return message + u'.';
}

}  // namespace tolvek
