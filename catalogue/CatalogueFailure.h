// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueError.h"

namespace tolvek {

// The catalogue's failures, each with the English cause that follows "Cannot read the catalogue
// <file>: " in its message.
// A failure that no kind names (CatalogueFaultKind::Unreadable).
CatalogueError CatalogueFailure(const std::string& fileName, const std::string& cause);
CatalogueError CatalogueFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& cause);
// A call of the system that failed with errno value error: the cause is what, ": " and its text.
CatalogueError SystemFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& what, int error);
// A limit the read would pass (rows, bytes, milliseconds, as the kind says).
CatalogueError LimitFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& cause,
                            std::uint64_t limit);
// A failure that names another file (CatalogueFault::path), or a table and column.
CatalogueError PathFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& cause,
                           const std::string& path);
CatalogueError TableFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& cause,
                            std::string_view table, std::string_view column = {});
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
