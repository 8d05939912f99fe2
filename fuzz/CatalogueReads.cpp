// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/CatalogueReads.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"

namespace tolvek::fuzz {
namespace {

// Runs an engine's reads and aborts through Require when reads that succeeded disagree. Attempt
// turns a CatalogueError into an empty optional, so a refused read only skips the comparisons that
// need it, while an exception of another type escapes to the fuzzer. AllRows is the yardstick: its
// rows, filtered here, must give the same entries in the same order as the three narrower reads.
template <class Read>
auto Attempt(Read&& read) -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const CatalogueError&) {
    return std::nullopt;
  }
}

void CheckPictureSizes(const std::vector<StockPicture>& rows) {
  for (const StockPicture& row : rows) {
    Require(row.Image.size() <= kMaxCataloguePictureBytes,
            [&] { return "a picture of " + std::to_string(row.Image.size()) + " bytes passed the cap"; });
  }
}

}  // namespace

void ExerciseCatalogueEngine(CatalogueEngine& engine) {
  const auto types = Attempt([&] { return engine.ThingTypesForArt(); });
  const auto all = Attempt([&] { return engine.AllRows(); });
  if (types && all) {
    std::vector<TypeEntry> wanted;
    for (const ThingTypeRow& row : all->thingTypes) {
      if (row.ForArt) wanted.push_back(TypeEntry{row.RusName.value_or(""), row.ID});
    }
    Require(*types == wanted, [] { return std::string("the type list is not the ForArt rows of ThingType"); });
  }

  // Fixed IDs are tried even when the type list fails or is empty. With up to three listed types
  // that makes at most six, and each can add two picture IDs to the two fixed ones, so at most 14
  // image reads follow.
  std::vector<std::int32_t> typeIds = {5, 0, -3};
  if (types) {
    for (std::size_t i = 0; i < types->size() && i < 3; ++i) typeIds.push_back((*types)[i].ID);
  }
  std::vector<std::int32_t> pictureIds = {7, 0};
  for (const std::int32_t typeId : typeIds) {
    const auto pictures = Attempt([&] { return engine.PicturesOfType(typeId); });
    if (!pictures) continue;
    // The cap is checked before the test of all below, so it holds even when the copy of the rows
    // failed.
    CheckPictureSizes(*pictures);
    for (std::size_t i = 0; i < pictures->size() && i < 2; ++i) pictureIds.push_back((*pictures)[i].ID);
    // A copy of the rows gives a NULL ThingType_ID as 0, which the query's "=" never matches.
    if (!all || typeId == 0) continue;
    std::vector<StockPicture> wanted;
    for (const ArtImageRow& row : all->artImages) {
      if (row.ThingType_ID != typeId) continue;
      wanted.push_back(
          StockPicture{row.ID, row.Image.value_or(""), row.TolvekLeft.value_or(0), row.TolvekTop.value_or(0)});
    }
    Require(*pictures == wanted,
            [&] { return "the pictures of type " + std::to_string(typeId) + " are not its rows"; });
  }
  for (const std::int32_t id : pictureIds) {
    const auto images = Attempt([&] { return engine.ImagesWithID(id); });
    // ID 0 is still read, to exercise the engine, but its answer is not compared.
    if (!images || !all || id == 0) continue;
    std::vector<std::string> wanted;
    for (const ArtImageRow& row : all->artImages) {
      if (row.ID == id) wanted.push_back(row.Image.value_or(""));
    }
    Require(*images == wanted, [&] { return "the pictures with ID " + std::to_string(id) + " are not its rows"; });
  }
}

}  // namespace tolvek::fuzz
