/*
 * Derives the title and the error text that message boxes show.
 */
#include "ui/BoxTexts.h"

#include <QFileInfo>

namespace tolvek {

QString ApplicationTitle(const QString& programFilePath) {
  QString name = QFileInfo(programFilePath).fileName();
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  return name.left(1).toUpper() + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
  // The comparison is by character code: a final '!' or ')' stays as it is, while a letter gains a
  // period.
  if (message.isEmpty() || message.back() <= u'.') return message;
  return message + u'.';
}

}  // namespace tolvek
