// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "catalogue/Catalogue.h"
#include "catalogue/SqliteCatalogueWriter.h"
#include "tests/catalogue/CatalogueSamples.h"

namespace tolvek::test {
namespace {

// One engine's copy of the catalogue that tests/data/README.md lists.
struct Engine {
  // Also the suffix of the test names, where googletest accepts only letters, digits and
  // underscores and needs each name to be unique.
  const char* name;
  // Puts the catalogue at target.
  std::function<void(const std::filesystem::path& target)> make;
  // The options every read of it takes.
  CatalogueReadOptions options = {};
};

// googletest finds this by argument-dependent lookup and prints the name in failures; otherwise it
// would dump the bytes of the struct.
void PrintTo(const Engine& engine, std::ostream* out) { *out << engine.name; }

// The path is captured by value because the copy is made later, in SetUp, long after the argument
// is gone. copy_file throws when the target exists, so the target folder has to be fresh.
std::function<void(const std::filesystem::path&)> CopyOf(std::filesystem::path fixture) {
  return [fixture](const std::filesystem::path& target) { std::filesystem::copy_file(fixture, target); };
}

const Engine kJet{"Jet4", CopyOf(JetCatalogueFixture())};

// The rows are built inside the lambda, so once per test and not while globals are initialised.
// Writing the Jet fixture's rows lets this engine share the expected tables below.
const Engine kSqlite{
    "Sqlite", [](const std::filesystem::path& target) { WriteSqliteCatalogue(JetFixtureRows(), target.string()); }};

// The same rows in Access 97 files: as a plain file, with the read columns found through a row's
// jump table, with RusName a Memo, and under a header that names 1252 for Windows-1251 text.
const Engine kJet3{"Jet3", CopyOf(Jet3Fixture("catalogue-jet3.mdb"))};
const Engine kJet3LongRows{"Jet3LongRows", CopyOf(Jet3Fixture("catalogue-jet3-longrows.mdb"))};
const Engine kJet3Memo{"Jet3Memo", CopyOf(Jet3Fixture("catalogue-jet3-memo.mdb"))};
// Leaves the other options at their defaults.
CatalogueReadOptions InCodePage(unsigned codePage) {
  CatalogueReadOptions options;
  options.codePage = codePage;
  return options;
}

// The option has to win over the code page in the header, or the Russian names would not match
// kOfferedTypes.
const Engine kJet3NamedCodePage{"Jet3NamedCodePage", CopyOf(Jet3Fixture("catalogue-jet3-cp1252hdr.mdb")),
                                InCodePage(1251)};

// A picture row as the README lists it; picture "" is an empty value (NULL or zero-length).
struct Row {
  std::int32_t id;
  std::string_view picture;
  // NULL positions are listed as 0: ID 501 has neither in JetFixtureRows and stands here as 0, 0.
  std::int32_t left;
  std::int32_t top;
};

// Empty rows mean that the read succeeds with no pictures, not that it fails.
struct TypeCase {
  std::int32_t typeId;
  std::vector<Row> rows;
};

// Pictures are found through ArtImages alone. Type 4 is not offered and type 99 has no row in
// ThingType, yet both list their pictures. Types 9, 15 and 16 are offered but have none, and 0 and
// 3000 occur in neither table as a type.
const TypeCase kTypePictures[] = {
    {5, {{101, "sword87a.gif", 10, 20}, {102, "sword2_89a.gif", 40, 20}, {0, "sword87a.gif", 70, 20}}},
    {2, {{201, kLargePicture, 150, 100}, {202, "", 10, 300}}},
    {12, {{7, "shield_anim6.gif", 100, 200}, {501, "shield_anim6.gif", 0, 0}}},
    {3, {{301, "helmet_anim4.gif", 120, 10}, {302, "", 180, 10}}},
    {4, {{601, "ring87a.gif", 10, 10}}},
    {7, {{7, "amulet.gif", 20, 200}, {401, "amulet.png", 80, 200}}},
    {-3, {{701, "dot1x1.gif", 305, 371}}},
    {9, {}},
    {15, {}},
    {16, {}},
    {99, {{901, "sword2_89a.gif", 0, 0}}},
    {0, {}},
    {3000, {}},
};

struct IdCase {
  std::int32_t id;
  // An empty view is different from nullopt: it stands for a row whose picture is NULL or has no
  // bytes, as with 202 and 302.
  std::optional<std::string_view> picture;  // nullopt: no row has the ID
};

// ID 7 occurs twice in storage, first as the amulet of type 7 and later as a shield of type 12;
// the first one counts. The IDs -3 and 5 exist only as types, so a lookup in the wrong column
// would show here.
const IdCase kPictureIds[] = {
    {101, "sword87a.gif"},
    {201, kLargePicture},
    {7, "amulet.gif"},
    {102, "sword2_89a.gif"},
    {301, "helmet_anim4.gif"},
    {0, "sword87a.gif"},
    {202, ""},
    {302, ""},
    {401, "amulet.png"},
    {501, "shield_anim6.gif"},
    {601, "ring87a.gif"},
    {701, "dot1x1.gif"},
    {901, "sword2_89a.gif"},
    {9999, std::nullopt},
    {-3, std::nullopt},
    {5, std::nullopt},
};

// In storage order, not sorted by ID. Type 4 is left out because its ForArt is false, and type 16
// has a NULL name, which reads as "".
const std::vector<TypeEntry> kOfferedTypes = {
    {"Оружие", 5},  {"Броня", 2},   {"Щит", 12},        {"Шлем", 3}, {"Амулет", 7},
    {"Прочее", -3}, {"Ёмкость", 9}, {"Misc Latin", 15}, {"", 16},
};

// Every read the catalogue can make of the listed rows, each answer written out, or nullopt where
// the read failed with a CatalogueError. Any other exception fails the test.
std::vector<std::optional<std::string>> EveryRead(const Catalogue& catalogue) {
  // The order is fixed, so answers of two files can be compared by index: 0 is the type list, 1 to
  // 13 follow kTypePictures and 14 to 29 follow kPictureIds. A failure message that says "read 14"
  // therefore means PictureByID(101).
  std::vector<std::optional<std::string>> answers;
  auto record = [&](const std::function<std::string()>& read) {
    try {
      // If read throws, nothing has been added yet, so each read leaves exactly one entry and the
      // indexes stay aligned.
      answers.push_back(read());
    } catch (const CatalogueError&) {
      answers.push_back(std::nullopt);
    }
  };
  record([&] {
    std::vector<TypeEntry> types;
    catalogue.ListThingTypes(types);
    std::string text;
    for (const TypeEntry& type : types) text += std::to_string(type.ID) + "=" + type.RusName + ";";
    return text;
  });
  for (const TypeCase& c : kTypePictures) {
    record([&] {
      std::string text;
      for (const StockPicture& p : catalogue.ListTypePictures(c.typeId)) {
        text += std::to_string(p.ID) + "," + std::to_string(p.TolvekLeft) + "," + std::to_string(p.TolvekTop) + "," +
                p.Image + ";";
      }
      return text;
    });
  }
  for (const IdCase& c : kPictureIds) {
    record([&] {
      const auto picture = catalogue.PictureByID(c.id);
      // The prefix keeps a row with an empty picture ("some:") apart from an ID that no row has
      // ("none").
      return picture ? "some:" + *picture : std::string("none");
    });
  }
  return answers;
}

// Runs each test on its own copy of one engine's catalogue. The expectations are shared between
// engines, so a difference in what two engines answer fails a test.
class CatalogueEngines : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override { GetParam().make(File()); }

