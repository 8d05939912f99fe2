// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's words for every error: the errors of the core and the window's own by their kind
// and arguments, and a failure the program did not foresee (running out of memory among them) by
// what the program was doing and what that means for the things file. No English sentence of
// the core's what() reaches a box.
#include <QString>
#include <exception>

#include "ui/Activity.h"

namespace tolvek {

// The text of an error box for an error met while doing.
QString ErrorText(const std::exception& error, Activity doing);
QString ErrorText(const std::exception_ptr& error, Activity doing);
// A failure that says nothing of itself: a throw of something that is no std::exception, or an
// exception of no kind the window knows.
QString UnforeseenErrorText(Activity doing);

}  // namespace tolvek
