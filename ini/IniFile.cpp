// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/IniFile.h"

#include <cstring>
#include <optional>
#include <utility>

#include "ini/DurableFile.h"
#include "ini/FileLock.h"
#include "ini/FileReplacement.h"
#include "ini/HexChunks.h"
#include "ini/IniDocument.h"
#include "ini/IniEntryRules.h"
#include "ini/IniText.h"
#include "ini/IntegerText.h"
#include "ini/KilledWrites.h"
#include "ini/WriteRefusal.h"

namespace tolvek::ini {
namespace {

// Reads and writes a file of sections and keys through a view in memory. Outside a group, a read
// first refreshes the view when the file's identity has changed, then asks the document. A write
// runs as a group: take the file's lock, bring the view up to date, change the document, write it
// out, and roll the document back if anything throws. Read and write groups hold the view still
// until they end, and a call made inside a group joins it. UpdateFile comes after synced writes,
// to sync the folder.
class TextSink : public ByteSink {
 public:
  explicit TextSink(std::string& text) : text_(text) {}
  void Write(std::string_view bytes) override { text_.append(bytes); }

 private:
  std::string& text_;
};

}  // namespace

struct IniFile::State {
  std::string fileName;
  IniDocument document;
  // The version of the file that document was read from or last written as; comparing it with the
  // file's present identity decides whether to read again.
  FileIdentity identity;
  std::uint64_t viewVersion = 0;
  bool loaded = false;
  bool readable = true;
  bool inGroup = false;
  bool inReadGroup = false;
  bool groupChanged = false;
  bool unsynced = false;  // written (the bytes synced) since the folder was last synced
  bool synced = true;     // writes wait for the disk
  // The document as the running group found it, once a write of the group replaced it whole.
  std::optional<IniDocument> beforeReplacement;
  std::vector<RewriteNotice> rewriteNotices;

  LockWait lockWait;

  [[noreturn]] void RefuseWrite(const WriteCause& cause) const { throw WriteError(fileName, cause); }

  void Take(FileContent content) {
    // When the reader has found the section lines already, passing them on spares a second search
    // of the bytes.
    document = content.sectionLines ? IniDocument(std::move(content.bytes), *content.sectionLines)
                                    : IniDocument(std::move(content.bytes));
    identity = content.identity;
    readable = content.readable;
    loaded = true;
    ++viewVersion;
  }

  // Reads the file again when it is not the version this view was made from. A file that could
  // not be read is tried again every time: a change of its permissions leaves its identity alone.
  void Refresh() {
    // Reading again inside a write group would replace the document and lose the changes not yet
    // committed; inside a read group it would let two reads see different versions.
    if (inGroup || inReadGroup) return;
    ReadIfChanged();
  }

  void ReadIfChanged() {
    if (loaded && readable && IdentityOf(fileName) == identity) return;
    Take(ReadWholeFile(fileName, &rewriteNotices));
  }

  // The same under the write lock, through the locked file itself.
  void ReadLockedIfChanged(const WriteLock& lock) {
    if (loaded && readable && IdentityFrom(lock.Status()) == identity) return;
    Take(ReadOpenFile(lock.Descriptor()));
  }

