/*
 * Formats places for messages and strips the byte order mark from input.
 */
#include "sheet/TextTable.h"

namespace tolvek::sheet {

// The place goes into the message and is also kept, so callers need not parse it back.
TableSyntaxError::TableSyntaxError(CellPlace place, const std::string& message)
    : std::runtime_error(PlaceText(place) + ": " + message), place_(place) {}

std::string PlaceText(CellPlace place) {
  std::string text = "line " + std::to_string(place.line);
  if (place.column != 0) text += ", column " + std::to_string(place.column);
  return text;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

}  // namespace tolvek::sheet
