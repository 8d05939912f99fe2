// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <system_error>

#include "catalogue/Catalogue.h"
#include "ini/Cp1251.h"
#include "ini/IniErrors.h"
#include "ini/IniFile.h"
#include "rules/ThingIdentifiers.h"
#include "sheet/CsvTable.h"
#include "sheet/EditPlan.h"
#include "sheet/FileSnapshot.h"
#include "sheet/ImportPlan.h"
#include "sheet/JsonTable.h"
#include "sheet/PictureFiles.h"
#include "sheet/RussianHeadings.h"
#include "sheet/TableExport.h"
#include "sheet/TableFiles.h"
#include "sheet/ThingRows.h"
#include "tools/prt/BulkCommands.h"
#include "tools/prt/BulkHelp.h"
#include "tools/prt/CheckReport.h"
#include "tools/prt/CommandWords.h"

namespace tolvek::prt {
namespace {

// Moves things between a things file and a table in CSV, TSV or JSON. Export takes a snapshot,
// turns it into a table, optionally with Russian headings and a folder of pictures, and writes the
// text to standard output. Import reads the table into edits, plans them against a snapshot, and
// either shows the difference or applies the plan and then prints the checks. Refused edits end an
// import before anything is applied. This constant is the most bytes a table may hold, 512 ×
// 1,048,576 = 536,870,912, and it bounds what ReadTable gathers in memory.
constexpr std::size_t kLargestTable = 512u << 20;

using Format = sheet::TableFormat;

// The match is exact, so "CSV" is refused here, while a file name's extension is matched in either
// case.
Format FormatNamed(const std::string& name) {
  if (name == "csv") return Format::Csv;
  if (name == "tsv") return Format::Tsv;
  if (name == "json") return Format::Json;
  throw UsageError("unknown format " + name + " (csv, tsv or json)");
}

// The format a table file's name suggests: .json, .tsv or .tab, else CSV.
Format FormatOfName(const std::string& name) {
  // The name "-" has no extension, so a table from standard input is taken for CSV unless --format
  // says otherwise.
  std::string extension = std::filesystem::path(name).extension().string();
  // Lowers ASCII letters only and without the locale, so .JSON matches .json everywhere.
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (extension == ".json") return Format::Json;
  if (extension == ".tsv" || extension == ".tab") return Format::Tsv;
  return Format::Csv;
}

// Takes exactly one byte: a character that needs several in UTF-8 is refused. The quote and the
// line ends are refused because they already have a meaning in delimited text.
char DelimiterNamed(const std::string& name) {
  if (name == "tab" || name == "\t") return '\t';
  if (name.size() == 1 && name != "\"" && name != "\r" && name != "\n") return name[0];
  throw UsageError("the delimiter must be one character (or \"tab\")");
}

std::string ReadTable(const std::string& name) {
  std::ifstream file;
  if (name != "-") {
    std::error_code error;
    // On some platforms a folder opens as a stream and fails only when read, so it is caught here
    // with a clear message.
    if (std::filesystem::is_directory(name, error))
      throw std::runtime_error("Unable to read " + name + ": it is a folder");
    file.open(name, std::ios::binary);
    if (!file) throw std::runtime_error("Unable to read " + name + ": " + std::strerror(errno));
  }
  std::istream& in = name == "-" ? std::cin : file;
  std::string text;
  char buffer[1 << 16];
  // The last read usually falls short and fails, yet its bytes count, which is why gcount is asked
  // too. For 70,000 bytes the reads give 65,536, then 4,464 with a failure, then 0, which ends the
  // loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each piece, so the text passes the limit by one buffer at most before it is
    // given up.
    if (text.size() > kLargestTable) throw std::runtime_error(name + " is larger than 512 MB");
  }
  // The loop ends the same way at the end of the input and on a read error. Only bad() tells them
  // apart, and without it a cut-off table would pass for a whole one.
  if (in.bad()) throw std::runtime_error("Unable to read " + name);
  return text;
}

void WriteOut(const Context& context, const std::string& text) {
  context.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The flush brings out a failure, such as a full disk, while it can still change the exit code.
  context.out.flush();
  if (!context.out) throw std::runtime_error("Unable to write to standard output");
}

std::size_t WritePictures(const sheet::FileSnapshot& snapshot, const std::filesystem::path& folder) {
  std::error_code error;
  // Makes one level only, so the parent must exist. A folder that is already there is no error.
  std::filesystem::create_directory(folder, error);
  if (error) throw std::runtime_error("Unable to create " + folder.string() + ": " + error.message());
  std::size_t written = 0;
  for (const sheet::SnapshotSection& section : snapshot.Sections()) {
    const sheet::ThingPicture picture = sheet::PictureOf(section);
    // A thing with a nonzero imageId, or with no picture bytes, gets no file and is not counted.
    if (picture.imageId != 0 || picture.bytes.empty()) continue;
    sheet::WritePictureFile(folder / sheet::PictureFileName(section.name), picture.bytes);
    ++written;
  }
  return written;
}

// The edits of the table file in the given format, its code page as found or named.
// Throws RefusedEdits for what the edits refuse, and std::runtime_error naming the table for
// a table that cannot be read.
sheet::TableEdits ReadEdits(const CommandWords& words, const std::string& tableName, Format format) {
  // An empty delimiter or encoding leaves the choice to the reader of the table.
  sheet::TableReading how{format, std::nullopt, std::nullopt};
  if (const auto named = words.Value("--delimiter")) how.delimiter = DelimiterNamed(*named);
  if (const auto named = words.Value("--encoding")) {
    how.encoding = sheet::EncodingNamed(*named);
    // A name that is not known must stop here: left empty, it would mean that no encoding was
    // given.
    if (!how.encoding) throw UsageError("unknown encoding " + *named + " (utf-8, utf-16, utf-16be or windows-1251)");
  }
  try {
    // The edits keep the text itself, not a table made of it.
    return sheet::EditsFromTableFile(ReadTable(tableName), how);
  } catch (const sheet::TableSyntaxError& error) {
    throw std::runtime_error(tableName + ": " + error.what());
  }
}

// The types' names of the catalogue, for the table's Russian form.
sheet::TypeNames TypeNamesOf(const std::string& catalogueFile) {
  std::vector<TypeEntry> entries;
  Catalogue(catalogueFile).ListThingTypes(entries);
  std::vector<sheet::TypeName> types;
  for (TypeEntry& entry : entries) types.push_back({entry.ID, std::move(entry.RusName)});
  return sheet::TypeNames(std::move(types));
}

// An empty name is refused rather than replaced by the default, so --catalogue with an empty shell
// variable does not quietly use db.mdb.
std::string CatalogueOf(const CommandWords& words) {
  const std::string catalogue = words.Value("--catalogue").value_or("db.mdb");
  if (catalogue.empty()) throw UsageError("--catalogue needs the name of a catalogue file");
  return catalogue;
}

// Type names read from the catalogue once, when a Type cell first names one; a catalogue that
// cannot be read fails every such cell with the same message.
std::function<std::optional<std::int32_t>(std::string_view)> TypeIdsNamedIn(const std::string& catalogueFile) {
  // std::function copies its lambda, and the copies must share one result, so both states are held
  // by shared pointers.
  auto types = std::make_shared<std::optional<sheet::TypeNames>>();
  auto failure = std::make_shared<std::string>();
  return [catalogueFile, types, failure](std::string_view name) -> std::optional<std::int32_t> {
    // Tries only while there are neither names nor a failure. A stored failure keeps later cells
    // from opening the catalogue again.
    if (!types->has_value() && failure->empty()) {
      try {
        types->emplace(TypeNamesOf(catalogueFile));
      } catch (const std::exception& error) {
        *failure = error.what();
      }
    }
    if (!failure->empty()) throw std::runtime_error(*failure);
    return (*types)->IdOf(name);
  };
}

// Goes to the error stream, as standard output may be carrying the exported table.
void WarnOfDuplicates(const Context& context, const std::string& fileName, const sheet::FileSnapshot& snapshot) {
  for (const std::string_view name : snapshot.Duplicates()) {
    context.err << "tolvek-prt: " << fileName << ": a later section [" << context.TerminalText(std::string(name))
                << "] repeats an identifier; it is never read and is left out\n";
  }
}

}  // namespace

