#include "tools/prt/Command.h"
#include "tools/prt/FileCommands.h"

namespace tolvek::prt {
namespace {

const Command kCommands[] = {
    {"sections", "FILE", "list the thing identifiers in file order", 1, 1, RunSections},
    {"get", "FILE SECTION KEY [DEFAULT]", "print a value; exit 1 (printing DEFAULT, if given) when it is missing",
     3, 4, RunGet},
    {"set", "FILE SECTION KEY VALUE", "write a value and make it durable", 4, 4, RunSet},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

}  // namespace tolvek::prt
