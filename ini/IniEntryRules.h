#pragma once
#include <string_view>

namespace tolvek::ini {

// Throws InvalidEntryError when the entry cannot be written as one key line that reads back as
// written: a line break anywhere; an empty name; a name that begins or ends with a blank; "]"
// in a section name; "=" in a key, or a key beginning with "[" (it would read as a section
// line) or ";" (it would read as a comment).
void CheckWritableEntry(std::string_view section, std::string_view key, std::string_view value);

// The same rules for a section name alone.
void CheckWritableSection(std::string_view section);

}  // namespace tolvek::ini
