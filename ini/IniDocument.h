// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A things file in memory: its bytes as read, an index of its sections, and what was written since.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ini/Bytes.h"
#include "ini/FoldedNames.h"
#include "ini/KeySet.h"
#include "ini/SectionBytes.h"
#include "ini/SectionEdits.h"
#include "ini/SectionIndex.h"
#include "ini/SectionNameList.h"
#include "ini/SectionTable.h"

namespace tolvek::ini {

// The file is cut into blocks: block 0 holds the lines before the first section line, block b >= 1
// the file's section b - 1 from its section line up to the next one; sections made here follow as
// blocks of their own. Per block the index keeps where it starts in the file's bytes (four bytes);
// from the first lookups by name on, a SectionIndex of the file as read (two slots per name, four
// bytes each, and a bit per block) finds the first section of a name, and a map of the names
// whose first section changed since (added, erased, put ahead) answers for those. Names are read
// from the bytes, never copied. Blank lines, comments and line ends cost nothing. A lookup walks
// the section's lines up to the key; a second lookup in the same section indexes its key lines (a
// hash and an offset each). A section that is written keeps its bytes and a list of the lines
// written (SectionEdits); a change set records only what each write changed, to take it back.
// Names passed in are trimmed already; the writes take names and values that the writing rules
// allow.
class IniDocument {
 public:
  IniDocument();
  explicit IniDocument(std::shared_ptr<const FileBytes> bytes);
  // The same from the offsets of its section lines, found already by ForEachSectionLine.
  IniDocument(std::shared_ptr<const FileBytes> bytes, const std::vector<std::uint64_t>& sectionLines);
  IniDocument(IniDocument&&) noexcept;
  IniDocument& operator=(IniDocument&&) noexcept;
  ~IniDocument();

  bool HasSection(std::string_view section);
  // The value of the first key of that name in the first section of that name, trimmed, quotes
  // still on; nothing when the section or the key is missing. Valid until the next change.
  std::optional<std::string_view> RawValue(std::string_view section, std::string_view key);
  // RawValue of every key of the set from one walk of the section, into values[i] for the key at
  // place i (keys.Size() of them).
  void RawValues(std::string_view section, const KeySet& keys, std::optional<std::string_view>* values);
  // RawValue(names.At(i), key) for each section line i below count of a list of names, its quotes
  // taken off: visit(i, value) in order for each i whose section holds the key. While the list
  // is of this document's index (SharedSectionNames), each from the section at that line itself
  // where it is the first of its name, in one walk.
  void ValueOfEachListed(const SectionNameList& names, std::size_t count, std::string_view key,
                         const std::function<void(std::size_t, std::string_view)>& visit);
  // Every key line of the first section of that name, in file order, duplicates included:
  // visit(key, raw value) until it returns false.
  void ForEachKeyLine(std::string_view section, const std::function<bool(std::string_view, std::string_view)>& visit);
  // Every section name in file order, duplicates included, the empty name left out.
  void ForEachSectionName(const std::function<void(std::string_view)>& visit) const;
  std::vector<std::string> SectionNames() const;
  // The names ForEachSectionName visits, shared instead of copied, while every section is as the
  // file was read, none was added and none has the empty name; nothing otherwise.
  std::optional<SectionNameList> SharedSectionNames() const;
  // The keys of the first section of that name in file order, first of duplicates only.
  std::vector<std::string> KeyNames(std::string_view section);
  // The bytes of the first section of that name as they stand: its section line through the
  // last line before the next section line, line ends included; nothing when it is missing.
  std::optional<std::string> SectionText(std::string_view section) const;
  // The same, sharing the bytes read while the section is as read.
  std::optional<SectionBytes> SharedSectionText(std::string_view section) const;

  // Each returns whether the document changed.
  bool Write(std::string_view section, std::string_view key, std::string_view value);
  bool Erase(std::string_view section);
  // The place of the first section of that name among every section line of the document
  // (0 for the first), the empty name and duplicates counted; nothing when it is missing.
  std::optional<std::size_t> SectionPlace(std::string_view section) const;
  // SectionPlace of each, from one walk of the blocks.
  std::vector<std::optional<std::size_t>> SectionPlaces(const std::vector<std::string_view>& sections) const;
  // Makes the first section of that name exactly text, or, when there is none, inserts text so
  // that it becomes the section at that place (at the end when place is past the last). text is
  // one whole section: its section line, of that name, first, and no other section line.
  bool PutSection(std::string_view section, std::string_view text, std::size_t place);
  // Inserts text as a section of its own that becomes the section at that place (at the end when
  // place is past the last), whether or not the document has sections of that name; placed
  // ahead of them, it is the one that lookups find. What puts back a section that was erased.
  void InsertSection(std::string_view section, std::string_view text, std::size_t place);
  // The bytes before the first section line, as they stand.
  std::string TextBeforeSections() const;
  // Makes the bytes before the first section line exactly text, which holds no section line; its
  // last line gets a line end when a section follows. Returns whether the document changed.
  bool PutTextBeforeSections(std::string_view text);

  // Everything changed after BeginChanges is put back by RollBack, or kept by KeepChanges.
  void BeginChanges();
  void KeepChanges();
  void RollBack();

