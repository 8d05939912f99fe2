// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The failures of the catalogue as a kind and its arguments, so that each front end words them in
// its own language; what() is the English of the command-line tools.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tolvek {

// Why a catalogue could not be read (or, for WriteFailed, written). The fields a kind does not
// name stay empty or 0. WriteFailed stays the last: the Jet reader's answers are checked against it.
enum class CatalogueFaultKind : std::uint8_t {
  Unreadable,       // no kind below fits; only the English cause says more
  Missing,          // the file does not exist
  CannotOpen,       // systemError
  CannotRead,       // systemError
  Folder,           // the name is a folder's
  Pipe,             // ... a pipe's (FIFO)
  Device,           // ... a device's
  Socket,           // ... a socket's
  NotRegularFile,   // ... of something else that is not a regular file
  Empty,            // a file of no bytes
  NotACatalogue,    // neither an Access (Jet) nor an SQLite 3 database
  UnknownCodePage,  // limit: the code page an Access 97 file is read in, one no text is read in
  UndecodableText,  // table, column, limit: text of an Access 97 file that is none of that code page
  Access2007,       // an Access 2007 or later database
  Damaged,          // broken inside; the English cause says where
  Locked,           // another program locks it
  PendingChanges,   // path: the file beside it that holds changes not yet in it (-wal, -journal)
  MissingTable,     // table
  MissingColumn,    // table, column
  UnreadableValue,  // table, column
  NotATable,        // table: a view or a virtual table of that name
  ValueTooLarge,    // limit: the most bytes a value may have
  TooManyRows,      // limit: the most rows the read may answer
  TooManyBytes,     // limit: the most bytes the read may answer
  TimedOut,         // limit: the milliseconds the read may take
  Cancelled,        // its caller ended the read
  ReaderMissing,    // path: the places the Jet reader program was looked for, joined by ", "
  ReaderFailed,     // systemError: no pipe, event or process for the Jet reader
  OutOfMemory,      // reading it would take more memory than a catalogue may
  WriteFailed,      // a catalogue being written (tolvek-catalogue); the English cause says why
};

// A failure with its arguments. cause is the English the tools print after the file's name.
struct CatalogueFault {
  CatalogueFaultKind kind = CatalogueFaultKind::Unreadable;
  std::string fileName;
  std::string cause;
  std::string table;
  std::string column;
  std::string path;
  int systemError = 0;  // an errno value
  std::uint64_t limit = 0;
  friend bool operator==(const CatalogueFault&, const CatalogueFault&) = default;
};

// Any failure to read the catalogue: "Cannot read the catalogue <file>: <cause>" ("Cannot write"
// for WriteFailed).
class CatalogueError : public std::runtime_error {
 public:
  explicit CatalogueError(CatalogueFault fault);
  const CatalogueFault& Fault() const { return fault_; }
  CatalogueFaultKind Kind() const { return fault_.kind; }

 private:
  CatalogueFault fault_;
};

}  // namespace tolvek
