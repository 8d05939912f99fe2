// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A things file that a merge left with conflict markers is not opened: its marker lines would
// read as keys, and a store would write the thing among them. The box names the conflicts and the
// command that resolves them.
#include <QString>
#include <optional>
#include <string_view>

namespace tolvek {

// The box's text for the file (its name as the file box shows it) when its bytes hold a conflict
// git's markers open; nothing when they hold none (marker lines left over without an opener
// included: they read as no key, and check names them).
std::optional<QString> ConflictMarkersRefusal(const QString& fileName, std::string_view bytes);

}  // namespace tolvek
