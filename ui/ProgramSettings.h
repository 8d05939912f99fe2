// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QSettings>

namespace tolvek {

// The program's settings, kept between runs in one file of the user's configuration folder,
// tolvek/tolvek.ini (~/.config unless XDG_CONFIG_HOME names another), whatever name and
// organisation the running application has. Every setting of the window goes through it.
QSettings ProgramSettings();

// Names the application and its organisation "tolvek" and makes INI the default format, so that
// a QSettings made without names lands in the same file.
void NameTheProgramForItsSettings();

}  // namespace tolvek
