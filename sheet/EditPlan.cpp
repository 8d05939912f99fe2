// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/EditPlan.h"

#include "model/PictureChunks.h"
#include "model/ThingKeys.h"

namespace tolvek::sheet {
namespace {

// Carries out a set of planned edits and reports on it. ApplyPlan compares the file's identity
// with the one planned against and then lets WritePlanEdits write, both inside one write group.
// DifferenceOf and PlanSummary only read the plan; for pictures they go by the before and after
// summaries, which FollowImageIdChange fills in when the ImageID changes.
std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::size_t EditPlan::AddedCount() const {
  std::size_t count = 0;
  for (const ThingEdit& thing : things) count += thing.added ? 1 : 0;
  return count;
}

void FollowImageIdChange(ThingEdit& edit, const ThingPicture& before, std::int32_t imageIdAfter) {
  if (imageIdAfter == before.imageId) return;
  if (imageIdAfter != 0) {
    // A stock picture wins over a custom one already planned: its bytes stay in the edit but are
    // neither written nor summarised.
    edit.picture = ThingEdit::PictureWrite::Stock;
  } else if (edit.picture == ThingEdit::PictureWrite::None) {
    // Going from ImageID 5 to 0 with no picture planned ends here; one already planned keeps its
    // bytes.
    edit.picture = ThingEdit::PictureWrite::Custom;
    edit.pictureBytes.clear();
  }
  edit.pictureBefore = PictureSummary(before);
  edit.pictureAfter = PictureSummary({imageIdAfter, imageIdAfter != 0 ? std::string() : edit.pictureBytes});
}

StalePlanError::StalePlanError(const std::string& fileName)
    : std::runtime_error(fileName + " changed while the edits were planned; nothing was written"),
      fileName_(fileName) {}

void ApplyPlan(ini::IniFile& file, const EditPlan& plan, const ini::FileIdentity& madeFrom) {
  if (plan.Empty()) return;
  // The identity is taken inside the group, so a change made between planning and the start of the
  // group is still noticed. The exception leaves the group before any edit is made.
  file.WriteGroup([&] {
    const ini::FileIdentity now = ini::IdentityOf(file.FileName());
    // A write to a missing file first creates it empty, to lock it: still the version planned.
    const bool createdForTheLock = !madeFrom.exists && now.exists && now.size == 0;
    if (now != madeFrom && !createdForTheLock) {
      throw StalePlanError(file.FileName());
    }
    WritePlanEdits(file, plan);
  });
}

void WritePlanEdits(ini::IniFile& file, const EditPlan& plan) {
  for (const ThingEdit& thing : plan.things) {
    // Writes `stored`, the text as typed, whereas DifferenceOf shows `after`, the text as readers
    // will see it.
    for (const KeyEdit& key : thing.keys) file.WriteString(thing.identifier, key.key, key.stored);
    if (thing.picture == ThingEdit::PictureWrite::Custom)
      WritePictureChunks(file, thing.identifier, thing.pictureBytes);
    if (thing.picture == ThingEdit::PictureWrite::Stock) file.WriteInteger(thing.identifier, kImageNumKey, 0);
  }
}

ThingsDifference DifferenceOf(const EditPlan& plan) {
  ThingsDifference difference;
  for (const ThingEdit& thing : plan.things) {
    ThingChange change;
    change.kind = thing.added ? ThingChange::Kind::Added : ThingChange::Kind::Changed;
    change.identifier = thing.identifier;
    for (const KeyEdit& key : thing.keys) change.keys.push_back({key.key, key.before, key.after});
    change.pictureBefore = thing.pictureBefore;
    change.pictureAfter = thing.pictureAfter;
    difference.things.push_back(std::move(change));
  }
  return difference;
}

std::string PlanSummary(const EditPlan& plan) {
  if (plan.Empty()) return "no changes";
  const std::size_t added = plan.AddedCount();
  const std::size_t changed = plan.things.size() - added;
  std::size_t changedKeys = 0;
  std::size_t changedPictures = 0;
  for (const ThingEdit& thing : plan.things) {
    // The keys and pictures of added things are left out of both counts, so a plan of one new
    // thing with ten keys reads "1 thing added".
    if (thing.added) continue;
    changedKeys += thing.keys.size();
    changedPictures += thing.pictureAfter.has_value() ? 1 : 0;
  }
  std::string text;
  if (changed > 0) {
    // The key count is given even when it is zero: "1 thing changed: 0 keys, 1 picture".
    text = Counted(changed, "thing", "things") + " changed: " + Counted(changedKeys, "key", "keys");
    if (changedPictures > 0) text += ", " + Counted(changedPictures, "picture", "pictures");
  }
  if (added > 0) text += (text.empty() ? "" : "; ") + Counted(added, "thing", "things") + " added";
  return text;
}

}  // namespace tolvek::sheet