  std::filesystem::path File() const { return folder_ / "db.mdb"; }
  Catalogue OnFile() const { return On(File()); }
  // Reads in these tests have to pass the engine's options; without them Jet3NamedCodePage would
  // be read by the code page its header names.
  Catalogue On(const std::filesystem::path& file) const { return Catalogue(file.string(), GetParam().options); }
  // An empty name stands for an empty picture, so no fixture file is looked up for it.
  std::string Picture(std::string_view name) const { return name.empty() ? "" : FixturePicture(name); }

  std::vector<StockPicture> Expected(const std::vector<Row>& rows) const {
    std::vector<StockPicture> pictures;
    for (const Row& row : rows) pictures.push_back(StockPicture{row.id, Picture(row.picture), row.left, row.top});
    return pictures;
  }

  ScratchFolder folder_;
};

TEST_P(CatalogueEngines, OffersTheForArtTypesInStorageOrder) {
  std::vector<TypeEntry> types;
  OnFile().ListThingTypes(types);
  EXPECT_EQ(types, kOfferedTypes);
}

TEST_P(CatalogueEngines, ListingTypesAppendsToTheListEachTime) {
  std::vector<TypeEntry> types = {{"kept", 77}};
  OnFile().ListThingTypes(types);
  // A second Catalogue adds the same types again: the list ends with 1 + 9 + 9 = 19 entries, the
  // caller's own still first.
  OnFile().ListThingTypes(types);
  std::vector<TypeEntry> expected = {{"kept", 77}};
  expected.insert(expected.end(), kOfferedTypes.begin(), kOfferedTypes.end());
  expected.insert(expected.end(), kOfferedTypes.begin(), kOfferedTypes.end());
  EXPECT_EQ(types, expected);
}

TEST_P(CatalogueEngines, ListsThePicturesOfEachTypeInStorageOrder) {
  for (const TypeCase& c : kTypePictures) {
    const std::vector<StockPicture> got = OnFile().ListTypePictures(c.typeId);
    const std::vector<StockPicture> expected = Expected(c.rows);
    // Stops here on a difference in size, since the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), expected.size()) << "type " << c.typeId;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].ID, expected[i].ID) << "type " << c.typeId << " row " << i;
      EXPECT_EQ(got[i].TolvekLeft, expected[i].TolvekLeft) << "type " << c.typeId << " row " << i;
      EXPECT_EQ(got[i].TolvekTop, expected[i].TolvekTop) << "type " << c.typeId << " row " << i;
      // Whole pictures byte for byte, PNG bytes included: decoding is not the catalogue's job.
      EXPECT_TRUE(got[i].Image == expected[i].Image)
          << "type " << c.typeId << " row " << i << ": " << got[i].Image.size() << " bytes, expected "
          << expected[i].Image.size();
    }
  }
}

