// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readers the engine is measured against where a file holds millions of tiny sections: one
// walk of its lines under the engine's line rules, indexing nothing.
#include <cstddef>
#include <string>
#include <string_view>

namespace tolvek::bench {

// What one walk of every line finds: each section line's name, each key line's name and value.
struct OnePassCounts {
  std::size_t sections = 0;
  std::size_t keys = 0;
  std::size_t nameBytes = 0;  // of the section and key names, so that no part of a line goes unread
};

OnePassCounts ReadOnePass(std::string_view bytes);

// Appends every section name of the bytes in file order, one a line, as `tolvek-prt sections`
// prints them: duplicates included, the empty name left out, in UTF-8 with each control
// character written as \xNN.
void AppendSectionNames(std::string_view bytes, std::string& out);

}  // namespace tolvek::bench
