// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "ini/Cp1251.h"
#include "ini/IniErrors.h"
#include "ini/IniFile.h"
#include "model/ThingCodec.h"
#include "sheet/BulkUpdate.h"
#include "sheet/EditPlan.h"
#include "sheet/FileSnapshot.h"
#include "sheet/Refusal.h"
#include "sheet/ThingRows.h"
#include "sheet/ValueWrite.h"
#include "tools/prt/BulkCommands.h"
#include "tools/prt/BulkHelp.h"
#include "tools/prt/CommandWords.h"

namespace tolvek::prt {
namespace {

// Carries out set, which writes one value, and update, which makes the same changes to many
// things. Set hands the value to the sheet code and prints the warnings it returns, with names and
// values converted for the terminal. Update sorts its words into a selection of things and a list
// of expressions, plans the edits against a snapshot of the file, and then either shows the
// difference or applies the plan. Problems with the command's words are raised before the file is
// opened or read.
std::string Suggestion(const std::optional<std::string>& nearest, const Context& context) {
  return nearest ? "; did you mean " + context.TerminalText(*nearest) + "?" : std::string();
}

std::string WarningText(const sheet::ValueWarning& warning, const Context& context, const std::string& key,
                        const std::string& value) {
  const auto shown = [&context](const std::string& text) { return context.TerminalText(text); };
  switch (warning.kind) {
    case sheet::ValueWarning::Kind::NewSection:
      return "there is no section " + shown(warning.section) + " yet; it is added" +
             Suggestion(warning.nearest, context);
    case sheet::ValueWarning::Kind::NewKey:
      return "section " + shown(warning.section) + " has no key " + shown(key) + " yet; it is added" +
             Suggestion(warning.nearest, context);
    case sheet::ValueWarning::Kind::NotANumber:
      return shown(key) + "=" + shown(value) + " does not read as a number by the integer text rule";
  }
  // Reached only by a kind outside the cases above; it keeps the function from ending without a
  // value.
  return {};
}

}  // namespace

int RunSetWithWarnings(const Context& context, const std::vector<std::string>& arguments) {
  const CommandWords words = SplitWords(arguments, {"--quiet"}, {});
  const std::vector<std::string>& positional = words.positional;
  // Counts operands after the options are split off, so --quiet does not disturb the four.
  if (positional.size() != 4) throw UsageError("wrong number of arguments for set");
  const std::string section = context.FileText(positional[1], "section name");
  const std::string key = context.FileText(positional[2], "key");
  const std::string value = context.FileText(positional[3], "value");
  ini::IniFile file(positional[0]);
  file.CheckReadable();
  std::vector<sheet::ValueWarning> warnings;
  try {
    // --quiet is passed down to WriteValue, not applied to the printing.
    warnings = sheet::WriteValue(file, section, key, value,
                                 words.Has("--quiet") ? sheet::Warnings::Left : sheet::Warnings::Made);
  } catch (const ini::InvalidEntryError& e) {
    // The message quotes the name in the file's code page.
    throw std::runtime_error(context.TerminalText(e.what()));
  }
  file.UpdateFile();
  // Printed after UpdateFile, so a write that throws gives its error alone and no warning that a
  // name "is added".
  for (const sheet::ValueWarning& warning : warnings) {
    context.err << "tolvek-prt: warning: " << WarningText(warning, context, key, value) << '\n';
  }
  return kExitSuccess;
}

int RunUpdate(const Context& context, const std::vector<std::string>& arguments) {
  if (PrintedHelp(context, arguments, kUpdateHelp)) return kExitSuccess;
  const CommandWords words = SplitWords(arguments, {"--all", "--any-key", "--dry-run"}, {"--type", "--thing"});
  if (words.positional.empty()) throw UsageError("update needs a FILE");
  const std::string& fileName = words.positional[0];
  sheet::ThingSelection selection;
  selection.all = words.Has("--all");
  // values holds only the options that were given, and at() throws for an absent one, so contains
  // is asked first.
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
  // Word 0 is the file name, so the selection and expressions start at 1.
  for (std::size_t i = 1; i < words.positional.size(); ++i) {
    const std::string& word = words.positional[i];
    // The equals sign alone tells the two apart: "sword" names a thing, "Force+=2" is a change. An
    // identifier that itself holds an equals sign has to be given with --thing.
    if (word.find('=') == std::string::npos) {
      selection.identifiers.push_back(context.FileText(word, "identifier"));
      continue;
    }
    try {
      // The parser gets the word twice, in the file's code page and as it was typed.
      expressions.push_back(
          sheet::ParseUpdateExpression(context.FileText(word, "expression"), word, words.Has("--any-key")));
    } catch (const sheet::BadUpdateExpression& error) {
      throw std::runtime_error(error.what());
    }
  }
  // Without this, forgetting the selection would reach the planner as a request with nothing
  // chosen. Changing everything has to be asked for with --all.
  if (!selection.all && selection.types.empty() && selection.identifiers.empty()) {
    throw UsageError("update needs --all, --type ID or the identifiers of the things to change");
  }
  if (expressions.empty()) throw UsageError("update needs at least one KEY=VALUE, KEY+=N, KEY-=N or KEY*=F");

  const sheet::FileSnapshot snapshot = sheet::FileSnapshot::Read(fileName);
  sheet::UpdateResult result;
  try {
    result = sheet::PlanUpdate(snapshot, selection, expressions);
  } catch (const sheet::RefusedEdits& refused) {
    // All refusals are listed, so several can be corrected before the next run. The plan was never
    // returned, so nothing has been applied.
    for (const sheet::Refusal& refusal : refused.Refusals()) {
      context.err << "tolvek-prt: " << fileName << ": " << sheet::RefusalText(refusal) << '\n';
    }
    context.err << "tolvek-prt: nothing was written to " << fileName << '\n';
    return kExitError;
  }
  // Printed ahead of the branch, so a dry run names the things left alone as well.
  for (const std::string& left : result.leftAlone) context.err << "tolvek-prt: " << left << '\n';
  if (words.Has("--dry-run")) {
    context.out << sheet::DifferenceText(sheet::DifferenceOf(result.plan));
    context.out << "would change: " << sheet::PlanSummary(result.plan) << '\n';
  } else {
    // Content, plan and identity all come from the one snapshot. Reading the file again here could
    // pair the plan with text it was not made for.
    ini::IniFile file(fileName, snapshot.Content());
    try {
      sheet::ApplyPlan(file, result.plan, snapshot.Identity());
      file.UpdateFile();
    } catch (const ini::InvalidEntryError& error) {
      throw std::runtime_error(context.TerminalText(error.what()));
    }
    context.out << sheet::PlanSummary(result.plan) << '\n';
  }
  // Exit 1 here does not mean that nothing was written: the other changes are already made, or
  // shown by a dry run.
  return result.leftAlone.empty() ? kExitSuccess : kExitMissing;
}

}  // namespace tolvek::prt
