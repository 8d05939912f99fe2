// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/layers/LayerTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tolvek::test {
namespace {

// Turns the table's text into layers and answers from them which folder may include which. Parse
// goes through the rows in order and maps each folder to the index of its layer, so a row can be
// checked against the earlier ones as it is read. The lookups go from folder to index to layer.
constexpr std::string_view kWithoutQt = "(no Qt)";

std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

LayerTable LayerTable::Parse(std::string_view text) {
  LayerTable table;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++lineNumber;
    // The comment goes before the trimming, so that "(no Qt)" is still the end of a row with a
    // comment after it.
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const auto fail = [&](const std::string& why) {
      throw LayerTableError("layer table, line " + std::to_string(lineNumber) + ": " + why);
    };
    const std::size_t colon = line.find(':');
    // fail throws, so the code below can rely on a colon.
    if (colon == std::string_view::npos) fail("a row is FOLDER...: FOLDER...");
    Layer layer;
    std::string_view rest = Trimmed(line.substr(colon + 1));
    if (rest.ends_with(kWithoutQt)) {
      layer.withoutQt = true;
      // Left in place, the mark would be split into "(no" and "Qt)" and refused as unknown
      // folders.
      rest.remove_suffix(kWithoutQt.size());
    }
    layer.folders = Words(line.substr(0, colon));
    layer.below = Words(rest);
    if (layer.folders.empty()) fail("the row names no folder before its colon");
    for (const std::string& folder : layer.folders) {
      if (table.layerOfFolder_.contains(folder)) fail(folder + " has a row already");
      // The index this layer gets when it is pushed below. A folder named twice in one row fails
      // as well, since its first mention is already in the map.
      table.layerOfFolder_[folder] = table.layers_.size();
    }
    for (const std::string& folder : layer.below) {
      const auto found = table.layerOfFolder_.find(folder);
      // An index equal to the size is this row itself: "a b: a" as the first row finds 0 == 0 and
      // fails.
      if (found == table.layerOfFolder_.end() || found->second == table.layers_.size()) {
        fail(folder + " is not a folder of an earlier row");
      }
    }
    table.layers_.push_back(std::move(layer));
  }
  return table;
}

LayerTable LayerTable::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LayerTableError("cannot read the layer table " + file.string());
  return Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

const Layer* LayerTable::LayerOf(const std::string& folder) const {
  const auto found = layerOfFolder_.find(folder);
  return found == layerOfFolder_.end() ? nullptr : &layers_[found->second];
}

// Permission does not pass on through layers: a folder must be named in from's own row. A folder
// without a row may include nothing.
bool LayerTable::MayInclude(const std::string& from, const std::string& to) const {
  const Layer* layer = LayerOf(from);
  if (layer == nullptr) return false;
  const auto names = [&](const std::vector<std::string>& folders) {
    return std::find(folders.begin(), folders.end(), to) != folders.end();
  };
  return names(layer->folders) || names(layer->below);
}

std::set<std::string> LayerTable::Tops() const {
  std::set<std::string> tops;
  // Without a '/' find gives npos and the whole name is taken.
  for (const auto& [folder, layer] : layerOfFolder_) tops.insert(folder.substr(0, folder.find('/')));
  return tops;
}

}  // namespace tolvek::test
