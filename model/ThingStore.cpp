// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ThingStore.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ini/IntegerText.h"
#include "model/PictureChunks.h"
#include "model/StatTable.h"
#include "model/ThingCodec.h"
#include "model/ThingKeys.h"

namespace tolvek {
namespace {

std::optional<std::size_t> EntryWithTypeId(const std::vector<std::int32_t>& types, std::int32_t typeId) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (types[i] == typeId) return i;
  }
  return std::nullopt;
}

// Decodes for showing; the bytes themselves are never replaced by the decoder's view of them.
std::optional<GifError> DecodeForShowing(GifPicture& picture, std::string_view bytes) {
  try {
    picture.LoadFromStream(bytes);
    return std::nullopt;
  } catch (const GifError& error) {
    return error;
  }
}

std::optional<GifError> DecodeSharedForShowing(GifPicture& picture, std::shared_ptr<const std::string> bytes) {
  try {
    picture.LoadFromSharedStream(std::move(bytes));
    return std::nullopt;
  } catch (const GifError& error) {
    return error;
  }
}

void ReadStockPicture(LoadedThing& loaded, const ThingStoreHooks& hooks) {
  std::optional<std::string> bytes;
  try {
    bytes = hooks.PictureByID(loaded.thing.ImageID);
  } catch (...) {
    // The catalogue could not be read: silently no picture at all, the reference kept.
    loaded.PictureObtained = false;
    return;
  }
  if (!bytes) {
    loaded.ImageIDWithoutRow = loaded.thing.ImageID;
    loaded.thing.ImageID = 0;
    return;
  }
  loaded.thing.Picture = std::move(*bytes);
  // Stock bytes that do not decode are shown as far as they go, without a message.
  DecodeForShowing(loaded.Picture, loaded.thing.Picture);
}

void ReadCustomPicture(LoadedThing& loaded, ini::IniFile& file, std::string_view identifier,
                       ThingStore::PictureCopy copy) {
  if (copy == ThingStore::PictureCopy::Kept) {
    loaded.thing.Picture = ReadPictureChunks(file, identifier);
    loaded.PictureError = DecodeForShowing(loaded.Picture, loaded.thing.Picture);
    return;
  }
  // The picture object holds the bytes, not a copy of them (tens of megabytes of fresh memory for
  // a large picture): the thing keeps them itself only when the picture holds none.
  auto bytes = std::make_shared<const std::string>(ReadPictureChunks(file, identifier));
  loaded.PictureError = DecodeSharedForShowing(loaded.Picture, bytes);
  if (loaded.Picture.IsEmpty()) loaded.thing.Picture = *bytes;
}

// Whether the section's ID reads as an integer: the integer text rule gives the same for two
// defaults only then.
bool HoldsIntegerID(ini::IniFile& file, std::string_view identifier) {
  const std::optional<std::string> id = file.ReadValue(identifier, kIdKey);
  return id && ini::IntegerFromText(*id, 0) == ini::IntegerFromText(*id, 1);
}

// Throws ThingChangedOnDiskError unless the section stands on disk as expected (nothing: no such
// section). Under the file's lock in a write group, no writer of the engine can change it after.
void RefuseIfChangedOnDisk(ini::IniFile& file, std::string_view identifier,
                           const std::optional<std::string_view>& expected) {
  const std::optional<ini::SectionBytes> onDisk = file.SharedSectionText(identifier);
  const bool same = onDisk ? expected && onDisk->View() == *expected : !expected;
  if (!same) {
    throw ThingChangedOnDiskError(std::string(identifier),
                                  onDisk ? std::optional<std::string>(onDisk->Text()) : std::nullopt);
  }
}

}  // namespace

ThingChangedOnDiskError::ThingChangedOnDiskError(std::string identifier, std::optional<std::string> sectionOnDisk)
    : std::runtime_error("The thing " + identifier + " was changed on disk by another program"),
      identifier_(std::move(identifier)),
      sectionOnDisk_(std::move(sectionOnDisk)) {}

ThingStore::ThingStore(ThingStoreHooks hooks) : hooks_(std::move(hooks)) {
  if (!hooks_.NewThingID || !hooks_.PictureByID) {
    throw ThingStoreError(ThingStoreError::Kind::HooksMissing);
  }
}

ThingStore::~ThingStore() = default;

void ThingStore::SetTypeList(std::vector<std::int32_t> typeIds) { types_ = std::move(typeIds); }

const std::vector<std::int32_t>& ThingStore::TypeList() const { return types_; }

void ThingStore::OpenThingsFile(const std::string& fileName) { OpenThingsFile(fileName, ini::FileContent{}); }

void ThingStore::OpenThingsFile(const std::string& fileName, ini::FileContent read) {
  file_.reset();
  listed_.Clear();
  listedIds_.Reset();
  file_ = std::make_unique<ini::IniFile>(fileName, std::move(read));
  file_->SetLockWait(lockWait_);
}

void ThingStore::SetLockWait(ini::LockWait wait) {
  lockWait_ = std::move(wait);
  if (file_) file_->SetLockWait(lockWait_);
}

