// SPDX-License-Identifier: GPL-3.0-or-later
// The build's check of a translation file:
//   tolvek-translations-check TS-FILE LUPDATE-COMMAND-FILE
// LUPDATE-COMMAND-FILE names lupdate on its first line and gives one argument a line after it
// (its options, the include folder, the sources). lupdate brings a copy of TS-FILE up to date
// with the sources; the check fails, naming each text, when the file has a text without a
// finished translation, a text the sources no longer have or lacks a text of the sources, and
// when lupdate warns of a text it cannot place. Exit status 0 when the file is fine, 1 when it is
// not, 2 when the check cannot run.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

#include "tools/translations/TranslationCheck.h"
#include "tools/translations/TranslationFile.h"

namespace {

using tolvek::translations::ReadTranslationFile;
using tolvek::translations::TranslationFaults;

int Fail(const QString& text, int status) {
  std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
  return status;
}

QByteArray Bytes(const QString& fileName) {
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of lupdate's output that point at a place in the sources: a tr() it cannot place.
QStringList Warnings(const QString& output) {
  static const QRegularExpression place(QStringLiteral("^\\S+:\\d+: "));
  QStringList warnings;
  for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
    if (place.match(line).hasMatch()) warnings.push_back(QStringLiteral("lupdate: ") + line.trimmed());
  }
  return warnings;
}

int Check(const QString& tsFile, const QString& commandFile) {
  QStringList command = QString::fromUtf8(Bytes(commandFile)).split(u'\n', Qt::SkipEmptyParts);
  if (command.isEmpty()) return Fail(commandFile + QStringLiteral(": no lupdate command in it"), 2);
  QTemporaryDir work;
  const QString refreshed = work.filePath(QFileInfo(tsFile).fileName());
  if (!work.isValid() || !QFile::copy(tsFile, refreshed)) return Fail(tsFile + QStringLiteral(": cannot copy it"), 2);
  QFile::setPermissions(refreshed, QFile::ReadOwner | QFile::WriteOwner);

  QProcess lupdate;
  lupdate.setProcessChannelMode(QProcess::MergedChannels);
  const QString program = command.takeFirst();
  lupdate.start(program, command << QStringLiteral("-ts") << refreshed);
  if (!lupdate.waitForFinished(-1) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0) {
    return Fail(program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(lupdate.readAll()), 2);
  }

  QStringList faults = Warnings(QString::fromLocal8Bit(lupdate.readAll()));
  faults += TranslationFaults(ReadTranslationFile(tsFile), ReadTranslationFile(refreshed));
  if (faults.isEmpty() && Bytes(tsFile) != Bytes(refreshed)) {
    faults.push_back(QStringLiteral("the file is not as lupdate writes it (order, locations or layout)"));
  }
  if (faults.isEmpty()) return 0;
  return Fail(QStringLiteral("%1: the translation does not match the sources:\n  %2\n"
                             "Run scripts/update-translations.sh, translate every text it marks unfinished, "
                             "and commit the file.")
                  .arg(tsFile, faults.join(QStringLiteral("\n  "))),
              1);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 3)
    return Fail(QStringLiteral("usage: tolvek-translations-check TS-FILE LUPDATE-COMMAND-FILE"), 2);
  try {
    return Check(arguments[1], arguments[2]);
  } catch (const std::exception& e) {
    return Fail(QString::fromLocal8Bit(e.what()), 2);
  }
}
