// SPDX-License-Identifier: GPL-3.0-or-later
// The thing record codec: the store order it writes in, the keys that make up a picture, and the
// picture joined from a section's keys as the store reads it from the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "model/PictureChunks.h"
#include "model/ThingCodec.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
namespace {

// Checks the codec's functions mostly through tables of cases, and its writing and joining of
// pictures through real files in a scratch folder. What is written is read back with the same
// IniFile class the codec works on, so these tests cover the two together.
TEST(ThingCodec, WritesTheKeysInStoreOrderThenThePicture) {
  ScratchFolder folder;
  ini::IniFile file(folder.File("t.prt"));
  Thing thing;
  thing.Name = "x";
  thing.Stats.fill("0");
  // Long enough to need a second chunk, so that the order of the chunks shows too.
  thing.Picture = std::string(501, 'G');
  WriteThingKeys(file, "t", thing);
  // The two calls must give iterators into the same range, so StoreOrder may not return a fresh
  // container each time.
  std::vector<std::string> expected(StoreOrder().begin(), StoreOrder().end());
  for (const char* picture : {"ImageNum", "Image0", "Image1"}) expected.emplace_back(picture);
  EXPECT_EQ(file.ReadKeys("t"), expected);
}

// A key counts in any letter case, but only as a whole: "MyImage0" and "ImageIDs" are refused, and
// so is "Image01", whose number has a leading zero.
TEST(ThingCodec, ThePictureKeysAreImageIDImageNumAndTheChunks) {
  const struct {
    const char* key;
    bool picture;
  } cases[] = {
      {"ImageID", true}, {"imageid", true},  {"ImageNum", true}, {"IMAGENUM", true},  {"Image0", true},
      {"image12", true}, {"Image01", false}, {"Image", false},   {"ImageIDs", false}, {"ImageNum2", false},
      {"Name", false},   {"Images", false},  {"Image-1", false}, {"MyImage0", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPictureKey(c.key), c.picture) << c.key;
}

// Blanks outside go first, then one pair of matching quotes; what was inside is kept as it is, so
// "\" q \"" gives " q ". A lone quote or a mixed pair stays.
TEST(ThingCodec, ATypedTextReadsBackTrimmedAndUnquotedOnce) {
  const struct {
    const char* typed;
    const char* readsAs;
  } cases[] = {
      {"  7 ", "7"},          {"7 ", "7"},      {" 7", "7"},       {"\"q\"", "q"},
      {"'x'", "x"},           {"", ""},         {"  ", ""},        {"\" q \"", " q "},
      {"\"\"q\"\"", "\"q\""}, {"'x\"", "'x\""}, {"\t\"q\" ", "q"}, {"a \"b\"", "a \"b\""},
      {"\"", "\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadsAs(c.typed), c.readsAs) << c.typed;
    EXPECT_TRUE(ReadsTheSame(c.typed, c.readsAs)) << c.typed;
  }
  // ReadsAs would trim this text, yet a text equal to the typed one counts as the same.
  EXPECT_TRUE(ReadsTheSame("  x  ", "  x  ")) << "the file's own text, as an export gives it";
  // The second text is not trimmed for the comparison: " 7" typed against "7" is the same, "7"
  // typed against " 7" is not.
  EXPECT_FALSE(ReadsTheSame("7", " 7")) << "a text that reads back otherwise";
  EXPECT_FALSE(ReadsTheSame("", "0"));
}

// What a load reads for each state of a value is what every view shows for it.
TEST(ThingCodec, EachStateOfAValueShowsWhatALoadReadsForIt) {
  // Stands in for the type list: 5 is the only type it knows, so 77 and the 0 of "abc" both come
  // out as UnknownType.
  const auto listed = [](std::int32_t type) { return type == 5; };
  // The second argument of ShownImageID tells whether the catalogue has the picture, nullopt
  // meaning not known; only a definite false makes 42 an UnknownPicture. An ImageID of 0 stays
  // Present even then, being a custom picture.
  const struct {
    const char* what;
    ShownValue shown;
    ValueState state;
    std::string text;
    std::int32_t number;
  } cases[] = {
      {"a stat", ShownStat("7"), ValueState::Present, "7", 0},
      {"a missing stat", ShownStat(std::nullopt), ValueState::Missing, "0", 0},
      {"an empty stat", ShownStat(""), ValueState::Empty, "", 0},
      {"a missing name", ShownName(std::nullopt), ValueState::Missing, std::string(kNewThingName), 0},
      {"a listed type", ShownType("5", listed), ValueState::Present, "5", 5},
      {"a type in another form", ShownType("$5", listed), ValueState::Present, "5", 5},
      {"an unlisted type", ShownType("77", listed), ValueState::UnknownType, "77", 77},
      {"an unreadable type reads as 0", ShownType("abc", listed), ValueState::UnknownType, "0", 0},
      {"a missing type", ShownType(std::nullopt, listed), ValueState::Missing, "0", 0},
      {"a missing ImageID", ShownImageID(std::nullopt, std::nullopt), ValueState::Missing, "0", 0},
      {"an empty ImageID", ShownImageID("", true), ValueState::Empty, "0", 0},
      {"a stock picture", ShownImageID("42", true), ValueState::Present, "42", 42},
      {"a stock picture not known", ShownImageID("42", std::nullopt), ValueState::Present, "42", 42},
      {"a stock picture the catalogue lacks", ShownImageID("42", false), ValueState::UnknownPicture, "42", 42},
      {"a custom picture", ShownImageID("0", false), ValueState::Present, "0", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.shown.state, c.state) << c.what;
    // An integer value is shown by its number, so "$5" appears as "5"; a stat or a name is shown
    // by its text, and its number stays 0.
    EXPECT_EQ(c.shown.integer ? std::to_string(c.shown.number) : std::string(c.shown.text), c.text) << c.what;
    EXPECT_EQ(c.shown.number, c.number) << c.what;
  }
}

// The picture joined from the keys as readers see them is the one the store reads from the file,
// whatever order, gaps and repeats the chunks come in.
TEST(ThingCodec, ThePictureJoinedFromKeysIsTheOneTheStoreReads) {
  // In turn: chunks in order, out of order, with Image1 absent, with Image0 repeated in another
  // case and a chunk beyond ImageNum, with a count of 0, with no count, and with an empty chunk.
  const std::vector<std::string> sections = {
      "ImageNum=2\r\nImage0=4142\r\nImage1=43\r\n",
      "ImageNum=3\r\nImage2=45\r\nImage0=41\r\nImage1=4243\r\n",
      "ImageNum=3\r\nImage0=41\r\nImage2=43\r\n",
      "ImageNum=2\r\nImage0=41\r\nIMAGE0=42\r\nImage1=4\r\nImage2=44\r\n",
      "ImageNum=0\r\nImage0=41\r\n",
      "Image0=41\r\n",
      "ImageNum=2\r\nimage1=6162\r\nImage0=\r\n",
  };
  for (const std::string& keys : sections) {
    ScratchFolder folder;
    const std::string name = folder.File("t.prt");
    WriteBytes(name, "[t]\r\n" + keys);
    ini::IniFile file(name);
    std::vector<std::string> values;
    const std::vector<std::string> names = file.ReadKeys("t");
    for (const std::string& key : names) values.push_back(file.ReadValue("t", key).value_or(""));
    std::vector<KeyValue> read;
    // Both vectors are complete before the first pair is made, so no string moves while the pairs
    // are in use.
    for (std::size_t i = 0; i < names.size(); ++i) read.push_back({names[i], values[i]});
    // Without an ImageNum the count passed is 0. The two results are compared with each other and
    // not with a fixed text, so this shows that they agree, not what the picture is.
    EXPECT_EQ(JoinPictureChunks(read, file.ReadInteger("t", "ImageNum", 0)), ReadPictureChunks(file, "t")) << keys;
  }
}

}  // namespace
}  // namespace tolvek::test
