#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"

namespace tolvek {

// The messages of the catalogue's failures, all of the form
// "Cannot read the catalogue <file>: <cause>".
CatalogueError CatalogueFailure(const std::string& fileName, const std::string& cause);
// A read ended by its caller: "Cannot read the catalogue <file>: the read was cancelled".
CatalogueError CancelledRead(const std::string& fileName);
CatalogueError DamagedCatalogue(const std::string& fileName, const std::string& detail);
CatalogueError MissingTable(const std::string& fileName, std::string_view table);
CatalogueError MissingColumn(const std::string& fileName, std::string_view table, std::string_view column);
CatalogueError UnreadableValue(const std::string& fileName, std::string_view table, std::string_view column,
                               const std::string& why);
// An Access 97 (Jet 3) file read in a code page that the catalogue cannot read text in: the one
// its header names (namedByHeader), or the one the caller named in its place.
CatalogueError UnknownCodePage(const std::string& fileName, unsigned codePage, bool namedByHeader);
// Text of an Access 97 file that is no text of the code page it is read in, the one its header
// names (namedByHeader) or the one the caller named in its place.
CatalogueError UndecodableText(const std::string& fileName, std::string_view table, std::string_view column,
                               unsigned row, unsigned codePage, bool namedByHeader);

// A whole number in decimal ("-3", "12") within the signed 32-bit range, nothing else.
std::optional<std::int32_t> Int32FromDecimal(std::string_view text);

// Column and table names compare as the Jet engine compares them: ASCII letters in either case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace tolvek
