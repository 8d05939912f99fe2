// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name a misspelt one was most likely meant to be.
#include <optional>
#include <string_view>
#include <vector>

namespace tolvek::sheet {

// The candidate closest to `asked` (letter case not distinguished; a swap of two neighbouring
// letters counts as one edit) when it is at most two edits away, one for names of up to four
// characters; the earliest of equally close ones. Nothing when none is that close or one is
// the name itself.
std::optional<std::string_view> NearestName(std::string_view asked, const std::vector<std::string_view>& candidates);

}  // namespace tolvek::sheet
