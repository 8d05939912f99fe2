// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A slow, plain reader of INI text written straight from the profile functions' reading rules,
// to hold the things file engine's answers against.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvek::fuzz {

// Space, tab, CR, vertical tab, form feed and 0x1A.
bool IsReferenceBlank(char c);
std::string ReferenceTrim(std::string_view text);
// A-Z and the paired letters of Windows-1251 in lower case.
std::string ReferenceFold(std::string_view name);
// A value as a reader hands it: trimmed, one pair of matching quotes taken off.
std::string ReferenceReadForm(std::string_view value);

struct ReferenceIni {
  // Every section name in file order, duplicates included, the empty name left out.
  std::vector<std::string> sections;
  // The first section of each folded name: its keys in file order (first of duplicates only,
  // as they stand in the file) and their values as a reader hands them.
  struct Section {
    std::vector<std::string> keys;
    std::map<std::string, std::string> values;  // folded key -> value
  };
  std::map<std::string, Section> firstSections;  // folded section name -> section

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
};

ReferenceIni ParseReference(std::string_view bytes);

}  // namespace tolvek::fuzz
