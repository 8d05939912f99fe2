// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueTables.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestData.h"

namespace tolvek::test {

// The large animation of the Jet fixture, stored over many pages.
inline constexpr std::string_view kLargePicture = "armour_large_anim.gif";

// The rows of the Jet fixture as tests/data/README.md lists them, with the pictures of
// tests/data/pictures.
CatalogueTables JetFixtureRows();

// The message of the CatalogueError the read raised, or "(no error)".
std::string ErrorOf(const std::function<void()>& read);

// Makes a folder the current one while it lives.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder);
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace tolvek::test
