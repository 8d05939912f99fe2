// SPDX-License-Identifier: GPL-3.0-or-later
// Cells as spreadsheets and data-frame libraries write them, on their way into a things file:
// numbers with a fraction or an exponent, texts garbled by a wrong code page, the headings and
// type names of the table window's Russian form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/CsvTable.h"
#include "sheet/ImportPlan.h"
#include "sheet/JsonTable.h"
#include "sheet/NumberCells.h"
#include "sheet/RussianHeadings.h"
#include "sheet/TableExport.h"
#include "tests/sheet/SheetSamples.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

using test::Section;

// The keys the plan writes, as "Key=stored", thing after thing.
std::vector<std::string> Writes(const EditPlan& plan) {
  std::vector<std::string> writes;
  for (const ThingEdit& thing : plan.things) {
    for (const KeyEdit& key : thing.keys) writes.push_back(key.key + "=" + key.stored);
  }
  return writes;
}

// The refusals as "line L, column C: kind cell" for the kinds that name their cell.
std::string RefusalsOf(const std::string& file, const TextTable& table, const ImportOptions& options = {}) {
  try {
    const EditPlan plan = PlanImport(FileSnapshot::FromBytes(file), EditsFromTable(table), options);
    return "planned " + std::to_string(Writes(plan).size()) + " writes";
  } catch (const RefusedEdits& refused) {
    return refused.what();
  }
}

