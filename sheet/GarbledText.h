// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts that went through a program in the wrong code page before they came back: a spreadsheet
// that read UTF-8 as Windows-1251 ("Меч" saved again as "РњРµС‡"), or one that could not write
// Cyrillic at all and wrote "?" for every letter. Both still convert to Windows-1251, so they
// would be written without a word.
#include <string_view>

namespace tolvek::sheet {

// Whether the Windows-1251 bytes are themselves UTF-8 of Cyrillic text: valid UTF-8 as a whole,
// with at least one character of the Cyrillic block. Russian text as Windows-1251 writes it
// almost never is: it would need a capital "Р" or "С" before a letter such as "Ђ" or "њ" at
// every one of its non-ASCII bytes.
bool LooksLikeUtf8ReadAsCp1251(std::string_view fileText);

// Whether the Windows-1251 text holds a letter beyond ASCII (Cyrillic, "Ё" and "ё" among them).
bool HoldsCyrillic(std::string_view fileText);

// Whether the text looks as if its letters were replaced by "?": two or more in a row, and no
// letter beyond ASCII left.
bool LooksLikeLostLetters(std::string_view fileText);

}  // namespace tolvek::sheet
