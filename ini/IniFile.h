// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/FileLock.h"
#include "ini/IniErrors.h"
#include "ini/KeySet.h"
#include "ini/RewriteNotice.h"
#include "ini/SectionBytes.h"
#include "ini/SectionNameList.h"

namespace tolvek::ini {

struct FileContent;

// A things file: INI text in Windows-1251, read and written as the old platform's profile
// functions do, byte for byte. Parsed once into memory with an index; every write reaches the
// disk whole, and durably unless SetSynced(false). Names are bytes, matched without regard to
// case (ASCII and the paired letters of Windows-1251). Reads never fail.
//
// Reading: names asked for are trimmed of blanks; the first of duplicate sections and of
// duplicate keys is used; a value is trimmed and one pair of matching quotes taken off; no value
// or list is cut short. When another program has changed the file since it was last read, the
// next call reads it again first. Anything but a regular file (a folder, a FIFO, a device, a
// loop of links) and a file this user may not read read as empty, without waiting, and are
// never written over.
// Writing: an existing key is rewritten in place, a new key goes after the section's last key
// line, a new section at the end of the file; every other byte of the file stays as it was, and
// writing the value already stored writes nothing. A write that the file system refuses throws
// WriteError ("Unable to write to " + the file name as given) and leaves the file and this
// object's view as they were before the write (or group). A section, key or value that would
// not read back as written throws InvalidEntryError and writes nothing.
// Writers: every write (a lone one or a group) holds an exclusive lock on the file from the
// read it is based on to the end of the write, so that writers of this engine in any number of
// processes never lose each other's writes; only a writer can hold that lock, and another writer
// holding it past the lock patience (see ini/FileLock.h) makes the write fail with WriteError of
// the cause Busy. Readers take no lock, and no reader holds a write off. The file keeps its owner,
// group, mode, extended attributes and links: it is replaced atomically where that keeps them
// all, and rewritten in place otherwise, after a backup of its old bytes (see ini/SaveBackup.h).
class IniFile {
 public:
  // Touches no file; a missing file reads as empty and is created by the first write.
  explicit IniFile(std::string fileName);
  // Starts from a version of the file already read whole (ReadWholeFile, or a snapshot made from
  // it), so that a reader that goes on to write reads the file once: it is read again only when
  // it is no longer that version.
  IniFile(std::string fileName, FileContent view);
  // Makes everything durable, as UpdateFile; a failure here is swallowed.
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& FileName() const;
  // Throws ReadError when the file exists but is not a readable regular file. A missing file
  // passes: it reads as empty. Never waits (a FIFO is not opened for reading).
  void CheckReadable() const;

  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue);
  // The value as ReadString reads it; nothing when the section or the key is missing.
  std::optional<std::string> ReadValue(std::string_view section, std::string_view key);
  // ReadValue of each of count keys from one lookup of the section: take(i, value of keys[i]),
  // nothing for a missing key. The views are valid only during the call of take.
  void ReadValues(std::string_view section, const std::string_view* keys, std::size_t count,
                  const std::function<void(std::size_t, std::optional<std::string_view>)>& take);
  // The same for keys read from section after section: values[i] the value of the key at place i
  // of the set (nothing when missing), valid until the next call on this object.
  void ReadValues(std::string_view section, const KeySet& keys, std::optional<std::string_view>* values);
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  // Appends the bytes of the key's hexadecimal value; returns how many were appended.
  std::size_t ReadBinaryStream(std::string_view section, std::string_view key, std::string& buffer);
  void WriteBinaryStream(std::string_view section, std::string_view key, std::string_view bytes);
  // Every section name in file order, duplicates included (reads and writes use the first), as
  // it stands in the file; a section line "[]" (the empty name) is never listed.
  void ReadSections(std::vector<std::string>& list);
  // The names ReadSections lists, one at a time, without making the list: for files of millions
  // of sections. The views are valid only during the call of visit.
  void ForEachSection(const std::function<void(std::string_view)>& visit);
  // The names ForEachSection visits without copying them, while this view is the file as read
  // (nothing written to it since, no section line "[]"): they are shared with the view and keep
  // its bytes in memory as long as the result lives. Nothing otherwise.
  std::optional<SectionNameList> SharedSectionNames();
  // ReadValue(names.At(i), key) for each entry i below count of a list of names: visit(i, value)
  // in order, for each i whose section holds the key (a file of millions of sections without it
  // makes no call at all). A list this view handed out (SharedSectionNames) is read in one walk of
  // the sections while the view still holds them. The views are valid only during the call.
  void ReadValueOfEachListed(const SectionNameList& names, std::size_t count, std::string_view key,
                             const std::function<void(std::size_t, std::string_view)>& visit);
  // The key names of the first section of that name, in file order, as they stand in the file;
  // the first of duplicate keys only, the empty name left out. Empty when the section is missing.
  std::vector<std::string> ReadKeys(std::string_view section);
  // Every key line of the first section of that name in file order, duplicates included, with its
  // value as ReadString reads it: visit(key, value) until it returns false. One walk of the
  // section, for reading many keys that stand in order (a picture's chunks). The views are valid
  // only during the call of visit.
  void ForEachKey(std::string_view section, const std::function<bool(std::string_view, std::string_view)>& visit);
  // Makes everything written so far durable: each write synced the file's bytes, this syncs the
  // folder that holds it. Nothing while unsynced.
  void UpdateFile();
  // Whether writes wait for the disk (the default) or leave the bytes to the system to write out
  // in its own time. Either way a write replaces the file whole and atomically for every reader;
  // unsynced, a crash of the system may lose it (a rewrite in place still syncs). For a file that
  // another program reads back at once and then removes, as git does with a merge driver's file.
  void SetSynced(bool synced);
  // How a write waits for another writer's lock: the usual patience unless told otherwise. A
  // window passes a patience of zero to be told "busy" at once, or waits off its own thread with a
  // stop token that ends the wait (the write then fails as busy).
  void SetLockWait(LockWait wait);

