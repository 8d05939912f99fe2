// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing one value as `set` does, with what it warns of first: a section or key that does not
// exist yet, or a number key given a text that reads as no number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/IniFile.h"

namespace tolvek::sheet {

struct ValueWarning {
  enum class Kind {
    NewSection,  // the file has no such section: it is added
    NewKey,      // the section has no such key: it is added
    NotANumber,  // a number key given a text that, as the file gives it back, reads as no number
  };
  Kind kind = Kind::NewSection;
  // NewSection: the section as asked; NewKey: the section as the file has it; NotANumber: unused.
  std::string section;
  // The existing name (a section's, or a key's or column's) closest to the one asked for.
  std::optional<std::string> nearest;
};

enum class Warnings { Made, Left };

// Writes the value as one write group, so that the file is read once, under its write lock, and
// the warnings (unless left) come from the version that the write changes. Throws what
// IniFile::WriteString throws, before any warning is returned.
std::vector<ValueWarning> WriteValue(ini::IniFile& file, std::string_view section, std::string_view key,
                                     std::string_view value, Warnings warnings);

}  // namespace tolvek::sheet
