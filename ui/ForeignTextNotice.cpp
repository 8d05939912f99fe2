// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ForeignTextNotice.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "sheet/ForeignText.h"
#include "ui/FileNames.h"

namespace tolvek {

// Chooses the warning for a things file by what sheet::ForeignTextOfFile finds in it, and names
// the file without its folder.
QString ForeignTextNotice(const std::string& fileName) {
  // Goes through FileNameText so that a name that is not UTF-8 still gives text for the message.
  const QString shown = QFileInfo(FileNameText(fileName)).fileName();
  // Takes the name's original bytes; the converted one serves for display alone.
  switch (sheet::ForeignTextOfFile(fileName)) {
    case sheet::ForeignText::Utf8:
      return QCoreApplication::translate(
                 "ForeignTextNotice",
                 "Текст файла %1 записан в UTF-8, а не в Windows-1251: его переписала программа, которая пишет "
                 "UTF-8 (например, crudini или QSettings). Русские буквы в нём показаны искажёнными.")
          .arg(shown);
    case sheet::ForeignText::ReplacementCharacters:
      return QCoreApplication::translate(
                 "ForeignTextNotice",
                 "В файле %1 есть символы U+FFFD: программа, прочитавшая его как UTF-8, поставила их на место "
                 "букв, которые не смогла прочесть. Эти буквы потеряны.")
          .arg(shown);
    case sheet::ForeignText::None: break;
  }
  return {};
}

}  // namespace tolvek
