// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/IniEntryRules.h"

#include <cstring>
#include <string>

#include "ini/IniFile.h"
#include "ini/IniText.h"

namespace tolvek::ini {
namespace {

// Two scans for one byte each: find_first_of looks up every character in the set, which costs
// half the time of storing a large picture.
bool HoldsLineBreak(std::string_view text) {
  if (text.empty()) return false;  // memchr must not see the null data of an empty view
  return std::memchr(text.data(), '\n', text.size()) != nullptr ||
         std::memchr(text.data(), '\r', text.size()) != nullptr;
}

// name must not be empty, since front() and back() of an empty view are undefined; both callers
// refuse the empty name first.
bool BeginsOrEndsWithBlank(std::string_view name) { return IsBlank(name.front()) || IsBlank(name.back()); }

// Never returns, so the first rule broken ends the check and the order of the tests decides which
// problem is reported.
[[noreturn]] void Refuse(EntryProblem::Part part, std::string_view name, EntryProblem::Kind kind) {
  throw InvalidEntryError({part, kind, std::string(name)});
}

}  // namespace

void CheckWritableSection(std::string_view section, SectionLine line) {
  using enum EntryProblem::Kind;
  constexpr auto kSection = EntryProblem::Part::Section;
  if (section.empty()) Refuse(kSection, section, EmptyName);
  if (HoldsLineBreak(section)) Refuse(kSection, section, LineBreak);
  if (line == SectionLine::New && section.find(']') != std::string_view::npos)
    Refuse(kSection, section, ClosingBracket);
  if (BeginsOrEndsWithBlank(section)) Refuse(kSection, section, BlankAtAnEnd);
}

// The section is judged before the key and the key before the value, so an entry with several
// problems reports the leftmost one.
void CheckWritableEntry(std::string_view section, std::string_view key, std::string_view value, SectionLine line) {
  using enum EntryProblem::Kind;
  constexpr auto kKey = EntryProblem::Part::Key;
  CheckWritableSection(section, line);
  if (key.empty()) Refuse(kKey, key, EmptyName);
  if (HoldsLineBreak(key)) Refuse(kKey, key, LineBreak);
  if (key.find('=') != std::string_view::npos) Refuse(kKey, key, EqualsSign);
  if (key.front() == '[') Refuse(kKey, key, OpeningBracket);
  if (key.front() == ';') Refuse(kKey, key, Semicolon);
  if (BeginsOrEndsWithBlank(key)) Refuse(kKey, key, BlankAtAnEnd);
  // An empty value passes, as does one with blanks at its ends; only line breaks are refused. The
  // name reported is the key's.
  if (HoldsLineBreak(value)) Refuse(EntryProblem::Part::Value, key, LineBreak);
}

void CheckWholeSection(std::string_view section, std::string_view text) {
  std::size_t sectionLines = 0;
  bool named = false;
  ForEachSectionLine(text, [&](std::size_t lineStart, std::string_view name) {
    // Only the first section line found is compared, and it must start at offset 0: for section
    // "A", the text "\n[A]\n" has its line at offset 1, so named stays false.
    if (sectionLines++ == 0) named = lineStart == 0 && FoldCase(name) == FoldCase(section);
  });
  // Text without any section line is refused here too, since the visitor then never ran.
  if (!named) Refuse(EntryProblem::Part::Section, section, EntryProblem::Kind::NotItsSectionLine);
  if (sectionLines > 1) Refuse(EntryProblem::Part::Section, section, EntryProblem::Kind::OtherSectionLine);
}

}  // namespace tolvek::ini