  void WriteTo(ByteSink& sink) const;

 private:
  // One change of a change set, as much as it takes to undo it.
  struct Undo {
    enum class Kind : std::uint8_t { Made, Line, Insert, EndAdded, Erase, Add, Whole };
    Kind kind = Kind::Made;
    std::uint32_t block = 0;
    SectionEdits::KeyLine line;  // for Add: line.at is the block the section went before
    std::optional<std::string> previous;
    std::unique_ptr<SectionEdits> whole;  // the section as it was before a Whole change
  };

  std::string_view NameOf(std::uint32_t block) const;
  std::uint32_t FileBlockCount() const { return static_cast<std::uint32_t>(starts_->Size() + 1); }
  std::uint32_t BlockCount() const { return FileBlockCount() + static_cast<std::uint32_t>(addedCount_); }
  std::string_view FileBlock(std::uint32_t block) const;
  std::optional<std::uint32_t> FindSection(std::string_view section) const;
  bool Erased(std::uint32_t block) const;
  // The edits of a block, made (from the block's bytes) when it has none yet.
  SectionEdits& EditsFor(std::uint32_t block);
  // A reader of the block: its edits, or the block's bytes indexed for a second lookup.
  SectionEdits* ReaderFor(std::uint32_t block);
  std::optional<std::string_view> ValueIn(std::uint32_t block, std::string_view key);
  template <class F>
  void WalkLines(std::uint32_t block, F&& f) const;
  // Calls f(block) for every block in file order (block 0 first, the sections made here where
  // they stand) until f returns false; the other backwards from the last block.
  template <class F>
  void ForEachBlock(F&& f) const;
  template <class F>
  void ForEachBlockBackwards(F&& f) const;
  bool IsSection(std::uint32_t block) const { return block > 0 && !Erased(block); }
  bool EmptyBlock(std::uint32_t block) const;
  // Adds a block of its own bytes before block `before` (FileBlockCount(): at the end), at
  // position `at` among the blocks made before it already.
  std::uint32_t AddBlock(std::shared_ptr<const std::string> bytes, std::uint32_t before, std::size_t at);
  // Adds text as the section at that place among every section line; returns its block.
  std::uint32_t AddSectionAt(std::string_view text, std::size_t place);
  // Makes the offsets and the name table from count section lines: startAt(i) the offset of line
  // i, nameAt(i, block) its name once its offset stands as that block.
  template <class StartAt, class NameAt>
  void IndexSectionLines(std::size_t count, StartAt startAt, NameAt nameAt);
  void AppendSection(std::string_view section, std::string_view key, std::string_view value);
  void EndLastLine();
  void Record(Undo undo);
  // The index is made once lookups by name have walked as many blocks as the file holds: listing
  // the sections, or writing one value, makes none.
  std::optional<std::uint32_t> ScanForSection(std::string_view section) const;
  // Lookups of the name find that block (nothing: no section) from now on, whatever the index of
  // the file as read says: after a section is added, erased or put ahead of the first of its name.
  void NameNowFinds(std::string_view name, std::optional<std::uint32_t> block);
  template <class Add>
  void EmitBlock(std::uint32_t block, Add&& add) const;

  std::shared_ptr<const FileBytes> bytes_;
  // Shared with the name lists handed out; never changed once the document is made.
  std::shared_ptr<SectionStarts> starts_ = std::make_shared<SectionStarts>();
  // The first section line of each name of the file as read, shared with the lists of names handed
  // out; and the names whose first section is another since then, folded, with the block it is.
  std::shared_ptr<SectionIndex> index_;
  struct FoldedNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return FoldedHash(name); }
  };
  struct FoldedNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return FoldedEqual(a, b); }
  };
  std::unordered_map<std::string, std::optional<std::uint32_t>, FoldedNameHash, FoldedNameEqual> changedNames_;
  // A change of changedNames_ in a change set: what the name held before (nothing: no entry).
  struct NameChange {
    std::string name;
    std::optional<std::optional<std::uint32_t>> previous;
  };
  std::vector<NameChange> nameUndo_;
  // Before the index: the blocks the lookups walked, and the last one's answer.
  struct ScanMemo {
    std::string name;
    std::optional<std::uint32_t> block;
  };
  mutable std::size_t scannedBlocks_ = 0;
  mutable std::optional<ScanMemo> scanMemo_;
  // The block after the one found last, or the one listed last: where lookups in order look first.
  mutable std::uint32_t nextExpected_ = 0;
  bool emptyName_ = false;  // a section line of the file has the empty name
  std::size_t addedCount_ = 0;
  // The blocks made here, by the file block they go before (FileBlockCount(): at the end), in order.
  std::map<std::uint32_t, std::vector<std::uint32_t>> addedBefore_;
  std::unordered_map<std::uint32_t, SectionEdits> edits_;
  // The last block read once, and the one read twice, indexed for more lookups.
  std::uint32_t lastRead_ = 0;
  std::unique_ptr<std::pair<std::uint32_t, SectionEdits>> readCache_;
  bool changing_ = false;
  bool structural_ = false;  // sections were added or erased
  std::vector<Undo> undo_;
};

}  // namespace tolvek::ini
