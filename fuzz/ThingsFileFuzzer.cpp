// SPDX-License-Identifier: GPL-3.0-or-later
// The things file engine: any bytes as a file, then reads and writes decoded from the input, each
// read held against a model of what the writes so far must have left; at the end the written
// file is read afresh, by the engine and by the plain reference reader, and must say the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/ReferenceIni.h"
#include "ini/HexChunks.h"
#include "ini/IniFile.h"
#include "ini/IntegerText.h"
#include "model/PictureChunks.h"

namespace tolvek::fuzz {
namespace {

// Turns one input into a starting file and a run of engine calls, and fails when the engine
// disagrees with a simple model of the file. The first bytes become the file, which the engine and
// the reference parser must read alike. Session then draws up to 48 steps from the rest; each
// accepted write goes to both the engine and Model, and reads are compared with what Model
// expects. Names, Session and the entry point draw from one shared provider, so the order of draws
// decides what an input means. At the end the file on disk is read by a new engine and by the
// reference parser, and both must match Model.
struct Entry {
  std::string section;
  std::string key;
  std::string value;
};

// The entry rule: what one key line can hold and read back as written.
// A section that the file has already is written into whatever its name holds; "]" is refused
// in the name of a new section line only.
bool WritableByRule(const Entry& entry, bool sectionExists) {
  auto holdsBreak = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
  // Needs a name that is not empty, since front() and back() of an empty string are undefined;
  // both tests below therefore ask empty() first.
  auto blankAtEnd = [](const std::string& name) {
    return IsReferenceBlank(name.front()) || IsReferenceBlank(name.back());
  };
  const std::string& s = entry.section;
  const std::string& k = entry.key;
  if (s.empty() || holdsBreak(s) || (!sectionExists && s.find(']') != std::string::npos) || blankAtEnd(s)) {
    return false;
  }
  if (k.empty() || holdsBreak(k) || k.find('=') != std::string::npos || blankAtEnd(k)) return false;
  // "[" and ";" are refused as the first character only: "a[x" may be a key, the pool's "[x" may
  // not.
  if (k.front() == '[' || k.front() == ';') return false;
  return !holdsBreak(entry.value);
}

// Two upper-case digits a byte, high half first: "k" is 0x6B and gives "6B". The cast to unsigned
// char matters, because a negative char shifted right would index before the digits.
std::string ReferenceHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

// What the file must hold after the writes that were accepted so far.
class Model {
 public:
  // sections_ is filled from base_, not from the moved-from parameter, so base_ has to stay
  // declared before sections_.
  explicit Model(ReferenceIni base) : base_(std::move(base)), sections_(base_.sections) {}

  // The order of the lookups is the rule: a written value wins, then an erased section hides what
  // the base file held, and the base answers last. So after [s] is erased and one key is written
  // to it again, that key is found and the old ones stay absent.
  std::optional<std::string> Expected(std::string_view section, std::string_view key) const {
    const std::string s = ReferenceFold(ReferenceTrim(section));
    const auto written = written_.find({s, ReferenceFold(ReferenceTrim(key))});
    if (written != written_.end()) return written->second;
    if (erased_.contains(s)) return std::nullopt;
    return base_.Value(section, key);
  }

  const std::vector<std::string>& Sections() const { return sections_; }

  bool HasSection(std::string_view section) const {
    const std::string s = ReferenceFold(ReferenceTrim(section));
    return std::any_of(sections_.begin(), sections_.end(),
                       [&](const std::string& name) { return ReferenceFold(name) == s; });
  }

  // Gives names as they are spelled in the file, not folded. A list in keys_ replaces the base
  // list as a whole, so it has to hold the base keys too; Wrote sees to that by starting from this
  // result.
  std::vector<std::string> Keys(std::string_view section) const {
    const std::string s = ReferenceFold(ReferenceTrim(section));
    const auto keys = keys_.find(s);
    if (keys != keys_.end()) return keys->second;
    if (erased_.contains(s)) return {};
    const auto first = base_.firstSections.find(s);
    return first == base_.firstSections.end() ? std::vector<std::string>{} : first->second.keys;
  }

