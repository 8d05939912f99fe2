// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/DecimalSeparator.h"

#include <clocale>
#include <cstring>

namespace tolvek {

std::string LocaleDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
  if (point == nullptr || *point == '\0') return ".";
  // One character: its lead byte and any UTF-8 continuation bytes after it.
  std::size_t length = 1;
  while (point[length] != '\0' && (static_cast<unsigned char>(point[length]) & 0xC0) == 0x80) ++length;
  return std::string(point, length);
}

}  // namespace tolvek