TEST(NumberCells, ReadExactlyAsDecimalNumbers) {
  using R = NumberCell::Reading;
  const struct {
    const char* text;
    R reading;
    std::int32_t value;
  } cases[] = {
      {"4.0", R::Whole, 4},
      {"-2.0", R::Whole, -2},
      {"1e2", R::Whole, 100},
      {"1E+1", R::Whole, 10},
      {"+7", R::Whole, 7},
      {"0.1e1", R::Whole, 1},
      {"1.50e1", R::Whole, 15},
      {"2500e-2", R::Whole, 25},
      {"-0.0", R::Whole, 0},
      {"0e999999999999999999", R::Whole, 0},
      {"5.", R::Whole, 5},
      {".5e1", R::Whole, 5},
      {"007.000", R::Whole, 7},
      {"2147483647", R::Whole, 2147483647},
      {"-2147483648.0", R::Whole, -2147483647 - 1},
      {"4.5", R::NotWhole, 0},
      {"0.05", R::NotWhole, 0},
      {"2.0000000001", R::NotWhole, 0},
      {"1e-1", R::NotWhole, 0},
      {"2147483648", R::BeyondRange, 0},
      {"-2147483649", R::BeyondRange, 0},
      {"1e10", R::BeyondRange, 0},
      {"1e999999999999999999", R::BeyondRange, 0},
      {"", R::NotANumber, 0},
      {".", R::NotANumber, 0},
      {"e5", R::NotANumber, 0},
      {"1e", R::NotANumber, 0},
      {" 4.0", R::NotANumber, 0},
      {"4,0", R::NotANumber, 0},
      {"0x10", R::NotANumber, 0},
      {"4.0abc", R::NotANumber, 0},
      {"--1", R::NotANumber, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const NumberCell number = ReadNumberCell(c.text);
    EXPECT_EQ(static_cast<int>(number.reading), static_cast<int>(c.reading));
    EXPECT_EQ(number.value, c.value);
  }
}

// pandas' read_csv and to_csv make a stat column of floats; JSON libraries write numbers as
// numbers. The number a cell denotes is written; one that is no whole number of 32 bits is
// refused by its place.
TEST(SpreadsheetCells, NumbersThatAreWholeAreWrittenAsIntegersAndOthersRefused) {
  const std::string file = Section("sword", {"Name=x", "ID=5", "Type=2", "Luck=16", "ImageID=0"});
  const struct {
    const char* label;
    TextTable table;
    std::vector<std::string> writes;
    std::string refusal;  // empty: planned
  } cases[] = {
      {"pandas' floats in CSV",
       ReadDelimited("Identifier,Force,Type,ID,Luck\r\nsword,4.0,2.0,5.0,16.0\r\n"),
       {"Force=4"},
       ""},
      {"exponents", ReadDelimited("Identifier,Force,Spite\r\nsword,1e2,1E+1\r\n"), {"Force=100", "Spite=10"}, ""},
      {"a negative float", ReadDelimited("Identifier,Dexterity\r\nsword,-2.0\r\n"), {"Dexterity=-2"}, ""},
      {"JSON numbers",
       ReadJsonTable("[{\"Identifier\":\"sword\",\"Force\":5.0,\"ImageID\":1e2}]"),
       {"Force=5", "ImageID=100"},
       ""},
      {"integer texts stay as typed",
       ReadDelimited("Identifier,Force,Luck\r\nsword,007,$11\r\n"),
       {"Force=007", "Luck=$11"},
       ""},
      {"a text that is no number stays as typed",
       ReadDelimited("Identifier,Force\r\nsword,abc\r\n"),
       {"Force=abc"},
       ""},
      {"a fraction",
       ReadDelimited("Identifier,Name,Force\r\nsword,y,4.5\r\n"),
       {},
       "line 2, column 3 (Force): 4.5 is not a whole number"},
      {"a JSON number past 32 bits",
       ReadJsonTable("[{\"Identifier\":\"sword\",\n \"Luck\":2147483648}]"),
       {},
       "line 2, column 9 (Luck): 2147483648 is beyond the whole numbers of 32 bits"},
      {"an exponent past 32 bits",
       ReadDelimited("Identifier,ID\r\nsword,1e10\r\n"),
       {},
       "line 2, column 2 (ID): 1e10 is beyond the whole numbers of 32 bits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      const EditPlan plan = PlanImport(FileSnapshot::FromBytes(file), EditsFromTable(c.table), {});
      EXPECT_EQ(Writes(plan), c.writes);
      EXPECT_EQ(c.refusal, "");
    } catch (const RefusedEdits& refused) {
      EXPECT_TRUE(std::string(refused.what()).starts_with(c.refusal)) << refused.what();
      ASSERT_EQ(refused.Refusals().size(), 1u);
      EXPECT_NE(refused.Refusals()[0].kind, Refusal::Kind::Other);
      EXPECT_TRUE(c.refusal.find(refused.Refusals()[0].text) != std::string::npos) << refused.Refusals()[0].text;
    }
  }
}

// What a spreadsheet makes of "Меч рыцаря" when it reads UTF-8 as Windows-1251 and saves the
// table again, or when it cannot write Cyrillic at all.
TEST(SpreadsheetCells, GarbledTextsAreRefusedUnlessForced) {
  const std::string file = Section("sword", {"Name=\xCC\xE5\xF7 \xF0\xFB\xF6\xE0\xF0\xFF"}) +
                           Section("axe", {"Name=Axe"}) + Section("bow", {});
  const struct {
    const char* label;
    std::string csv;
    std::string refusal;  // empty: planned without --force too
  } cases[] = {
      {"UTF-8 read as Windows-1251", "Identifier,Name\r\nsword,РњРµС‡ СЂС‹С†Р°СЂСЏ\r\n",
       "line 2, column 2 (Name): РњРµС‡ СЂС‹С†Р°СЂСЏ looks like UTF-8 read as Windows-1251 (as UTF-8 it reads Меч "
       "рыцаря)"},
      {"UTF-8 read as Windows-1251, with a control character",
       "Identifier,Name\r\nsword,\x1b"
       "Рњ\r\n",
       "line 2, column 2 (Name): \\x1BРњ looks like UTF-8 read as Windows-1251 (as UTF-8 it reads \\x1BМ)"},
      {"Cyrillic replaced by question marks", "Identifier,Name\r\nsword,??? ??????\r\n",
       "line 2, column 2 (Name): ??? ?????? looks like Cyrillic replaced by \"?\" where the file holds Cyrillic"},
      {"question marks for a key the thing lacks, in a file of Cyrillic", "Identifier,Name\r\nbow,?? ???\r\n",
       "line 2, column 2 (Name): ?? ??? looks like Cyrillic replaced"},
      {"a new thing's garbled identifier", "Identifier,Name\r\nРњРµС‡,x\r\n",
       "line 2, column 1 (Identifier): РњРµС‡ looks like UTF-8 read as Windows-1251"},
      {"question marks where the file holds Latin letters", "Identifier,Name\r\naxe,Axe??\r\n", ""},
      {"Russian text as it is", "Identifier,Name\r\nsword,Меч короля\r\n", ""},
      {"Russian text with a rare letter pair", "Identifier,Name\r\nsword,ВЁДРА\r\n", ""},
      {"an unchanged garbled text changes nothing", "Identifier\r\naxe\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ImportOptions options;
    options.create = true;
    const std::string refused = RefusalsOf(file, ReadDelimited(c.csv), options);
    if (c.refusal.empty()) {
      EXPECT_TRUE(refused.starts_with("planned")) << refused;
      continue;
    }
    EXPECT_TRUE(refused.starts_with(c.refusal)) << refused;
    options.force = true;
    EXPECT_TRUE(RefusalsOf(file, ReadDelimited(c.csv), options).starts_with("planned")) << "with --force";
  }
}

TEST(SpreadsheetCells, ReplacementCharactersAreRefusedAsTextsAProgramLost) {
  const std::string refused =
      RefusalsOf(Section("sword", {}), ReadDelimited("Identifier,Name\r\nsword,\xEF\xBF\xBD\xEF\xBF\xBD x\r\n"));
  EXPECT_TRUE(refused.starts_with("line 2, column 2 (Name): holds U+FFFD, the mark a program leaves")) << refused;
}

// A refusal names a heading as the table gave it, not converted once more on its way.
TEST(SpreadsheetCells, RefusalsEchoHeadingsAsTheyWereRead) {
  const struct {
    std::string csv;
    std::string refusal;
  } cases[] = {
      {"Identifier,Имечко\r\n", "line 1, column 2: unknown column Имечко"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFIdentifier,Name\r\n", "line 1, column 1: unknown column \\uFEFFIdentifier"},
      {"Identifier,\"Name\x01\"\r\n", "line 1, column 2: unknown column Name\\x01; did you mean Name?"},
      {"Identifier,Force,Сила\r\n", "line 1, column 3: the column Force appears twice (here as Сила)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.csv);
    const std::string refused = RefusalsOf(Section("sword", {}), ReadDelimited(c.csv));
    EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
  }
}

// The table window's Russian form of the table, its type names among it, reads back as no
// change; and a table may mix the forms.
TEST(SpreadsheetCells, TheRussianFormReadsBackAsTheKeysForm) {
  const std::string file = Section("sword", {"Name=\xCC\xE5\xF7", "ID=5", "Type=2"}) +
                           Section("axe", {"Name=x", "Type=$7"}) + Section("bow", {"Type=9"}) + Section("none", {});
  const TypeNames types({{2, "Меч"}, {7, "Топор"}, {8, "Лук"}, {8, "Лук"}, {9, "Лук"}});
  ImportOptions options;
  options.typeIdNamed = [&](std::string_view name) { return types.IdOf(name); };
  const FileSnapshot snapshot = FileSnapshot::FromBytes(file);
  TextTable russian = ThingsTable(snapshot);
  UseRussianHeadings(russian, types);
  ASSERT_GE(russian.headings.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(russian.headings.begin(), russian.headings.begin() + 8),
            (std::vector<std::string>{"Идентификатор", "Название", "ID", "Тип", "Мин.урон", "Макс.урон", "Сила",
                                      "Ловкость"}));
  EXPECT_EQ(russian.headings.back(), "ImageID");
  EXPECT_EQ(russian.records[0].cells[3].text, "Меч");
  EXPECT_EQ(russian.records[1].cells[3].text, "Топор");
  EXPECT_EQ(russian.records[2].cells[3].text, "Тип 9") << "a name two types share is none";
  EXPECT_FALSE(russian.records[3].cells[3].given);
  std::string csv;
  WriteDelimited(russian, ';', csv);
  EXPECT_TRUE(PlanImport(snapshot, EditsFromTable(ReadDelimited(csv)), options).Empty());

  const EditPlan plan =
      PlanImport(snapshot,
                 EditsFromTable(ReadDelimited("идентификатор;ТИП;Force;кул.бой противника\r\nsword;топор;1;2\r\n"
                                              "axe;Тип 3;1;2\r\nbow;8;1;2\r\n")),
                 options);
  EXPECT_EQ(Writes(plan), (std::vector<std::string>{"Type=7", "Force=1", "AntiHandFight=2", "Type=3", "Force=1",
                                                    "AntiHandFight=2", "Type=8", "Force=1", "AntiHandFight=2"}));
  EXPECT_EQ(RefusalsOf(file, ReadDelimited("Identifier;Тип\r\nsword;Мечь\r\n"), options),
            "line 2, column 2 (Type): Мечь is neither a whole number nor the name of a type of the catalogue");
  options.typeIdNamed = [](std::string_view) -> std::optional<std::int32_t> {
    throw std::runtime_error("Unable to read db.mdb");
  };
  EXPECT_EQ(RefusalsOf(file, ReadDelimited("Identifier;Тип\r\nsword;Меч\r\naxe;Тип 7\r\n"), options),
            "line 2, column 2 (Type): Меч is not a whole number, and the type names could not be read: Unable to "
            "read db.mdb");
}

}  // namespace
}  // namespace tolvek::test