  // Takes accepted entries only. The names are folded but not trimmed, which is enough because the
  // entry rule refuses blanks at either end of a name.
  void Wrote(const Entry& entry) {
    const std::string s = ReferenceFold(entry.section);
    const std::string k = ReferenceFold(entry.key);
    const bool sectionListed = std::any_of(sections_.begin(), sections_.end(),
                                           [&](const std::string& name) { return ReferenceFold(name) == s; });
    if (!sectionListed) sections_.push_back(entry.section);
    std::vector<std::string> keys = Keys(entry.section);
    // A key that is there keeps its place and its first spelling. With keys A and B, writing "a"
    // leaves the list as it is, while writing "c" makes it A, B, c.
    if (std::none_of(keys.begin(), keys.end(), [&](const std::string& name) { return ReferenceFold(name) == k; })) {
      keys.push_back(entry.key);
    }
    keys_[s] = std::move(keys);
    // Kept in the form a read gives back, which need not be the text that was passed to the write.
    written_[{s, k}] = ReferenceReadForm(entry.value);
  }

  void ErasedEveryCopy(std::string_view section) {
    const std::string s = ReferenceFold(ReferenceTrim(section));
    std::erase_if(sections_, [&](const std::string& name) { return ReferenceFold(name) == s; });
    std::erase_if(written_, [&](const auto& item) { return item.first.first == s; });
    // Keys looks in keys_ before erased_, so a list left here would bring the erased keys back.
    // The mark in erased_ stays for good, even when the section is written again, to keep the base
    // file's entries hidden.
    keys_.erase(s);
    erased_.insert(s);
  }

  // Every entry whose value the model knows: the base file's and the written ones.
  std::vector<std::pair<std::string, std::string>> KnownEntries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [section, keys] : base_.firstSections) {
      for (const auto& key : keys.keys) entries.emplace_back(section, key);
    }
    // Base entries of erased sections are listed as well. Expected gives nothing for them, so the
    // final comparison also proves that they are gone. An entry both in the base and written comes
    // twice, which merely checks it twice.
    for (const auto& [names, value] : written_) entries.push_back(names);
    return entries;
  }

 private:
  ReferenceIni base_;
  std::vector<std::string> sections_;
  std::map<std::pair<std::string, std::string>, std::string> written_;  // folded names -> read form
  std::map<std::string, std::vector<std::string>> keys_;                // folded section -> keys
  std::set<std::string> erased_;
};

// Names drawn mostly from a small pool (the file's own and a few fixed ones) in changing letter
// case, so that writes and reads meet; sometimes any bytes.
class Names {
 public:
  // The ten fixed names keep the pool from being empty, which the modulo in Next relies on. Some
  // of them, such as "a=b" and " s ", break the entry rule on purpose of use: writes with them
  // must be refused, while reads may still ask for them.
  Names(FuzzedDataProvider& input, const ReferenceIni& base) : input_(input) {
    pool_ = {"s", "Sword", "ID", "Image0", "ImageNum", "\xCC\xE5\xF7", "k", "[x", "a=b", " s "};
    for (const auto& name : base.sections) pool_.push_back(name);
    for (const auto& [section, keys] : base.firstSections) {
      for (const auto& key : keys.keys) pool_.push_back(key);
    }
  }

  std::string Next() {
    const auto choice = input_.ConsumeIntegral<std::uint8_t>();
    // 48 of the 256 choices give a free string of up to 24 bytes. When the input has run out the
    // provider returns 0, so the name is empty and a write with it must be refused.
    if (choice < 0x30) return input_.ConsumeRandomLengthString(24);
    std::string name = pool_[choice % pool_.size()];
    const auto caseMask = input_.ConsumeIntegral<std::uint8_t>();
    for (std::size_t i = 0; i < name.size() && i < 8; ++i) {
      // Bit i of the mask flips the case of character i, for the first eight characters. With an
      // empty base file, choice 51 picks entry 51 % 10 = 1, "Sword", and mask 1 turns it into
      // "sword".
      if ((caseMask >> i & 1) == 0) continue;
      const auto c = static_cast<unsigned char>(name[i]);
      // The letters from 0xC0 up are the Cyrillic ones of Windows-1251, capitals below 0xE0 and
      // small letters from there, 32 apart as in ASCII. The cast to unsigned char is needed for
      // these comparisons to hold.
      if ((c >= 'a' && c <= 'z') || c >= 0xE0)
        name[i] = static_cast<char>(c - 32);
      else if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c < 0xE0))
        name[i] = static_cast<char>(c + 32);
    }
    return name;
  }

 private:
  FuzzedDataProvider& input_;
  std::vector<std::string> pool_;
};