void ThingStore::CheckThingsFile(const std::string& fileName) { ini::IniFile(fileName).CheckReadable(); }

bool ThingStore::HasThingsFile() const { return file_ != nullptr; }

ini::IniFile* ThingStore::ThingsFile() { return file_.get(); }

ini::IniFile& ThingStore::OpenFile() {
  if (!file_) throw ThingStoreError(ThingStoreError::Kind::NoFileOpen);
  return *file_;
}

std::vector<std::string> ThingStore::ListThings() {
  std::vector<std::string> identifiers;
  if (file_) file_->ReadSections(identifiers);
  listed_.Assign(identifiers);
  listedIds_.Reset();
  return identifiers;
}

const ThingList& ThingStore::RelistThings() {
  if (!file_) {
    listed_.Clear();
  } else if (std::optional<ini::SectionNameList> sections = file_->SharedSectionNames()) {
    listed_.AssignSections(std::move(*sections));
  } else {
    listed_.AssignEach([this](const std::function<void(std::string_view)>& add) { file_->ForEachSection(add); });
  }
  listedIds_.Reset();
  return listed_;
}

void ThingStore::ListThing(std::string_view identifier) {
  listed_.Append(identifier);
  listedIds_.Appended(listed_);
}

void ThingStore::ListThingAt(std::size_t position, std::string_view identifier) {
  if (position >= listed_.Count()) {
    ListThing(identifier);
    return;
  }
  listed_.Insert(position, identifier);
  listedIds_.Inserted(position);
}

void ThingStore::UnlistThing(std::size_t position) {
  listedIds_.Erased(position);
  listed_.Erase(position);
}

void ThingStore::ListIfUnlisted(std::string_view identifier) {
  if (!listed_.Names(identifier)) ListThing(identifier);
}

bool ThingStore::IsListedThingID(std::int32_t id) {
  // The ID asked for is not used: any answer gives the same thing, and this one reads nothing.
  if (freshIdUnused_) return false;
  return file_ && listedIds_.Contains(*file_, listed_, id);
}

LoadedThing ThingStore::LoadThing(std::string_view identifier, SectionCopy copy, PictureCopy picture) {
  ini::IniFile& file = OpenFile();
  ListIfUnlisted(identifier);
  LoadedThing loaded;
  // One view: the thing comes from one version of the file, which is checked for outside
  // changes once rather than at each of the forty-odd reads (and the fresh-ID maker's).
  file.ReadGroup([&] {
    if (copy == SectionCopy::Kept) loaded.SectionOnLoad = file.SharedSectionText(identifier);
    ReadThing(file, identifier, loaded, picture);
  });
  return loaded;
}

void ThingStore::ReadThing(ini::IniFile& file, std::string_view identifier, LoadedThing& loaded, PictureCopy picture) {
  Thing& thing = loaded.thing;
  thing.Identifier = std::string(identifier);

  freshIdUnused_ = HoldsIntegerID(file, identifier);
  std::int32_t freshId = 0;
  try {
    freshId = hooks_.NewThingID();
  } catch (...) {
    freshIdUnused_ = false;
    throw;
  }
  // Only a hook that writes the file can take the ID away meanwhile; the fresh ID is then made
  // again, over the listed IDs.
  if (freshIdUnused_ && !HoldsIntegerID(file, identifier)) {
    freshIdUnused_ = false;
    freshId = hooks_.NewThingID();
  }
  freshIdUnused_ = false;
  const bool hasType = ReadThingKeys(file, identifier, freshId, thing, &loaded.MissingStats);
  if (loaded.MissingStats.any() && !file.SectionExists(identifier)) loaded.MissingStats.reset();
  if (!types_.empty()) {
    const std::int32_t storedType = thing.Type;
    const std::optional<std::size_t> entry = EntryWithTypeId(types_, storedType);
    // A missing Type is no value to keep: it takes the first entry, as a new thing does.
    if (!entry && hasType) loaded.UnlistedType = storedType;
    loaded.TypeIndex = entry.value_or(0);
    thing.Type = types_[*loaded.TypeIndex];
  }

  if (loaded.TypeIndex && hooks_.TypeReaction) {
    try {
      hooks_.TypeReaction(*loaded.TypeIndex);
    } catch (const std::exception&) {
      // Stopping here would leave ImageID and the picture unread for the next store to lose.
      loaded.TypeReactionError = std::current_exception();
    }
  }

  thing.ImageID = ReadImageID(file, identifier);
  if (thing.ImageID != 0) {
    ReadStockPicture(loaded, hooks_);
  } else {
    ReadCustomPicture(loaded, file, identifier, picture);
  }
}

std::string ThingStore::StoreThing(std::string_view identifier, const Thing& thing) {
  ini::IniFile& file = OpenFile();
  std::string stored;
  std::uint64_t versionBefore = 0;
  file.WriteGroup([&] {
    versionBefore = file.ViewVersion();
    WriteThingKeys(file, identifier, thing);
    stored = file.SectionText(identifier).value_or("");
  });
  NoteOwnWrite(identifier, versionBefore);
  return stored;
}

