#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace tolvek {

// A thing's section as it stood: its bytes, byte for byte (nothing when the file had no section
// of that name), and its place among the file's section lines. What an undo puts back.
struct SectionState {
  std::string identifier;
  std::optional<std::string> text;
  std::size_t place = 0;

  bool operator==(const SectionState&) const = default;
};

}  // namespace tolvek