// Order and spelling must agree, not just the set of names. A section that occurs twice is listed
// twice, and both times its keys are asked for by name, so the model's one list for that name must
// fit each time.
void CheckLists(ini::IniFile& file, const Model& model, const char* when) {
  std::vector<std::string> sections;
  file.ReadSections(sections);
  Require(sections == model.Sections(), [&] {
    std::string got;
    for (const auto& name : sections) got += "[" + Printable(name) + "]";
    std::string wanted;
    for (const auto& name : model.Sections()) wanted += "[" + Printable(name) + "]";
    return std::string("sections ") + when + ": " + got + ", expected " + wanted;
  });
  for (const auto& section : sections) {
    const auto keys = file.ReadKeys(section);
    const auto wantedKeys = model.Keys(section);
    Require(keys == wantedKeys, [&] {
      std::string got;
      for (const auto& key : keys) got += Printable(key) + ",";
      std::string wanted;
      for (const auto& key : wantedKeys) wanted += Printable(key) + ",";
      return "keys of [" + Printable(section) + "] " + when + ": " + got + " expected " + wanted;
    });
  }
}

class Session {
 public:
  // The engine opens the path here, so the file must already hold the bytes that base was parsed
  // from.
  Session(FuzzedDataProvider& input, const std::string& path, const ReferenceIni& base)
      : input_(input), path_(path), model_(base), names_(input, base), file_(std::make_unique<ini::IniFile>(path)) {}

  void Run() {
    for (int op = 0; op < 48 && input_.remaining_bytes() > 0; ++op) Step();
  }

  const Model& Result() const { return model_; }

 private:
  void Step() {
    // The model is left alone by steps 9 and 10. Step 10 opens a second engine on the path while
    // the first still exists, then drops the first, and does so without UpdateFile; later reads
    // thus require that accepted writes had already reached the file.
    switch (input_.ConsumeIntegralInRange<int>(0, 10)) {
      case 0: Write(NextEntry(), Kind::Text); break;
      case 1: Write(IntegerEntry(), Kind::Text); break;
      case 2: Write(NextEntry(), Kind::Binary); break;
      case 3: CheckNamedRead(); break;
      case 4: CheckInteger(); break;
      case 5: CheckBinary(); break;
      case 6: CheckLists(*file_, model_, "after a write"); break;
      case 7: Group(); break;
      case 8: EraseEveryCopy(names_.Next()); break;
      case 9: file_->UpdateFile(); break;
      case 10: file_ = std::make_unique<ini::IniFile>(path_); break;
    }
  }

  enum class Kind { Text, Binary };

  Entry NextEntry() {
    // A braced list is evaluated from left to right, so section, key and value are drawn in a
    // fixed order; arguments of a plain function call would have no such order.
    Entry entry{names_.Next(), names_.Next(), input_.ConsumeRandomLengthString(80)};
    return entry;
  }

  Entry IntegerEntry() {
    Entry entry{names_.Next(), names_.Next(), std::to_string(input_.ConsumeIntegral<std::int32_t>())};
    return entry;
  }

  // Writes through the engine; true when the write was accepted.
  bool Apply(const Entry& entry, Kind kind) {
    // The model learns of the write after Apply returns, so this tells whether the section was
    // there before it, which decides whether "]" in the name is allowed.
    const bool exists = model_.HasSection(entry.section);
    try {
      if (kind == Kind::Binary) {
        file_->WriteBinaryStream(entry.section, entry.key, entry.value);
      } else {
        file_->WriteString(entry.section, entry.key, entry.value);
      }
    } catch (const ini::InvalidEntryError& refused) {
      // Together with the check after the try, this makes the rule exact in both directions: a
      // refusal needs an entry that breaks it, an acceptance one that keeps it.
      Require(!WritableByRule(Stored(entry, kind), exists), [&] {
        return "a writable entry was refused: [" + Printable(entry.section) + "] " + Printable(entry.key) + ": " +
               refused.what();
      });
      return false;
    }
    Require(WritableByRule(Stored(entry, kind), exists), [&] {
      return "an entry that cannot read back was accepted: [" + Printable(entry.section) + "] " + Printable(entry.key) +
             "=" + Printable(entry.value);
    });
    return true;
  }

