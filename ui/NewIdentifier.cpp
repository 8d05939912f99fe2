// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NewIdentifier.h"

#include <QCoreApplication>
#include <string>

#include "ini/IniText.h"
#include "model/ThingList.h"
#include "ui/WindowsText.h"

namespace tolvek {
namespace {

// Decides whether typed text can become a new identifier. The list lookups compare Windows-1251
// bytes with letter case folded, while IdentifierRefusal returns the message of the first rule the
// text breaks. Text that does not fit Windows-1251 counts as not listed, so a caller needs both
// answers before adding it.
bool IsBlankCharacter(QChar c) { return c.unicode() < 0x80 && ini::IsBlank(static_cast<char>(c.unicode())); }

}  // namespace

bool IsListedIdentifier(const QStringList& listed, const QString& text) {
  if (!FitsWindows1251(text)) return false;
  const std::string folded = ini::FoldCase(ToWindows1251(text));
  for (const QString& item : listed) {
    // An item that does not fit Windows-1251 is passed over, since it has no bytes to compare.
    if (FitsWindows1251(item) && ini::FoldCase(ToWindows1251(item)) == folded) return true;
  }
  return false;
}

bool IsListedIdentifier(const ThingList& listed, const QString& text) {
  return FitsWindows1251(text) && listed.HoldsIgnoringCase(ToWindows1251(text));
}

std::optional<QString> IdentifierRefusal(const QString& text) {
  if (text.isEmpty()) return QCoreApplication::translate("NewIdentifier", "Идентификатор не введён");
  // The empty text has returned already, so front() and back() have a character to look at.
  if (IsBlankCharacter(text.front()) || IsBlankCharacter(text.back())) {
    return QCoreApplication::translate("NewIdentifier", "Идентификатор не может начинаться или кончаться пробелом");
  }
  for (const QChar c : text) {
    if (c == u'[' || c == u']' || c == u'=')
      return QCoreApplication::translate("NewIdentifier", "Идентификатор не может содержать символы [ ] =");
  }
  for (const QChar c : text) {
    // Control characters inside the text end here, such as a tab (U+0009) between two letters.
    if (c.category() == QChar::Other_Control) {
      return QCoreApplication::translate("NewIdentifier", "Идентификатор не может содержать управляющие символы");
    }
  }
  if (!FitsWindows1251(text)) {
    return QCoreApplication::translate(
        "NewIdentifier", "Идентификатор не может содержать символы, которых нет в кодировке Windows-1251");
  }
  return std::nullopt;
}

}  // namespace tolvek
