// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/ReferenceIni.h"

#include <array>

namespace tolvek::fuzz {
namespace {

// Upper-case and lower-case partners of Windows-1251 beyond A-Z and А-Я.
constexpr std::array<std::pair<unsigned char, unsigned char>, 15> kOtherPairs = {{
    {0x80, 0x90},
    {0x81, 0x83},
    {0x8A, 0x9A},
    {0x8C, 0x9C},
    {0x8D, 0x9D},
    {0x8E, 0x9E},
    {0x8F, 0x9F},
    {0xA1, 0xA2},
    {0xA3, 0xBC},
    {0xA5, 0xB4},
    {0xA8, 0xB8},
    {0xAA, 0xBA},
    {0xAF, 0xBF},
    {0xB2, 0xB3},
    {0xBD, 0xBE},
}};

// Works on single bytes: A-Z and 0xC0-0xDF lie 32 below their partners, so 0xC0 becomes 0xE0, and
// the table covers pairs at other distances, such as 0xA8 to 0xB8. A byte without a partner comes
// back unchanged.
unsigned char Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 32);
  for (const auto& [upper, lower] : kOtherPairs) {
    if (c == upper) return lower;
  }
  return c;
}

}  // namespace

// '\n' is not in the list; ParseReference cuts lines at it before trimming.
bool IsReferenceBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string ReferenceTrim(std::string_view text) {
  while (!text.empty() && IsReferenceBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsReferenceBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string ReferenceFold(std::string_view name) {
  std::string folded;
  // The cast to unsigned char comes first because a plain char above 0x7F may be negative and
  // would miss the ranges in Lower.
  for (const char c : name) folded.push_back(static_cast<char>(Lower(static_cast<unsigned char>(c))));
  return folded;
}

std::string ReferenceReadForm(std::string_view value) {
  std::string text = ReferenceTrim(value);
  // The size test keeps a lone quote from matching itself. Only the outer pair goes, and blanks
  // inside it stay: '" a "' gives ' a '.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

// Trims and folds both names as ParseReference did when storing them. A missing section and a
// missing key both give nullopt, while a key with nothing after "=" gives an empty string.
std::optional<std::string> ReferenceIni::Value(std::string_view section, std::string_view key) const {
  const auto found = firstSections.find(ReferenceFold(ReferenceTrim(section)));
  if (found == firstSections.end()) return std::nullopt;
  const auto value = found->second.values.find(ReferenceFold(ReferenceTrim(key)));
  if (value == found->second.values.end()) return std::nullopt;
  return value->second;
}

ReferenceIni ParseReference(std::string_view bytes) {
  ReferenceIni ini;
  ReferenceIni::Section* current = nullptr;
  std::size_t start = 0;
  // The last line sets start to size + 1, which ends the loop. CR LF yields an extra empty line
  // between its two characters, which is skipped below.
  while (start <= bytes.size()) {
    std::size_t stop = start;
    while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
    const std::string line = ReferenceTrim(bytes.substr(start, stop - start));
    start = stop + 1;
    if (line.empty() || line.front() == ';') continue;
    // The last bracket closes the name, so "[a]b] x" names the section "a]b". A line with "[" but
    // no "]" falls through and is read as a key line.
    const std::size_t close = line.rfind(']');
    if (line.front() == '[' && close != std::string::npos && close > 0) {
      const std::string name = ReferenceTrim(std::string_view(line).substr(1, close - 1));
      if (!name.empty()) ini.sections.push_back(name);
      const auto [entry, first] = ini.firstSections.try_emplace(ReferenceFold(name));
      // A repeated section name leaves current null, so its keys are dropped until the next new
      // section. The pointer stays valid as sections are added, because a std::map does not move
      // its elements.
      current = first ? &entry->second : nullptr;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || current == nullptr) continue;
    const std::string key = ReferenceTrim(std::string_view(line).substr(0, equals));
    // try_emplace keeps the first value: after "a=1", a line "A=2" changes nothing, and keys lists
    // only "a".
    const auto [value, first] =
        current->values.try_emplace(ReferenceFold(key), ReferenceReadForm(std::string_view(line).substr(equals + 1)));
    // An empty key, as in "=5", keeps its value in values but is not listed.
    if (first && !key.empty()) current->keys.push_back(key);
  }
  return ini;
}

}  // namespace tolvek::fuzz