  static Entry Stored(const Entry& entry, Kind kind) {
    // Binary values are judged and remembered as their hex text. A value of CR and LF is thus
    // writable as binary, stored as "0D0A", but refused as text.
    return kind == Kind::Binary ? Entry{entry.section, entry.key, ReferenceHex(entry.value)} : entry;
  }

  void Write(const Entry& entry, Kind kind) {
    if (Apply(entry, kind)) model_.Wrote(Stored(entry, kind));
    const std::string section = entry.section;
    const std::string key = entry.key;
    // Read back after a refusal too: the model was not changed then, so the old value must still
    // be there.
    CheckRead(section, key);
  }

  void CheckRead(const std::string& section, const std::string& key) {
    const auto value = file_->ReadValue(section, key);
    const auto expected = model_.Expected(section, key);
    Require(value == expected, [&] {
      return "[" + Printable(section) + "] " + Printable(key) + " reads " + PrintableValue(value) + ", expected " +
             PrintableValue(expected);
    });
  }

  void CheckNamedRead() {
    // Drawn in a statement of its own, because two draws among the arguments of one call could
    // happen in either order and an input would not replay alike everywhere.
    const std::string section = names_.Next();
    CheckRead(section, names_.Next());
  }

  void CheckInteger() {
    const std::string section = names_.Next();
    const std::string key = names_.Next();
    const auto defaultValue = input_.ConsumeIntegral<std::int32_t>();
    const auto expected = model_.Expected(section, key);
    // An absent key is treated as empty text. The wanted number comes from the same
    // ini::IntegerFromText that the program offers, so this holds the lookup and the default to
    // account rather than the number format.
    const std::int32_t wanted = ini::IntegerFromText(expected.value_or(""), defaultValue);
    const std::int32_t got = file_->ReadInteger(section, key, defaultValue);
    Require(got == wanted, [&] { return "ReadInteger of " + Printable(key) + " gave " + std::to_string(got); });
  }

  void CheckBinary() {
    const std::string section = names_.Next();
    const std::string key = names_.Next();
    std::string buffer = "prefix";
    const std::size_t appended = file_->ReadBinaryStream(section, key, buffer);
    std::string wanted = "prefix";
    const auto expected = model_.Expected(section, key);
    ini::AppendBytesFromHex(expected.value_or(""), wanted);
    // The bytes must be added after what the buffer held, and the count must leave out the 6
    // characters of "prefix". A stored "4142" should leave "prefixAB" and return 2.
    Require(buffer == wanted && appended == wanted.size() - 6,
            [&] { return "ReadBinaryStream of " + Printable(key) + " gave " + Printable(buffer); });
  }

