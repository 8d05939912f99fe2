// SPDX-License-Identifier: GPL-3.0-or-later
// The write path against a model that splits the file into lines and applies the writing rules to
// them: every sequence of writes, erases and groups (kept or rolled back) must leave the same bytes
// on disk and the same reads as the model.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "ini/IniText.h"
#include "tests/ini/IniTestFiles.h"

namespace tolvek::test {
namespace {

// The file as lines, written as the profile functions write: the plain form of the rules.
class LineModel {
 public:
  // Each line keeps its own end, which may be empty for the last one, so that Bytes() gives back
  // the input unchanged as long as nothing is written.
  explicit LineModel(const std::string& bytes) {
    ini::ForEachLine(bytes, [&](std::string_view text, ini::LineEnd end) {
      lines_.push_back({std::string(text), std::string(ini::LineEndBytes(end))});
    });
  }

  std::string Bytes() const {
    std::string bytes;
    for (const Line& line : lines_) bytes += line.text + line.end;
    return bytes;
  }

  std::vector<std::string> Sections() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
      const auto meaning = ini::MeaningOf(line.text);
      // A section line without a name, "[]", is not listed here, but SectionLines still lets it
      // end the section above it.
      if (meaning.kind == ini::LineMeaning::Kind::Section && !meaning.name.empty()) names.emplace_back(meaning.name);
    }
    return names;
  }

  // Takes the first matching key of the first matching section; later duplicates are never
  // reached. The value goes through Unquote here, whereas Write compares and stores it as it
  // stands.
  std::optional<std::string> Read(const std::string& section, const std::string& key) const {
    const auto [begin, end] = SectionLines(section);
    if (begin == kNone) return std::nullopt;
    for (std::size_t i = begin + 1; i < end; ++i) {
      const auto meaning = ini::MeaningOf(lines_[i].text);
      if (meaning.kind == ini::LineMeaning::Kind::Key && Same(meaning.name, key)) {
        return std::string(ini::Unquote(meaning.value));
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> SectionText(const std::string& section) const {
    const auto [begin, end] = SectionLines(section);
    if (begin == kNone) return std::nullopt;
    std::string text;
    for (std::size_t i = begin; i < end; ++i) text += lines_[i].text + lines_[i].end;
    return text;
  }

  // Has three outcomes: a missing section is added at the end with its key, an existing key is
  // rewritten in place, and a new key is inserted after the section's last key line.
  void Write(const std::string& section, const std::string& key, const std::string& value) {
    const auto [begin, end] = SectionLines(section);
    if (begin == kNone) {
      // Without this the new section line would be glued to an unfinished last line.
      if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = "\r\n";
      lines_.push_back({"[" + section + "]", "\r\n"});
      lines_.push_back({key + "=" + value, "\r\n"});
      return;
    }
    // Starts at the section line, so a section without keys gets its first key directly below its
    // name. In "[s]", "k=1", "; note" the last key is at index 1, so a new key goes to index 2 and
    // the note stays below it.
    std::size_t lastKey = begin;
    for (std::size_t i = begin + 1; i < end; ++i) {
      const auto meaning = ini::MeaningOf(lines_[i].text);
      if (meaning.kind != ini::LineMeaning::Kind::Key) continue;
      if (Same(meaning.name, key)) {
        // A line that already has the value keeps its bytes, spacing included. Otherwise the key's
        // name is taken from the line, not from the caller: writing k as 1 over "K=2" gives "K=1".
        if (meaning.value != value) lines_[i].text = std::string(meaning.name) + "=" + value;
        return;
      }
      lastKey = i;
    }
    if (lines_[lastKey].end.empty()) lines_[lastKey].end = "\r\n";
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastKey + 1), {key + "=" + value, "\r\n"});
  }

  // Makes the first section of that name exactly text, or inserts text before the section line at
  // that place (every section line counted), or at the end after ending the last line.
  void Put(const std::string& section, const std::string& text, std::size_t place) {
    const auto [begin, end] = SectionLines(section);
    if (begin != kNone && SectionText(section) == text) return;
    Place(text, place, begin, end);
  }

  // Inserts text as Put inserts a section that is missing, whether or not one of its name exists.
  void Insert(const std::string& text, std::size_t place) { Place(text, place, kNone, kNone); }

  // Removes the first section of that name; if a second one follows further down, later calls find
  // that one.
  void Erase(const std::string& section) {
    const auto [begin, end] = SectionLines(section);
    if (begin == kNone) return;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(begin),
                 lines_.begin() + static_cast<std::ptrdiff_t>(end));
  }