  // An exception from change or from Commit undoes the whole group in memory, so the view then
  // holds what it held before the first change.
  template <class Change>
  void RunGroup(Change&& change) {
    // A nested group shares the outer one's lock, change set and commit. It rolls nothing back
    // itself; an exception has to reach the outer group to undo the work.
    if (inGroup) {
      change();
      return;
    }
    WriteLock lock(fileName, lockWait);
    if (TidyUnderLock(lock, rewriteNotices)) loaded = false;
    const WriteLock::State locked = lock.Outcome();
    if (locked == WriteLock::State::Held || locked == WriteLock::State::Unlocked) {
      ReadLockedIfChanged(lock);
    } else if (locked != WriteLock::State::Busy) {
      // A file that another writer keeps locked is not read again, which would wait as long once
      // more: the group's writes are refused, its reads see the view as it was.
      ReadIfChanged();
    }
    // Only after the read: Take replaces the document, and a change set begun earlier would go
    // with it.
    document.BeginChanges();
    inGroup = true;
    groupChanged = false;
    try {
      change();
      // Without a change nothing is written, so a group that turns out to alter nothing is not
      // refused even when the lock is busy.
      if (groupChanged) Commit(lock);
    } catch (...) {
      // The replaced document comes back first, because the change set with the writes made before
      // the replacement is in it; RollBack then undoes those.
      if (beforeReplacement) {
        document = std::move(*beforeReplacement);
        beforeReplacement.reset();
      }
      document.RollBack();
      inGroup = false;
      ForgetMadeFile(lock);
      throw;
    }
    beforeReplacement.reset();
    document.KeepChanges();
    inGroup = false;
    if (!groupChanged) ForgetMadeFile(lock);
  }

  // Inside a group: the document becomes text, the one the group began with kept to go back to.
  void ReplaceDocument(std::string_view text) {
    auto bytes = std::make_shared<FileBytes>();
    bytes->data = std::make_unique<char[]>(text.size());
    if (!text.empty()) std::memcpy(bytes->data.get(), text.data(), text.size());
    bytes->size = text.size();
    IniDocument replacement(std::move(bytes));
    // The replacement needs a change set of its own, as later writes of the group and KeepChanges
    // at its end work on it.
    replacement.BeginChanges();
    IniDocument previous = std::exchange(document, std::move(replacement));
    // Only the first one is kept: if a group turns A into B and then into C, going back must lead
    // to A, and B is dropped.
    if (!beforeReplacement) beforeReplacement = std::move(previous);
  }

  // A file made only to be locked, and then not written, goes again: the view is of no file.
  void ForgetMadeFile(WriteLock& lock) {
    lock.RemoveMadeFile();
    if (identity.exists && !IdentityOf(fileName).exists) identity = FileIdentity{};
  }

  template <class Reads>
  void RunReadGroup(Reads&& reads) {
    if (inGroup || inReadGroup) {
      reads();
      return;
    }
    // Before the flag is set, since Refresh does nothing while it is.
    Refresh();
    inReadGroup = true;
    try {
      reads();
    } catch (...) {
      inReadGroup = false;
      throw;
    }
    inReadGroup = false;
  }

