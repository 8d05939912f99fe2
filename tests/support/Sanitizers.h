// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the tests are built with AddressSanitizer, which cannot run under an address-space
// limit, pads and quarantines every allocation and makes the code many times slower.

namespace tolvek::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace tolvek::test
