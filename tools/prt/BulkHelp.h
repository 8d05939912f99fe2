// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The detailed help of the commands that take many options.
#include <string>
#include <string_view>
#include <vector>

#include "tools/prt/Command.h"

namespace tolvek::prt {

// Holds the full help of export, import and update as constants, one of which the caller hands to
// PrintedHelp to print. Neighbouring literals are joined with nothing between them, so each
// printed line needs its own \n or it runs into the next. The export and import texts describe two
// ends of one round trip and must change together: a text =1+1 leaves as '=1+1 and comes back
// without the apostrophe, while -5 is written plainly.
inline constexpr std::string_view kExportHelp =
    "Usage: tolvek-prt export [--format csv|tsv|json] [--delimiter C] [--no-bom] [--pictures DIR]\n"
    "                         [--headings keys|ru [--catalogue DB]] FILE\n"
    "Prints every thing of FILE as one row, in file order: Identifier, Name, ID, Type, the 28 stats\n"
    "and ImageID. Texts are exactly as the file holds them, in UTF-8; a key the thing lacks is an\n"
    "empty cell (null in JSON). In CSV and TSV a text that a spreadsheet would take for a formula\n"
    "(one that begins with = + - @, a tab or a CR; not a whole negative number) is written after an\n"
    "apostrophe, which import takes off again.\n"
    "  --format F      csv (the default), tsv or json\n"
    "  --delimiter C   the CSV delimiter: \",\" (the default), \";\" for a Russian Excel, or tab\n"
    "  --no-bom        leave out the byte order mark that tells spreadsheets the text is UTF-8\n"
    "  --pictures DIR  also write each custom picture as DIR/IDENTIFIER.gif (DIR is made if missing)\n"
    "  --headings ru   the things table's Russian headings, and each Type by its name in DB\n"
    "                  (./db.mdb unless --catalogue names another; one it lacks as \"Тип N\")\n";

// The defaults are chosen to read an export back without options: its byte order mark settles the
// encoding, and after --no-bom the test for valid UTF-8 does. By the number rule 4.0 is written as
// 4 and 1e2 as 100, while 2.5 is refused. A refusal stops the whole import with exit status 2,
// unlike update, which leaves single keys and goes on.
inline constexpr std::string_view kImportHelp =
    "Usage: tolvek-prt import [--create] [--dry-run] [--strict] [--force] [--format F] [--delimiter C]\n"
    "                         [--encoding E] [--pictures DIR] [--catalogue DB] FILE TABLE\n"
    "Writes what TABLE (a file, or - for standard input) changes in FILE as one replacement of it,\n"
    "or nothing at all. A cell whose text the file holds already is not written, so importing an\n"
    "unchanged export changes no byte. Things the table does not name are left alone, and so are\n"
    "empty cells of keys a thing lacks. Then the thing checks run, printed as check prints them.\n"
    "Headings are the keys or the things table's Russian headings. A number key's cell that is a\n"
    "number as spreadsheets write one (4.0, 1e2) is written as its whole number; one with a\n"
    "fraction or beyond 32 bits is refused. A Type may be a type's name (in DB, ./db.mdb unless\n"
    "--catalogue names another) or \"Тип N\".\n"
    "  --create        rows of identifiers FILE lacks add new things: missing cells get a new\n"
    "                  thing's values, the ID from the ID rule\n"
    "  --dry-run       print what would change, and write nothing\n"
    "  --strict        refuse stat texts that the integer text rule reads as no number\n"
    "  --force         take cells that look garbled by a wrong code page (UTF-8 read as\n"
    "                  Windows-1251, Cyrillic replaced by ?), which are refused otherwise\n"
    "  --format F      csv, tsv or json (by default from TABLE's extension, else csv)\n"
    "  --delimiter C   the CSV delimiter (by default a first line sep=C, else the first of , ; and\n"
    "                  tab in the heading line)\n"
    "  --encoding E    utf-8, utf-16, utf-16be or windows-1251 (by default from the byte order mark,\n"
    "                  else UTF-8 when the table is valid UTF-8, else Windows-1251)\n"
    "  --pictures DIR  custom pictures from DIR/IDENTIFIER.gif, where there is one: a GIF file of\n"
    "                  DIR itself (a symbolic link, a non-GIF or a damaged GIF is refused)\n"
    "Exit status: 0 done, 2 refused (each refusal with its line and column) or error.\n";

// Changes apply in the order given, so a stat set to 10, then *=1.5, then +=1 ends at 16; with the
// last two swapped it would be 17, from 16.5. Halves round away from zero: 3 times 1.5 gives 5 and
// -3 times 1.5 gives -5. A word holding "=" reads as a change, which is why such an identifier
// needs --thing. Exit status 1 still means that the other keys were handled, so a script must not
// take it for an untouched file.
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
