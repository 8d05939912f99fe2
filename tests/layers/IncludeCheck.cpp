// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/layers/IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "tests/layers/IncludeLines.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

// Where a tree keeps its layer table: a folder below the root that has one is a copy of the
// tree (the package's source copy under build-deb), not a folder of it.
const fs::path kTableInTree = "cmake/Layers.txt";

bool IsSource(const fs::path& file) {
  static const std::set<std::string> kExtensions = {".h", ".hh", ".hpp", ".inl", ".c", ".cc", ".cpp", ".cxx"};
  return kExtensions.contains(file.extension().string());
}

std::string Shown(const IncludeLine& include) {
  return include.angled ? "<" + include.path + ">" : "\"" + include.path + "\"";
}

std::string FirstPart(const fs::path& path) { return path.empty() ? std::string() : path.begin()->string(); }

class FolderCheck {
 public:
  FolderCheck(const fs::path& root, const LayerTable& table) : root_(root), table_(table), tops_(table.Tops()) {}

  // The findings of one source, named by its path from the root.
  void Check(const fs::path& source, std::vector<std::string>& findings) const {
    const std::string folder = source.parent_path().generic_string();
    const Layer* layer = table_.LayerOf(folder);
    if (layer == nullptr) {
      findings.push_back(source.generic_string() + ": no row of the layer table names its folder " +
                         (folder.empty() ? "(the top of the tree)" : folder));
      return;
    }
    std::ifstream in(root_ / source, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const IncludeLine& include : IncludeLines(text)) {
      const std::string where =
          source.generic_string() + ":" + std::to_string(include.line) + ": #include " + Shown(include) + ": ";
      if (include.angled && include.path.starts_with('Q')) {
        if (layer->withoutQt) findings.push_back(where + folder + " may not use Qt");
        continue;
      }
      const std::optional<fs::path> ours = OursIncluded(folder, include);
      if (!ours) continue;
      const std::string included = ours->parent_path().generic_string();
      if (included == ".." || included.starts_with("../")) {
        findings.push_back(where + "it reaches out of the tree");
      } else if (table_.LayerOf(included) == nullptr) {
        findings.push_back(where + "no row of the layer table names its folder " +
                           (included.empty() ? "(the top of the tree)" : included));
      } else if (!table_.MayInclude(folder, included)) {
        findings.push_back(where + folder + " may not include " + included);
      }
    }
  }

 private:
  // The included file as a path from the root, when it is one of ours: found beside the
  // including file (quotes only, as the compiler looks there first) or under one of our tops.
  std::optional<fs::path> OursIncluded(const std::string& folder, const IncludeLine& include) const {
    const fs::path written(include.path);
    if (written.empty()) return std::nullopt;
    if (!include.angled) {
      const fs::path beside = (fs::path(folder) / written).lexically_normal();
      if (fs::exists(root_ / beside) || written.begin()->string().starts_with(".")) return beside;
    }
    const fs::path fromRoot = written.lexically_normal();
    if (!written.has_parent_path()) return std::nullopt;
    if (tops_.contains(FirstPart(fromRoot)) || fs::exists(root_ / fromRoot)) return fromRoot;
    return std::nullopt;
  }

  const fs::path& root_;
  const LayerTable& table_;
  const std::set<std::string> tops_;
};

}  // namespace

std::vector<std::string> IncludesAgainstTheLayers(const fs::path& root, const LayerTable& table) {
  const FolderCheck check(root, table);
  std::vector<fs::path> sources;
  for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
    if (entry->is_directory()) {
      if (entry->path().filename().string().starts_with('.') || fs::exists(entry->path() / "CMakeCache.txt") ||
          fs::exists(entry->path() / kTableInTree)) {
        entry.disable_recursion_pending();
      }
    } else if (entry->is_regular_file() && IsSource(entry->path())) {
      sources.push_back(entry->path().lexically_relative(root));
    }
  }
  std::sort(sources.begin(), sources.end());
  std::vector<std::string> findings;
  for (const fs::path& source : sources) check.Check(source, findings);
  return findings;
}

}  // namespace tolvek::test
