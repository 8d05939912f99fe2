// SPDX-License-Identifier: GPL-3.0-or-later
// tolvek-catalogue: reads, builds and converts picture catalogues; see kUsage.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/catalogue/Commands.h"
#include "tools/common/CommandWords.h"

namespace {

// Reads the words of the command line, checks them and runs one catalogue command. main passes the
// words to Run, which has ReadCommandLine separate options from arguments, fills in the read
// options, refuses options that do not suit the command and calls the function that does the work.
// Errors come back to main as exceptions: a UsageError is printed with this usage text, other
// standard exceptions by their message alone, and both give exit code 2.
constexpr const char* kUsage = R"(usage: tolvek-catalogue COMMAND ARGUMENTS
  types [DB]            one line per offered type: ID<TAB>RusName (UTF-8), in the catalogue's order
  pictures TYPEID [DB]  one line per picture of the type:
                        ID<TAB>TolvekLeft<TAB>TolvekTop<TAB>size in bytes<TAB>sha256 in hex
  picture ID OUT [DB]   writes the Image bytes of the first row with the ID to OUT;
                        exit code 1 when no row has the ID
  build MANIFEST OUT    makes an SQLite catalogue OUT from the rows a manifest lists
  convert IN OUT        copies every row of a catalogue (Access or SQLite 3), whatever its ForArt,
                        into a new SQLite catalogue OUT
DB is the catalogue of --catalogue DB, else the last argument, else db.mdb in the current folder. IDs are decimal and may be negative (-3).
OUT appears only when complete (a device or a pipe is written directly), and never replaces a
file that the command reads. Errors go to stderr with exit code 2; a DB that is a folder, a
device, a pipe or unreadable is an error at once.

Options, anywhere on the line:
  --catalogue DB  the catalogue that types, pictures and picture read (not for build and
                  convert, whose arguments name their catalogues)
  --time-limit S  the longest one read of a catalogue may take, in whole seconds from 1 to 60
                  (60); a read that takes longer fails
  --catalogue-code-page CP
                  read the text of an Access 97 catalogue in code page CP (1251 for Russian
                  text) in place of the one its header names (not for build)
  --help, -h  this text
  --          every later word is an argument, even one that begins with --
Any other word that begins with -- is refused.

A manifest is UTF-8 text, one row per line, fields separated by single spaces. Blank lines and
lines starting with # are ignored; rows are stored in the order of the lines:
  type <ID> <ForArt 0|1> <RusName: the rest of the line>
  picture <ID> <TypeID> <TolvekLeft> <TolvekTop> <GIF file, relative to the manifest's folder>
Every picture file must be a GIF (87a or 89a) that the editor can show.
)";

// Kept apart from kFailed so that a script can tell a picture ID that has no row from a command
// that went wrong.
constexpr int kNone = 1;
constexpr int kFailed = 2;

// The checks discard the number they parse, and Run parses the value again when it fills in the
// read options. They run for every occurrence: "--time-limit 0 --time-limit 5" is refused at the
// 0, although the last value is the one that would be used.
const tolvek::tools::Option kOptions[] = {
    {.name = "--catalogue",
     .kind = tolvek::tools::Option::Kind::Valued,
     .missingValue = "--catalogue needs the name of a catalogue file",
     .joinedValue = true},
    {.name = "--time-limit",
     .kind = tolvek::tools::Option::Kind::Valued,
     .missingValue = "--time-limit needs a number of seconds",
     .joinedValue = true,
     .check = [](const std::string& value) { tolvek::TimeLimitArgument(value); }},
    {.name = "--catalogue-code-page",
     .kind = tolvek::tools::Option::Kind::Valued,
     .missingValue = "--catalogue-code-page needs the number of a code page",
     .joinedValue = true,
     .check = [](const std::string& value) { tolvek::CodePageArgument(value); }},
    {.name = "--help", .kind = tolvek::tools::Option::Kind::Help},
    {.name = "-h", .kind = tolvek::tools::Option::Kind::Help},
};

