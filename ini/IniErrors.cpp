// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/IniErrors.h"

#include <cstring>
#include <utility>

namespace tolvek::ini {

// Words the failures of reading, writing and entry checking in English and builds the exceptions
// from them. Each constructor has an EnglishText overload turn its cause into words, passes the
// finished message to runtime_error as what(), and keeps the cause itself so that a front end can
// word it anew.
std::string EnglishText(const WriteCause& cause) {
  // Zero means no errno was given; strerror(0) would still return a text, which would end up in
  // the message as a reason.
  const std::string reason = cause.error != 0 ? std::strerror(cause.error) : "";
  // With EACCES, step Open reads "it cannot be opened for writing: Permission denied"; with error
  // 0 the step stands alone.
  const auto with = [&reason](const std::string& step) { return reason.empty() ? step : step + ": " + reason; };
  switch (cause.step) {
    case WriteCause::Step::Write: return reason.empty() ? "the file system refused the write" : reason;
    case WriteCause::Step::Locked:
      return cause.holder ? "the file is busy, process " + std::to_string(*cause.holder) + " is writing it"
                          : "the file is busy";
    case WriteCause::Step::Open: return with("it cannot be opened for writing");
    case WriteCause::Step::Read: return with("it cannot be read, so it is not written over");
    case WriteCause::Step::Backup: return with("the backup of its old bytes in the cache folder cannot be made");
  }
  // Every step returns above, so only a value outside the enum gets here.
  return reason;
}

WriteError::WriteError(const std::string& fileName, const WriteCause& cause)
    : std::runtime_error("Unable to write to " + fileName + ": " + EnglishText(cause)),
      fileName_(fileName),
      cause_(cause) {}

std::string EnglishText(const ReadCause& cause) {
  switch (cause.kind) {
    case ReadCause::Kind::System: return std::strerror(cause.error);
    case ReadCause::Kind::Folder: return "it is a folder";
    case ReadCause::Kind::Pipe: return "it is a named pipe";
    case ReadCause::Kind::Device: return "it is a device";
    case ReadCause::Kind::Socket: return "it is a socket";
    case ReadCause::Kind::NotRegularFile: return "it is not a regular file";
  }
  return {};
}

ReadError::ReadError(const std::string& fileName, const ReadCause& cause)
    : std::runtime_error("Unable to read " + fileName + ": " + EnglishText(cause)),
      fileName_(fileName),
      cause_(cause) {}

namespace {

// Empty names and text before the sections get fixed sentences first; every other problem is put
// together from the part, the name and a reason.
std::string EnglishText(const EntryProblem& problem) {
  using Kind = EntryProblem::Kind;
  using Part = EntryProblem::Part;
  if (problem.kind == Kind::EmptyName) {
    return problem.part == Part::Key ? "Cannot write a key with an empty name"
                                     : "Cannot write a section with an empty name";
  }
  if (problem.part == Part::TextBeforeSections) {
    return "Cannot write the text before the first section: it holds a section line";
  }
  const char* what = problem.part == Part::Section ? "section" : problem.part == Part::Key ? "key" : "the value of key";
  const char* holder = problem.part == Part::Section ? "a name" : problem.part == Part::Key ? "a key" : "a value";
  std::string reason;
  switch (problem.kind) {
    // Returned above already; listed so that the switch covers every kind.
    case Kind::EmptyName: break;
    case Kind::LineBreak: reason = std::string(holder) + " cannot hold a line break"; break;
    case Kind::ClosingBracket: reason = "a name cannot hold \"]\""; break;
    case Kind::BlankAtAnEnd: reason = std::string(holder) + " cannot begin or end with a blank"; break;
    case Kind::EqualsSign: reason = "a key cannot hold \"=\""; break;
    case Kind::OpeningBracket: reason = "a key cannot begin with \"[\""; break;
    case Kind::Semicolon: reason = "a key cannot begin with \";\""; break;
    case Kind::NotItsSectionLine: reason = "its text does not begin with its section line"; break;
    case Kind::OtherSectionLine: reason = "its text holds another section line"; break;
  }
  // A line break in the value of key k gives: Cannot write the value of key "k": a value cannot
  // hold a line break.
  return "Cannot write " + std::string(what) + " \"" + problem.name + "\": " + reason;
}

}  // namespace

// The base class is initialised before problem_, so the message is made while problem still holds
// its name; the move comes after.
InvalidEntryError::InvalidEntryError(EntryProblem problem)
    : std::runtime_error(EnglishText(problem)), problem_(std::move(problem)) {}

}  // namespace tolvek::ini
