// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

namespace tolvek::ini {

// The integer text rule, shared by the things file and the editors: leading spaces (code 32 only),
// then a decimal number with an optional sign in the signed 32-bit range, or an unsigned
// hexadecimal number after "$", "x", "X", "0x" or "0X" with at most 8 significant digits taken as
// 32 bits. Nothing may follow. Any other text yields the default. Locale-independent.
std::int32_t IntegerFromText(std::string_view text, std::int32_t defaultValue);

}  // namespace tolvek::ini
