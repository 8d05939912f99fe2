// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "ui/ErrorTexts.h"
#include "ui/MainWindow.h"
#include "ui/ProgramSettings.h"
#include "ui/QtBoxes.h"
#include "ui/QtTranslation.h"
#include "ui/desktop/CommandLine.h"

namespace {

// Carries the process from its command line to its exit code. Help and version are answered from a
// first parse and end the run before any QApplication exists. Otherwise the settings name and the
// translations are set up, a second parse decides between an error with exit code 2 and the
// window, and the window runs inside a try block whose handlers report through an error box.
int Print(std::FILE* stream, const QString& text, int exitCode) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  return exitCode;
}

}  // namespace

int main(int argc, char* argv[]) {
  using tolvek::CommandLine;
  // Answered before Qt looks for a display, so that they work on a console.
  const CommandLine early = tolvek::ParseCommandLine(tolvek::ArgumentsOf(argc, argv));
  if (early.action == CommandLine::Action::Help) return Print(stdout, tolvek::HelpText(), 0);
  if (early.action == CommandLine::Action::Version) return Print(stdout, tolvek::VersionText(), 0);

  QApplication application(argc, argv);
  tolvek::NameTheProgramForItsSettings();
  tolvek::InstallQtTranslation(QLocale(), &application);
  tolvek::InstallProgramTranslation(QLocale(), &application);
  // QApplication has taken its own options out of argc and argv by now.
  const CommandLine line = tolvek::ParseCommandLine(tolvek::ArgumentsOf(argc, argv));
  if (line.action == CommandLine::Action::Error) {
    return Print(stderr, QStringLiteral("tolvek: %1\nTry 'tolvek --help'.\n").arg(line.error), 2);
  }
  // Declared outside the try block, since both handlers still use it after unwinding has destroyed
  // the window that was given it.
  tolvek::QtBoxes boxes;
  try {
    tolvek::MainWindow form(boxes, tolvek::CatalogueFileOf(line), tolvek::CatalogueOptionsOf(line));
    form.AttachFormShow();
    form.show();
    tolvek::OpenFromArguments(form, boxes, line.thingsFile);
    if (line.openTable) form.OpenThingsTable();
    application.exec();
  } catch (const std::exception& e) {
    boxes.error(tolvek::ErrorText(e, tolvek::Activity::RunProgram));
  } catch (...) {
    boxes.error(tolvek::UnforeseenErrorText(tolvek::Activity::RunProgram));
  }
  return 0;
}
