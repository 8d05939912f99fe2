// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/GarbledText.h"

#include "sheet/Utf8Text.h"

namespace tolvek::sheet {

// Tells from the bytes alone whether a wrong code page garbled a text: Cyrillic characters within
// valid UTF-8, or doubled question marks with no Cyrillic letter left.
bool LooksLikeUtf8ReadAsCp1251(std::string_view fileText) {
  if (!IsUtf8(fileText)) return false;
  for (std::size_t at = 0; at < fileText.size();) {
    const std::size_t length = Utf8SequenceAt(fileText, at);
    const char32_t code = Utf8CodePoint(fileText.substr(at, length));
    if (code >= 0x400 && code <= 0x4FF) return true;
    at += length;
  }
  return false;
}

bool HoldsCyrillic(std::string_view fileText) {
  for (const char c : fileText) {
    const auto byte = static_cast<unsigned char>(c);
    // Windows-1251 keeps "А" to "я" at 0xC0 to 0xFF, but "Ё" (0xA8) and "ё" (0xB8) apart.
    if (byte >= 0xC0 || byte == 0xA8 || byte == 0xB8) return true;
  }
  return false;
}

bool LooksLikeLostLetters(std::string_view fileText) {
  return fileText.find("??") != std::string_view::npos && !HoldsCyrillic(fileText);
}

}  // namespace tolvek::sheet
