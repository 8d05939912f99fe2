// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/CodePage.h"

#include "ini/Cp1251.h"

namespace tolvek::sheet {
namespace {

// Converts between Windows-1251 and UTF-8. Bytes below 0x80 mean the same in both, so text made
// only of them is copied, and only other text reaches the converters.
bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string FileTextToUtf8(std::string_view fileText) {
  return IsAscii(fileText) ? std::string(fileText) : ini::Cp1251ToUtf8(fileText);
}

std::optional<std::string> Utf8ToFileText(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return ini::Utf8ToCp1251(utf8);
}

}  // namespace tolvek::sheet