 private:
  struct Line {
    std::string text;
    std::string end;
  };
  // Callers must test for this value before using begin: begin + 1 would wrap round to 0 and the
  // loops would run over lines outside the section.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Text in place of the lines [begin, end), or before the section line at that place.
  void Place(const std::string& text, std::size_t place, std::size_t begin, std::size_t end) {
    std::size_t at = lines_.size();
    bool followed = false;
    if (begin != kNone) {
      followed = end < lines_.size();
    } else {
      std::size_t seen = 0;
      for (std::size_t i = 0; i < lines_.size() && !followed; ++i) {
        if (ini::MeaningOf(lines_[i].text).kind != ini::LineMeaning::Kind::Section) continue;
        if (seen++ == place) {
          at = i;
          followed = true;
        }
      }
    }
    std::string bytes = text;
    if (followed && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
    std::vector<Line> put;
    ini::ForEachLine(bytes, [&](std::string_view line, ini::LineEnd lineEnd) {
      put.push_back({std::string(line), std::string(ini::LineEndBytes(lineEnd))});
    });
    if (begin != kNone) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(begin),
                   lines_.begin() + static_cast<std::ptrdiff_t>(end));
      at = begin;
    } else if (!followed && !lines_.empty() && lines_.back().end.empty()) {
      lines_.back().end = "\r\n";
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), put.begin(), put.end());
  }

  static bool Same(std::string_view a, std::string_view b) { return ini::FoldCase(a) == ini::FoldCase(b); }

  // The first section of that name: its section line and the line after its last one.
  std::pair<std::size_t, std::size_t> SectionLines(const std::string& section) const {
    std::size_t begin = kNone;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const auto meaning = ini::MeaningOf(lines_[i].text);
      if (meaning.kind != ini::LineMeaning::Kind::Section) continue;
      // The section ends at the next section line, whatever its name is, including "[]" and a
      // repeat of the same name.
      if (begin != kNone) return {begin, i};
      if (Same(meaning.name, section)) begin = i;
    }
    return {begin, lines_.size()};
  }

  std::vector<Line> lines_;
};

// "a" and "A" name the same section, and \xE0 is the lower case of the \xC0 that RandomFile puts
// between brackets, so matching without regard to case is exercised for both alphabets.
const std::vector<std::string> kSections = {"a", "A", "b", "c", "\xE0"};  // the last: Cyrillic a
const std::vector<std::string> kKeys = {"k", "K", "j", "n"};
const std::vector<std::string> kValues = {"1", "2", "", "\"q\"", "x y"};

std::string RandomFile(std::mt19937& random) {
  static const char* const kLines[] = {"[a]", "[A]",     "[b]",   "[\xC0]", "[]", " [c] ;n", "k=1", "K = 2 ",
                                       "j=",  "n=\"q\"", "; k=3", "",       "x",  "=5",      "[d",  "\t"};
  // The pair \r\n is listed twice, so it makes up half of the line ends.
  static const char* const kEnds[] = {"\r\n", "\n", "\r", "\r\n"};
  std::string bytes;
  const int lines = std::uniform_int_distribution<int>(0, 14)(random);
  for (int i = 0; i < lines; ++i) {
    bytes += kLines[std::uniform_int_distribution<std::size_t>(0, std::size(kLines) - 1)(random)];
    const bool last = i + 1 == lines;
    // Leaves the last line unfinished in about one file of three, the state in which Write and Put
    // have to add a line end first.
    if (!last || random() % 3 != 0) bytes += kEnds[random() % std::size(kEnds)];
  }
  return bytes;
}

