// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "catalogue/CatalogueLimits.h"

namespace tolvek {

class Boxes;
class MainWindow;

// What the editor's command line asks for: `tolvek [OPTION]... [FILE]`.
struct CommandLine {
  enum class Action {
    Run,      // open the window, and the things file when one is named
    Help,     // print HelpText() and end
    Version,  // print VersionText() and end
    Error,    // print the error and a hint to --help on stderr and end with exit code 2
  };
  Action action = Action::Run;
  QString thingsFile;                         // as given; empty when none is named
  QString catalogueFile;                      // --catalogue PATH as given; empty when none is named
  std::optional<unsigned> catalogueCodePage;  // --catalogue-code-page CP: the code page's number
  bool openTable = false;                     // --table: the things table opens beside the window
  QString error;                              // for Action::Error
};

// The program's arguments as text, every byte of a file name kept (FileNameText): Qt's own
// arguments would turn a name that is not UTF-8 into the name of another file.
QStringList ArgumentsOf(int argc, char* argv[]);

// Reads the arguments (the program's name first). --help and --version win over everything else,
// so that they can be answered from the raw arguments before Qt looks for a display; otherwise an
// unknown option or more than one file is an error. Qt's own options (-platform NAME, -style NAME)
// must have been taken out by QApplication first, or they count as unknown.
CommandLine ParseCommandLine(const QStringList& arguments);

// The catalogue the window reads: the --catalogue file by its full name (so that it is never
// replaced by one beside a things file), else the bare name db.mdb of the current folder.
std::string CatalogueFileOf(const CommandLine& line);
// How the window reads it: in the code page of --catalogue-code-page, when named.
CatalogueReadOptions CatalogueOptionsOf(const CommandLine& line);

QString HelpText();
// "tolvek 3.1 (COMMIT)", the commit the program was built from, or "commit unknown".
QString VersionText();

// Opens the named things file as the file box's dialog does when it is accepted with that name:
// the after-dialog handler runs with the file's full name (relative names are taken from the
// current folder), and once the file is open the box shows its name and its dialog starts in its
// folder. Errors are shown in an error box. Call it after the window's first show: the start-up
// that the show left waiting runs first. Nothing happens for an empty name.
void OpenFromArguments(MainWindow& form, Boxes& boxes, const QString& thingsFile);

}  // namespace tolvek
