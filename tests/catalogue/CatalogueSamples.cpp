// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/catalogue/CatalogueSamples.h"

#include "catalogue/Catalogue.h"

namespace tolvek::test {

// Supplies the catalogue tests with the text of a read's error, the Jet fixture's rows built in
// code, and a scoped change of the current folder. The rows take their picture bytes from
// FixturePicture, so one table set can be written through another engine and compared with the
// same expectations. An exception other than CatalogueError passes through ErrorOf to the test.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const CatalogueError& error) {
    return error.what();
  }
  return "(no error)";
}

CatalogueTables JetFixtureRows() {
  auto type = [](std::int32_t id, std::optional<std::string> name, bool forArt) {
    return ThingTypeRow{id, std::move(name), forArt};
  };
  auto art = [](std::int32_t id, std::int32_t typeId, std::optional<std::string_view> picture,
                std::optional<std::int32_t> left, std::optional<std::int32_t> top) {
    std::optional<std::string> image;
    // No picture stays null and an empty name becomes zero-length bytes: ID 202 holds NULL, ID 302
    // an empty image.
    if (picture) image = picture->empty() ? std::string() : FixturePicture(*picture);
    return ArtImageRow{id, typeId, std::move(image), left, top};
  };
  CatalogueTables tables;
  tables.thingTypes = {
      type(5, "Оружие", true),      type(2, "Броня", true),       type(12, "Щит", true),    type(3, "Шлем", true),
      type(4, "Кольцо", false),     type(7, "Амулет", true),      type(-3, "Прочее", true), type(9, "Ёмкость", true),
      type(15, "Misc Latin", true), type(16, std::nullopt, true),
  };
  tables.artImages = {
      art(101, 5, "sword87a.gif", 10, 20),
      art(201, 2, kLargePicture, 150, 100),
      art(7, 7, "amulet.gif", 20, 200),
      art(102, 5, "sword2_89a.gif", 40, 20),
      art(301, 3, "helmet_anim4.gif", 120, 10),
      art(0, 5, "sword87a.gif", 70, 20),
      art(202, 2, std::nullopt, 10, 300),
      art(302, 3, "", 180, 10),
      art(401, 7, "amulet.png", 80, 200),
      art(7, 12, "shield_anim6.gif", 100, 200),
      art(501, 12, "shield_anim6.gif", std::nullopt, std::nullopt),
      art(601, 4, "ring87a.gif", 10, 10),
      art(701, -3, "dot1x1.gif", 305, 371),
      art(901, 99, "sword2_89a.gif", 0, 0),
  };
  return tables;
}

// The old folder is taken before the switch; if the switch throws, the destructor does not run.
InFolder::InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder);
}

InFolder::~InFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed return from throwing out of the destructor.
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace tolvek::test
