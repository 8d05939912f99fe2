// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Many things at once: tables out and in, bulk edits, and the commands version control calls.
#include <string>
#include <vector>

#include "tools/prt/Command.h"

namespace tolvek::prt {

// export [--format csv|tsv|json] [--delimiter C] [--no-bom] [--pictures DIR] FILE: every thing as
// a table row in file order, UTF-8, on standard output; custom pictures as DIR/IDENTIFIER.gif.
int RunExport(const Context& context, const std::vector<std::string>& arguments);
// import [--create] [--dry-run] [--strict] [--format F] [--delimiter C] [--pictures DIR] FILE
// TABLE: the table's changes as one write group, then the thing checks; exit 2 on refusals.
int RunImport(const Context& context, const std::vector<std::string>& arguments);
// update [--any-key] [--dry-run] FILE (--all | --type ID | IDENTIFIER...) EXPRESSION...: one
// write group; exit 1 when some key could not be computed and was left.
int RunUpdate(const Context& context, const std::vector<std::string>& arguments);
// set [--quiet] FILE SECTION KEY VALUE: writes the value and makes it durable, with a warning on
// standard error for a section or key that does not exist yet, or a number key given a text that
// reads as none; the file is read once, under its write lock.
int RunSetWithWarnings(const Context& context, const std::vector<std::string>& arguments);
// diff A B: thing by thing; exit 0 same, 1 different, 2 error.
int RunDiff(const Context& context, const std::vector<std::string>& arguments);
// textconv FILE: the readable form for version control's text conversion.
int RunTextconv(const Context& context, const std::vector<std::string>& arguments);
// merge [--no-sync] BASE OURS THEIRS: a three-way merge into OURS; exit 1 with the conflicts
// listed. --no-sync replaces OURS without waiting for the disk, for git's file that it reads back.
int RunMerge(const Context& context, const std::vector<std::string>& arguments);

}  // namespace tolvek::prt
