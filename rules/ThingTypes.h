// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The thing types that the rules treat apart from the others.
#include <cstdint>

namespace tolvek {

// The type whose things carry damage: only it enables the two damage editors.
inline constexpr std::int32_t kWeaponTypeID = 5;

}  // namespace tolvek
