// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 as the standard has it: no overlong forms, no surrogates, nothing past U+10FFFF.
#include <cstddef>
#include <string_view>

namespace tolvek::sheet {

// The length of the UTF-8 sequence that begins at `at` (1 to 4); 0 when the bytes there are
// none, or are cut short by the end of the text.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);

bool IsUtf8(std::string_view text);

// The code point of a sequence Utf8SequenceAt measured.
char32_t Utf8CodePoint(std::string_view sequence);

}  // namespace tolvek::sheet
