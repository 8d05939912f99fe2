// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/IniFile.h"
#include "model/ListedThingIDs.h"
#include "model/SectionState.h"
#include "model/Thing.h"
#include "model/ThingList.h"
#include "model/ThingStoreError.h"
#include "picture/GifPicture.h"

namespace tolvek {

// A store that expected the thing's section to stand as it was loaded found it changed on disk
// by another program (one that takes no lock, such as a text editor); nothing was written.
class ThingChangedOnDiskError : public std::runtime_error {
 public:
  ThingChangedOnDiskError(std::string identifier, std::optional<std::string> sectionOnDisk);
  const std::string& Identifier() const { return identifier_; }
  // The section as it stands on disk now; nothing when it is gone.
  const std::optional<std::string>& SectionOnDisk() const { return sectionOnDisk_; }

 private:
  std::string identifier_;
  std::optional<std::string> sectionOnDisk_;
};

// What the store asks of the rules, the catalogue and the window.
struct ThingStoreHooks {
  // A fresh thing ID (the rules' NewThingID over the listed things' IDs, IsListedThingID). Asked
  // first on every load and every clear. Required. A load that finds an ID in the section uses
  // none: while the maker runs for it, IsListedThingID answers false without reading anything, so
  // that the clock is asked (and its one message shown) as on every load, and no listed ID is read.
  std::function<std::int32_t()> NewThingID;
  // The GIF bytes of the stock picture with that catalogue ID, or nothing when no row has it.
  // Throws when the catalogue cannot be read (Catalogue::PictureByID). Required.
  std::function<std::optional<std::string>(std::int32_t imageId)> PictureByID;
  // The window's reaction to the type a load selected (TypeComboChange): run after the stats
  // are read and before ImageID is read, with the index of the selected entry. Not run when
  // the type list is empty, since then nothing is selected. Optional.
  std::function<void(std::size_t typeIndex)> TypeReaction;
};

// A thing as a load or a clear hands it to the window. Every field is made afresh by each call:
// nothing of an earlier thing is carried over.
struct LoadedThing {
  Thing thing;
  // The selected entry of the type list; none when the list is empty, in which case
  // thing.Type is the value read from the file.
  std::optional<std::size_t> TypeIndex;
  // The Type as read when the section has one, the type list is not empty and no entry has it;
  // thing.Type and TypeIndex are then the first entry's. A caller that must not change a value
  // merely by loading and storing the thing stores this one instead.
  std::optional<std::int32_t> UnlistedType;
  // False when the catalogue could not be read for a stock picture: thing.ImageID is kept,
  // thing.Picture and Picture are empty, and the window keeps showing the picture it showed.
  bool PictureObtained = true;
  // The ImageID as read when the catalogue has no row with it; thing.ImageID is then 0 and the
  // picture empty. As with UnlistedType, a caller may keep the value as read.
  std::optional<std::int32_t> ImageIDWithoutRow;
  // thing.Picture decoded for showing; after a decoding error it holds the frames decoded
  // before the error (none when the signature is wrong). A load that leaves the copy of a custom
  // picture (PictureCopy::Left) leaves thing.Picture empty while this picture is not: its
  // Bytes() are the bytes read.
  GifPicture Picture;
  // The stats whose key the thing's section lacks (thing.Stats holds "0" for them); none when the
  // file has no such section, as for a new thing.
  std::bitset<kStatCount> MissingStats;
  // The custom picture's bytes did not decode as GIF: the error for an error box. The bytes
  // stay in thing.Picture as they were read, so the next store writes them back unchanged.
  std::optional<GifError> PictureError;
  // The type reaction failed with this error; the load went on and read the whole thing.
  std::exception_ptr TypeReactionError;
  // The thing's section as the load read it, byte for byte (ini::IniFile::SectionText, sharing
  // the bytes read); nothing when the file had no such section. What StoreThing compares with to
  // notice another program's change. Nothing after a clear as well: a new thing has no section yet.
  std::optional<ini::SectionBytes> SectionOnLoad;
};

// The open things file and the moves of things between its sections and Thing records.
// Widget-free: the type list, the fresh IDs, the stock pictures and the window's type reaction
// come in through SetTypeList and the hooks.
class ThingStore {
 public:
  explicit ThingStore(ThingStoreHooks hooks);
  // Releases the open file, which makes its writes durable.
  ~ThingStore();
  ThingStore(const ThingStore&) = delete;
  ThingStore& operator=(const ThingStore&) = delete;

