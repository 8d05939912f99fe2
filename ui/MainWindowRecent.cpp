// SPDX-License-Identifier: GPL-3.0-or-later
// The recent things files: Файл → Недавние, and the actions of the program's desktop entry.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "ui/FileNames.h"
#include "ui/MainWindow.h"
#include "ui/RecentFiles.h"
#include "ui/desktop/RecentActions.h"

namespace tolvek {

void MainWindow::OpenThingsFile(const QString& fileName) {
  FilenameEdit1AfterDialog(fileName, true);
  // As after the file box's dialog: the box shows the file that is now open.
  if (store_.HasThingsFile() && OpenFileName() == fileName) ShowInFileBox(fileName);
}

void MainWindow::NoteRecent(const QString& fileName) { ShowRecentFilesOnTheDesktop(NoteRecentFile(fileName)); }

void MainWindow::FillRecentMenu() {
  recentMenu_->clear();
  const QStringList files = RecentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    // The tenth is "1&0".
    const QString number = i + 1 < 10 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
    QAction* open = recentMenu_->addAction(
        tr("%1 %2 — %3").arg(number, QFileInfo(file).fileName(), QDir::toNativeSeparators(QFileInfo(file).path())));
    open->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    connect(open, &QAction::triggered, this,
            [this, file] { Guard(Activity::OpenThingsFile, [&] { OpenThingsFile(file); }); });
  }
  if (files.isEmpty()) recentMenu_->addAction(tr("Нет недавних файлов"))->setEnabled(false);
}

}  // namespace tolvek
