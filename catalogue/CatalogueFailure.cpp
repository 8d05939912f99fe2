#include "catalogue/CatalogueFailure.h"

#include <charconv>

namespace tolvek {
namespace {

constexpr const char* kNameTheCodePage =
    "name the code page that its text is in with --catalogue-code-page CP (1251 for Russian text)";

}  // namespace

CatalogueError CatalogueFailure(const std::string& fileName, const std::string& cause) {
  return CatalogueError("Cannot read the catalogue " + fileName + ": " + cause);
}

CatalogueError CancelledRead(const std::string& fileName) {
  return CatalogueFailure(fileName, "the read was cancelled");
}

CatalogueError DamagedCatalogue(const std::string& fileName, const std::string& detail) {
  return CatalogueFailure(fileName, "the file is damaged (" + detail + ")");
}

CatalogueError MissingTable(const std::string& fileName, std::string_view table) {
  return CatalogueFailure(fileName, "it has no table " + std::string(table));
}

CatalogueError MissingColumn(const std::string& fileName, std::string_view table, std::string_view column) {
  return CatalogueFailure(fileName, "table " + std::string(table) + " has no column " + std::string(column));
}

CatalogueError UnreadableValue(const std::string& fileName, std::string_view table, std::string_view column,
                               const std::string& why) {
  return CatalogueFailure(fileName, "column " + std::string(column) + " of table " + std::string(table) +
                                        " holds a value that cannot be read: " + why);
}

CatalogueError UnknownCodePage(const std::string& fileName, unsigned codePage, bool namedByHeader) {
  const std::string page = "code page " + std::to_string(codePage);
  return CatalogueFailure(
      fileName, "it is an Access 97 (Jet 3) database " +
                    (namedByHeader ? "whose header names " + page + ", which this program cannot read text in; "
                                   : "and " + page +
                                         ", which --catalogue-code-page names, is not one this program "
                                         "can read text in; ") +
                    kNameTheCodePage);
}

CatalogueError UndecodableText(const std::string& fileName, std::string_view table, std::string_view column,
                               unsigned row, unsigned codePage, bool namedByHeader) {
  return UnreadableValue(
      fileName, table, column,
      "the text in row " + std::to_string(row) + " is not text of code page " + std::to_string(codePage) +
          (namedByHeader ? ", which its header names; " : ", which --catalogue-code-page names; ") + kNameTheCodePage);
}

std::optional<std::int32_t> Int32FromDecimal(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace tolvek
