// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile things files and catalogues: each is read (and, for things files, stored into) in a
// child process, within a bounded growth of its peak memory and without crashing. The hang guard
// of the child only stops a run that would never end; it measures no speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/SqliteCatalogueWriter.h"
#include "ini/IniFile.h"
#include "picture/GifPicture.h"
#include "tests/faults/FaultHarness.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TestData.h"

namespace tolvek::test {
namespace {

constexpr long kSlackKb = 32 * 1024;  // what the libraries' first use costs, whatever the input

// AddressSanitizer keeps freed memory in quarantine and pads every allocation, so the peak says
// nothing about the code; the reads must still end without a fault.
constexpr bool kMeasuresMemory = !kAddressSanitizer;

struct BadInput {
  const char* name;
  std::function<std::string()> bytes;
  // Reads the file (or the catalogue) at path; answers what went wrong, or nothing.
  std::function<std::string(const std::string& path)> check;
  // Sections the file holds: the engine's index costs about 250 bytes a section, which for tiny
  // sections is more than ten times their bytes.
  long sections = 0;
};

constexpr long kIndexBytesPerSection = 300;

std::string Repeat(std::size_t size, char c) { return std::string(size, c); }

// The thing of that section loaded and stored back, then the file read again: the store must keep
// every byte that is not its own and the thing must come back as it was stored.
std::string LoadAndStoreBack(const std::string& path, const std::string& identifier) {
  Thing stored;
  {
    auto store = MakeStore();
    store->OpenThingsFile(path);
    const std::vector<std::string> listed = store->ListThings();
    if (std::find(listed.begin(), listed.end(), identifier) == listed.end())
      return "[" + identifier + "] is not listed";
    stored = store->LoadThing(identifier).thing;
    store->StoreThing(identifier, stored);
  }
  auto again = MakeStore();
  again->OpenThingsFile(path);
  if (again->LoadThing(identifier).thing != stored) return "the stored thing reads back otherwise";
  return {};
}

// A file that is no INI text at all: it lists nothing useful, and a store appends its section
// after every byte of it.
std::string StoreIntoForeignFile(const std::string& path) {
  const std::string before = ReadBytes(path);
  auto store = MakeStore();
  store->OpenThingsFile(path);
  const LoadedThing loaded = store->LoadThing("sword");
  if (loaded.thing.Name != kNewThingName) return "a thing was read from a foreign file";
  store->StoreThing("sword", NumberedThing(0));
  const std::string after = ReadBytes(path);
  if (after.compare(0, before.size(), before) != 0) return "the foreign bytes were changed";
  if (after.find("[sword]\r\n", before.size()) == std::string::npos) return "the section was not appended";
  return {};
}

std::string ThingWithValue(const std::string& key, const std::string& value) {
  return "[s]\r\nName=n\r\n" + key + "=" + value + "\r\nForce=5\r\n";
}

const BadInput kBadInputs[] = {
    {"HugeImageNum",
     [] { return std::string("[s]\r\nImageID=0\r\nImageNum=2147483647\r\nImage0=4749\r\nImage1=46\r\n"); },
     [](const std::string& path) -> std::string {
       auto store = MakeStore();
       store->OpenThingsFile(path);
       const LoadedThing loaded = store->LoadThing("s");
       if (loaded.thing.Picture != "GIF") return "the picture is not the chunks that exist";
       return LoadAndStoreBack(path, "s");
     }},
    {"ASingleLineOf100MB", [] { return "[s]\r\nName=" + Repeat(100u << 20, 'A'); },
     [](const std::string& path) { return LoadAndStoreBack(path, "s"); }},
    {"AValueOf10MB", [] { return ThingWithValue("Spite", Repeat(10u << 20, '7')); },
     [](const std::string& path) -> std::string {
       ini::IniFile file(path);
       if (file.ReadString("s", "Spite", "").size() != (10u << 20)) return "the value was cut";
       return LoadAndStoreBack(path, "s");
     }},
    {"AHundredThousandSections",
     [] {
       std::string bytes;
       for (int i = 0; i < 100000; ++i) bytes += "[t" + std::to_string(i) + "]\r\nName=x\r\n";
       return bytes;
     },
     [](const std::string& path) -> std::string {
       auto store = MakeStore();
       store->OpenThingsFile(path);
       if (store->ListThings().size() != 100000) return "not every section is listed";
       return LoadAndStoreBack(path, "t99999");
     },
     100000},
    {"NulBytes", [] { return std::string("[a\0b]\r\nName=x\0y\r\nFor\0ce=1\r\n\0\0\0\r\n", 31); },
     [](const std::string& path) -> std::string {
       auto store = MakeStore();
       store->OpenThingsFile(path);
       if (store->LoadThing(std::string("a\0b", 3)).thing.Name != std::string("x\0y", 3))
         return "the name lost its NUL";
       return LoadAndStoreBack(path, std::string("a\0b", 3));
     }},
    {"AGifFile", [] { return FixturePicture("helmet_anim4.gif"); }, StoreIntoForeignFile},
    {"APngFile", [] { return FixturePicture("amulet.png"); }, StoreIntoForeignFile},
    {"BytesThatAreNoText",
     [] { return std::string("[\x98\xFF\xC0]\r\nName=\x98\xC3\x28\xED\xA0\x80\r\nForce=\xF0\x28\x8C\x28\r\n"); },
     [](const std::string& path) -> std::string {
       auto store = MakeStore();
       store->OpenThingsFile(path);
       const LoadedThing loaded = store->LoadThing("\x98\xFF\xC0");
       if (loaded.thing.Name != "\x98\xC3\x28\xED\xA0\x80") return "the name's bytes changed";
       if (loaded.thing.Stats[2] != "\xF0\x28\x8C\x28") return "the stat's bytes changed";
       return LoadAndStoreBack(path, "\x98\xFF\xC0");
     }},
};

void PrintTo(const BadInput& param, std::ostream* out) { *out << param.name; }

class BadThingsFile : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadThingsFile, IsReadAndStoredIntoInBoundedMemory) {
  ScratchFolder folder;
  const std::string path = folder.File("things.prt");
  const std::string bytes = GetParam().bytes();
  WriteBytes(path, bytes);
  const ChildResult outcome = RunInChild([&] { return GetParam().check(path); });
  ASSERT_FALSE(outcome.timedOut) << "the read did not end";
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.out, "");
  const long allowedKb =
      static_cast<long>(10 * bytes.size() / 1024) + GetParam().sections * kIndexBytesPerSection / 1024 + kSlackKb;
  if (kMeasuresMemory) {
    EXPECT_LT(outcome.peakRssGrowthKb, allowedKb);
  }
  RecordProperty("PeakGrowthKb", std::to_string(outcome.peakRssGrowthKb));
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadThingsFile, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& param) { return std::string(param.param.name); });

