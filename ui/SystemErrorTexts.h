// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's errno values as the window says them, whatever language the C library speaks.
#include <QString>

namespace tolvek {

// "нет прав доступа" for EACCES, ...; a value the window has no words for: "системная ошибка N
// (ENAME)". Empty for 0, which names no error.
QString SystemErrorText(int errorValue);

}  // namespace tolvek
