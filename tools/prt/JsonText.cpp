// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/prt/JsonText.h"

#include <cstdio>

namespace tolvek::prt {

// Builds the literal byte by byte, so multi-byte UTF-8 sequences pass through unchanged and are
// not checked.
std::string JsonString(std::string_view utf8) {
  std::string json = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          json += escape;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

}  // namespace tolvek::prt