int RunExport(const Context& context, const std::vector<std::string>& arguments) {
  if (PrintedHelp(context, arguments, kExportHelp)) return kExitSuccess;
  const CommandWords words =
      SplitWords(arguments, {"--no-bom"}, {"--format", "--delimiter", "--pictures", "--headings", "--catalogue"});
  if (words.positional.size() != 1) throw UsageError("export takes one FILE");
  const std::string& fileName = words.positional[0];
  const Format format = FormatNamed(words.Value("--format").value_or("csv"));
  // Options that would have no effect are refused, not ignored, and this happens before the file
  // is read.
  if (format != Format::Csv && words.Value("--delimiter")) throw UsageError("--delimiter goes with --format csv");
  const std::string headings = words.Value("--headings").value_or("keys");
  if (headings != "keys" && headings != "ru") throw UsageError("unknown headings " + headings + " (keys or ru)");
  if (headings != "ru" && words.Value("--catalogue")) throw UsageError("--catalogue goes with --headings ru");
  const sheet::FileSnapshot snapshot = sheet::FileSnapshot::Read(fileName);
  WarnOfDuplicates(context, fileName, snapshot);
  sheet::TextTable table = sheet::ThingsTable(snapshot);
  if (headings == "ru") {
    const std::string catalogue = CatalogueOf(words);
    try {
      // Only the catalogue's own error is reworded to say which option needed it; others pass
      // through as they are.
      sheet::UseRussianHeadings(table, TypeNamesOf(catalogue));
    } catch (const CatalogueError& error) {
      throw std::runtime_error("the type names for --headings ru could not be read: " + std::string(error.what()));
    }
  }
  // A spreadsheet takes delimited text for UTF-8 only when it begins with a byte order mark.
  const std::string text = sheet::TableFileText(
      table, {format, DelimiterNamed(words.Value("--delimiter").value_or(",")), !words.Has("--no-bom")});
  // Pictures come before the table's text, so a folder that cannot be written fails the command
  // with nothing yet on standard output.
  if (const auto folder = words.Value("--pictures")) {
    const std::size_t written = WritePictures(snapshot, *folder);
    context.err << "tolvek-prt: " << written << (written == 1 ? " picture" : " pictures") << " written to " << *folder
                << '\n';
  }
  WriteOut(context, text);
  return kExitSuccess;
}

