// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One section as a write group sees it: its bytes as read, and the few lines written since.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolvek::ini {

// A section that has been written to (or erased, or made): its bytes, from its section line up to
// the next section line, stay as read; a rewritten key line is kept as its new text under the
// offset of the old one (its line end stays in the bytes), and new key lines are kept in order,
// to go after the last key line of the bytes. Nothing is split into lines or copied, so that a
// group that writes one key into every section costs a few bytes per section.
class SectionEdits {
 public:
  // A key line: at is the offset of its line in the bytes, or the index of an inserted line.
  struct KeyLine {
    bool inserted = false;
    std::size_t at = 0;
  };

  // The section's bytes: a view of the file's bytes, or bytes of its own (a section made here).
  explicit SectionEdits(std::string_view bytes, std::shared_ptr<const std::string> own = nullptr);

  std::string_view Bytes() const { return bytes_; }
  bool OwnsBytes() const { return own_ != nullptr; }
  // The line of the first key of that name (trimmed already), as it stands now.
  std::optional<KeyLine> FindKey(std::string_view key);
  std::string_view LineText(const KeyLine& line) const;

  // Rewrites a key line; returns the text that stood there before (nothing: the bytes' own).
  std::optional<std::string> Rewrite(const KeyLine& line, std::string text);
  // Puts back what Rewrite returned.
  void Restore(const KeyLine& line, std::optional<std::string> previous);
  // Adds a key line after the last one; the key is its name as written.
  void Insert(std::string_view key, std::string text);
  void RemoveLastInserted();

  bool erased = false;
  bool endAdded = false;  // a CR LF follows the bytes' last line, which has none (a section went after it)

  // Whether the section as written ends with a line end, and whether it holds no bytes at all.
  bool EndsWithLineEnd() const { return endAdded || EndsWithOwnLineEnd(); }
  bool Empty() const { return bytes_.empty() && inserted_.empty(); }

  // Calls f(text) for each line as written, section line first, without line ends.
  template <class F>
  void ForEachLine(F&& f) const;
  // Calls add(piece) for the section's bytes as written, in order.
  template <class Add>
  void Emit(Add&& add) const;

 private:
  struct KeySpot {
    std::uint64_t line = 0;
    std::uint32_t hash = 0;
  };
  bool EndsWithOwnLineEnd() const;
  // A lookup walks the lines of a section up to its key as long as no walk went past this many
  // lines, and the walks together have not cost as much as the section's bytes take to index: a
  // thing's section is read by walks, a section of a hundred thousand chunk keys, read by its
  // picture's walk, is not indexed for the few keys above its chunks, and keys read one by one
  // down a section cost no more than indexing it would.
  static constexpr std::size_t kShortWalk = 128;
  // What walking a line costs beside its bytes, counted as bytes.
  static constexpr std::size_t kLineWalkCost = 64;
  std::optional<std::size_t> ScanForKey(std::string_view key);
  void Index();
  std::size_t InsertAt();

  std::string_view bytes_;
  std::shared_ptr<const std::string> own_;
  bool walkedFar_ = false;    // a lookup walked far: the next indexes the lines
  std::size_t walkCost_ = 0;  // of every walk so far: bytes walked and kLineWalkCost a line
  bool indexed_ = false;
  std::vector<KeySpot> spots_;                    // the bytes' key lines, sorted by hash, then offset
  std::map<std::size_t, std::string> rewritten_;  // offset of a line of the bytes -> its new text
  std::vector<std::string> inserted_;
  std::unordered_map<std::string, std::size_t> insertedKeys_;  // folded key -> index in inserted_
  std::optional<std::size_t> insertAt_;                        // where inserted lines go: after the last key line's end
};

}  // namespace tolvek::ini

#include "ini/SectionEditsWalk.h"
