#include <ostream>

#include "ini/Cp1251.h"
#include "ini/IniErrors.h"
#include "ini/IniFile.h"
#include "model/ThingCodec.h"
#include "model/ThingKeys.h"
#include "sheet/BulkUpdate.h"
#include "sheet/EditPlan.h"
#include "sheet/FileSnapshot.h"
#include "sheet/NearestName.h"
#include "sheet/Refusal.h"
#include "sheet/ThingColumns.h"
#include "sheet/ThingRows.h"
#include "tools/prt/BulkCommands.h"
#include "tools/prt/BulkHelp.h"
#include "tools/prt/CommandWords.h"
#include "tools/prt/FileCommands.h"

namespace tolvek::prt {
namespace {

std::string Suggestion(std::string_view asked, const std::vector<std::string_view>& candidates,
                       const Context& context) {
  const auto nearest = sheet::NearestName(asked, candidates);
  return nearest ? "; did you mean " + context.TerminalText(std::string(*nearest)) + "?" : std::string();
}

// What `set` warns of before it writes: a section or key that does not exist yet, or a number
// key given a text that, as the file will give it back, the integer text rule reads as no number.
// Empty when all is as expected or the file cannot be read (the write then reports that).
std::vector<std::string> SetWarnings(const Context& context, const std::string& fileName, const std::string& section,
                                     const std::string& key, const std::string& value) {
  std::vector<std::string> warnings;
  const auto shown = [&context](const std::string& text) { return context.TerminalText(text); };
  try {
    const sheet::FileSnapshot snapshot = sheet::FileSnapshot::Read(fileName, sheet::FileSnapshot::Missing::ReadAsEmpty);
    const sheet::SnapshotSection* found = snapshot.Find(section);
    if (found == nullptr) {
      std::vector<std::string_view> names;
      for (const auto& candidate : snapshot.Sections()) names.push_back(candidate.name);
      warnings.push_back("there is no section " + shown(section) + " yet; it is added" +
                         Suggestion(section, names, context));
    } else if (!sheet::RawValueOf(*found, key)) {
      std::vector<std::string_view> names;
      for (const auto& column : sheet::ThingColumns()) names.push_back(column.name);
      for (const auto& existing : sheet::KeysOf(*found)) names.push_back(existing.name);
      warnings.push_back("section " + shown(std::string(found->name)) + " has no key " + shown(key) +
                         " yet; it is added" + Suggestion(key, names, context));
    }
  } catch (const std::exception&) {
    return {};
  }
  // Every column but the identifier and Name is read as a number, and so is ImageNum.
  const auto column = sheet::FindColumn(key);
  const bool numberKey = (column && *column != sheet::kIdentifierColumn && *column != sheet::kNameColumn) ||
                         sheet::SameKey(key, kImageNumKey);
  if (numberKey && !IntegerOf(ReadsAs(value))) {
    warnings.push_back(shown(key) + "=" + shown(value) + " does not read as a number by the integer text rule");
  }
  return warnings;
}

}  // namespace

int RunSetWithWarnings(const Context& context, const std::vector<std::string>& arguments) {
  const CommandWords words = SplitWords(arguments, {"--quiet"}, {});
  const bool quiet = words.Has("--quiet");
  const std::vector<std::string>& positional = words.positional;
  if (positional.size() != 4) throw UsageError("wrong number of arguments for set");
  std::vector<std::string> warnings;
  if (!quiet) {
    warnings = SetWarnings(context, positional[0], context.FileText(positional[1], "section name"),
                           context.FileText(positional[2], "key"), context.FileText(positional[3], "value"));
  }
  const int result = RunSet(context, positional);
  if (result == kExitSuccess) {
    for (const std::string& warning : warnings) context.err << "tolvek-prt: warning: " << warning << '\n';
  }
  return result;
}

int RunUpdate(const Context& context, const std::vector<std::string>& arguments) {
  if (PrintedHelp(context, arguments, kUpdateHelp)) return kExitSuccess;
  const CommandWords words = SplitWords(arguments, {"--all", "--any-key", "--dry-run"}, {"--type", "--thing"});
  if (words.positional.empty()) throw UsageError("update needs a FILE");
  const std::string& fileName = words.positional[0];
  sheet::ThingSelection selection;
  selection.all = words.Has("--all");
  if (words.values.contains("--type")) {
    for (const std::string& type : words.values.at("--type")) {
      const auto id = IntegerOf(type);
      if (!id) throw UsageError("--type needs a type ID, not " + type);
      selection.types.push_back(*id);
    }
  }
  if (words.values.contains("--thing")) {
    for (const std::string& identifier : words.values.at("--thing")) {
      selection.identifiers.push_back(context.FileText(identifier, "identifier"));
    }
  }
  std::vector<sheet::UpdateExpression> expressions;
  for (std::size_t i = 1; i < words.positional.size(); ++i) {
    const std::string& word = words.positional[i];
    if (word.find('=') == std::string::npos) {
      selection.identifiers.push_back(context.FileText(word, "identifier"));
      continue;
    }
    try {
      expressions.push_back(
          sheet::ParseUpdateExpression(context.FileText(word, "expression"), word, words.Has("--any-key")));
    } catch (const sheet::BadUpdateExpression& error) {
      throw std::runtime_error(error.what());
    }
  }
  if (!selection.all && selection.types.empty() && selection.identifiers.empty()) {
    throw UsageError("update needs --all, --type ID or the identifiers of the things to change");
  }
  if (expressions.empty()) throw UsageError("update needs at least one KEY=VALUE, KEY+=N, KEY-=N or KEY*=F");

  const sheet::FileSnapshot snapshot = sheet::FileSnapshot::Read(fileName);
  sheet::UpdateResult result;
  try {
    result = sheet::PlanUpdate(snapshot, selection, expressions);
  } catch (const sheet::RefusedEdits& refused) {
    for (const sheet::Refusal& refusal : refused.Refusals()) {
      context.err << "tolvek-prt: " << fileName << ": " << sheet::RefusalText(refusal) << '\n';
    }
    context.err << "tolvek-prt: nothing was written to " << fileName << '\n';
    return kExitError;
  }
  for (const std::string& left : result.leftAlone) context.err << "tolvek-prt: " << left << '\n';
  if (words.Has("--dry-run")) {
    context.out << sheet::DifferenceText(sheet::DifferenceOf(result.plan));
    context.out << "would change: " << sheet::PlanSummary(result.plan) << '\n';
  } else {
    ini::IniFile file(fileName, snapshot.Content());
    try {
      sheet::ApplyPlan(file, result.plan, snapshot.Identity());
      file.UpdateFile();
    } catch (const ini::InvalidEntryError& error) {
      throw std::runtime_error(context.TerminalText(error.what()));
    }
    context.out << sheet::PlanSummary(result.plan) << '\n';
  }
  return result.leftAlone.empty() ? kExitSuccess : kExitMissing;
}

}  // namespace tolvek::prt
