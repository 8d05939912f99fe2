// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1251, the code page of things files and of the program's own texts on the old platform.
#include <optional>
#include <string>
#include <string_view>

namespace tolvek::ini {

// Every byte has a character: the undefined 0x98 stands for U+0098, so bytes survive a round trip.
std::string Cp1251ToUtf8(std::string_view bytes);

// Nothing when the text is not valid UTF-8 or holds a character that Windows-1251 lacks.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

char32_t Cp1251ToUnicode(unsigned char byte);
// Appends the UTF-8 form of a code point (up to U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);
std::optional<unsigned char> UnicodeToCp1251(char32_t c);

// The lower-case partner of a byte: A-Z and the paired letters of the code page (Cyrillic included).
unsigned char Cp1251Lower(unsigned char byte);

}  // namespace tolvek::ini
