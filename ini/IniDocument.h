#pragma once
// A things file in memory: its raw lines, kept byte for byte, with an index of sections and keys.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ini/Bytes.h"
#include "ini/IniText.h"

namespace tolvek::ini {

// Sections are found through a hash map from the folded name to the first section of that name.
// A section's first lookup of one key walks its lines up to that key (reading one key of every
// thing, as fresh IDs do, costs no index); the next read indexes its keys in place: one small array of (hash of the
// folded name, offset of the key's line) in the file's bytes, with no copy or allocation per line, so that reading
// every thing of a large file costs a few bytes per key. A section is split into lines only when it is written. Lines
// the document does not change are never copied. Names passed in are trimmed already; the writes take names and values
// that the writing rules allow.
class IniDocument {
 public:
  IniDocument();
  explicit IniDocument(std::shared_ptr<const FileBytes> bytes);

  bool HasSection(std::string_view section);
  // The value of the first key of that name in the first section of that name, trimmed, quotes
  // still on; nothing when the section or the key is missing. Valid until the next change.
  std::optional<std::string_view> RawValue(std::string_view section, std::string_view key);
  // RawValue of each key in turn from one lookup of the section: take(i, value of keys[i]).
  // The keys are trimmed here.
  template <class Take>
  void RawValues(std::string_view section, const std::string_view* keys, std::size_t count, Take&& take) {
    const auto index = FindSection(section);
    if (!index) {
      for (std::size_t i = 0; i < count; ++i) take(i, std::optional<std::string_view>());
      return;
    }
    const Block& block = ReadableBlock(*index);
    for (std::size_t i = 0; i < count; ++i) take(i, ValueIn(block, TrimBlanks(keys[i])));
  }
  // Every section name in file order, duplicates included, the empty name left out.
  std::vector<std::string> SectionNames() const;
  // The keys of the first section of that name in file order, first of duplicates only.
  std::vector<std::string> KeyNames(std::string_view section);
  // The bytes of the first section of that name as they stand: its section line through the
  // last line before the next section line, line ends included; nothing when it is missing.
  std::optional<std::string> SectionText(std::string_view section) const;

  // Each returns whether the document changed.
  bool Write(std::string_view section, std::string_view key, std::string_view value);
  bool Erase(std::string_view section);
  // The place of the first section of that name among every section line of the document
  // (0 for the first), the empty name and duplicates counted; nothing when it is missing.
  std::optional<std::size_t> SectionPlace(std::string_view section) const;
  // Makes the first section of that name exactly text, or, when there is none, inserts text so
  // that it becomes the section at that place (at the end when place is past the last). text is
  // one whole section: its section line, of that name, first, and no other section line.
  bool PutSection(std::string_view section, std::string_view text, std::size_t place);

  // Everything changed after BeginChanges is put back by RollBack, or kept by KeepChanges.
  void BeginChanges();
  void KeepChanges();
  void RollBack();

  void WriteTo(ByteSink& sink) const;

 private:
  struct Line {
    std::string_view text;
    LineEnd end = LineEnd::None;
    std::shared_ptr<const std::string> owned;  // holds the text of a line this document wrote
  };
  // A key line of an unsplit section: the hash of its folded name and where its line starts in
  // the section's bytes. Sorted by hash, then offset, so the first of duplicate keys comes first.
  struct KeySpot {
    std::uint32_t hash = 0;
    std::uint32_t line = 0;
  };
  // One section, or the lines before the first section (always block 0, never a section).
  struct Block {
    std::string name;
    bool isSection = false;
    bool erased = false;
    bool split = false;
    bool indexed = false;                               // spots hold the keys of raw
    bool scanned = false;                               // one lookup walked raw's lines instead of indexing them
    std::string_view raw;                               // the block's bytes until it is split
    std::vector<KeySpot> spots;                         // while unsplit, once indexed
    std::vector<Line> lines;                            // once split; a section's first line is its section line
    std::unordered_map<std::string, std::size_t> keys;  // folded key -> its first line
    std::size_t lastKeyLine = 0;                        // 0 while the section has no key line
    std::uint64_t savedIn = 0;                          // the change set that saved a copy of this block
  };
  struct ChangeSet {
    bool active = false;
    std::uint64_t id = 0;
    std::size_t blockCount = 0;
    bool structural = false;  // sections were added or erased
    std::vector<std::pair<std::size_t, Block>> saved;
    // Every block as it stood before the first insertion between blocks, and how many entries
    // of saved were made before it: later saves are covered by the copy.
    std::optional<std::vector<Block>> beforeInsertion;
    std::size_t savedBeforeInsertion = 0;
  };

  std::optional<std::size_t> FindSection(std::string_view section) const;
  Block& SplitBlock(std::size_t index);
  // The block indexed for reading: split already, or its keys' spots made.
  const Block& ReadableBlock(std::size_t index);
  // The offset in raw of the line of the first key of that name in an indexed, unsplit block.
  std::optional<std::uint32_t> FindKeySpot(const Block& block, std::string_view key) const;
  // The first key of that name in the unsplit block, by walking its lines up to it.
  static std::optional<std::string_view> ScanForKey(const Block& block, std::string_view key);
  // The raw value of the first key of that name in a readable block.
  std::optional<std::string_view> ValueIn(const Block& block, std::string_view key) const;
  void Save(std::size_t index);
  void AppendSection(std::string_view section, std::string_view key, std::string_view value);
  void EndLastLine();
  void InsertBlock(std::size_t at, Block block);
  void RebuildSectionIndex();
  static Line OwnedLine(std::string text);

  std::shared_ptr<const FileBytes> bytes_;
  // The texts of the sections put by PutSection, which the blocks' views point into.
  std::vector<std::unique_ptr<const std::string>> putTexts_;
  std::vector<Block> blocks_;
  std::unordered_map<std::string, std::size_t> sections_;
  ChangeSet changes_;
  std::uint64_t lastChangeSetId_ = 0;
};

}  // namespace tolvek::ini