TEST_P(CatalogueEngines, AnswersThePictureOfTheFirstRowWithTheID) {
  for (const IdCase& c : kPictureIds) {
    const std::optional<std::string> got = OnFile().PictureByID(c.id);
    // Once both agree on whether there is a picture, a value in got means that *c.picture below
    // can be read.
    ASSERT_EQ(got.has_value(), c.picture.has_value()) << "ID " << c.id;
    if (got) {
      // EXPECT_TRUE with == reports the size on a mismatch, where EXPECT_EQ would print the whole
      // binary picture.
      EXPECT_TRUE(*got == Picture(*c.picture)) << "ID " << c.id << ": " << got->size() << " bytes";
    }
  }
}

TEST_P(CatalogueEngines, LooksUpDbMdbInTheCurrentFolderAtEachRead) {
  // Made before the folder is entered. A name resolved in the constructor would point into the
  // starting folder, and the first read below would fail.
  const Catalogue catalogue("db.mdb", GetParam().options);  // the default name
  ScratchFolder elsewhere;
  std::vector<TypeEntry> types;
  {
    InFolder in(folder_.Path());
    catalogue.ListThingTypes(types);
    EXPECT_EQ(types, kOfferedTypes);
  }
  {
    // The same object now has to fail, which shows that it kept neither the earlier path nor the
    // earlier answers.
    InFolder in(elsewhere.Path());
    try {
      catalogue.ListThingTypes(types);
      ADD_FAILURE() << "read a db.mdb that is not in the current folder";
    } catch (const CatalogueError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot read the catalogue db.mdb: the file does not exist");
    }
    EXPECT_THROW(catalogue.ListTypePictures(5), CatalogueError);
    EXPECT_THROW(catalogue.PictureByID(101), CatalogueError);
  }
  // Back in the first folder the same object reads again, so a failed read leaves no lasting error
  // in it.
  InFolder in(folder_.Path());
  EXPECT_EQ(catalogue.PictureByID(101), Picture("sword87a.gif"));
}

TEST_P(CatalogueEngines, ReadsLeaveTheFolderAsItWas) {
  const std::string before = ReadExistingBytes(File());
  EveryRead(OnFile());
  EXPECT_TRUE(ReadExistingBytes(File()) == before);
  // The folder listing catches lock, journal or temporary files that a reader leaves beside the
  // database, which comparing the file's bytes would miss.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::set<std::string>{"db.mdb"});
}

