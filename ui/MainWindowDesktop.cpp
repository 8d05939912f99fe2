// SPDX-License-Identifier: GPL-3.0-or-later
// What users expect of a desktop editor beyond the handlers: typing into the file box, dropped
// things files and pictures.
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

#include "ui/DialogFolder.h"
#include "ui/FileNames.h"
#include "ui/FilenameEdit.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"
#include "ui/ThingEditor.h"

namespace tolvek {

// Must run once the line edits exist: findChildren sees only those already made, and one added
// later would keep its own handling of keys and drops instead of passing through eventFilter.
void MainWindow::CreateDesktopConveniences() {
  // Typed characters and dropped files are the window's to handle, not the line edits'.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
  setAcceptDrops(true);
  RememberDialogFolders();
  CreateTableConveniences();
}

void MainWindow::RememberDialogFolders() {
  connect(parts_.fileBox, &FilenameEdit::afterDialog, this, [](const QString& fileName, bool accepted) {
    // A cancelled dialog leaves the remembered folder as it was.
    if (accepted) RememberDialogFolder(QFileInfo(fileName).absolutePath());
  });
}

// Judges by the URL and suffix alone, without opening the file. Only the part after the last dot
// counts, in any case: "A.PRT" is Things, "a.prt.gif" is Picture. Once a single local file is
// found its name is written to fileName, even if the result is None; the earlier returns leave
// fileName untouched.
MainWindow::DroppedFile MainWindow::KindOfDrop(const QMimeData* data, QString* fileName) {
  // Several files dropped together count as None, so not even the first of them is opened.
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return DroppedFile::None;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return DroppedFile::None;
  // The path's own bytes, which toLocalFile would not keep for a name that is not UTF-8.
  const QString name =
      FileNameText(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
  const QString suffix = QFileInfo(name).suffix().toLower();
  if (fileName != nullptr) *fileName = name;
  if (suffix == u"prt") return DroppedFile::Things;
  if (suffix == u"gif") return DroppedFile::Picture;
  return DroppedFile::None;
}

// The position is in window coordinates; mapFrom turns it into the picture's own before the test
// against its rect.
bool MainWindow::AcceptsDropAt(DroppedFile kind, QPoint position) const {
  switch (kind) {
    case DroppedFile::Things: return true;
    case DroppedFile::Picture: {
      // Only on the thing picture, and only while a thing is being edited.
      const GifAnimator* picture = parts_.thing->Picture();
      return picture->isEnabled() && picture->rect().contains(picture->mapFrom(this, position));
    }
    case DroppedFile::None: break;
  }
  return false;
}

// Expects a kind that AcceptsDropAt has let through, since everything but Picture is opened as a
// things file.
void MainWindow::DropFile(DroppedFile kind, const QString& fileName) {
  if (kind == DroppedFile::Picture) {
    LoadPictureFile(fileName);
    return;
  }
  OpenThingsFile(fileName);
}

void MainWindow::ShowInFileBox(const QString& fileName) {
  parts_.fileBox->setInitialDir(QFileInfo(fileName).absolutePath());
  parts_.fileBox->setFileName(fileName);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // The position is not tested yet: a picture enters at the window's edge, and refusing it there
  // would stop the move events that let it reach the thing picture.
  if (KindOfDrop(event->mimeData()) != DroppedFile::None) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDropAt(KindOfDrop(event->mimeData()), event->position().toPoint())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  QString fileName;
  const DroppedFile kind = KindOfDrop(event->mimeData(), &fileName);
  if (!AcceptsDropAt(kind, event->position().toPoint())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  Guard(Activity::OpenThingsFile, [&] { DropFile(kind, fileName); });
}

// Returns whether the event was dealt with, not whether the drop was accepted. A GIF over a name
// editor gives true with the drop ignored, so the editor does not insert its path; dragged plain
// text gives false and stays the editor's.
bool MainWindow::TakeDropOnEditor(QLineEdit* edit, QDropEvent* drop) {
  if (KindOfDrop(drop->mimeData()) == DroppedFile::None) return false;
  // For an editor at (200, 40) in the window, a drop at its (5, 3) becomes (205, 43).
  const QPoint position = edit->mapTo(this, drop->position().toPoint());
  bool accepted = false;
  if (drop->type() == QEvent::Drop) {
    QDropEvent forwarded(position, drop->possibleActions(), drop->mimeData(), drop->buttons(), drop->modifiers());
    dropEvent(&forwarded);
    accepted = forwarded.isAccepted();
  } else {
    // DragEnter comes here too, so over an editor the position counts from the start.
    QDragMoveEvent forwarded(position, drop->possibleActions(), drop->mimeData(), drop->buttons(), drop->modifiers());
    dragMoveEvent(&forwarded);
    accepted = forwarded.isAccepted();
  }
  // The handler answered on the forwarded copy, so its answer is carried back to the event Qt is
  // waiting on.
  if (accepted) {
    drop->acceptProposedAction();
  } else {
    drop->ignore();
  }
  return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr) return QMainWindow::eventFilter(watched, event);
  // Comes before the switch so that an undo or redo key taken by the history never reaches the
  // file box's key handling.
  if (TakeHistoryKeys(edit, event)) return true;
  switch (event->type()) {
    case QEvent::KeyPress: {
      if (edit != parts_.fileBox) break;
      const auto* key = static_cast<QKeyEvent*>(event);
      // Arrows and other keys without text pass on to the edit. Tab does carry text, so it is
      // named here to keep moving the focus.
      if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) break;
      QChar typed = key->text().front();
      FilenameEdit1KeyPress(typed);
      // A character that is null after the handler is swallowed; any other goes on to the line
      // edit.
      return typed.isNull();
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      // A file dropped on an editor is the window's, never text for the editor.
      if (TakeDropOnEditor(edit, static_cast<QDropEvent*>(event))) return true;
      break;
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tolvek
