// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names are bytes: a name that is not UTF-8 (a Windows-1251 name, as unzip leaves it) must
// reach the open as the bytes it was given. Qt's own conversions replace such bytes, so that the
// name then names another file; these keep every byte.
#include <QString>
#include <string>
#include <string_view>

namespace tolvek {

// The name as text: its UTF-8 read as such, and each byte that is no part of UTF-8 kept as the
// lone surrogate U+DC80 + (byte - 0x80), which FileNameBytes turns back into that byte.
QString FileNameText(std::string_view bytes);
// The bytes of a name made by FileNameText, or typed: UTF-8, with those surrogates as their bytes.
std::string FileNameBytes(const QString& name);

}  // namespace tolvek
