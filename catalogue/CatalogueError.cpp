// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/CatalogueError.h"

#include <utility>

namespace tolvek {
namespace {

// Builds the text of what() from a fault's kind, file name and cause alone.
std::string EnglishText(const CatalogueFault& fault) {
  const char* verb = fault.kind == CatalogueFaultKind::WriteFailed ? "Cannot write" : "Cannot read";
  return std::string(verb) + " the catalogue " + fault.fileName + ": " + fault.cause;
}

}  // namespace

// Bases are initialised before members, so the text is built before the move takes the fault's
// strings.
CatalogueError::CatalogueError(CatalogueFault fault)
    : std::runtime_error(EnglishText(fault)), fault_(std::move(fault)) {}

}  // namespace tolvek
