// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace tolvek {

class ThingList;

inline constexpr int kIdentifierMaxLength = 255;

// Whether the list already holds the text as a thing identifier, letter case not distinguished
// the way the things file matches section names (Cyrillic included).
bool IsListedIdentifier(const QStringList& listed, const QString& text);
// The same over the thing store's listed things, found by name rather than by going through them.
bool IsListedIdentifier(const ThingList& listed, const QString& text);

// Why the text cannot be a new thing's identifier, when it cannot be written as a section name
// and read back the same: it begins or ends with a blank, holds "[", "]" or "=", a control
// character, or a character that Windows-1251 lacks. Nothing for an identifier that can be.
std::optional<QString> IdentifierRefusal(const QString& text);

}  // namespace tolvek
