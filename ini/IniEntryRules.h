// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

namespace tolvek::ini {

// Whether an entry goes into a section line that the file has already or into a new one.
enum class SectionLine { New, Existing };

// Throws InvalidEntryError when the entry cannot be written as one key line that reads back as
// written: a line break anywhere; an empty name; a name that begins or ends with a blank; "]"
// in the name of a new section; "=" in a key, or a key beginning with "[" (it would read as a
// section line) or ";" (it would read as a comment). A section that the file has already, such
// as "[a]b]", is written into whatever its name holds: its section line stays as it is.
void CheckWritableEntry(std::string_view section, std::string_view key, std::string_view value,
                        SectionLine line = SectionLine::New);

// The same rules for a section name alone.
void CheckWritableSection(std::string_view section, SectionLine line = SectionLine::New);

// Throws InvalidEntryError unless text is one whole section of that name: it begins with a
// section line that reads as that name (without regard to case) and holds no other section line.
void CheckWholeSection(std::string_view section, std::string_view text);

}  // namespace tolvek::ini
