// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Edits of many things, planned against one version of a things file and written to it as one
// write group: one atomic replacement of the file, or nothing at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/IniFile.h"
#include "sheet/ThingPicture.h"
#include "sheet/ThingsDifference.h"

namespace tolvek::sheet {

struct KeyEdit {
  std::string key;                    // Windows-1251, as it is to be written
  std::optional<std::string> before;  // as readers see it; nothing: the key is absent
  std::string after;                  // as readers will see it
  std::string stored;                 // what is written (as typed): reads back as `after`
};

struct ThingEdit {
  enum class PictureWrite { None, Custom, Stock };

  std::string identifier;  // Windows-1251
  bool added = false;      // a new section, its keys written in store order
  std::vector<KeyEdit> keys;
  // Custom: ImageNum and the chunks of pictureBytes, as the store writes them; Stock: ImageNum 0.
  PictureWrite picture = PictureWrite::None;
  std::string pictureBytes;
  std::optional<std::string> pictureBefore;  // summaries, when the picture changes
  std::optional<std::string> pictureAfter;
};

struct EditPlan {
  std::vector<ThingEdit> things;

  bool Empty() const { return things.empty(); }
  std::size_t AddedCount() const;
};

// The file is no longer the version the plan was made from: "<file> changed while the edits were
// planned; nothing was written".
class StalePlanError : public std::runtime_error {
 public:
  explicit StalePlanError(const std::string& fileName);
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// Settles what follows a change of a thing's ImageID, as the store writes it: a stock picture
// gets ImageNum 0; a thing that goes back to a custom picture without one given gets an empty
// one. Records the picture summaries.
void FollowImageIdChange(ThingEdit& edit, const ThingPicture& before, std::int32_t imageIdAfter);

// Writes the plan's keys and pictures, thing by thing, inside the caller's write group.
void WritePlanEdits(ini::IniFile& file, const EditPlan& plan);

// Writes the plan as one group. Throws StalePlanError, before anything is written, when the
// file's identity is no longer `madeFrom`; the engine's WriteError and InvalidEntryError as they
// come, the file then left as it was. An empty plan touches nothing.
void ApplyPlan(ini::IniFile& file, const EditPlan& plan, const ini::FileIdentity& madeFrom);

// The plan as a difference between the file before and after it.
ThingsDifference DifferenceOf(const EditPlan& plan);

// "3 things changed: 5 keys, 1 picture; 1 thing added" and the like; "no changes".
std::string PlanSummary(const EditPlan& plan);

}  // namespace tolvek::sheet