  // The type IDs of the type list in its order: what a load selects from and a clear takes the
  // first entry of.
  void SetTypeList(std::vector<std::int32_t> typeIds);
  const std::vector<std::int32_t>& TypeList() const;

  // Releases the open file, if any (making its writes durable), and opens the named one. Reads
  // and writes nothing; a file that does not exist yet is empty until the first store.
  void OpenThingsFile(const std::string& fileName);
  // The same, starting from the file as read already (ini::ReadWholeFile), which is not read again
  // while it is still that version.
  void OpenThingsFile(const std::string& fileName, ini::FileContent read);
  // How the writes of the open file and of every file opened later wait for another writer's lock.
  void SetLockWait(ini::LockWait wait);
  // Throws ini::ReadError when the named file exists but is not a readable regular file (a
  // folder, a device, a FIFO, a loop of links, no permission to read it); a missing file passes.
  // Never waits. What a caller asks before it lets go of the open file for that one.
  static void CheckThingsFile(const std::string& fileName);
  bool HasThingsFile() const;
  // The open file, for the rules' reads (new IDs, checks); null while none is open.
  ini::IniFile* ThingsFile();

  // The listed things become every section name of the open file in file order (none while no
  // file is open); the list is returned. These are the things whose IDs IsListedThingID knows.
  const ThingList& RelistThings();
  // The same, as a copy of the names.
  std::vector<std::string> ListThings();
  // The listed things: those the last RelistThings gave, then every thing listed, loaded or stored
  // since (at the end, unless an entry names it already), less those unlisted or erased. This is
  // the window's identifier list. Valid until the next call that changes it.
  const ThingList& Listed() const { return listed_; }
  // Appends an entry to the list, even one that names a listed thing again.
  void ListThing(std::string_view identifier);
  // Inserts an entry at a position up to Listed().Count() (what an undone removal puts back).
  void ListThingAt(std::size_t position, std::string_view identifier);
  // Removes the entry at a position of Listed(); other entries naming the same thing stay.
  void UnlistThing(std::size_t position);

  // Whether a listed thing stores this ID under "ID" in the file as it stands now (a thing
  // without a section, or with an ID that is no integer, holds 0). Nothing is read until the
  // first call after a listing; later only what changed is read again: the things this store
  // wrote, or, after another program changed the file, every listed ID once. False while no
  // file is open. For the rules' NewThingID.
  bool IsListedThingID(std::int32_t id);

  // The thing of that section, every missing value read with its default, all from one version
  // of the file. Never fails on the file or the picture; throws ThingStoreError when no file is
  // open, or the fresh-ID maker's own error, before anything is read. A reader that never stores
  // the thing back may leave out the copy of its section in SectionOnLoad (one whole copy of a
  // thing that may hold a picture or a value of a gigabyte).
  // A reader that shows the picture and stores what it shows (as the window stores Picture's bytes)
  // may leave the custom picture's bytes to the picture object alone, instead of a second copy in
  // thing.Picture (see LoadedThing::Picture).
  enum class SectionCopy { Kept, Left };
  enum class PictureCopy { Kept, Left };
  LoadedThing LoadThing(std::string_view identifier, SectionCopy copy = SectionCopy::Kept,
                        PictureCopy picture = PictureCopy::Kept);

