// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The errors of the things file engine: each carries what a front end words it by (the file, the
// step or kind of the failure, the errno value, the entry), and what() is the English the
// command-line tools print.
#include <optional>
#include <stdexcept>
#include <string>

namespace tolvek::ini {

// Why a write was refused: the step that failed and, where the system gave one, its errno value
// (0 otherwise). A front end words it in its own language; EnglishText gives the tools' wording.
struct WriteCause {
  enum class Step {
    Write,   // writing or syncing the bytes: a full disk, a failing device, a read-only file system
    Locked,  // another writer kept the file's lock past the patience, or the wait was stopped
    Open,    // the file could not be opened (or made) for writing: permissions, a missing folder
    Read,    // the file exists but could not be read, so it is not written over
    Backup,  // the copy of the old bytes a rewrite in place needs could not be made in the cache folder
  };
  WriteCause() = default;
  WriteCause(Step failed, int errorValue, std::optional<long> holderPid = std::nullopt)
      : step(failed), error(errorValue), holder(holderPid) {}

  Step step = Step::Write;
  int error = 0;
  // For Locked: the process ID of the writer that holds the lock, when the kernel told it.
  std::optional<long> holder;
  friend bool operator==(const WriteCause&, const WriteCause&) = default;
};

// The cause in English, without a capital or a period: "No space left on device", "the file is
// busy, process 42 is writing it".
std::string EnglishText(const WriteCause& cause);

// A write that was refused: "Unable to write to <file name>", and when the cause is known, ": "
// and the cause in English.
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  WriteError(const std::string& fileName, const WriteCause& cause);
  // Empty for an error made of a message alone.
  const std::string& FileName() const { return fileName_; }
  const std::optional<WriteCause>& Cause() const { return cause_; }
  // Another writer held the file's lock.
  bool Busy() const { return cause_ && cause_->step == WriteCause::Step::Locked; }
  // For Busy: the process ID of the writer that holds the lock, when the kernel told it.
  std::optional<long> Holder() const { return cause_ ? cause_->holder : std::nullopt; }

 private:
  std::string fileName_;
  std::optional<WriteCause> cause_;
};

// Why a file cannot be read: it is no regular file, or the system refused (its errno value).
struct ReadCause {
  enum class Kind { System, Folder, Pipe, Device, Socket, NotRegularFile };
  Kind kind = Kind::System;
  int error = 0;  // for System
  friend bool operator==(const ReadCause&, const ReadCause&) = default;
};

// The cause in English, without a capital or a period: "it is a folder", "Permission denied".
std::string EnglishText(const ReadCause& cause);

// The file exists but cannot be read as a things file: a folder, a device, a FIFO, a loop of
// links, or no permission to read it. The message: "Unable to read <file name>: <reason>".
class ReadError : public std::runtime_error {
 public:
  ReadError(const std::string& fileName, const ReadCause& cause);
  const std::string& FileName() const { return fileName_; }
  const ReadCause& Cause() const { return cause_; }

 private:
  std::string fileName_;
  ReadCause cause_;
};

// What of an entry cannot be written, and why.
struct EntryProblem {
  enum class Part { Section, Key, Value, TextBeforeSections };
  enum class Kind {
    EmptyName,
    LineBreak,
    ClosingBracket,     // "]" in a new section's name
    BlankAtAnEnd,       // a name begins or ends with a blank
    EqualsSign,         // "=" in a key
    OpeningBracket,     // a key begins with "["
    Semicolon,          // a key begins with ";"
    NotItsSectionLine,  // a section's text does not begin with its own section line
    OtherSectionLine,   // a section's text (or the text before the sections) holds a section line
  };
  Part part = Part::Section;
  Kind kind = Kind::EmptyName;
  // The section's or key's name (of the key whose value it is), as the engine was given it.
  std::string name;
  friend bool operator==(const EntryProblem&, const EntryProblem&) = default;
};

// A section name, key or value that cannot be written without breaking the file:
// "Cannot write key \"a=b\": a key cannot hold \"=\"".
class InvalidEntryError : public std::runtime_error {
 public:
  explicit InvalidEntryError(EntryProblem problem);
  const EntryProblem& Problem() const { return problem_; }

 private:
  EntryProblem problem_;
};

}  // namespace tolvek::ini