// A file cut short answers each read either as the whole file does or with a CatalogueError:
// never with fewer rows, a shorter picture, or another kind of failure.
TEST_P(CatalogueEngines, AFileCutShortAnswersWhollyOrFails) {
  const std::string whole = ReadExistingBytes(File());
  const auto wholeAnswers = EveryRead(OnFile());
  // The whole file has to answer each read, so that a nullopt further down can come only from the
  // cut.
  ASSERT_TRUE(std::all_of(wholeAnswers.begin(), wholeAnswers.end(), [](const auto& a) { return a.has_value(); }));

  // A set, because the fixed lengths and the page steps may coincide for some file sizes. The
  // short lengths end inside or just past the header, 4095 and 4097 lie on either side of a page
  // boundary, and the last one loses a single byte.
  std::set<std::size_t> lengths = {
      0, 1, 15, 16, 17, 19, 20, 23, 100, 1000, 4095, 4097, whole.size() / 2 + 1, whole.size() - 1};
  // 1024 divides both page sizes, 2048 and 4096, so these cuts include files that still hold a
  // whole number of pages and cannot be told from an intact file by that check alone.
  for (std::size_t page = 1024; page < whole.size(); page += 1024) lengths.insert(page);
  const std::filesystem::path cut = folder_ / "cut.mdb";
  for (const std::size_t length : lengths) {
    WriteBytes(cut, std::string_view(whole).substr(0, length));
    const auto answers = EveryRead(On(cut));
    for (std::size_t i = 0; i < answers.size(); ++i) {
      // A missing answer passes as a failed read; one that is there has to equal the whole file's
      // answer at the same index.
      EXPECT_TRUE(!answers[i] || answers[i] == wholeAnswers[i]) << "cut to " << length << " bytes, read " << i;
    }
    // Below 4096 bytes a Jet 3 file has less than two pages of 2048 and a Jet 4 file less than one
    // page, so here failing is required and not merely allowed.
    if (length < 4096) {
      EXPECT_TRUE(std::none_of(answers.begin(), answers.end(), [](const auto& a) { return a.has_value(); }))
          << "cut to " << length << " bytes";
    }
  }
}

// Changed bytes may change what a read answers, but a read never fails otherwise than with a
// CatalogueError (and never crashes or hangs).
TEST_P(CatalogueEngines, ChangedBytesGiveAnAnswerOrACatalogueError) {
  const std::string whole = ReadExistingBytes(File());
  const std::filesystem::path changed = folder_ / "changed.mdb";
  // A fixed seed gives the same changes on each run, so a failing round can be repeated from its
  // number. The arithmetic is unsigned and wraps at 32 bits by definition.
  std::uint32_t state = 20240601;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after few steps (the lowest 8 after at most 256), so
    // they are dropped.
    return state >> 8;
  };
  for (int round = 0; round < 150; ++round) {
    // Each round starts from the whole file, so damage does not build up.
    std::string bytes = whole;
    // Most rounds hit the first pages, where the header, the table list and the table definitions live.
    const std::size_t span = round % 3 == 0 ? bytes.size() : std::min<std::size_t>(bytes.size(), 8 * 4096);
    // One to eight bytes. Of the 150 rounds, the 50 whose number is divisible by 3 reach the whole
    // file; the other 100 stay within its first 32,768 bytes.
    const int count = 1 + static_cast<int>(next() % 8);
    // C++17 evaluates the right side of an assignment first, so the new value is drawn before its
    // position and the sequence is the same with each compiler. Two draws may hit one byte, or put
    // back the value it had.
    for (int i = 0; i < count; ++i) bytes[next() % span] = static_cast<char>(next());
    WriteBytes(changed, bytes);
    SCOPED_TRACE("round " + std::to_string(round));
    // EveryRead turns a CatalogueError into a nullopt, so what gets this far is another kind of
    // exception.
    EXPECT_NO_THROW(EveryRead(On(changed)));
  }
}

TEST_P(CatalogueEngines, AChangedSignatureIsNotACatalogue) {
  std::string bytes = ReadExistingBytes(File());
  // A Jet header starts with a zero byte and an SQLite header with 'S', so 'X' breaks either
  // signature.
  bytes[0] = 'X';
  WriteBytes(File(), bytes);
  std::vector<TypeEntry> types;
  EXPECT_THROW(OnFile().ListThingTypes(types), CatalogueError);
  // A failed read must leave the caller's list as it was, without a partial answer.
  EXPECT_TRUE(types.empty());
  EXPECT_THROW(OnFile().ListTypePictures(5), CatalogueError);
  EXPECT_THROW(OnFile().PictureByID(101), CatalogueError);
}

// Six engines and nine TEST_P bodies make 54 tests, each ending in its engine's name, such as
// Jet3Memo.
INSTANTIATE_TEST_SUITE_P(EveryEngine, CatalogueEngines,
                         ::testing::Values(kJet, kSqlite, kJet3, kJet3LongRows, kJet3Memo, kJet3NamedCodePage),
                         [](const auto& engine) { return std::string(engine.param.name); });

