// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1251 to UTF-8 and back for the many short texts of a table: ASCII, most of them,
// passes without a conversion.
#include <optional>
#include <string>
#include <string_view>

namespace tolvek::sheet {

// As ini::Cp1251ToUtf8.
std::string FileTextToUtf8(std::string_view fileText);

// As ini::Utf8ToCp1251: nothing for text that is not UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToFileText(std::string_view utf8);

}  // namespace tolvek::sheet
