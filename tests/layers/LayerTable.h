// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layer table: which folders of ours each folder may include, and which may not use Qt. One
// row a layer, lowest first: "FOLDER...: FOLDER... (no Qt)", '#' starting a comment.
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvek::test {

// A table that does not parse, or whose row names a folder no earlier row names.
class LayerTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Layer {
  std::vector<std::string> folders;  // the folders of the layer, which may include each other
  std::vector<std::string> below;    // the folders of earlier rows it may include besides
  bool withoutQt = false;
};

class LayerTable {
 public:
  // Throws LayerTableError naming the line of a bad row.
  static LayerTable Parse(std::string_view text);
  static LayerTable Read(const std::filesystem::path& file);

  // The layer of a folder ("ui/table"), or nullptr when no row names it.
  const Layer* LayerOf(const std::string& folder) const;
  bool MayInclude(const std::string& from, const std::string& to) const;
  // The first parts of the table's folders ("tests" of "tests/ui"): the tops of our code.
  std::set<std::string> Tops() const;

 private:
  std::vector<Layer> layers_;
  std::map<std::string, std::size_t> layerOfFolder_;
};

}  // namespace tolvek::test
