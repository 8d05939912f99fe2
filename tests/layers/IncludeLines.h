// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The #include lines of a C++ source, as the preprocessor would see them outside comments.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::test {

struct IncludeLine {
  std::size_t line;  // from 1
  std::string path;  // as written between the quotes or the angle brackets
  bool angled;       // <path> rather than "path"
};

// Every line that is a #include directive; a directive inside a comment counts too, so that no
// include slips past the check through an unusual way of writing it.
std::vector<IncludeLine> IncludeLines(std::string_view source);

}  // namespace tolvek::test
