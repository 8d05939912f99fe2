// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QSize>
#include <QString>

class QScreen;
class QWidget;

namespace tolvek {

// The screen a window opens on: the one it stands on, else the one its parent window stands on,
// else the primary screen; null without any.
QScreen* ScreenOf(const QWidget& window);

// Keeps the window, with its frame, within the room its screen leaves free (its available
// geometry): a window larger than that is made as large as the room, never smaller than its
// minimum size, and one that reaches beyond it is moved in. What a scale factor or a smaller
// screen than the one a size was remembered on would otherwise put out of reach. Before the
// window is first shown its frame is not known: its parent's, or room for a title bar, is left.
void KeepWithinScreen(QWidget& window, const QScreen* screen);

// Centres the window on the screen, its left and top raised to the screen's if they fall before.
void CentreOnScreen(QWidget& window, const QScreen* screen);

// The window's size as remembered under the key when it was last closed (its size before it was
// maximised, if it was); fallback when none is. And whether it was maximised.
QSize RememberedWindowSize(const QString& key, QSize fallback);
bool RememberedMaximised(const QString& key);
void RememberWindowSize(const QString& key, const QWidget& window);

}  // namespace tolvek
