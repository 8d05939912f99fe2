/*
 * Turns away names, values and section texts that could not go into the file as they are.
 * CheckWritableEntry applies the section rules first, then those for the key and the value;
 * CheckWholeSection scans a finished text with the reader's own section-line rule. The first
 * broken rule throws InvalidEntryError, and nothing is changed here.
 */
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

// Needs at least one character, since front and back of an empty view are undefined; the callers
// test for an empty name first.
bool BlankAtAnEnd(std::string_view name) { return IsBlank(name.front()) || IsBlank(name.back()); }

[[noreturn]] void Refuse(std::string_view what, std::string_view name, std::string_view reason) {
  throw InvalidEntryError("Cannot write " + std::string(what) + " \"" + std::string(name) +
                          "\": " + std::string(reason));
}

}  // namespace

void CheckWritableSection(std::string_view section, SectionLine line) {
  if (section.empty()) throw InvalidEntryError("Cannot write a section with an empty name");
  // Comes before the blank test because CR is a blank too: a name ending in CR is reported as
  // holding a line break.
  if (HoldsLineBreak(section)) Refuse("section", section, "a name cannot hold a line break");
  if (line == SectionLine::New && section.find(']') != std::string_view::npos) {
    Refuse("section", section, "a name cannot hold \"]\"");
  }
  if (BlankAtAnEnd(section)) Refuse("section", section, "a name cannot begin or end with a blank");
}

void CheckWritableEntry(std::string_view section, std::string_view key, std::string_view value, SectionLine line) {
  CheckWritableSection(section, line);
  if (key.empty()) throw InvalidEntryError("Cannot write a key with an empty name");
  if (HoldsLineBreak(key)) Refuse("key", key, "a key cannot hold a line break");
  if (key.find('=') != std::string_view::npos) Refuse("key", key, "a key cannot hold \"=\"");
  if (key.front() == '[') Refuse("key", key, "a key cannot begin with \"[\"");
  if (key.front() == ';') Refuse("key", key, "a key cannot begin with \";\"");
  if (BlankAtAnEnd(key)) Refuse("key", key, "a key cannot begin or end with a blank");
  if (HoldsLineBreak(value)) Refuse("the value of key", key, "a value cannot hold a line break");
}

void CheckWholeSection(std::string_view section, std::string_view text) {
  std::size_t sectionLines = 0;
  bool named = false;
  // The first section line must start at offset 0. In "; x", LF, "[a]" it starts at 4, so the text
  // is refused. Without a section line the callback never runs and named stays false.
  ForEachSectionLine(text, [&](std::size_t lineStart, std::string_view name) {
    if (sectionLines++ == 0) named = lineStart == 0 && FoldCase(name) == FoldCase(section);
  });
  if (!named) Refuse("section", section, "its text does not begin with its section line");
  if (sectionLines > 1) Refuse("section", section, "its text holds another section line");
}

}  // namespace tolvek::ini