std::string ThingStore::StoreThing(std::string_view identifier, const Thing& thing,
                                   const std::optional<ini::SectionBytes>& expectedSection) {
  ini::IniFile& file = OpenFile();
  std::string stored;
  // Inside the group the file is read under its lock: the comparison and the writes see one
  // version, which no writer of the engine can change before the group ends.
  std::uint64_t versionBefore = 0;
  file.WriteGroup([&] {
    versionBefore = file.ViewVersion();
    RefuseIfChangedOnDisk(file, identifier,
                          expectedSection ? std::optional<std::string_view>(expectedSection->View()) : std::nullopt);
    WriteThingKeys(file, identifier, thing);
    stored = file.SectionText(identifier).value_or("");
  });
  NoteOwnWrite(identifier, versionBefore);
  return stored;
}

void ThingStore::NoteOwnWrite(std::string_view identifier, std::uint64_t versionBefore) {
  ListIfUnlisted(identifier);
  listedIds_.NoteOwnWrite(listed_, identifier, versionBefore, file_->ViewVersion());
}

LoadedThing ThingStore::ClearThing() {
  LoadedThing cleared;
  Thing& thing = cleared.thing;
  thing.ID = hooks_.NewThingID();
  thing.Name = kNewThingName;
  if (!types_.empty()) {
    cleared.TypeIndex = 0;
    thing.Type = types_.front();
  }
  thing.Stats.fill(std::string(kStatDefault));
  thing.ImageID = 0;
  return cleared;
}

void ThingStore::ReadOneView(const std::function<void()>& reads) { OpenFile().ReadGroup(reads); }

void ThingStore::FlushThingsFile() {
  if (file_) file_->UpdateFile();
}

void ThingStore::EraseThing(std::string_view identifier) {
  ini::IniFile& file = OpenFile();
  if (!file.SectionExists(identifier)) return;
  const std::string name(identifier);  // the view may point into the list
  std::uint64_t versionBefore = 0;
  file.WriteGroup([&] {
    versionBefore = file.ViewVersion();
    while (file.SectionExists(name)) file.EraseSection(name);
  });
  listedIds_.NoteOwnWrite(listed_, name, versionBefore, file.ViewVersion());
  const std::vector<std::size_t> naming = listed_.Naming(name);
  for (auto position = naming.rbegin(); position != naming.rend(); ++position) UnlistThing(*position);
}

ThingStore::Erased ThingStore::EraseFirstSection(std::string_view identifier) {
  ini::IniFile& file = OpenFile();
  const std::string name(identifier);  // the view may point into the list
  Erased erased{{name, std::nullopt, 0}, {name, std::nullopt, 0}};
  std::uint64_t versionBefore = 0;
  file.WriteGroup([&] {
    versionBefore = file.ViewVersion();
    erased.before.text = file.SectionText(name);
    erased.before.place = file.SectionPlace(name).value_or(0);
    if (!erased.before.text) return;
    file.EraseSection(name);
    erased.after.text = file.SectionText(name);
    erased.after.place = file.SectionPlace(name).value_or(0);
  });
  // Entries naming it read its ID again: a later section's, or 0 without one.
  listedIds_.NoteOwnWrite(listed_, name, versionBefore, file.ViewVersion());
  return erased;
}

ThingStore::Erased ThingStore::EraseListedThingSection(std::size_t position) {
  return EraseFirstSection(listed_.At(position));
}

std::vector<SectionState> ThingStore::CaptureSections(const std::vector<std::string>& identifiers) {
  ini::IniFile& file = OpenFile();
  std::vector<SectionState> states;
  states.reserve(identifiers.size());
  file.ReadGroup([&] {
    const std::vector<std::optional<std::size_t>> places = file.SectionPlaces(identifiers);
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
      states.push_back({identifiers[i], file.SectionText(identifiers[i]), places[i].value_or(0)});
    }
  });
  return states;
}

void ThingStore::RestoreSections(const std::vector<SectionState>& states, const std::vector<SectionState>& expected) {
  ini::IniFile& file = OpenFile();
  std::vector<const SectionState*> puts;
  for (const SectionState& state : states) {
    if (state.text) puts.push_back(&state);
  }
  std::stable_sort(puts.begin(), puts.end(),
                   [](const SectionState* a, const SectionState* b) { return a->place < b->place; });
  std::uint64_t versionBefore = 0;
  file.WriteGroup([&] {
    versionBefore = file.ViewVersion();
    for (const SectionState& state : expected) {
      RefuseIfChangedOnDisk(file, state.identifier, state.text);
    }
    for (const SectionState& state : states) {
      if (!state.text) file.EraseSection(state.identifier);
    }
    for (const SectionState* state : puts) {
      if (state->alongside) {
        file.InsertSectionText(state->identifier, *state->text, state->place);
      } else {
        file.PutSectionText(state->identifier, *state->text, state->place);
      }
    }
  });
  std::uint64_t before = versionBefore;
  for (const SectionState& state : states) {
    // The list is the window's to change; entries naming a thing read its ID again.
    listedIds_.NoteOwnWrite(listed_, state.identifier, before, file.ViewVersion());
    before = file.ViewVersion();
  }
}

}  // namespace tolvek
