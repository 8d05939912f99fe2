#pragma once
#include <QString>

namespace tolvek {

// The application's title: the program file's name up to its first dot, the first letter in
// upper case and every letter after it in lower case ("/usr/bin/tolvek" gives "Tolvek").
QString ApplicationTitle(const QString& programFilePath);

// The text of an error box: a period is added unless the message ends in a period or in a
// character that sorts before it; an empty message stays empty.
QString ErrorBoxText(const QString& message);

}  // namespace tolvek
