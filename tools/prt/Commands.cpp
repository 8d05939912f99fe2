#include "tools/prt/Command.h"
#include "tools/prt/FileCommands.h"
#include "tools/prt/ThingCommands.h"

namespace tolvek::prt {
namespace {

const Command kCommands[] = {
    {"sections", "FILE", "list the thing identifiers in file order", 1, 1, false, RunSections},
    {"get", "FILE SECTION KEY [DEFAULT]", "print a value; exit 1 (printing DEFAULT, if given) when it is missing",
     3, 4, false, RunGet},
    {"set", "FILE SECTION KEY VALUE", "write a value and make it durable", 4, 4, false, RunSet},
    {"check", "[--json] FILE", "run the thing checks over every section; exit 1 when a thing is incomplete", 1, 1,
     true, RunCheck},
    {"show", "FILE IDENTIFIER", "print a thing as the editor loads it, its type as stored", 2, 2, false, RunShow},
    {"picture", "FILE IDENTIFIER OUT.gif", "write a thing's picture (stock ones from ./db.mdb); exit 1 when none",
     3, 3, false, RunPicture},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

}  // namespace tolvek::prt
