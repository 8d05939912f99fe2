// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "catalogue/CodePages.h"
#include "ui/FileNames.h"
#include "ui/FilenameEdit.h"
#include "ui/Guarded.h"
#include "ui/MainWindow.h"
#include "ui/desktop/BuildCommit.h"

namespace tolvek {

// Turns the raw arguments into a CommandLine and supplies what the program does with it: the help
// and version texts, the catalogue's name and read options, and the opening of the named things
// file. Parsing prints nothing and does not end the program; it only records an action and, for an
// error, its message. The catalogue functions and OpenFromArguments then work from the parsed
// values, where an empty name means that none was given.
QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(FileNameText(argv[i]));
  return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // Letters after a single dash are read as separate short options, so "-hv" sets both help and
  // version.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  // The options carry no descriptions because HelpText is written by hand; a new option has to be
  // added there too.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
  const QCommandLineOption catalogue(QStringLiteral("catalogue"), QString(), QStringLiteral("PATH"));
  const QCommandLineOption codePage(QStringLiteral("catalogue-code-page"), QString(), QStringLiteral("CP"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(catalogue);
  parser.addOption(codePage);
  const QCommandLineOption table(QStringLiteral("table"));
  parser.addOption(table);
  // parse() only reports failure, where process() would print a message and end the program
  // itself. The result is kept for later because help and version are answered even when another
  // argument is wrong.
  const bool parsed = parser.parse(arguments);

  CommandLine line;
  // The first branch that matches decides. With "--help --nonsense" parsing fails, yet help is set
  // and wins; the checks of values and of the number of files come after the parser's own errors.
  if (parser.isSet(help)) {
    line.action = CommandLine::Action::Help;
  } else if (parser.isSet(version)) {
    line.action = CommandLine::Action::Version;
  } else if (!parsed) {
    line.action = CommandLine::Action::Error;
    line.error = parser.errorText();
  } else if (parser.isSet(catalogue) && parser.value(catalogue).isEmpty()) {
    line.action = CommandLine::Action::Error;
    line.error = QStringLiteral("--catalogue needs the name of a catalogue file");
  } else if (parser.isSet(codePage) && !CodePageNamed(parser.value(codePage).toStdString())) {
    line.action = CommandLine::Action::Error;
    line.error = QStringLiteral("--catalogue-code-page needs the number of a code page, one of %1; not '%2'")
                     .arg(QString::fromStdString(KnownCodePageNumbers()), parser.value(codePage));
  } else if (parser.positionalArguments().size() > 1) {
    line.action = CommandLine::Action::Error;
    line.error = QStringLiteral("only one things file can be opened at a time");
  } else if (!parser.positionalArguments().isEmpty()) {
    line.thingsFile = parser.positionalArguments().front();
  }
  // The action starts as Run and is still Run only when no branch above claimed the line, so the
  // remaining fields keep their defaults for help, version and errors.
  if (line.action == CommandLine::Action::Run) {
    line.catalogueFile = parser.value(catalogue);
    // CodePageNamed has already found this value in the check above, so its result can be
    // dereferenced.
    if (parser.isSet(codePage)) line.catalogueCodePage = CodePageNamed(parser.value(codePage).toStdString())->number;
    line.openTable = parser.isSet(table);
  }
  return line;
}

QString HelpText() {
  return QStringLiteral(
      "Usage: tolvek [OPTION]... [FILE]\n"
      "Opens the editor of things files (*.prt, INI text in Windows-1251, one section per thing).\n"
      "With FILE the window opens that things file as its file box does; a name that does not exist\n"
      "yet opens an empty file, written when the first thing is saved.\n"
      "\n"
      "Options:\n"
      "  --catalogue PATH  read types and stock pictures from the catalogue PATH\n"
      "  --catalogue-code-page CP\n"
      "                    read the text of an Access 97 catalogue in code page CP (1251 for\n"
      "                    Russian text) in place of the one its header names\n"
      "  --table           open the things table beside the window (as Ctrl+T does)\n"
      "  -h, --help        show this help and end\n"
      "  -v, --version     show the version and the commit the program was built from, and end\n"
      "\n"
      "Qt's own options, such as -platform NAME or -style NAME, are taken too.\n"
      "Without --catalogue the catalogue is db.mdb in the current folder or, when that has none,\n"
      "the db.mdb beside the first things file opened.\n");
}

QString VersionText() {
  // An empty commit string means the build could not tell the commit.
  const QString commit = kBuildCommit[0] != '\0' ? QString::fromUtf8(kBuildCommit) : QStringLiteral("commit unknown");
  return QStringLiteral("tolvek %1 (%2)\n").arg(QString::fromUtf8(kProgramVersion), commit);
}

std::string CatalogueFileOf(const CommandLine& line) {
  if (line.catalogueFile.isEmpty()) return "db.mdb";
  // The name is made absolute against the folder that is current at this call; the file need not
  // exist.
  return FileNameBytes(QFileInfo(line.catalogueFile).absoluteFilePath());
}

CatalogueReadOptions CatalogueOptionsOf(const CommandLine& line) {
  CatalogueReadOptions options;
  options.codePage = line.catalogueCodePage;
  return options;
}

void OpenFromArguments(MainWindow& form, Boxes& boxes, const QString& thingsFile) {
  if (thingsFile.isEmpty()) return;
  // This has to come before the file is opened, as the work left over from start-up must not run
  // after it.
  form.FinishStartUp();
  const QFileInfo file(thingsFile);
  const QString fullName = file.absoluteFilePath();
  Guarded(boxes, Activity::OpenThingsFile, [&] { form.FilenameEdit1AfterDialog(fullName, true); });
  // Comparing names tells whether the opening succeeded. If it did not, the file box keeps what it
  // showed before.
  if (form.OpenFileName() != fullName) return;
  // The box is found by its object name, so renaming that object would silently skip this step.
  if (auto* fileBox = form.findChild<FilenameEdit*>(QStringLiteral("FilenameEdit1"))) {
    fileBox->setInitialDir(file.absolutePath());
    fileBox->setFileName(fullName);
  }
}

}  // namespace tolvek
