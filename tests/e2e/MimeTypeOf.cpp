// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the MIME type that the freedesktop.org shared MIME database (as Qt reads it, through
// XDG_DATA_HOME and XDG_DATA_DIRS) gives each file: by name first, then by content. With
// --content, by content alone. Usage: mime-type-of [--content] FILE...
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QStringList files = QCoreApplication::arguments().mid(1);
  QMimeDatabase::MatchMode mode = QMimeDatabase::MatchDefault;
  if (!files.isEmpty() && files.front() == QStringLiteral("--content")) {
    mode = QMimeDatabase::MatchContent;
    files.pop_front();
  }
  if (files.isEmpty()) {
    std::fprintf(stderr, "usage: mime-type-of [--content] FILE...\n");
    return 2;
  }
  const QMimeDatabase database;
  for (const QString& file : files) {
    std::printf("%s\n", database.mimeTypeForFile(file, mode).name().toUtf8().constData());
  }
  return 0;
}
