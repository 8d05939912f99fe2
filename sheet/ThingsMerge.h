// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Three versions of a things file merged thing by thing and key by key.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "sheet/FileSnapshot.h"

namespace tolvek::sheet {

struct MergeResult {
  std::vector<std::string> conflicts;  // UTF-8, one per line: "sword: Force: BASE 3, OURS 4, THEIRS 5"
  // The changes written besides, conflicts or not.
  std::size_t thingsChanged = 0;
  std::size_t thingsAdded = 0;
  std::size_t thingsRemoved = 0;
  std::size_t keysWritten = 0;

  bool Clean() const { return conflicts.empty(); }
};

// A side of a merge that is not a things file ("THEIRS <name> is not a things file: <why>").
class NotThingsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The three files of a merge, read at once: BASE and THEIRS as snapshots, OURS as the read an
// engine starts from (empty when OURS is missing), which it reads again under its lock only if the
// file has changed by then. The error of BASE or THEIRS is the one thrown when more fail. Throws
// NotThingsFileError for the first of BASE, OURS and THEIRS that is no things file (see
// WhyNoThingsFile): merged, it would have OURS lose what it holds.
struct MergeFiles {
  FileSnapshot base;
  FileSnapshot theirs;
  ini::FileContent ours;
};
MergeFiles ReadMergeFiles(const std::string& base, const std::string& ours, const std::string& theirs);

// Brings the changes from `base` to `theirs` into `ours`. Things are matched by identifier and
// keys by name, without regard to case; values are compared as readers see them. A key changed
// on one side only takes that side's value; changed the same way on both, it stays; changed both
// ways it is a conflict. A thing's picture (ImageID, ImageNum and the chunks) is merged as one
// key. A thing added on their side is added to ours, one removed on their side is removed from
// ours when ours left it unchanged. A key removed on their side that ours still holds is a
// conflict, since a merge never removes a key. The other lines (the text before the first thing,
// and a thing's comments, blank lines and lines without a key) merge as lines do: a stretch
// changed on one side only is taken, one changed both ways is a conflict; so is a thing removed
// on one side whose other lines the other side changed. A thing added on their side comes with
// its other lines. The section lines and the order of things are ours. Every change that is no
// conflict is written, and each conflict marked with git's conflict markers where it stands (see
// sheet/ThingsMergeMarks.h): OURS' lines of a key, of the picture or of a stretch of other lines
// between "<<<<<<< ours" and "=======", THEIRS' after it up to ">>>>>>> theirs"; a thing removed
// on one side, with its section on the other. All of it as one write group: one replacement of
// OURS, none at all when nothing changes.
MergeResult MergeThings(const FileSnapshot& base, const FileSnapshot& theirs, ini::IniFile& ours);

}  // namespace tolvek::sheet
