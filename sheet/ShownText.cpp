// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/ShownText.h"

#include <cstdio>

#include "ini/Cp1251.h"
#include "ini/IniText.h"

namespace tolvek::sheet {
namespace {

// How many bytes at `at` make one control character: 0 for none.
std::size_t ControlAt(std::string_view text, std::size_t at, TextBytes bytes) {
  const auto byte = static_cast<unsigned char>(text[at]);
  // These bytes are controls in both encodings, and in UTF-8 they never occur inside a longer
  // character.
  if (byte < 0x20 || byte == 0x7F) return 1;
  if (bytes == TextBytes::Cp1251) return byte == 0x98 ? 1 : 0;
  // The mark is caught anywhere in the text, not just at its start. Its length of 3 is also how
  // Escaped tells it from the other controls.
  if (text.substr(at).starts_with("\xEF\xBB\xBF")) return 3;
  // U+0085 is the bytes C2 85 and counts as two; C2 A0, the no-break space, lies past the range
  // and passes.
  const bool c1 = byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                  static_cast<unsigned char>(text[at + 1]) <= 0x9F;
  return c1 ? 2 : 0;
}

bool BlankAtAnEnd(std::string_view text) {
  return !text.empty() && (ini::IsBlank(text.front()) || ini::IsBlank(text.back()));
}

}  // namespace

// Copies runs of plain bytes whole and puts escapes between them. For "a", a tab and "b", the tab
// at 1 flushes "a", adds \x09 and sets plainFrom to 2; the last flush adds "b".
std::string Escaped(std::string_view text, TextBytes bytes) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t plainFrom = 0;
  auto flush = [&](std::size_t to) {
    if (to <= plainFrom) return;
    const std::string_view plain = text.substr(plainFrom, to - plainFrom);
    if (bytes == TextBytes::Cp1251) {
      shown += ini::Cp1251ToUtf8(plain);
    } else {
      shown += plain;
    }
  };
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t control = ControlAt(text, i, bytes);
    if (control == 0) {
      ++i;
      continue;
    }
    flush(i);
    if (control == 3) {
      shown += "\\uFEFF";
      i += control;
      plainFrom = i;
      continue;
    }
    for (std::size_t k = 0; k < control; ++k) {
      char escape[5];
      // Without the cast to unsigned char, a byte above 0x7F could be sign-extended where char is
      // signed and print as more than two digits, which the five-byte buffer would cut.
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[i + k])));
      shown += escape;
    }
    i += control;
    plainFrom = i;
  }
  flush(text.size());
  return shown;
}

std::string Shown(std::string_view text, TextBytes bytes) {
  if (text.empty() || BlankAtAnEnd(text)) return "\"" + Escaped(text, bytes) + "\"";
  return Escaped(text, bytes);
}

std::string ShownValue(std::string_view fileText) {
  if (BlankAtAnEnd(fileText)) return "\"" + Escaped(fileText) + "\"";
  return Escaped(fileText);
}

}  // namespace tolvek::sheet
