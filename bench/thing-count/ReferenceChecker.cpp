/*
 * Checks a things file in one pass: the file is read whole, each line is classified, and the keys
 * of the current section gather in one state object. When the next section line or the end of the
 * file comes, that state is judged, its messages are appended to the output, and a fresh state
 * takes its place. The stat values are views into the file's bytes, so that buffer has to stay
 * alive and unmoved until the last section is judged.
 */
#include "bench/thing-count/ReferenceChecker.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "ini/Cp1251.h"
#include "ini/IniText.h"
#include "ini/IntegerText.h"
#include "model/StatTable.h"
#include "model/ThingKeys.h"
#include "rules/ThingChecks.h"

namespace tolvek::bench {
namespace {

std::string Folded(std::string_view text) { return ini::FoldCase(text); }

struct SectionState {
  std::string identifier;
  std::string name;
  bool hasName = false;
  std::array<std::string_view, kStatCount> stats{};
  std::array<bool, kStatCount> seen{};
};

// Messages come in a fixed order: anti-amulets, anti-skills, then the incomplete thing. The
// benchmark compares the text byte for byte, so the order matters. Only an incomplete thing clears
// allComplete; the two warnings leave the exit code at 0.
void Finish(SectionState& section, std::string& output, bool& allComplete,
            std::unordered_map<std::string, bool>& done) {
  // True before the first section line, when there is nothing to judge yet.
  if (section.identifier.empty()) return;
  // The first section of a name is the one every later one of that name reads.
  const std::string key = Folded(section.identifier);
  if (done.contains(key)) return;
  done.emplace(key, true);
  bool amulets = false, skills = false, complete = true;
  for (std::size_t i = 0; i < kStatCount; ++i) {
    const std::string_view value = section.seen[i] ? section.stats[i] : std::string_view();
    if (ini::IntegerFromText(value, 0) > 0) {
      if (kStats[i].group == StatGroup::AntiAmulets) amulets = true;
      if (kStats[i].group == StatGroup::AntiSkills) skills = true;
    }
    // The sentinel stands in for a value that gives no number, so a stat whose text is the
    // sentinel's own number counts as missing too.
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

int ReferenceCheck(const std::string& fileName, std::string& output) {
  std::string bytes;
  if (std::FILE* file = std::fopen(fileName.c_str(), "rb")) {
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    // The second resize cuts the buffer to what was really read, should that be less than the
    // measured size.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
  std::unordered_map<std::string, std::size_t> statIndex;
  for (std::size_t i = 0; i < kStatCount; ++i) statIndex.emplace(Folded(kStats[i].key), i);
  const std::string nameKey = Folded(kNameKey);

  // Sections repeated later in the file are rare; a repeat is checked as its first appearance.
  std::unordered_map<std::string, bool> done;
  SectionState section;
  bool allComplete = true;
  std::string folded;
  ini::ForEachLine(bytes, [&](std::string_view line, ini::LineEnd) {
    const ini::LineMeaning meaning = ini::MeaningOf(line);
    if (meaning.kind == ini::LineMeaning::Kind::Section) {
      Finish(section, output, allComplete, done);
      section = SectionState{};
      section.identifier = std::string(meaning.name);
      return;
    }
    if (meaning.kind != ini::LineMeaning::Kind::Key || section.identifier.empty()) return;
    if (meaning.name.size() > 16) return;  // no stat or Name key is longer
    folded.assign(meaning.name);
    // The folding has to agree with Folded, which made the keys looked up here. The one buffer is
    // reused from line to line to spare an allocation for each key.
    for (char& c : folded) c = static_cast<char>(ini::Cp1251Lower(static_cast<unsigned char>(c)));
    if (folded == nameKey) {
      if (!section.hasName) section.name = std::string(ini::Unquote(meaning.value));
      section.hasName = true;
      return;
    }
    const auto stat = statIndex.find(folded);
    // The first value of a repeated key wins: after Type=5, a later Type=7 in the same section is
    // passed over.
    if (stat == statIndex.end() || section.seen[stat->second]) return;
    section.seen[stat->second] = true;
    section.stats[stat->second] = ini::Unquote(meaning.value);
  });
  // No section line follows the last section, so it is judged here.
  Finish(section, output, allComplete, done);
  return allComplete ? 0 : 1;
}

}  // namespace tolvek::bench
