#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueTables.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {

// The shared Jet 4 catalogue fixture, or nullopt when the shared fixtures are absent.
std::optional<std::filesystem::path> SharedJetCatalogue();
std::filesystem::path SharedPicture(std::string_view name);

// A picture file of tests/catalogue/fixtures.
std::string ProjectPicture(std::string_view name);
// What the project's own catalogue holds in place of the shared large animation (97422 bytes over
// many pages), which the project does not copy: a GIF89a header and bytes of a fixed sequence.
std::string LargeStandIn();
inline constexpr std::string_view kLargePicture = "armour_large_anim.gif";

// The rows of the shared Jet fixture, listed in its README, with the project's own pictures.
// Image names "" stand for the NULL and the zero-length value as the README has them.
CatalogueTables JetFixtureRowsWithProjectPictures();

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