// Runs the command; answers the exit code.
int Run(const std::vector<std::string>& words) {
  using namespace tolvek;
  // No hooks are passed, so no command here reads options of its own and an unknown one is refused
  // wherever it stands before a "--".
  const tools::CommandLine line = tools::ReadCommandLine(words, kOptions);
  // The word help counts only when it stands alone; "help types" goes on and ends as an unknown
  // command.
  if (line.program.help || (line.command == "help" && line.arguments.empty())) {
    std::cout << kUsage;
    return 0;
  }
  const std::optional<std::string> catalogue = line.program.Value("--catalogue");
  // The option's missingValue covers only a line that ends too early. "--catalogue=" or an empty
  // next word does give a value, an empty one, and is caught here.
  if (catalogue && catalogue->empty()) throw UsageError("--catalogue needs the name of a catalogue file");
  CatalogueReadOptions options;
  if (const auto limit = line.program.Value("--time-limit")) options.timeLimit = TimeLimitArgument(*limit);
  if (const auto codePage = line.program.Value("--catalogue-code-page")) options.codePage = CodePageArgument(*codePage);
  // The command goes in at index 0, so args[1] is the first argument and count leaves the command
  // out. command refers into args, which must not be changed from here on.
  std::vector<std::string> args{line.command};
  args.insert(args.end(), line.arguments.begin(), line.arguments.end());
  const std::string& command = args[0];
  const std::size_t count = args.size() - 1;
  auto require = [&](std::size_t least, std::size_t most) {
    if (count < least || count > most) throw UsageError("wrong number of arguments for " + command);
  };
  // The catalogue read: --catalogue, or the optional last argument at `at`; not both.
  auto db = [&](std::size_t at) {
    // For "pictures 7 a.mdb", count is 2 and db(2) gives args[2], "a.mdb"; for "pictures 7", count
    // is 1 and the default is used. Call require first: it ensures that an argument at this
    // position is the last one.
    if (catalogue && count >= at) throw UsageError("the catalogue is named twice: by --catalogue and as an argument");
    return catalogue ? *catalogue : count >= at ? args[at] : std::string("db.mdb");
  };
  // build and convert never call db, so without this test the option would be ignored without a
  // word.
  if (catalogue && (command == "build" || command == "convert")) {
    throw UsageError("--catalogue is not an option of " + command + ": its arguments name its catalogues");
  }
  if (options.codePage && command == "build") {
    throw UsageError("--catalogue-code-page is not an option of build: it reads no catalogue");
  }
  if (command == "types") {
    require(0, 1);
    PrintTypes(db(1), options, std::cout);
  } else if (command == "pictures") {
    require(1, 2);
    PrintPictures(IdArgument(args[1]), db(2), options, std::cout);
  } else if (command == "picture") {
    require(2, 3);
    // A negative ID reaches this point as an ordinary argument, because only words beginning with
    // "--" or equal to an option's name are taken for options.
    if (!WritePicture(IdArgument(args[1]), args[2], db(3), options)) {
      std::cerr << "tolvek-catalogue: no picture has the ID " << args[1] << "\n";
      return kNone;
    }
  } else if (command == "build") {
    require(2, 2);
    BuildCatalogue(args[1], args[2]);
  } else if (command == "convert") {
    require(2, 2);
    ConvertCatalogue(args[1], args[2], options);
  } else {
    throw UsageError("unknown command " + command);
  }
  // Output may still be buffered, so it is flushed before the stream is tested. Otherwise a full
  // disk or a closed pipe could go unnoticed and the command would report success.
  std::cout.flush();
  if (!std::cout) throw std::runtime_error("cannot write to standard output");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  try {
    return Run(words);
  } catch (const tolvek::UsageError& error) {
    // This handler must stay ahead of the next one: UsageError derives from std::exception, and
    // the first handler that matches is taken.
    std::cerr << "tolvek-catalogue: " << error.what() << "\n\n" << kUsage;
  } catch (const std::exception& error) {
    std::cerr << "tolvek-catalogue: " << error.what() << "\n";
  }
  return kFailed;
}
