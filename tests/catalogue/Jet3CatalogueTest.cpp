// SPDX-License-Identifier: GPL-3.0-or-later
// Access 97 (Jet 3) files: text read in the code page that the header names or that the reads
// name in its place, and real Access 97 files that are no catalogue.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "tests/catalogue/CatalogueSamples.h"

namespace tolvek::test {
namespace {

// Runs catalogue reads on Access files and compares the decoded names, the pictures or the exact
// error text. The code page test copies a fixture to a scratch file, may overwrite the code page
// in its header, and reads it with or without a page given in the options. The other tests read
// files that lack one or both of the catalogue's tables, where each read must name the table it
// needs. These names are the expected result when the stored bytes are taken as Windows-1251, the
// empty last one included.
const std::vector<std::string> kCyrillic = {"Оружие", "Броня",   "Щит",        "Шлем", "Амулет",
                                            "Прочее", "Ёмкость", "Misc Latin", ""};
// The same Windows-1251 bytes read as Windows-1252.
const std::vector<std::string> kMojibake = {"Îðóæèå", "Áðîíÿ",   "Ùèò",        "Øëåì", "Àìóëåò",
                                            "Ïðî÷åå", "¨ìêîñòü", "Misc Latin", ""};

// The advice that ends each expected code page error, whether the page came from the header or
// from the option.
const char* const kNameIt =
    "name the code page that its text is in with --catalogue-code-page CP (1251 for Russian text)";

// A page given in the options wins over the header's: with 1251 in the header and 1252 named, the
// byte 0xCE reads as "Î" and not as "О". It also rescues a header that names an unknown page, and
// it changes nothing for the Jet 4 file.
TEST(Jet3CodePage, TheTypeNamesAreReadInTheHeadersCodePageOrInTheOneNamed) {
  const struct {
    const char* what;
    std::filesystem::path fixture;
    unsigned headerCodePage;                  // the code page the fixture's header names
    std::optional<unsigned> writtenCodePage;  // written over it
    std::optional<unsigned> named;            // the reads' code page
    std::vector<std::string> names;           // the offered types' names, when they read
    std::string cause;                        // else why they do not
  } cases[] = {
      {"a 1251 header", Jet3Fixture("catalogue-jet3.mdb"), 1251, {}, {}, kCyrillic, ""},
      {"a 1252 header over Windows-1251 text",
       Jet3Fixture("catalogue-jet3-cp1252hdr.mdb"),
       1252,
       {},
       {},
       kMojibake,
       ""},
      {"a 1252 header over Windows-1251 text, 1251 named",
       Jet3Fixture("catalogue-jet3-cp1252hdr.mdb"),
       1252,
       {},
       1251,
       kCyrillic,
       ""},
      {"a 1251 header, 1252 named", Jet3Fixture("catalogue-jet3.mdb"), 1251, {}, 1252, kMojibake, ""},
      {"an unknown code page in the header, 1251 named", Jet3Fixture("catalogue-jet3.mdb"), 1251, 65001, 1251,
       kCyrillic, ""},
      {"a Jet 4 file, which keeps UCS-2, 1252 named", JetCatalogueFixture(), 0, {}, 1252, kCyrillic, ""},
      // 0xFF, the "я" of Броня (row 2) in Windows-1251, is no character of Windows-1253.
      {"a 1253 header over Windows-1251 text",
       Jet3Fixture("catalogue-jet3.mdb"),
       1251,
       1253,
       {},
       {},
       std::string("column RusName of table ThingType holds a value that cannot be read: the text in row 2 is not "
                   "text of code page 1253, which its header names; ") +
           kNameIt},
      {"a 1251 header, 1253 named",
       Jet3Fixture("catalogue-jet3.mdb"),
       1251,
       {},
       1253,
       {},
       std::string("column RusName of table ThingType holds a value that cannot be read: the text in row 2 is not "
                   "text of code page 1253, which --catalogue-code-page names; ") +
           kNameIt},
      {"an unknown code page in the header",
       Jet3Fixture("catalogue-jet3.mdb"),
       1251,
       65001,
       {},
       {},
       std::string("it is an Access 97 (Jet 3) database whose header names code page 65001, which this program "
                   "cannot read text in; ") +
           kNameIt},
      {"an unknown code page named",
       Jet3Fixture("catalogue-jet3.mdb"),
       1251,
       {},
       65001,
       {},
       std::string("it is an Access 97 (Jet 3) database and code page 65001, which --catalogue-code-page names, is "
                   "not one this program can read text in; ") +
           kNameIt},
  };
  const ScratchFolder folder;
  // The cases share this one path, so the expected messages differ only in their cause.
  const std::string file = (folder / "db.mdb").string();
  for (const auto& c : cases) {
    std::string bytes = ReadExistingBytes(c.fixture);
    // The helper is given the page the header holds now as well as the new one, so headerCodePage
    // must match the fixture. Cases that write no page never use it, which is why the Jet 4 row
    // can hold 0.
    if (c.writtenCodePage) bytes = ChangeHeaderCodePage(bytes, c.headerCodePage, *c.writtenCodePage);
    WriteBytes(file, bytes);
    CatalogueReadOptions options;
    options.codePage = c.named;
    std::vector<TypeEntry> types;
    // Opening and reading are both inside the lambda, so an error from either step is caught and
    // compared.
    const std::string error = ErrorOf([&] { Catalogue(file, options).ListThingTypes(types); });
    // An empty cause marks a case that must read. A failing case stops after its message, and what
    // the read left in types is not looked at.
    if (!c.cause.empty()) {
      EXPECT_EQ(error, "Cannot read the catalogue " + file + ": " + c.cause) << c.what;
      continue;
    }
    EXPECT_EQ(error, "(no error)") << c.what;
    std::vector<std::string> names;
    // Names are collected in the order the read gave them, so the comparison covers order and
    // count as well as text.
    for (const TypeEntry& type : types) names.push_back(type.RusName);
    EXPECT_EQ(names, c.names) << c.what;
  }
}

TEST(Access97File, ThatIsNoCatalogueSaysWhichTableItLacks) {
  const ScratchFolder folder;
  for (const char* name : {"real/test2V1997.mdb", "real/testIndexCodesV1997.mdb", "real/charsetGBK.mdb"}) {
    const std::string file = (folder / "db.mdb").string();
    WriteBytes(file, ReadExistingBytes(Jet3Fixture(name)));
    // Opened outside ErrorOf: opening a database without the catalogue's tables must succeed, and
    // the lack shows only when something is read.
    const Catalogue catalogue(file);
    // The lambdas hold references to file and catalogue, so they may run only within this pass of
    // the loop. The last one is given the path and does not use the catalogue object.
    const struct {
      const char* read;
      std::function<void()> run;
      const char* table;
    } reads[] = {
        {"ListThingTypes",
         [&] {
           std::vector<TypeEntry> types;
           catalogue.ListThingTypes(types);
         },
         "ThingType"},
        {"ListTypePictures", [&] { catalogue.ListTypePictures(5); }, "ArtImages"},
        {"PictureByID", [&] { catalogue.PictureByID(101); }, "ArtImages"},
        {"ReadCatalogueTables", [&] { ReadCatalogueTables(file); }, "ThingType"},
    };
    // The first three reads share one catalogue, so a failed read must not change what the next
    // one reports.
    for (const auto& r : reads) {
      EXPECT_EQ(ErrorOf(r.run), "Cannot read the catalogue " + file + ": it has no table " + r.table)
          << name << ", " << r.read;
    }
  }
}

TEST(Access97File, WithArtImagesAloneAnswersItsPicturesAndLacksThingType) {
  const Catalogue catalogue(Jet3Fixture("catalogue-jet3-min.mdb").string());
  EXPECT_EQ(catalogue.ListTypePictures(5), (std::vector<StockPicture>{{101, FixturePicture("sword87a.gif"), 10, 20}}));
  EXPECT_EQ(catalogue.PictureByID(301), FixturePicture("helmet_anim4.gif"));
  std::vector<TypeEntry> types;
  // Only the clause about the table is looked for. Should the read succeed, ErrorOf's text would
  // not contain it and the check would fail. The picture reads above show that a missing ThingType
  // does not stop them.
  EXPECT_NE(ErrorOf([&] { catalogue.ListThingTypes(types); }).find("it has no table ThingType"), std::string::npos);
}

}  // namespace
}  // namespace tolvek::test
