// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of a things file shown to the user: no byte of a name or a value reaches the terminal as
// a control character, so none can move its cursor, change its colours or hide what follows.
#include <string>
#include <string_view>

namespace tolvek::sheet {

// What the bytes of a text are.
enum class TextBytes {
  Cp1251,  // the file's code page: converted to UTF-8
  Utf8,    // UTF-8 already, or bytes passed as they are (--raw): left as they are
};

// The text with every control character written as \xNN: the bytes below 0x20 and 0x7F, and
// besides them 0x98 of Windows-1251, which it leaves undefined, or the C1 controls of UTF-8
// (U+0080 to U+009F, each byte of them), and the byte order mark U+FEFF of UTF-8, which shows as
// nothing, as \uFEFF. Everything else converted to UTF-8 or left as it is.
std::string Escaped(std::string_view text, TextBytes bytes = TextBytes::Cp1251);

// A text shown to the user in UTF-8: control characters as \xNN, and in double quotes when it
// is empty or has blanks at its ends, so that nothing of it is invisible.
std::string Shown(std::string_view text, TextBytes bytes = TextBytes::Cp1251);

// The same for a text in a line of its own kind (Key=value): quoted only for blanks at its ends.
std::string ShownValue(std::string_view fileText);

}  // namespace tolvek::sheet
