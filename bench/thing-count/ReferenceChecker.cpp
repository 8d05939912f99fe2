// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/thing-count/ReferenceChecker.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ini/Cp1251.h"
#include "ini/FoldedNames.h"
#include "ini/IniText.h"
#include "ini/IntegerText.h"
#include "model/StatTable.h"
#include "model/ThingKeys.h"
#include "rules/ThingChecks.h"

namespace tolvek::bench {
namespace {

std::string Folded(std::string_view text) { return ini::FoldCase(text); }

// The identifiers seen, as views into the file's bytes, and a set of them: open addressing over
// their folded hashes, at most half full, each slot the hash and the index of its name.
class SeenNames {
 public:
  // Whether the name was seen before; it is from now on.
  bool Insert(std::string_view name) {
    // Growing comes before probing, so a free slot always exists and the loop below ends. The
    // first call also gets its table here: 2 * 1 exceeds 0 slots. With 1024 slots, the call made
    // when 512 names are held doubles them.
    if (2 * (names_.size() + 1) > slots_.size()) Grow();
    const std::uint32_t hash = ini::FoldedHash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::uint64_t held = slots_[slot];
      if (held == 0) {
        names_.push_back(name);
        // The low half holds the index plus one, taken after the push, so a used slot is never 0
        // even when the hash is. The first name with hash 0xAB is stored as 0xAB00000001.
        slots_[slot] = std::uint64_t{hash} << 32 | names_.size();
        return false;
      }
      // Different names can share a hash, so the names themselves decide; the hash only spares
      // most of those comparisons.
      if (held >> 32 == hash && ini::FoldedEqual(names_[(held & 0xFFFFFFFFu) - 1], name)) return true;
    }
  }

 private:
  // Slots are placed again from the hash they hold, without reading the names; they are known to
  // differ, so the first free slot will do. The size must stay a power of two, since the mask
  // picks the slot.
  void Grow() {
    std::vector<std::uint64_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : 2 * old.size(), 0);
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint64_t held : old) {
      if (held == 0) continue;
      std::size_t slot = (held >> 32) & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = held;
    }
  }
  std::vector<std::uint64_t> slots_;
  std::vector<std::string_view> names_;
};

// `seen` is kept apart from the value so that a key given with an empty value still counts as the
// first one.
struct SectionState {
  std::string_view identifier;
  std::string_view name;
  bool hasName = false;
  std::array<std::string_view, kStatCount> stats{};
  std::array<bool, kStatCount> seen{};
};

// Judges a section once all its lines are read, so it runs at the next header and again after the
// last line. Only a missing stat clears `allComplete`; the two warnings leave it as it is.
void Finish(SectionState& section, std::string& output, bool& allComplete, SeenNames& done) {
  if (section.identifier.empty()) return;
  // The first section of a name is the one every later one of that name reads.
  if (done.Insert(section.identifier)) return;
  bool amulets = false, skills = false, complete = true;
  for (std::size_t i = 0; i < kStatCount; ++i) {
    const std::string_view value = section.seen[i] ? section.stats[i] : std::string_view();
    if (ini::IntegerFromText(value, 0) > 0) {
      if (kStats[i].group == StatGroup::AntiAmulets) amulets = true;
      if (kStats[i].group == StatGroup::AntiSkills) skills = true;
    }
    // The same text is read again with another fallback: a stat that is absent counts as 0 for the
    // warnings above but as missing here.
    if (ini::IntegerFromText(value, MissingStatSentinel) == MissingStatSentinel) complete = false;
  }
  if (amulets) output.append(section.identifier).append(": ").append(kAntiAmuletsWarning).append("\n");
  if (skills) output.append(section.identifier).append(": ").append(kAntiSkillsWarning).append("\n");
  if (!complete) {
    output.append(section.identifier).append(": ");
    output.append(FaultyThingMessage(ini::Cp1251ToUtf8(section.name))).append("\n");
    allComplete = false;
  }
}

}  // namespace

// Makes one pass over the lines, gathering a section's keys and handing them to Finish. Messages
// are appended to `output`, which is not cleared. The result is 0 when no section lacks a stat,
// otherwise 1.
int ReferenceCheck(const std::string& fileName, std::string& output) {
  std::string bytes;
  if (std::FILE* file = std::fopen(fileName.c_str(), "rb")) {
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
  std::unordered_map<std::string, std::size_t> statIndex;
  for (std::size_t i = 0; i < kStatCount; ++i) statIndex.emplace(Folded(kStats[i].key), i);
  const std::string nameKey = Folded(kNameKey);

  SeenNames done;
  SectionState section;
  bool allComplete = true;
  std::string folded;
  ini::ForEachLine(bytes, [&](std::string_view line, ini::LineEnd) {
    const ini::LineMeaning meaning = ini::MeaningOf(line);
    if (meaning.kind == ini::LineMeaning::Kind::Section) {
      Finish(section, output, allComplete, done);
      // A fresh state keeps stats of the previous section from filling gaps in this one.
      section = SectionState{};
      section.identifier = meaning.name;
      return;
    }
    if (meaning.kind != ini::LineMeaning::Kind::Key || section.identifier.empty()) return;
    if (meaning.name.size() > 16) return;  // no stat or Name key is longer
    // The buffer is reused from line to line; its folding has to agree with Folded, which made the
    // map's keys.
    folded.assign(meaning.name);
    for (char& c : folded) c = static_cast<char>(ini::Cp1251Lower(static_cast<unsigned char>(c)));
    if (folded == nameKey) {
      if (!section.hasName) section.name = ini::Unquote(meaning.value);
      section.hasName = true;
      return;
    }
    const auto stat = statIndex.find(folded);
    // The first value of a key wins: Force=3 followed by Force=9 stays 3.
    if (stat == statIndex.end() || section.seen[stat->second]) return;
    section.seen[stat->second] = true;
    section.stats[stat->second] = ini::Unquote(meaning.value);
  });
  // No header follows the last section, so it is judged here.
  Finish(section, output, allComplete, done);
  return allComplete ? 0 : 1;
}

}  // namespace tolvek::bench
