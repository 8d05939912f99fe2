// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace tolvek {

// The first character of the process locale's decimal point (LC_NUMERIC; the window sets the
// user's locale at start-up), "." when the locale gives none. Read on every call, so a change of
// locale shows at once.
std::string LocaleDecimalSeparator();

}  // namespace tolvek