  // Up to four writes as one group, sometimes given up by an exception: all or nothing.
  void Group() {
    std::vector<std::pair<Entry, Kind>> entries;
    const int count = input_.ConsumeIntegralInRange<int>(1, 4);
    for (int i = 0; i < count; ++i) {
      entries.emplace_back(NextEntry(), input_.ConsumeBool() ? Kind::Binary : Kind::Text);
    }
    // One group in four is given up. Exhausted input yields 0, so it gives up as well.
    const bool giveUp = input_.ConsumeIntegralInRange<int>(0, 3) == 0;
    struct GivenUp {};
    bool completed = false;
    try {
      file_->WriteGroup([&] {
        for (const auto& [entry, kind] : entries) {
          if (kind == Kind::Binary) {
            file_->WriteBinaryStream(entry.section, entry.key, entry.value);
          } else {
            file_->WriteString(entry.section, entry.key, entry.value);
          }
        }
        // Thrown after the last write, when the whole group is pending, so that a given-up group
        // has something to undo.
        if (giveUp) throw GivenUp{};
      });
      completed = true;
    } catch (const GivenUp&) {
    } catch (const ini::InvalidEntryError&) {
      // Judging by the sections from before the group is enough: an earlier entry of the group
      // cannot have created a section with "]" in its name, as that entry would itself be refused.
      const bool anyUnwritable = std::any_of(entries.begin(), entries.end(), [this](const auto& item) {
        return !WritableByRule(Stored(item.first, item.second), model_.HasSection(item.first.section));
      });
      Require(anyUnwritable, [] { return std::string("a group of writable entries was refused"); });
    }
    if (completed) {
      // Applied in the order of writing, so that the last of several writes to one key wins.
      for (const auto& [entry, kind] : entries) model_.Wrote(Stored(entry, kind));
    }
    // Runs for every outcome. After an exception the model is unchanged, and each entry must still
    // read as it did before the group.
    for (const auto& [entry, kind] : entries) CheckRead(entry.section, entry.key);
  }

  // As the thing store erases a thing: every section of that name, in one group.
  void EraseEveryCopy(const std::string& section) {
    // A name that is blank once trimmed is left out on both sides, engine and model.
    if (ReferenceTrim(section).empty()) return;
    file_->WriteGroup([&] {
      while (file_->SectionExists(section)) file_->EraseSection(section);
    });
    model_.ErasedEveryCopy(section);
  }

 private:
  FuzzedDataProvider& input_;
  std::string path_;
  Model model_;
  Names names_;
  std::unique_ptr<ini::IniFile> file_;
};

}  // namespace
}  // namespace tolvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvek;
  using namespace tolvek::fuzz;
  FuzzedDataProvider input(data, size);
  // The provider takes numbers from the end of the input and strings from the front. An input of
  // 10 bytes whose length field says 5 gives 5 bytes of file and leaves 3 for the steps; a length
  // beyond what is left takes everything, and no step runs.
  const auto fileLength = input.ConsumeIntegral<std::uint16_t>();
  const std::string original = input.ConsumeBytesAsString(fileLength);
  static const std::string path = ScratchFile("things.prt");
  WriteScratchFile(path, original);

  const ReferenceIni base = ParseReference(original);
  {
    // The engine must read the file as the reference reader does.
    ini::IniFile file(path);
    CheckLists(file, Model(base), "as read");
    // Values are compared for the first section of each name, which is the one a read by name must
    // answer from.
    for (const auto& [folded, keys] : base.firstSections) {
      const std::string section = folded;
      for (const auto& key : keys.keys) {
        const auto value = file.ReadValue(section, key);
        const auto wanted = base.Value(section, key);
        Require(value == wanted, [&] {
          return "[" + Printable(section) + "] " + Printable(key) + " reads " + PrintableValue(value) + ", expected " +
                 PrintableValue(wanted);
        });
      }
    }
  }

  Session session(input, path, base);
  session.Run();
  const Model& model = session.Result();

  // The session and its engine are still alive here and nothing was flushed on its behalf, so each
  // accepted write must already be in the file.
  ini::IniFile reread(path);
  CheckLists(reread, model, "read afresh");
  const ReferenceIni written = ParseReference(ReadScratchFile(path));
  Require(written.sections == model.Sections(),
          [] { return std::string("the reference reader lists other sections"); });
  for (const auto& entry : model.KnownEntries()) {
    const std::string& section = entry.first;
    const std::string& key = entry.second;
    const auto expected = model.Expected(section, key);
    const auto value = reread.ReadValue(section, key);
    Require(value == expected, [&] {
      return "read afresh, [" + Printable(section) + "] " + Printable(key) + " is " + PrintableValue(value) +
             ", expected " + PrintableValue(expected);
    });
    // The engine could misread its own mistakes consistently; the reference parser, working on the
    // raw bytes, has to find the same value.
    const auto referenceValue = written.Value(section, key);
    Require(referenceValue == expected, [&] {
      return "the reference reader finds [" + Printable(section) + "] " + Printable(key) + " = " +
             PrintableValue(referenceValue) + ", expected " + PrintableValue(expected);
    });
  }
  return 0;
}
