// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words both windows show for the states of a thing's values (model/ThingCodec gives the
// states): the main window's editors and the things table's cells say the same.
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

#include "model/ThingCodec.h"

namespace tolvek {

// A value as every view shows it: a text as the load gives it, an integer in decimal.
QString ShownValueText(const ShownValue& shown);

// "Тип N": a Type that the type list does not hold, as the type list shows it.
QString UnknownTypeText(std::int32_t typeId);
// A Type: its name in the type list, UnknownTypeText when the list lacks it, nothing when the
// section has no Type.
QString TypeText(const ShownValue& type, const QHash<std::int32_t, QString>& typeNames);
// The Type that a text typed for it names: a name of the type list (letter case aside, blanks
// around it ignored) or an UnknownTypeText; nothing for any other text.
std::optional<std::int32_t> TypeOfText(const QString& text, const QHash<std::int32_t, QString>& typeNames);

// A thing's picture: "своя" for a picture of its own, "каталог N" for a stock picture, and for
// an ImageID that the catalogue has no row for (UnknownPicture) "нет в каталоге: N".
QString PictureText(const ShownValue& imageId);

}  // namespace tolvek
