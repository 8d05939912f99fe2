// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace tolvek {

// A thing's section as it stood: the bytes of the first section of its name, byte for byte
// (nothing when the file had no section of that name), and its place among the file's section
// lines. What an undo puts back, and what it expects to find before it does.
struct SectionState {
  std::string identifier;
  std::optional<std::string> text;
  std::size_t place = 0;
  // How a restore makes a state with text: false, the first section of that name becomes the
  // text (or, with none, the text is inserted at place); true, the text is inserted at place as
  // a section of its own, ahead of the others of its name that stand after it: what puts back
  // the one section an erase took away.
  bool alongside = false;

  bool operator==(const SectionState&) const = default;
};

}  // namespace tolvek
