// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ThingTexts.h"

#include <QCoreApplication>

#include "ui/WindowsText.h"

namespace tolvek {

// An integer is formatted from number and any other value is decoded from text, so only the field
// that shown.integer selects is read.
QString ShownValueText(const ShownValue& shown) {
  return shown.integer ? QString::number(shown.number) : FromWindows1251(shown.text);
}

QString UnknownTypeText(std::int32_t typeId) { return QCoreApplication::translate("ThingTexts", "Тип %1").arg(typeId); }

QString TypeText(const ShownValue& type, const QHash<std::int32_t, QString>& typeNames) {
  if (type.state == ValueState::Missing) return QString();
  const auto found = typeNames.find(type.number);
  return found != typeNames.end() ? *found : UnknownTypeText(type.number);
}

std::optional<std::int32_t> TypeOfText(const QString& text, const QHash<std::int32_t, QString>& typeNames) {
  const QString trimmed = text.trimmed();
  // The names are tried before the numbered form, so a listed type whose own name looks like "Тип
  // 5" keeps its own ID.
  for (auto type = typeNames.begin(); type != typeNames.end(); ++type) {
    if (type.value().compare(trimmed, Qt::CaseInsensitive) == 0) return type.key();
  }
  // The text for ID 0 without its last character gives the prefix in the user's language: "Тип 0"
  // becomes "Тип ", and typing "тип 42" then leaves "42" to parse. A translation must therefore
  // end with the number.
  const QString prefix = UnknownTypeText(0).chopped(1);
  if (trimmed.startsWith(prefix, Qt::CaseInsensitive)) {
    bool number = false;
    const int typeId = trimmed.mid(prefix.size()).toInt(&number);
    // toInt clears the flag for an empty rest, for letters and for a number too big for an int,
    // and the text then names no type.
    if (number) return typeId;
  }
  return std::nullopt;
}

QString PictureText(const ShownValue& imageId) {
  // Zero is tested before the state, so an ImageID of 0 reads as the thing's own picture whatever
  // state came with it.
  if (imageId.number == 0) return QCoreApplication::translate("ThingTexts", "своя");
  if (imageId.state == ValueState::UnknownPicture)
    return QCoreApplication::translate("ThingTexts", "нет в каталоге: %1").arg(imageId.number);
  return QCoreApplication::translate("ThingTexts", "каталог %1").arg(imageId.number);
}

}  // namespace tolvek
