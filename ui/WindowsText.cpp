// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowsText.h"

#include <optional>

#include "ini/Cp1251.h"

namespace tolvek {

// Converts between the window's texts and Windows-1251 bytes through the ini converters, with
// UTF-8 as the step between when reading. ToWindows1251 throws at the first character without a
// byte, and FitsWindows1251 makes the same test without throwing, which lets the validator refuse
// such input beforehand.
WindowsTextError::WindowsTextError(char32_t character)
    : std::runtime_error("Символ «" + QString::fromUcs4(&character, 1).toStdString() +
                         "» нельзя записать в файл вещей: его нет в кодировке Windows-1251"),
      character_(character) {}

QString FromWindows1251(std::string_view bytes) {
  const std::string utf8 = ini::Cp1251ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToWindows1251(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // Whole code points are walked, so a surrogate pair is looked up and reported as one character.
  for (const char32_t c : text.toUcs4()) {
    const std::optional<unsigned char> byte = ini::UnicodeToCp1251(c);
    if (!byte) throw WindowsTextError(c);
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

bool FitsWindows1251(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    if (!ini::UnicodeToCp1251(c)) return false;
  }
  return true;
}

QValidator::State Windows1251Validator::validate(QString& input, int&) const {
  return FitsWindows1251(input) ? Acceptable : Invalid;
}

}  // namespace tolvek
