// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

#include "ui/ProgramSettings.h"

namespace tolvek {

// Picks a screen for a window, fits or centres the window on it, and keeps window sizes in the
// settings. The two functions that move a window take the screen as a parameter and do nothing
// when it is null, as ScreenOf may return where no screen exists. The size functions share two
// settings entries per key, the size under the key itself and the maximised flag under the name
// MaximisedKey makes from it, so reading and writing must use the same key.
QScreen* ScreenOf(const QWidget& window) {
  if (window.isVisible()) return window.screen();
  if (const QWidget* parent = window.parentWidget()) return parent->window()->screen();
  return QGuiApplication::primaryScreen();
}

namespace {

// The frame a window manager adds around a window that has none yet: room for a title bar and
// borders.
constexpr QSize kFrameGuess{16, 40};

// The window's frame once it is known (after the window was first shown), else its parent
// window's, else a guess.
QSize FrameOf(const QWidget& window) {
  const QSize own = window.frameGeometry().size() - window.geometry().size();
  if (!own.isNull()) return own;
  if (const QWidget* parent = window.parentWidget()) {
    const QWidget* other = parent->window();
    const QSize theirs = other->frameGeometry().size() - other->geometry().size();
    if (!theirs.isNull()) return theirs;
  }
  return kFrameGuess;
}

}  // namespace

void KeepWithinScreen(QWidget& window, const QScreen* screen) {
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QSize frame = FrameOf(window);
  // The minimum size is applied last and so wins over the room. A room of 1024 by 768 with the
  // guessed frame leaves 1008 by 728 for the window's inside.
  const QSize most = (room.size() - frame).expandedTo(window.minimumSize());
  const QSize size = window.size().boundedTo(most);
  if (size != window.size()) window.resize(size);
  // The frame is added to the inner size here because frameGeometry() does not include it before
  // the first show.
  const QRect outer(window.frameGeometry().topLeft(), window.size() + frame);
  // The inner min pulls the far edge in and the outer max then wins, so a window wider than the
  // room keeps its left edge visible. QRect's right() is left + width - 1, hence the + 1: in a
  // room from 0 to 1919, an 800 wide window at 1500 moves to 1120.
  const int left = std::max(room.left(), std::min(outer.left(), room.right() + 1 - outer.width()));
  const int top = std::max(room.top(), std::min(outer.top(), room.bottom() + 1 - outer.height()));
  if (left != outer.left() || top != outer.top()) window.move(left, top);
}

void CentreOnScreen(QWidget& window, const QScreen* screen) {
  if (screen == nullptr) return;
  const QRect desktop = screen->geometry();
  window.move(desktop.left() + std::max(0, (desktop.width() - window.width()) / 2),
              desktop.top() + std::max(0, (desktop.height() - window.height()) / 2));
}

namespace {

QString MaximisedKey(const QString& key) { return key + QStringLiteral("Maximised"); }

}  // namespace

QSize RememberedWindowSize(const QString& key, QSize fallback) {
  const QSize size = ProgramSettings().value(key).toSize();
  // A key that was never stored reads as an invalid size, and a stored size with a zero side is
  // refused too.
  return size.isValid() && !size.isEmpty() ? size : fallback;
}

bool RememberedMaximised(const QString& key) { return ProgramSettings().value(MaximisedKey(key)).toBool(); }

void RememberWindowSize(const QString& key, const QWidget& window) {
  QSettings settings = ProgramSettings();
  const bool maximised = window.isMaximized();
  settings.setValue(key, maximised ? window.normalGeometry().size() : window.size());
  settings.setValue(MaximisedKey(key), maximised);
  settings.sync();
}

}  // namespace tolvek
