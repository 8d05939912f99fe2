// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace tolvek::art {

// GIF's variable-length LZW: codes start minCodeSize + 1 bits wide and grow to 12, a clear code
// opens the stream and follows every full code table, an end code closes it. Codes are packed
// least significant bit first. Every index must be below 2^minCodeSize (minCodeSize 2 to 8).
std::string LzwEncode(std::span<const std::uint8_t> indices, int minCodeSize);

}  // namespace tolvek::art
