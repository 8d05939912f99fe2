// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tolvek {

// Makes screen readers see the window's pictures as what they are: the gallery as a list whose
// items are its tiles in catalogue row order, each named after its picture by the gallery, which
// a reader's press action chooses as a click does; every other animated picture (the thing
// picture, the strip's icons) as a graphic with the name and description its owner gives it.
// Qt would show them as nameless panes, the gallery's tiles two levels below the gallery.
// Installed once per process, before the first picture is asked for its interface.
void InstallAccessiblePictures();

}  // namespace tolvek