  void Commit(WriteLock& lock) {
    // An unreadable file would be replaced by our part of it alone; a file that could not be
    // locked may be in another writer's hands.
    if (!lock.MayWrite()) RefuseWrite(CauseOfUnwritableLock(lock, fileName));
    if (!readable) RefuseWrite({WriteCause::Step::Read, 0});
    try {
      // Taking over the identity that the write returns keeps the next read from loading our own
      // bytes again. If the write throws, identity stays as it was.
      identity = WriteLockedFile(
          lock, [this](ByteSink& sink) { document.WriteTo(sink); }, synced);
    } catch (const FileSystemRefusal& refusal) {
      RefuseWrite(refusal.Cause());
    }
    // Not before the write has succeeded: until then a file made for the lock is still one for
    // ForgetMadeFile to remove.
    lock.KeepMadeFile();
    // Set but never cleared here, so an unsynced write cannot cancel the folder sync that an
    // earlier synced one still needs.
    if (synced) unsynced = true;
    ++viewVersion;
  }
};

IniFile::IniFile(std::string fileName) : state_(std::make_unique<State>()) { state_->fileName = std::move(fileName); }

IniFile::IniFile(std::string fileName, FileContent view) : IniFile(std::move(fileName)) {
  // A view without bytes is ignored and the first use reads the file; one with bytes is still
  // checked against the file's identity then.
  if (view.bytes) state_->Take(std::move(view));
}

IniFile::~IniFile() {
  try {
    UpdateFile();
  } catch (...) {
    // A destructor cannot report; UpdateFile is the place to see the failure.
  }
}

const std::string& IniFile::FileName() const { return state_->fileName; }

void IniFile::CheckReadable() const { CheckReadableFile(state_->fileName); }

std::optional<std::string> IniFile::ReadValue(std::string_view section, std::string_view key) {
  state_->Refresh();
  const auto raw = state_->document.RawValue(TrimBlanks(section), TrimBlanks(key));
  if (!raw) return std::nullopt;
  // Copied, because raw points into the document and is valid only until its next change.
  return std::string(Unquote(*raw));
}

void IniFile::ReadValues(std::string_view section, const std::string_view* keys, std::size_t count,
                         const std::function<void(std::size_t, std::optional<std::string_view>)>& take) {
  const KeySet set(keys, count);
  std::vector<std::optional<std::string_view>> values(count);
  ReadValues(section, set, values.data());
  for (std::size_t i = 0; i < count; ++i) take(i, values[i]);
}

void IniFile::ReadValues(std::string_view section, const KeySet& keys, std::optional<std::string_view>* values) {
  state_->Refresh();
  state_->document.RawValues(TrimBlanks(section), keys, values);
  for (std::size_t i = 0; i < keys.Size(); ++i) {
    if (values[i]) values[i] = Unquote(*values[i]);
  }
}

// The default stands in only for a missing section or key; a key with an empty value gives the
// empty string.
std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) {
  auto value = ReadValue(section, key);
  return value ? std::move(*value) : std::string(defaultValue);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  state_->RunGroup([&] {
    // Asked inside the group, so that the answer belongs to the same view that the write changes.
    const bool exists = state_->document.HasSection(TrimBlanks(section));
    CheckWritableEntry(section, key, value, exists ? SectionLine::Existing : SectionLine::New);
    // The names go in untrimmed, since the check has refused those with blanks at their ends: " a"
    // is looked up as "a" when read, but cannot be written.
    if (state_->document.Write(section, key, value)) state_->groupChanged = true;
  });
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) {
  return IntegerFromText(ReadString(section, key, ""), defaultValue);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

std::size_t IniFile::ReadBinaryStream(std::string_view section, std::string_view key, std::string& buffer) {
  state_->Refresh();
  const auto raw = state_->document.RawValue(TrimBlanks(section), TrimBlanks(key));
  if (!raw) return 0;
  return AppendBytesFromHex(Unquote(*raw), buffer);
}

void IniFile::WriteBinaryStream(std::string_view section, std::string_view key, std::string_view bytes) {
  WriteString(section, key, HexFromBytes(bytes));
}

void IniFile::ReadSections(std::vector<std::string>& list) {
  state_->Refresh();
  list = state_->document.SectionNames();
}

// visit runs in the middle of the document's walk, so it must not change the document. Outside a
// group even a read through this object can replace it, when the file has changed.
void IniFile::ForEachSection(const std::function<void(std::string_view)>& visit) {
  state_->Refresh();
  state_->document.ForEachSectionName(visit);
}

void IniFile::ForEachKey(std::string_view section,
                         const std::function<bool(std::string_view, std::string_view)>& visit) {
  state_->Refresh();
  state_->document.ForEachKeyLine(TrimBlanks(section),
                                  [&](std::string_view key, std::string_view raw) { return visit(key, Unquote(raw)); });
}

void IniFile::ReadValueOfEachListed(const SectionNameList& names, std::size_t count, std::string_view key,
                                    const std::function<void(std::size_t, std::string_view)>& visit) {
  state_->Refresh();
  state_->document.ValueOfEachListed(names, count, TrimBlanks(key), visit);
}

std::vector<std::string> IniFile::ReadKeys(std::string_view section) {
  state_->Refresh();
  return state_->document.KeyNames(TrimBlanks(section));
}

// Values are written at the end of their group, not here. This has work only after a synced write,
// and a failure leaves unsynced set so that the next call tries again.
void IniFile::UpdateFile() {
  State& state = *state_;
  if (!state.unsynced) return;
  try {
    // Every synced write synced the file's bytes already: a replacement before its renaming, a
    // rewrite in place after it. What is left is the folder's new entry.
    SyncFolderOf(state.fileName);
  } catch (const FileSystemRefusal& refusal) {
    state.RefuseWrite(refusal.Cause());
  }
  state.unsynced = false;
}

void IniFile::SetSynced(bool synced) { state_->synced = synced; }

void IniFile::SetLockWait(LockWait wait) { state_->lockWait = std::move(wait); }

void IniFile::WriteGroup(const std::function<void()>& writes) { state_->RunGroup(writes); }

void IniFile::ReadGroup(const std::function<void()>& reads) { state_->RunReadGroup(reads); }

std::optional<std::string> IniFile::SectionText(std::string_view section) {
  state_->Refresh();
  return state_->document.SectionText(TrimBlanks(section));
}

std::optional<SectionNameList> IniFile::SharedSectionNames() {
  state_->Refresh();
  return state_->document.SharedSectionNames();
}

std::optional<SectionBytes> IniFile::SharedSectionText(std::string_view section) {
  state_->Refresh();
  return state_->document.SharedSectionText(TrimBlanks(section));
}

std::vector<RewriteNotice> IniFile::TakeRewriteNotices() { return std::exchange(state_->rewriteNotices, {}); }

std::uint64_t IniFile::ViewVersion() const { return state_->viewVersion; }

bool IniFile::SectionExists(std::string_view section) {
  state_->Refresh();
  return state_->document.HasSection(TrimBlanks(section));
}

void IniFile::EraseSection(std::string_view section) {
  state_->RunGroup([&] {
    if (state_->document.Erase(TrimBlanks(section))) state_->groupChanged = true;
  });
}

std::optional<std::size_t> IniFile::SectionPlace(std::string_view section) {
  state_->Refresh();
  return state_->document.SectionPlace(TrimBlanks(section));
}

std::vector<std::optional<std::size_t>> IniFile::SectionPlaces(const std::vector<std::string>& sections) {
  state_->Refresh();
  std::vector<std::string_view> names;
  names.reserve(sections.size());
  for (const std::string& section : sections) names.push_back(TrimBlanks(section));
  return state_->document.SectionPlaces(names);
}

void IniFile::PutSectionText(std::string_view section, std::string_view text, std::size_t place) {
  const std::string_view name = TrimBlanks(section);
  // Checked before the group, so refused text takes no lock and leaves the file alone.
  CheckWholeSection(name, text);
  state_->RunGroup([&] {
    if (state_->document.PutSection(name, text, place)) state_->groupChanged = true;
  });
}

void IniFile::InsertSectionText(std::string_view section, std::string_view text, std::size_t place) {
  const std::string_view name = TrimBlanks(section);
  CheckWholeSection(name, text);
  state_->RunGroup([&] {
    state_->document.InsertSection(name, text, place);
    state_->groupChanged = true;
  });
}

std::string IniFile::TextBeforeSections() {
  state_->Refresh();
  return state_->document.TextBeforeSections();
}

void IniFile::PutTextBeforeSections(std::string_view text) {
  bool sectionLine = false;
  ForEachSectionLine(text, [&](std::size_t, std::string_view) { sectionLine = true; });
  if (sectionLine) {
    throw InvalidEntryError({EntryProblem::Part::TextBeforeSections, EntryProblem::Kind::OtherSectionLine, {}});
  }
  state_->RunGroup([&] {
    if (state_->document.PutTextBeforeSections(text)) state_->groupChanged = true;
  });
}

std::string IniFile::WholeText() {
  state_->Refresh();
  std::string text;
  TextSink sink(text);
  state_->document.WriteTo(sink);
  return text;
}

void IniFile::PutWholeText(std::string_view text) {
  state_->RunGroup([&] {
    // Inside a group Refresh does nothing, so this compares with the document including the
    // group's earlier writes; equal text leaves groupChanged as they set it.
    if (WholeText() == text) return;
    state_->ReplaceDocument(text);
    state_->groupChanged = true;
  });
}

}  // namespace tolvek::ini
