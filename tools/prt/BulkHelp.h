#pragma once
// The detailed help of the commands that take many options.
#include <string>
#include <string_view>
#include <vector>

#include "tools/prt/Command.h"

namespace tolvek::prt {

inline constexpr std::string_view kExportHelp =
    "Usage: tolvek-prt export [--format csv|tsv|json] [--delimiter C] [--no-bom] [--pictures DIR] FILE\n"
    "Prints every thing of FILE as one row, in file order: Identifier, Name, ID, Type, the 28 stats\n"
    "and ImageID. Texts are exactly as the file holds them, in UTF-8; a key the thing lacks is an\n"
    "empty cell (null in JSON).\n"
    "  --format F      csv (the default), tsv or json\n"
    "  --delimiter C   the CSV delimiter: \",\" (the default), \";\" for a Russian Excel, or tab\n"
    "  --no-bom        leave out the byte order mark that tells spreadsheets the text is UTF-8\n"
    "  --pictures DIR  also write each custom picture as DIR/IDENTIFIER.gif (DIR is made if missing)\n";

inline constexpr std::string_view kImportHelp =
    "Usage: tolvek-prt import [--create] [--dry-run] [--strict] [--format F] [--delimiter C]\n"
    "                         [--pictures DIR] FILE TABLE\n"
    "Writes what TABLE (a file, or - for standard input) changes in FILE as one replacement of it,\n"
    "or nothing at all. A cell whose text the file holds already is not written, so importing an\n"
    "unchanged export changes no byte. Things the table does not name are left alone, and so are\n"
    "empty cells of keys a thing lacks. Then the thing checks run, printed as check prints them.\n"
    "  --create        rows of identifiers FILE lacks add new things: missing cells get a new\n"
    "                  thing's values, the ID from the ID rule\n"
    "  --dry-run       print what would change, and write nothing\n"
    "  --strict        refuse stat texts that the integer text rule reads as no number\n"
    "  --format F      csv, tsv or json (by default from TABLE's extension, else csv)\n"
    "  --delimiter C   the CSV delimiter (by default the first of , ; and tab in the heading line)\n"
    "  --pictures DIR  custom pictures from DIR/IDENTIFIER.gif, where there is one: a GIF file of\n"
    "                  DIR itself (a symbolic link, a non-GIF or a damaged GIF is refused)\n"
    "Exit status: 0 done, 2 refused (each refusal with its line and column) or error.\n";

inline constexpr std::string_view kUpdateHelp =
    "Usage: tolvek-prt update [--any-key] [--dry-run] FILE SELECTION CHANGE...\n"
    "Applies the changes in turn to every selected thing, as one replacement of FILE.\n"
    "SELECTION  --all; --type ID (the things of that type, may be repeated); identifiers\n"
    "           (--thing IDENTIFIER for one that holds \"=\")\n"
    "CHANGE     KEY=VALUE  set the text (of ID, Type and ImageID: a number)\n"
    "           KEY+=N     add N            KEY-=N  subtract N\n"
    "           KEY*=F     multiply by the decimal F (such as 1.5), rounded half away from zero\n"
    "Arithmetic reads the text by the integer text rule; a text that reads as no number, a key the\n"
    "thing lacks and a result beyond 32 bits are reported and left. KEY is a column of the things\n"
    "table (Name, ID, Type, a stat, ImageID); --any-key allows any other key.\n"
    "  --dry-run  print what would change, and write nothing\n"
    "Exit status: 0 done, 1 some keys were left, 2 error.\n";

// True, after printing the help, when the arguments ask for it.
bool PrintedHelp(const Context& context, const std::vector<std::string>& arguments, std::string_view help);

}  // namespace tolvek::prt