// Files that are no catalogue at all, whichever engine would have read them.
TEST(CatalogueFile, ThatIsNoDatabaseGivesAnErrorNamingItAndTheCause) {
  // The length is given because the text starts with a zero byte and would otherwise be read as
  // empty: 4 bytes, 15 characters and a closing zero make 20.
  const std::string jetHeader("\x00\x01\x00\x00Standard Jet DB\x00", 20);
  const std::string aceHeader("\x00\x01\x00\x00Standard ACE DB\x00", 20);
  using enum CatalogueFaultKind;
  const struct {
    const char* what;
    // The fillings are counted to reach exact sizes: 20 + 4 + (4096 - 24) bytes is one Jet 4 page,
    // while 20 + 4 + 5000 = 5024 is a page and a part of the next.
    std::string bytes;
    // Looked for anywhere in the message, as it may be just a part of it. Several cases share the
    // kind Damaged, and this text tells them apart.
    const char* cause;
    CatalogueFaultKind kind;
  } cases[] = {
      {"a GIF", FixturePicture("sword87a.gif"), "it is not a catalogue", NotACatalogue},
      {"an empty file", "", "the file is empty", Empty},
      {"text", "type 5 1 Оружие\n", "it is not a catalogue", NotACatalogue},
      // Zeros, unmasked, give the code page of the header's mask: no code page at all.
      {"an Access 97 header and zeros", jetHeader + std::string(4096 * 2 - 20, '\0'),
       "it is an Access 97 (Jet 3) database whose header names code page 17019", UnknownCodePage},
      {"an Access 2007 file", aceHeader + std::string("\x02\0\0\0", 4) + std::string(4096 * 2 - 24, '\0'),
       "Access 2007 or later", Access2007},
      {"a Jet header cut short", jetHeader.substr(0, 10), "the file is damaged", Damaged},
      {"an SQLite header cut short", "SQLite for", "the file is damaged", Damaged},
      {"a Jet 4 file of one page", jetHeader + std::string("\x01\0\0\0", 4) + std::string(4096 - 24, '\0'),
       "shorter than two pages", Damaged},
      {"a Jet 4 file of part of a page", jetHeader + std::string("\x01\0\0\0", 4) + std::string(5000, '\0'),
       "not a whole number of 4096-byte pages", Damaged},
      {"a Jet 3 file of one page", jetHeader + std::string(2048 - 20, '\0'), "shorter than two pages", Damaged},
      {"a Jet 3 file of part of a page", jetHeader + std::string(5000, '\0'), "not a whole number of 2048-byte pages",
       Damaged},
  };
  ScratchFolder folder;
  const std::string file = (folder / "db.mdb").string();
  for (const auto& c : cases) {
    WriteBytes(file, c.bytes);
    try {
      std::vector<TypeEntry> types;
      Catalogue(file).ListThingTypes(types);
      // Reached only if the read did not throw; without it such a case would pass unnoticed.
      ADD_FAILURE() << c.what << " was read as a catalogue";
    } catch (const CatalogueError& error) {
      const std::string message = error.what();
      EXPECT_TRUE(message.starts_with("Cannot read the catalogue " + file + ": ")) << c.what << ": " << message;
      EXPECT_NE(message.find(c.cause), std::string::npos) << c.what << ": " << message;
      EXPECT_EQ(error.Kind(), c.kind) << c.what << ": " << message;
    }
  }
}

TEST(CatalogueFile, ThatIsMissingOrAFolderGivesAnError) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "folder.mdb");
  const struct {
    std::string file;
    std::string message;
    CatalogueFaultKind kind;
  } cases[] = {
      {(folder / "absent.mdb").string(), "the file does not exist", CatalogueFaultKind::Missing},
      {(folder / "folder.mdb").string(), "it is a folder, not a file", CatalogueFaultKind::Folder},
  };
  for (const auto& c : cases) {
    // Made outside the try block: building a Catalogue on a missing file or a folder has to
    // succeed, and the error belongs to the read.
    const Catalogue catalogue(c.file);
    const std::string expected = "Cannot read the catalogue " + c.file + ": " + c.message;
    std::vector<TypeEntry> types;
    // The element type is spelled out because the three lambdas have different types, from which a
    // braced list cannot deduce one.
    for (const std::function<void()>& read : std::initializer_list<std::function<void()>>{
             [&] { catalogue.ListThingTypes(types); }, [&] { catalogue.ListTypePictures(5); },
             [&] { catalogue.PictureByID(101); }}) {
      try {
        read();
        ADD_FAILURE() << c.file << " was read";
      } catch (const CatalogueError& error) {
        // The whole message is compared, so the three reads have to report the same cause in the
        // same words.
        EXPECT_EQ(std::string(error.what()), expected);
        EXPECT_EQ(error.Kind(), c.kind) << expected;
      }
    }
  }
}

}  // namespace
}  // namespace tolvek::test
