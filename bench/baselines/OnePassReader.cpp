// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/baselines/OnePassReader.h"

#include <cstdio>

#include "ini/Cp1251.h"
#include "ini/IniText.h"

namespace tolvek::bench {
namespace {

// Walks the bytes line by line with the engine's own line parser, either adding up counts or
// appending section names, and keeps no index. Names are converted from Windows-1251 to UTF-8 on
// the way out, but printable ASCII, the same in both, is appended whole.
bool Plain(std::string_view name) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

void AppendShown(std::string_view name, std::string& out) {
  if (Plain(name)) {
    out.append(name);
    return;
  }
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes, and 0x98, which Windows-1251 leaves unassigned, are written as escapes: byte
    // 0x07 becomes the four characters \x07, and the fifth place in the buffer holds the
    // terminating null.
    if (byte < 0x20 || byte == 0x7F || byte == 0x98) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
      out.append(escape);
    } else {
      ini::AppendUtf8(out, ini::Cp1251ToUnicode(byte));
    }
  }
}

}  // namespace

OnePassCounts ReadOnePass(std::string_view bytes) {
  OnePassCounts counts;
  ini::ForEachLine(bytes, [&](std::string_view line, ini::LineEnd) {
    const ini::LineMeaning meaning = ini::MeaningOf(line);
    if (meaning.kind == ini::LineMeaning::Kind::Section) {
      ++counts.sections;
      counts.nameBytes += meaning.name.size();
    } else if (meaning.kind == ini::LineMeaning::Kind::Key) {
      ++counts.keys;
      // A key Force with the value 5 adds 5 + 1 = 6.
      counts.nameBytes += meaning.name.size() + meaning.value.size();
    }
  });
  return counts;
}

void AppendSectionNames(std::string_view bytes, std::string& out) {
  ini::ForEachLine(bytes, [&](std::string_view line, ini::LineEnd) {
    const ini::LineMeaning meaning = ini::MeaningOf(line);
    // Returning here leaves only this line's callback; the walk goes on with the next line.
    if (meaning.kind != ini::LineMeaning::Kind::Section || meaning.name.empty()) return;
    AppendShown(meaning.name, out);
    out.push_back('\n');
  });
}

}  // namespace tolvek::bench