template <class T>
const T& Pick(std::mt19937& random, const std::vector<T>& from) {
  return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// Compares what the engine reads with the model: the list of sections and every value.
void ExpectSameReads(ini::IniFile& file, const LineModel& model, const std::string& what) {
  std::vector<std::string> sections;
  file.ReadSections(sections);
  // A failed ASSERT leaves this function but not the test that called it.
  ASSERT_EQ(sections, model.Sections()) << what;
  std::vector<std::optional<std::size_t>> places;
  for (const std::string& section : kSections) places.push_back(file.SectionPlace(section));
  // Looking up all names at once must give the same places as asking for them one by one.
  ASSERT_EQ(file.SectionPlaces(kSections), places) << what;
  for (const std::string& section : kSections) {
    ASSERT_EQ(file.SectionText(section), model.SectionText(section)) << what << " [" << section << "]";
    for (const std::string& key : kKeys) {
      ASSERT_EQ(file.ReadValue(section, key), model.Read(section, key)) << what << " [" << section << "] " << key;
    }
  }
}

// A type of its own, so that the test catches just the failure it throws itself; another exception
// out of the group still fails the test.
struct GroupFailed : std::runtime_error {
  GroupFailed() : std::runtime_error("the group failed") {}
};

// Whether the file is opened afresh before every group: its first lookups then walk the sections,
// before the engine makes its table of names; otherwise the table made early serves the rest.
class IniFileEdits : public testing::TestWithParam<bool> {};

TEST_P(IniFileEdits, EverySequenceOfChangesMatchesTheLineModel) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 200; ++round) {
    ScratchFolder folder;
    const std::string name = folder.File("t.prt");
    const std::string start = RandomFile(random);
    if (!start.empty()) WriteBytes(name, start);
    LineModel model(start);
    auto opened = std::make_unique<ini::IniFile>(name);
    std::string log = "start " + testing::PrintToString(start);
    for (int step = 0; step < 6; ++step) {
      if (GetParam()) opened = std::make_unique<ini::IniFile>(name);
      ini::IniFile& file = *opened;
      // A group of one to four changes, kept or rolled back at its end.
      LineModel changed = model;
      const int changes = std::uniform_int_distribution<int>(1, 4)(random);
      const bool fail = random() % 3 == 0;
      std::string group;
      try {
        file.WriteGroup([&] {
          for (int i = 0; i < changes; ++i) {
            const std::string& section = Pick(random, kSections);
            const auto kind = static_cast<unsigned>(random() % 9);
            if (kind == 0) {
              // An erase and what an undo of it does: the section put back at its place.
              const auto text = file.SectionText(section);
              const auto place = file.SectionPlace(section);
              group += " erase and put back " + section;
              file.EraseSection(section);
              changed.Erase(section);
              if (text) {
                file.PutSectionText(section, *text, *place);
                changed.Put(section, *text, *place);
              }
            } else if (kind == 1) {
              static const char* const kBodies[] = {"\r\nk=7\r\n", "\nj=8", " ; c\r\n\r\nn=9\r\n", "\r"};
              const std::string text = "[" + section + "]" + kBodies[random() % std::size(kBodies)];
              const std::size_t place = random() % 6;
              group += " put " + testing::PrintToString(text) + " at " + std::to_string(place);
              file.PutSectionText(section, text, place);
              changed.Put(section, text, place);
            } else if (kind == 2) {
              group += " erase " + section;
              file.EraseSection(section);
              changed.Erase(section);
            } else if (kind == 3) {
              const std::string text = "[" + section + "]\r\nk=inserted\r\n";
              const std::size_t place = random() % 6;
              group += " insert at " + std::to_string(place) + " " + section;
              file.InsertSectionText(section, text, place);
              changed.Insert(text, place);
            } else {
              const std::string& key = Pick(random, kKeys);
              const std::string& value = Pick(random, kValues);
              group += " write " + section + " " + key + "=" + value;
              file.WriteString(section, key, value);
              changed.Write(section, key, value);
            }
            ExpectSameReads(file, changed, log + group);
          }
          if (fail) throw GroupFailed();
        });
      } catch (const GroupFailed&) {
        group += " rolled back";
      }
      if (!fail) model = changed;
      log += ";" + group;
      ExpectSameReads(file, model, log);
      const std::string expected = model.Bytes();
      if (!expected.empty() || !start.empty()) {
        ASSERT_EQ(ReadBytes(name), expected) << log;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(KeptOrOpenedAfresh, IniFileEdits, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& afresh) {
                           return afresh.param ? "OpenedBeforeEveryGroup" : "KeptOpen";
                         });

}  // namespace
}  // namespace tolvek::test
