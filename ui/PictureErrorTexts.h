// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's words for a GIF that cannot be read or written.
#include <QString>

#include "picture/GifError.h"

namespace tolvek {

QString GifErrorText(const GifError& error);

}  // namespace tolvek
