// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace tolvek {

// The last folder of the file box's dialog, kept between runs in the program's settings
// (ProgramSettings). Empty when none is kept or the folder is gone.
QString RememberedDialogFolder();
void RememberDialogFolder(const QString& folder);

// Where the file box's dialog starts while it shows no file: the remembered folder; else the
// program's folder when a catalogue lies beside the program (a copy of the program kept with its
// files); else the user's home folder, not the folder of an installed program.
QString DialogStartFolder(const QString& programFolder);

}  // namespace tolvek
