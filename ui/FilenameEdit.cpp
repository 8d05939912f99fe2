// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FilenameEdit.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QPixmapCache>
#include <QToolButton>

#include "ui/Boxes.h"
#include "ui/Controls.h"

namespace tolvek {

// Shows a file name in a read-only line with a button laid over its right end, and asks for
// another file when the button or Alt+Down is pressed. The line's text is the sole store of the
// name, so fileName and setFileName take the quotes off and put them on. OpenDialog emits
// afterDialog before it changes anything, which lets a handler refuse the new name through
// KeepShownName.
FilenameEdit::FilenameEdit(Boxes& boxes, QWidget* parent)
    : QLineEdit(parent), boxes_(boxes), button_(new QToolButton(this)) {
  setReadOnly(true);
  TakeTextOfAnyLength(this);
  setTextMargins(0, 0, kButtonWidth, 0);
  button_->setObjectName("FilenameEdit1Button");
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setCursor(Qt::ArrowCursor);
  QPixmap glyph;
  if (!QPixmapCache::find(QStringLiteral("tolvek:file-button"), &glyph)) {
    glyph.load(QStringLiteral(":/art/file-button.gif"));
    QPixmapCache::insert(QStringLiteral("tolvek:file-button"), glyph);
  }
  if (glyph.isNull()) {
    button_->setText("...");
  } else {
    button_->setIcon(glyph);
    button_->setIconSize(glyph.size());
  }
  connect(button_, &QToolButton::clicked, this, &FilenameEdit::OpenDialog);
}

QString FilenameEdit::fileName() const {
  QString name = text();
  // The length test keeps a lone quote as it is, since that one character both starts and ends the
  // text.
  if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
  return name;
}

void FilenameEdit::setFileName(const QString& name) { setText(name.contains(u' ') ? u'"' + name + u'"' : name); }

void FilenameEdit::OpenDialog() {
  FileDialogRequest request;
  request.title = dialogTitle_;
  request.nameFilters = nameFilters_;
  request.defaultSuffix = defaultSuffix_;
  const QString shown = fileName();
  if (!shown.isEmpty()) {
    const QFileInfo file(shown);
    request.directory = file.absolutePath();
    request.fileName = file.fileName();
  } else {
    request.directory = initialDir_;
  }
  const std::optional<QString> chosen = boxes_.openFileDialog(request);
  if (!chosen) {
    emit afterDialog(shown, false);
    return;
  }
  // Cleared just before the signal so that an earlier refusal does not count; the handler must run
  // during the emit to be heard.
  keepShown_ = false;
  emit afterDialog(*chosen, true);
  if (keepShown_) return;
  initialDir_ = QFileInfo(*chosen).absolutePath();
  setFileName(*chosen);
}

void FilenameEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
    OpenDialog();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void FilenameEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  button_->setGeometry(width() - kButtonWidth - 1, 1, kButtonWidth, height() - 2);
}

}  // namespace tolvek