int RunImport(const Context& context, const std::vector<std::string>& arguments) {
  if (PrintedHelp(context, arguments, kImportHelp)) return kExitSuccess;
  const CommandWords words = SplitWords(arguments, {"--create", "--dry-run", "--strict", "--force"},
                                        {"--format", "--delimiter", "--pictures", "--encoding", "--catalogue"});
  if (words.positional.size() != 2) throw UsageError("import takes a FILE and a TABLE");
  const std::string& fileName = words.positional[0];
  const std::string& tableName = words.positional[1];
  const Format format = words.Value("--format") ? FormatNamed(*words.Value("--format")) : FormatOfName(tableName);
  if (format != Format::Csv && words.Value("--delimiter")) throw UsageError("--delimiter goes with --format csv");
  // Shared by the two places that can refuse edits, reading the table and planning. Both come
  // before the file is opened for writing.
  const auto refuse = [&](const sheet::RefusedEdits& refused) {
    for (const sheet::Refusal& refusal : refused.Refusals()) {
      context.err << "tolvek-prt: " << tableName << ": " << sheet::RefusalText(refusal) << '\n';
    }
    context.err << "tolvek-prt: nothing was written to " << fileName << '\n';
    return kExitError;
  };

  const bool create = words.Has("--create");
  // Only --create lets a missing file count as an empty one; otherwise a mistyped name is refused.
  const auto missing = create ? sheet::FileSnapshot::Missing::ReadAsEmpty : sheet::FileSnapshot::Missing::Refuse;
  // Wrapped as a function so that it can be run directly for JSON or handed to ReadEditsAndFile
  // for the other formats.
  const auto readEdits = [&] { return ReadEdits(words, tableName, format); };
  std::optional<sheet::TableEdits> edits;
  std::optional<sheet::FileSnapshot> read;
  try {
    if (format == Format::Json) {
      // The table's text and its cells are let go once its edits are made, before the file is
      // read: only the edits are kept while the plan is made.
      edits = readEdits();
      read.emplace(sheet::FileSnapshot::Read(fileName, missing));
    } else {
      // The edits keep the table's text alone: the table and the file are read at once.
      auto [tableEdits, fileRead] = sheet::ReadEditsAndFile(readEdits, fileName, missing);
      edits = std::move(tableEdits);
      read.emplace(std::move(fileRead));
    }
  } catch (const sheet::RefusedEdits& refused) {
    return refuse(refused);
  }
  const sheet::FileSnapshot& snapshot = *read;
  sheet::ImportOptions options;
  options.create = create;
  options.strict = words.Has("--strict");
  options.force = words.Has("--force");
  // Only the catalogue's name is settled here. The file is opened when a Type cell first holds a
  // name, so a table of numeric types needs no catalogue.
  options.typeIdNamed = TypeIdsNamedIn(CatalogueOf(words));
  if (const auto folder = words.Value("--pictures")) {
    options.pictureFor = sheet::ImportedPictures(
        sheet::PictureFolder(*folder), snapshot,
        [&context](const std::string& warning) { context.err << "tolvek-prt: warning: " << warning << '\n'; });
  }
  // A function, so the clock is read when it is called and not while the options are filled in.
  options.idStart = [&context] {
    return ThingIDStart(CurrentLocalTime(),
                        [&context](const RuleMessage& message) { context.err << MessageText(message) << '\n'; });
  };
  sheet::EditPlan plan;
  try {
    plan = sheet::PlanImport(snapshot, *edits, options);
  } catch (const sheet::RefusedEdits& refused) {
    return refuse(refused);
  }
  // Releases the table's text before the file is written. Nothing below may use the edits.
  edits.reset();

  if (words.Has("--dry-run")) {
    context.out << sheet::DifferenceText(sheet::DifferenceOf(plan));
    context.out << "would change: " << sheet::PlanSummary(plan) << '\n';
    return kExitSuccess;
  }
  // Returns before the file is opened for writing, and the checks are skipped too.
  if (plan.Empty()) {
    context.out << "no changes\n";
    return kExitSuccess;
  }
  // Starts from the content the plan was made against, and ApplyPlan gets the identity from the
  // same snapshot.
  ini::IniFile file(fileName, snapshot.Content());
  try {
    sheet::ApplyPlan(file, plan, snapshot.Identity());
    file.UpdateFile();
  } catch (const ini::InvalidEntryError& error) {
    throw std::runtime_error(context.TerminalText(error.what()));
  }
  context.out << sheet::PlanSummary(plan) << '\n';
  std::vector<std::string> identifiers;
  // The names are read after the plan is applied, so things the import has just added are checked
  // as well.
  file.ReadSections(identifiers);
  PrintNamedChecks(context, file, identifiers);
  // The import has been written by now, so whatever the checks print, the exit code stays that of
  // success.
  return kExitSuccess;
}

}  // namespace tolvek::prt
