// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/IniText.h"

#include "ini/Cp1251.h"

namespace tolvek::ini {

// Byte-level helpers for names, line ends and values; folding maps each byte to one byte, so a
// folded name keeps its length.
std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(Cp1251Lower(static_cast<unsigned char>(c)));
  return folded;
}

std::string_view LineEndBytes(LineEnd end) {
  switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::None: break;
  }
  return {};
}

std::string_view Unquote(std::string_view value) {
  // The size test leaves a lone quote as it is; of doubled quotes only the outer pair goes.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace tolvek::ini