  // Writes the thing's keys into the section of that identifier as one group: on disk the
  // section is either wholly as before or wholly the new one. Throws the engine's ini::WriteError
  // ("Unable to write to <file>") when the file cannot be written and its ini::InvalidEntryError
  // when the identifier or a text cannot be written as an entry; nothing is written then.
  // Returns the section as it stands after the store: the text to expect at the next store.
  std::string StoreThing(std::string_view identifier, const Thing& thing);
  // The same, provided the section on disk, under the file's lock, is still byte for byte the
  // expected one (SectionOnLoad, or what the last store returned; nothing: no such section).
  // Otherwise throws ThingChangedOnDiskError and writes nothing; other things' changes made by
  // other programs meanwhile are no reason to refuse, and they survive the store.
  std::string StoreThing(std::string_view identifier, const Thing& thing,
                         const std::optional<ini::SectionBytes>& expectedSection);

  // The values of a new thing: a fresh ID, "Новая вещь", the first type (not reacted to),
  // every stat "0", ImageID 0, no picture. Reads and writes nothing of the file.
  LoadedThing ClearThing();

  // Runs reads of the open file (the thing checks over every thing) against one version of it:
  // the file is checked for outside changes once, before the reads, instead of at each read;
  // no lock is held meanwhile.
  // The reads must not wait for the user: collect the checks' messages, show them afterwards.
  void ReadOneView(const std::function<void()>& reads);

  // Makes everything written to the open file durable on disk; nothing while none is open.
  void FlushThingsFile();

  // Removes the section of that identifier (every section of that name) from the file, so the
  // thing does not come back when the file is opened again, and unlists every entry naming it.
  // Nothing is written when it has no section.
  void EraseThing(std::string_view identifier);
  // Removes the section that the entry at a position of Listed() shows (the first of its name),
  // and only it, but unlists nothing: UnlistThing takes the entry off the list afterwards; a later
  // section of the same name is what entries naming it show from then on. Returns the section as
  // it stood, read under the same lock as the erase (what puts it back, alongside the others of
  // its name), and the state of that name after the erase. Throws as EraseThing does, having
  // changed nothing.
  struct Erased {
    SectionState before;
    SectionState after;
  };
  Erased EraseListedThingSection(std::size_t position);
  // Removes the first section of that name, as EraseListedThingSection does, for a window that
  // keeps the list itself.
  Erased EraseFirstSection(std::string_view identifier);

  // The sections of those identifiers as they stand now, from one view of the file.
  std::vector<SectionState> CaptureSections(const std::vector<std::string>& identifiers);
  // Makes each section as recorded, as one write group: the first section of that name erased
  // when the state has no text, the section put back at its place otherwise (places taken in
  // ascending order, after the erasures; see SectionState::alongside). Restoring the states
  // captured before a change gives the file's bytes from before it, when nothing else changed the
  // file meanwhile. First, under the file's lock, the first section of each name in `expected`
  // must stand as that state has it (its text, or no such section): otherwise throws
  // ThingChangedOnDiskError for the first that does not and writes nothing, so that another
  // program's change of those things is never written over unasked. The list is left as it is
  // (the window lists and unlists); entries naming a restored or erased thing read its ID again.
  // Throws as StoreThing does; nothing is written then.
  void RestoreSections(const std::vector<SectionState>& states, const std::vector<SectionState>& expected = {});

 private:
  ini::IniFile& OpenFile();
  void ReadThing(ini::IniFile& file, std::string_view identifier, LoadedThing& loaded, PictureCopy picture);
  void NoteOwnWrite(std::string_view identifier, std::uint64_t versionBefore);
  void ListIfUnlisted(std::string_view identifier);

  ThingStoreHooks hooks_;
  std::vector<std::int32_t> types_;
  std::unique_ptr<ini::IniFile> file_;
  ini::LockWait lockWait_;
  ThingList listed_;
  ListedThingIDs listedIds_;
  // A load that found an ID in the section is asking for a fresh ID it will not use.
  bool freshIdUnused_ = false;
};

}  // namespace tolvek
