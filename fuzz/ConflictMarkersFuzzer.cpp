// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a things file with git's conflict markers: a resolve of every block takes a side
// exactly when every marker line makes a block, and what it writes holds no marker any more.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "sheet/ConflictMarkers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvek;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const sheet::ConflictMarkers found = sheet::FindConflictMarkers(bytes);
  for (const sheet::MergeSide side : {sheet::MergeSide::Ours, sheet::MergeSide::Theirs}) {
    try {
      const sheet::Resolution resolution = sheet::ResolveConflicts(bytes, {side, {}, {}});
      fuzz::Require(found.problems.empty(),
                    [&] { return "resolved markers that make no block: " + fuzz::Printable(bytes); });
      fuzz::Require(resolution.resolved == found.conflicts.size() && resolution.left == 0, [&] {
        return "resolved " + std::to_string(resolution.resolved) + " of " + std::to_string(found.conflicts.size()) +
               " blocks";
      });
      fuzz::Require(!sheet::FindConflictMarkers(resolution.text).Any(),
                    [&] { return "markers left after a resolve of every block: " + fuzz::Printable(resolution.text); });
    } catch (const sheet::ConflictMarkersError& error) {
      fuzz::Require(!found.problems.empty() && error.Problem() == found.problems.front(),
                    [&] { return std::string("refused: ") + error.what() + " in " + fuzz::Printable(bytes); });
    }
  }
  return 0;
}