  // Runs the writes as one group: they reach the disk as one write of the file. If any write or
  // the file's write fails, the file and this object's view stay as before the group and the
  // error propagates. Groups do not nest: a group run inside a group (of either kind) joins it.
  // The group holds the file's lock from its start to its end (a missing file is made empty for
  // it and removed again when nothing is written), and reads inside it all see the version of
  // the file that is current under the lock, so a group can compare what is on disk with what
  // it expects and refuse before writing anything.
  void WriteGroup(const std::function<void()>& writes);
  // Runs reads against one version of the file, taking no lock: the file is checked for changes
  // made by other programs once, when the group starts, and not at each read. A write inside it
  // runs as a write of its own, under the lock, and may bring in a newer version of the file.
  void ReadGroup(const std::function<void()>& reads);

  // The bytes of the first section of that name as they stand in the file: its section line
  // through the last line before the next section line, line ends included, byte for byte;
  // nothing when the section is missing.
  std::optional<std::string> SectionText(std::string_view section);
  // The same without copying the bytes of a section that is still as the file was read: they are
  // shared, and stay in memory as long as the result does.
  std::optional<SectionBytes> SharedSectionText(std::string_view section);

  // What the reads and writes of this object did, since the last call, about writers killed part
  // way on the file (see ini/KilledWrites.h): a rewrite in place completed or put back, in the
  // order they were found. For a front end to tell the user.
  std::vector<RewriteNotice> TakeRewriteNotices();

  // A number that changes whenever this view changes: when it is read again from the file (at
  // the first read, and after another program changed the file) and when a write of this object
  // changes it. It does not check the file itself: inside a ReadGroup or WriteGroup it is the
  // version the group's reads see.
  std::uint64_t ViewVersion() const;

  bool SectionExists(std::string_view section);
  // Removes the first section of that name, its section line and every line up to the next one,
  // by one replacement of the file (or as part of the running group); nothing when it is missing.
  void EraseSection(std::string_view section);

  // The place of the first section of that name among the file's section lines (0 for the
  // first), every section line counted, the empty name and duplicates included; nothing when it
  // is missing.
  std::optional<std::size_t> SectionPlace(std::string_view section);
  // SectionPlace of each, from one walk of the file's sections: for many sections at once.
  std::vector<std::optional<std::size_t>> SectionPlaces(const std::vector<std::string>& sections);
  // Makes the first section of that name exactly text (its section line through its last line,
  // line ends included, as SectionText gives it), or, when the file has none, inserts text so that
  // it becomes the section at that place (at the end when place is past the last); a section
  // followed by another gets a line end after its last line when text has none. By one
  // replacement of the file, or as part of the running group; nothing is written when the section
  // is already exactly text. Throws InvalidEntryError, writing nothing, unless text begins with a
  // section line of that name and holds no other section line. What an undo puts back.
  void PutSectionText(std::string_view section, std::string_view text, std::size_t place);
  // Inserts text as a section of its own at that place, as PutSectionText inserts one, even when
  // the file has sections of that name: what puts back the one section an erase took away. Placed
  // ahead of the others of its name, it is the one that reads find. Throws as PutSectionText does.
  void InsertSectionText(std::string_view section, std::string_view text, std::size_t place);

  // The bytes before the first section line (the lines that belong to no thing), line ends
  // included, byte for byte.
  std::string TextBeforeSections();
  // Makes the bytes before the first section line exactly text; its last line gets a line end
  // when a section follows. By one replacement of the file, or as part of the running group;
  // nothing is written when they are already exactly text. Throws InvalidEntryError, writing
  // nothing, when text holds a section line.
  void PutTextBeforeSections(std::string_view text);

  // The whole file as this view holds it, the writes of the running group included, byte for byte.
  std::string WholeText();
  // Makes the whole file exactly text, whatever sections it holds: for a change that spans
  // sections (lines put around a section line, a stretch of lines across two things). By one
  // replacement of the file, or as part of the running group, whose failure puts the view back as
  // it was; nothing is written when the file is already exactly text.
  void PutWholeText(std::string_view text);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tolvek::ini
