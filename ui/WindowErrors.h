#pragma once
#include <stdexcept>
#include <string>

namespace tolvek {

// An item index outside a list: "List index out of bounds (-1)".
class ListIndexError : public std::runtime_error {
 public:
  explicit ListIndexError(int index) : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")") {}
};

}  // namespace tolvek