// A catalogue row whose Image holds 50 MB, below the catalogue's cap of 64 MB: the picture comes
// back whole, and the picture object refuses what is no GIF without decoding 50 MB of it.
TEST(BadCatalogue, A50MegabyteImageIsReadWholeOrRefusedClearly) {
  ScratchFolder folder;
  const std::string path = folder.File("db.mdb");
  const std::size_t size = 50u << 20;
  CatalogueTables tables;
  tables.thingTypes.push_back(ThingTypeRow{5, "Weapons", true});
  std::string image = "GIF89a" + Repeat(size - 6, '\x2C');
  tables.artImages.push_back(ArtImageRow{1, 5, image, 0, 0});
  WriteSqliteCatalogue(tables, path);
  image.clear();
  const ChildResult outcome = RunInChild([&]() -> std::string {
    const Catalogue catalogue(path);
    std::optional<std::string> picture;
    try {
      picture = catalogue.PictureByID(1);
    } catch (const CatalogueError& error) {
      return std::string(error.what()).starts_with("Cannot read the catalogue " + path + ": ")
                 ? ""
                 : std::string("an unclear error: ") + error.what();
    }
    if (!picture || picture->size() != size || !picture->starts_with("GIF89a")) return "the picture came back cut";
    GifPicture gif;
    try {
      gif.LoadFromStream(*picture);
    } catch (const GifError&) {
    }
    return gif.FrameCount() == 0 ? "" : "frames were decoded from no image data";
  });
  ASSERT_FALSE(outcome.timedOut) << "the read did not end";
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.out, "");
  if (kMeasuresMemory) {
    EXPECT_LT(outcome.peakRssGrowthKb, static_cast<long>(10 * size / 1024) + kSlackKb);
  }
}

}  // namespace
}  // namespace tolvek::test
