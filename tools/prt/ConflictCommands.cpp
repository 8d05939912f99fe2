// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/prt/ConflictCommands.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "ini/Cp1251.h"
#include "sheet/ConflictMarkers.h"
#include "tools/prt/CommandWords.h"
#include "tools/prt/JsonText.h"

namespace tolvek::prt {
namespace {

// Reports the merge conflicts marked in a things file and settles them by taking one side. The
// report searches the file's whole text, prints blocks and stray markers in one sequence, as text
// or JSON, and ends with the command that resolves them. Resolving turns the command's words into
// a side and an optional thing and key, then works out the new text and stores it within one write
// group. This constant begins with a space because it is appended directly to the quoted file
// name.
constexpr const char* kResolveSides = " --ours|--theirs [IDENTIFIER [KEY]]";

// The name as a shell takes it: in single quotes unless it is made of letters, digits and . _ / -
// alone (bytes of other scripts pass as they are).
std::string ShellWord(const std::string& name) {
  // An empty name is not plain: unquoted it would vanish from the command line, so it becomes ''.
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    // The cast comes first because isalnum is undefined for the negative values a signed char may
    // hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '/' || c == '-' ||
           static_cast<unsigned char>(c) >= 0x80;
  });
  if (plain) return name;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (const char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void PrintConflict(const Context& context, const sheet::MarkedConflict& conflict, bool json) {
  std::ostream& out = context.out;
  if (json) {
    out << "{\"conflict\":{\"identifier\":" << JsonString(ini::Cp1251ToUtf8(conflict.identifier))
        << ",\"key\":" << JsonString(ini::Cp1251ToUtf8(conflict.key)) << ",\"line\":" << conflict.line << "}}\n";
    return;
  }
  // A block above the first section belongs to no thing. The JSON form leaves its identifier an
  // empty string instead.
  if (conflict.identifier.empty()) {
    out << "before the first thing";
  } else {
    context.PrintTerminalText(out, conflict.identifier);
  }
  out << ": ";
  if (!conflict.key.empty()) {
    context.PrintTerminalText(out, conflict.key);
    out << ": ";
  }
  out << "a merge conflict, marked at line " << conflict.line << '\n';
}

void PrintProblem(const Context& context, const sheet::MarkerProblem& problem, bool json) {
  if (json) {
    const char* kind = problem.kind == sheet::MarkerProblem::Kind::Unclosed ? "unclosed" : "misplaced";
    context.out << "{\"conflictMarker\":{\"kind\":\"" << kind << "\",\"line\":" << problem.line << "}}\n";
    return;
  }
  context.out << sheet::EnglishText(problem) << '\n';
}

}  // namespace

std::string ResolveHint(const std::string& fileName) {
  return "tolvek-prt resolve " + ShellWord(fileName) + kResolveSides + " takes a side";
}

bool PrintConflictMarkers(const Context& context, ini::IniFile& file, bool json) {
  const sheet::ConflictMarkers markers = sheet::FindConflictMarkers(file.WholeText());
  if (!markers.Any()) return false;
  // In file order, conflicts and stray markers together.
  auto conflict = markers.conflicts.begin();
  auto problem = markers.problems.begin();
  while (conflict != markers.conflicts.end() || problem != markers.problems.end()) {
    // Merges two lists that must each be in line order already: conflicts at 12 and 40 with a
    // stray marker at 25 print as 12, 25, 40. The end checks come before the iterators are read,
    // as either list may run out first.
    if (problem == markers.problems.end() || (conflict != markers.conflicts.end() && conflict->line < problem->line)) {
      PrintConflict(context, *conflict++, json);
    } else {
      PrintProblem(context, *problem++, json);
    }
  }
  const std::size_t count = markers.conflicts.size() + markers.problems.size();
  context.err << "tolvek-prt: " << file.FileName() << " has " << count
              << (count == 1 ? " merge conflict" : " merge conflicts") << "; " << ResolveHint(file.FileName()) << '\n';
  return true;
}

int RunResolve(const Context& context, const std::vector<std::string>& arguments) {
  const CommandWords words = SplitWords(arguments, {"--ours", "--theirs"}, {});
  // The two are equal when both or neither were given, so one comparison refuses both mistakes.
  if (words.Has("--ours") == words.Has("--theirs")) throw UsageError("resolve needs one of --ours and --theirs");
  const std::vector<std::string>& positional = words.positional;
  if (positional.empty() || positional.size() > 3) throw UsageError("wrong number of arguments for resolve");
  sheet::ConflictChoice choice;
  choice.side = words.Has("--ours") ? sheet::MergeSide::Ours : sheet::MergeSide::Theirs;
  // Left unset, the identifier and key widen the choice: no identifier means every block, an
  // identifier without a key every block of that thing.
  if (positional.size() > 1) choice.identifier = context.FileText(positional[1], "identifier");
  if (positional.size() > 2) choice.key = context.FileText(positional[2], "key");
  const std::string& fileName = positional[0];
  ini::IniFile file(fileName);
  file.CheckReadable();
  struct stat st {};
  // A missing file passes CheckReadable and reads as empty, which would end as "no conflict
  // markers". This makes it an error.
  if (::stat(fileName.c_str(), &st) != 0) {
    throw std::runtime_error("Unable to read " + fileName + ": " + std::strerror(errno));
  }
  sheet::Resolution resolution;
  try {
    file.WriteGroup([&] {
      resolution = sheet::ResolveConflicts(file.WholeText(), choice);
      // With nothing resolved the text is not put back, so a choice that matches no block leaves
      // the contents alone.
      if (resolution.resolved > 0) file.PutWholeText(resolution.text);
    });
  } catch (const sheet::ConflictMarkersError& error) {
    // The error leaves the group before PutWholeText is reached, hence the promise in the message.
    throw std::runtime_error(fileName + ": " + error.what() + "; nothing was resolved");
  }
  file.UpdateFile();
  if (resolution.resolved == 0) {
    context.err << "tolvek-prt: ";
    if (!choice.identifier) {
      context.err << fileName << " has no conflict markers";
    } else {
      context.err << "no conflict of ";
      if (choice.key) {
        context.PrintTerminalText(context.err, *choice.key);
        context.err << " of ";
      }
      context.PrintTerminalText(context.err, *choice.identifier);
      context.err << " in " << fileName;
    }
    context.err << '\n';
    return kExitMissing;
  }
  const char* side = choice.side == sheet::MergeSide::Ours ? "OURS" : "THEIRS";
  context.out << resolution.resolved << (resolution.resolved == 1 ? " conflict" : " conflicts") << " resolved with "
              << side << "' side; " << resolution.left << " left in " << fileName << '\n';
  return kExitSuccess;
}

}  // namespace tolvek::prt
