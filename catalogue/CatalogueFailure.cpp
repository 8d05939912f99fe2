// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/CatalogueFailure.h"

#include <charconv>
#include <cstring>

namespace tolvek {
namespace {

// Builds the CatalogueError values for the catalogue's failures; the functions return the error
// and leave the throwing to their caller. The general builders go through the three-argument
// CatalogueFailure, take a copy of its fault back out with Fault(), add a detail such as a limit,
// a path or a table, and wrap it again. The specific ones word the cause and hand it to those
// builders, so the sentence and the separate fields come from the same arguments. Two helpers
// stand apart from this: a strict decimal parser and a name comparison that ignores ASCII case.
constexpr const char* kNameTheCodePage =
    "name the code page that its text is in with --catalogue-code-page CP (1251 for Russian text)";

// Starts from a copy of the whole fault, so kind, cause, table and column stay as they were. The
// code page number travels in limit, the field LimitFailure also fills, so a reader of the fault
// must look at its kind before taking limit for a bound.
CatalogueError WithCodePage(const CatalogueError& error, unsigned codePage) {
  CatalogueFault fault = error.Fault();
  fault.limit = codePage;
  return CatalogueError(std::move(fault));
}

}  // namespace

CatalogueError CatalogueFailure(const std::string& fileName, const std::string& cause) {
  return CatalogueFailure(CatalogueFaultKind::Unreadable, fileName, cause);
}

CatalogueError CatalogueFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& cause) {
  CatalogueFault fault;
  fault.kind = kind;
  fault.fileName = fileName;
  fault.cause = cause;
  return CatalogueError(std::move(fault));
}

CatalogueError SystemFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& what, int error) {
  // The number arrives by value, so the string building here cannot disturb it even if it changes
  // errno. With EACCES and "the file cannot be opened" the cause reads like "the file cannot be
  // opened: Permission denied".
  CatalogueFault fault = CatalogueFailure(kind, fileName, what + ": " + std::strerror(error)).Fault();
  fault.systemError = error;
  return CatalogueError(std::move(fault));
}

CatalogueError LimitFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& cause,
                            std::uint64_t limit) {
  CatalogueFault fault = CatalogueFailure(kind, fileName, cause).Fault();
  fault.limit = limit;
  return CatalogueError(std::move(fault));
}

CatalogueError PathFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& cause,
                           const std::string& path) {
  CatalogueFault fault = CatalogueFailure(kind, fileName, cause).Fault();
  fault.path = path;
  return CatalogueError(std::move(fault));
}

CatalogueError TableFailure(CatalogueFaultKind kind, const std::string& fileName, const std::string& cause,
                            std::string_view table, std::string_view column) {
  CatalogueFault fault = CatalogueFailure(kind, fileName, cause).Fault();
  // The views are copied into strings of the fault's own, because the error may outlive the text
  // that the caller's views point to.
  fault.table = std::string(table);
  fault.column = std::string(column);
  return CatalogueError(std::move(fault));
}

CatalogueError CancelledRead(const std::string& fileName) {
  return CatalogueFailure(CatalogueFaultKind::Cancelled, fileName, "the read was cancelled");
}

CatalogueError DamagedCatalogue(const std::string& fileName, const std::string& detail) {
  return CatalogueFailure(CatalogueFaultKind::Damaged, fileName, "the file is damaged (" + detail + ")");
}

CatalogueError MissingTable(const std::string& fileName, std::string_view table) {
  return TableFailure(CatalogueFaultKind::MissingTable, fileName, "it has no table " + std::string(table), table);
}

CatalogueError MissingColumn(const std::string& fileName, std::string_view table, std::string_view column) {
  return TableFailure(CatalogueFaultKind::MissingColumn, fileName,
                      "table " + std::string(table) + " has no column " + std::string(column), table, column);
}

CatalogueError UnreadableValue(const std::string& fileName, std::string_view table, std::string_view column,
                               const std::string& why) {
  return TableFailure(CatalogueFaultKind::UnreadableValue, fileName,
                      "column " + std::string(column) + " of table " + std::string(table) +
                          " holds a value that cannot be read: " + why,
                      table, column);
}

// Only the middle of the sentence depends on namedByHeader; both forms end in the same advice. For
// page 10000 from the header the cause starts "it is an Access 97 (Jet 3) database whose header
// names code page 10000, which this program cannot read text in; ".
CatalogueError UnknownCodePage(const std::string& fileName, unsigned codePage, bool namedByHeader) {
  const std::string page = "code page " + std::to_string(codePage);
  CatalogueError error =
      CatalogueFailure(CatalogueFaultKind::UnknownCodePage, fileName,
                       "it is an Access 97 (Jet 3) database " +
                           (namedByHeader ? "whose header names " + page + ", which this program cannot read text in; "
                                          : "and " + page +
                                                ", which --catalogue-code-page names, is not one this program "
                                                "can read text in; ") +
                           kNameTheCodePage);
  return WithCodePage(error, codePage);
}

// Words the cause as UnreadableValue does but gives it a kind of its own, so a caller can tell a
// wrong code page from a broken value. JetTable passes its count of fetched rows as row, so the
// first row is 1.
CatalogueError UndecodableText(const std::string& fileName, std::string_view table, std::string_view column,
                               unsigned row, unsigned codePage, bool namedByHeader) {
  return WithCodePage(
      TableFailure(CatalogueFaultKind::UndecodableText, fileName,
                   "column " + std::string(column) + " of table " + std::string(table) +
                       " holds a value that cannot be read: " + "the text in row " + std::to_string(row) +
                       " is not text of code page " + std::to_string(codePage) +
                       (namedByHeader ? ", which its header names; " : ", which --catalogue-code-page names; ") +
                       kNameTheCodePage,
                   table, column),
      codePage);
}

std::optional<std::int32_t> Int32FromDecimal(std::string_view text) {
  // The empty check must come first, since front() needs at least one character.
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Both tests are needed: error catches "abc" and the out-of-range "2147483648", while "12a"
  // parses as 12 without an error and is refused only because stop is short of the end.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Folds only A to Z and ignores the locale, so "ThingType" matches "THINGTYPE", while bytes
  // outside ASCII must be identical.
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace tolvek
