// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <utility>

#include "ini/IniErrors.h"
#include "ini/IniFile.h"
#include "sheet/FileSnapshot.h"
#include "sheet/TextConv.h"
#include "sheet/ThingsDifference.h"
#include "sheet/ThingsMerge.h"
#include "tools/prt/BulkCommands.h"
#include "tools/prt/CommandWords.h"
#include "tools/prt/ConflictCommands.h"

namespace tolvek::prt {

// Compares, prints and merges things files, with the outcome in the exit status: a difference or a
// merge conflict gives kExitMissing, and failures are thrown for the caller to report. The reading
// and comparing is left to the sheet code. RunDiff and RunTextconv index their arguments directly,
// relying on the count being checked before the call, while RunMerge counts its own words once its
// option is split off.
int RunDiff(const Context& context, const std::vector<std::string>& arguments) {
  const auto [before, after] = sheet::ReadSnapshots(arguments[0], arguments[1]);
  const sheet::ThingsDifference difference = sheet::CompareSnapshots(before, after);
  if (difference.Same()) return kExitSuccess;
  context.out << "--- " << arguments[0] << "\n+++ " << arguments[1] << '\n' << sheet::DifferenceText(difference);
  return kExitMissing;
}

int RunTextconv(const Context& context, const std::vector<std::string>& arguments) {
  context.out << sheet::ReadableText(sheet::FileSnapshot::Read(arguments[0]));
  // Output is buffered, so a failed write may show in the stream's state only after this flush.
  context.out.flush();
  if (!context.out) throw std::runtime_error("Unable to write to standard output");
  return kExitSuccess;
}

int RunMerge(const Context& context, const std::vector<std::string>& arguments) {
  const CommandWords words = SplitWords(arguments, {"--no-sync"}, {});
  const std::vector<std::string>& versions = words.positional;
  // With BASE OURS THEIRS PATH, versions[1] is the file read and written, and versions[3] appears
  // only in messages.
  if (versions.size() != 3 && versions.size() != 4) throw UsageError("merge needs BASE, OURS and THEIRS");
  // git passes the file's path in the work tree as %P: OURS is a scratch copy of it.
  const std::string& oursName = versions.size() == 4 ? versions[3] : versions[1];
  sheet::MergeFiles files = [&] {
    try {
      return sheet::ReadMergeFiles(versions[0], versions[1], versions[2]);
    } catch (const sheet::NotThingsFileError& error) {
      throw std::runtime_error("Cannot merge: " + context.TerminalText(error.what()) + "; " + oursName +
                               " was left as it was");
    }
  }();
  // Only files.ours is moved from; base and theirs are still needed by MergeThings below.
  ini::IniFile ours(versions[1], std::move(files.ours));
  // git reads its file back at once and removes it: waiting for the disk would protect nothing.
  ours.SetSynced(!words.Has("--no-sync"));
  sheet::MergeResult result;
  try {
    result = sheet::MergeThings(files.base, files.theirs, ours);
    // Runs before the conflicts are looked at, so a merge with conflicts is written too, with its
    // markers in place.
    ours.UpdateFile();
  } catch (const ini::InvalidEntryError& error) {
    throw std::runtime_error(context.TerminalText(error.what()) + "; " + oursName + " was left as it was");
  }
  if (!result.Clean()) {
    for (const std::string& conflict : result.conflicts) context.out << "CONFLICT: " << conflict << '\n';
    context.out << result.conflicts.size() << (result.conflicts.size() == 1 ? " conflict" : " conflicts")
                << " marked in " << oursName << "; " << ResolveHint(oursName) << '\n';
    return kExitMissing;
  }
  return kExitSuccess;
}

}  // namespace tolvek::prt
