// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProgressBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

#include "ui/BoxTexts.h"
#include "ui/Boxes.h"
#include "ui/ClassicPalette.h"

namespace tolvek {

ProgressBox::ProgressBox(QWidget* window, const QString& text, std::function<void()> cancel)
    : QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cancel_(std::move(cancel)) {
  setObjectName("ProgressBox");
  setWindowTitle(ProgramTitle());
  setWindowModality(Qt::ApplicationModal);
  setPalette(ClassicPalette(ButtonFaceColour()));
  setFixedSize(kSize);

  auto* label = new QLabel(this);
  label->setObjectName("ProgressText");
  // The text may carry a file's name: shown as it is, never read as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setGeometry(12, 10, kSize.width() - 24, 20);

  auto* bar = new QProgressBar(this);
  bar->setObjectName("ProgressBar");
  bar->setRange(0, 0);  // busy: how much is left is not known
  bar->setTextVisible(false);
  bar->setGeometry(12, 36, kSize.width() - 24, 18);

  auto* button = new QPushButton(tr("Отмена"), this);
  button->setObjectName("CancelButton");
  button->setGeometry(kCancelPlace);
  button->setDefault(true);
  connect(button, &QPushButton::clicked, this, &ProgressBox::reject);
  // Escape and the close button reject the box too.
  connect(this, &QDialog::rejected, this, &ProgressBox::Cancel);
}

// cancel_ is emptied before the call, so a second rejection does nothing. The function runs from a
// local copy and no member is touched after it, so it may even destroy the box.
void ProgressBox::Cancel() {
  if (!cancel_) return;
  const std::function<void()> cancel = std::exchange(cancel_, nullptr);
  cancel();
}

std::chrono::milliseconds Boxes::progressDelay() const { return std::chrono::milliseconds(300); }

// show() returns at once, unlike exec(), so the caller's work goes on. The caller owns the box and
// removes it by letting go of the pointer.
std::unique_ptr<QObject> Boxes::progressBox(QWidget* window, const QString& text, std::function<void()> cancel) {
  auto box = std::make_unique<ProgressBox>(window, text, std::move(cancel));
  box->show();
  return box;
}

}  // namespace tolvek
