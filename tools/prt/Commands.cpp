// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/prt/BulkCommands.h"
#include "tools/prt/Command.h"
#include "tools/prt/ConflictCommands.h"
#include "tools/prt/FileCommands.h"
#include "tools/prt/ThingCommands.h"

namespace tolvek::prt {
namespace {

// Ties each subcommand's name and help text to the least and greatest number of words it takes and
// to the function that runs it. The counts include options, so show, with two operands, allows up
// to 6. RunGet indexes its words without counting them and relies on its row's minimum of 3. Rows
// with kAnyNumber set no upper limit, and their functions count the operands after the options are
// split off. The minimum of 1 for import, which needs two operands, leaves room for "import
// --help".
const Command kCommands[] = {
    {"sections", "FILE", "list the thing identifiers in file order", 1, 1, false, RunSections},
    {"get", "FILE SECTION KEY [DEFAULT]", "print a value; exit 1 (printing DEFAULT, if given) when it is missing", 3, 4,
     false, RunGet},
    {"set", "[--quiet] FILE SECTION KEY VALUE", "write a value and make it durable; warn of new names and non-numbers",
     4, 6, true, RunSetWithWarnings},
    {"check", "[--json] [--warnings-fail] FILE",
     "the thing checks; exit 1 when a thing is incomplete (--warnings-fail: or warned of)", 1, 3, true, RunCheck},
    {"show", "[CATALOGUE OPTIONS] FILE IDENTIFIER", "print a thing as the editor loads it, its type as stored", 2, 6,
     true, RunShow},
    {"picture", "[CATALOGUE OPTIONS] FILE IDENTIFIER OUT.gif",
     "write a thing's picture (stock ones from the catalogue); exit 1 when none", 3, 7, true, RunPicture},
    {"export", "[--format F] [--pictures DIR] FILE",
     "every thing as a table row (csv, tsv or json; UTF-8); export --help for more", 1, kAnyNumber, true, RunExport},
    {"import", "[OPTIONS] FILE TABLE", "a table's changes in one replacement, then the checks; import --help", 1,
     kAnyNumber, true, RunImport},
    {"update", "FILE SELECTION CHANGE...", "one change to many things in one replacement; update --help", 1, kAnyNumber,
     true, RunUpdate},
    {"diff", "A B", "compare two things files thing by thing and key by key; exit 0 same, 1 different", 2, 2, false,
     RunDiff},
    {"textconv", "FILE", "the file as stable readable UTF-8 text, for git's diff textconv", 1, 1, false, RunTextconv},
    {"merge", "[--no-sync] BASE OURS THEIRS [PATH]",
     "merge into OURS by thing and key, conflicts marked (as git's driver: --no-sync, PATH %P); exit 1 on conflicts", 3,
     5, true, RunMerge},
    {"resolve", "FILE --ours|--theirs [IDENTIFIER [KEY]]",
     "take one side of the conflicts merge marked: all, one thing's or one key's; exit 1 when none", 1, kAnyNumber,
     true, RunResolve},
};

}  // namespace

// The span points into the table itself, which has static storage, so callers may keep it, and the
// entries' addresses, for as long as the program runs.
std::span<const Command> Commands() { return kCommands; }

}  // namespace tolvek::prt
