// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a side of a merge can be a things file at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::sheet {

// Why bytes given as a side of a merge are no things file, or nothing when they may be one. No
// text holds a NUL byte. A side without a section line, while another side has one, is what
// deleting every thing leaves only when it is blank or holds just the lines of another side's
// text before its first section (`othersBefore`, of the sides that have section lines);
// anything else there (random bytes, another kind of file) would have the merge delete every
// thing of OURS. Nor may a side begin with a UTF-8 byte order mark that no other side begins with:
// it sticks to the first line, so the merged file's first thing would be found by no reader.
std::optional<std::string> WhyNoThingsFile(std::string_view bytes, const std::vector<std::string_view>& othersBefore);

}  // namespace tolvek::sheet
