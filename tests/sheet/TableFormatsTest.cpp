// SPDX-License-Identifier: GPL-3.0-or-later
// CSV, TSV and JSON tables: what is written reads back cell for cell, and what cannot be read
// is named by its line and column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/CsvTable.h"
#include "sheet/JsonTable.h"
#include "sheet/TextTable.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

// The place stays at its default, since a cell made by hand comes from no text; ExpectSameCells
// therefore compares only text and the given flag.
TableCell Given(std::string text) { return {std::move(text), true, {}}; }

// Cells that stress every format: Cyrillic, quotes, each delimiter, line breaks, blanks at the
// edges, empty texts and absent cells.
TextTable AwkwardTable() {
  TextTable table;
  table.headings = {"Identifier", "Name", "Force"};
  // The second row's first cell holds all three delimiters, so whichever one is in use, that cell
  // has to be quoted. The lone TableCell{} is the absent cell, unlike Given(""), which is present
  // and empty.
  const std::vector<std::vector<TableCell>> rows = {
      {Given("sword"), Given("Меч \"Гром\""), Given("-3")},
      {Given("a,b;c\td"), Given("  blanks at the edges  "), Given("")},
      {Given("ёлка"), Given("line\r\nbreak and\nmore"), TableCell{}},
      {Given("\"quoted\""), Given("'single'"), Given("0x10")},
      {Given("tab\t"), Given("\\ back \\"), Given("\x01 control")},
  };
  for (const auto& cells : rows) table.records.push_back({0, cells});
  return table;
}

// Absent cells read back as empty given ones from delimited text, which cannot tell them apart.
void ExpectSameCells(const TextTable& written, const TextTable& read, bool absentKept) {
  // A failed ASSERT here leaves only this helper, and the calling test runs on. The sizes are
  // checked first because the loops index the read table by the sizes of the written one.
  ASSERT_EQ(read.headings, written.headings);
  ASSERT_EQ(read.records.size(), written.records.size());
  for (std::size_t r = 0; r < written.records.size(); ++r) {
    ASSERT_EQ(read.records[r].cells.size(), written.headings.size());
    for (std::size_t c = 0; c < written.headings.size(); ++c) {
      // The written table must have a cell for each heading in each record, absent ones included,
      // or this index runs past its end.
      const TableCell& want = written.records[r].cells[c];
      const TableCell& got = read.records[r].cells[c];
      EXPECT_EQ(got.text, want.text) << "row " << r << " column " << c;
      EXPECT_EQ(got.given, absentKept ? want.given : true) << "row " << r << " column " << c;
    }
  }
}

TEST(TableFormats, DelimitedTextReadsBackCellForCellWithEveryDelimiter) {
  for (const char delimiter : {',', ';', '\t'}) {
    SCOPED_TRACE(std::string("delimiter ") + delimiter);
    std::string text;
    WriteDelimited(AwkwardTable(), delimiter, text);
    // Read once with the delimiter left to be found, then with it named and a byte order mark in
    // front, so both ways into the reader meet the same awkward cells.
    ExpectSameCells(AwkwardTable(), ReadDelimited(text), false);
    ExpectSameCells(AwkwardTable(), ReadDelimited(std::string(kByteOrderMark) + text, delimiter), false);
  }
}

TEST(TableFormats, DelimitedTextIsWrittenByRfc4180) {
  TextTable table;
  table.headings = {"Identifier", "Name"};
  // The comma and the quotes force quoting, and each inner quote is doubled: say "hi" becomes
  // ""hi"" inside the outer pair.
  table.records.push_back({0, {Given("a"), Given("say \"hi\", then go")}});
  // The leading blank is enough to have " b" quoted. The absent cell leaves nothing between the
  // comma and the line end.
  table.records.push_back({0, {Given(" b"), TableCell{}}});
  std::string text;
  WriteDelimited(table, ',', text);
  EXPECT_EQ(text, "Identifier,Name\r\na,\"say \"\"hi\"\", then go\"\r\n\" b\",\r\n");
}

TEST(TableFormats, DelimitedTextKeepsWhatAReaderWouldOtherwiseDrop) {
  TextTable table;
  // Unquoted, these three bytes would open the text and be taken for the mark of the file; with a
  // quote before them they belong to the heading.
  table.headings = {"\xEF\xBB\xBFIdentifier"};
  // In a table of one column an empty cell would make an empty line, which the reader skips, so it
  // goes out as "". The absent cell in the next record is written the same way and reads back as
  // an empty given one.
  table.records.push_back({0, {Given("")}});
  table.records.push_back({0, {TableCell{}}});
  table.records.push_back({0, {Given("x")}});
  std::string text;
  WriteDelimited(table, ',', text);
  EXPECT_EQ(text, "\"\xEF\xBB\xBFIdentifier\"\r\n\"\"\r\n\"\"\r\nx\r\n")
      << "a byte order mark in the first cell, and empty records of one cell, would be dropped";
  ExpectSameCells(table, ReadDelimited(text), false);

  TextTable odd;
  // Only the heading line needs its empty last cell quoted. The record below ends in a bare comma,
  // which still reads as a third, empty cell because the heading line did not end with a
  // delimiter.
  odd.headings = {"sep=x", "Name", ""};
  odd.records.push_back({0, {Given("a"), Given("b"), Given("")}});
  text.clear();
  WriteDelimited(odd, ',', text);
  EXPECT_EQ(text, "\"sep=x\",Name,\"\"\r\na,b,\r\n")
      << "a first heading that reads as Excel's sep= line, and an empty last one that reads as a "
         "delimiter ending the line, would be dropped";
  ExpectSameCells(odd, ReadDelimited(text), false);
  TextTable sep;
  // The separator is a comma, so nothing else in this heading asks for quotes. Read as a sep= line
  // it would vanish, and "a" would become the heading.
  sep.headings = {"sep=;"};
  sep.records.push_back({0, {Given("a")}});
  text.clear();
  WriteDelimited(sep, ',', text);
  ExpectSameCells(sep, ReadDelimited(text), false);
}

// A delimiter at the end of the heading line changes how records are counted: "Identifier;Name;"
// gives two headings, so "axe;;" is axe and one empty cell, and "sword;Меч" fits as well. With
// "\r\r\n" the first CR ends the line and the CRLF is an empty line, which is skipped. "sep=x,y"
// has more than one character after the sign, so it stays a heading line.
TEST(TableFormats, DelimitedReadingAcceptsWhatSpreadsheetsWrite) {
  const struct {
    const char* label;
    std::string text;
    std::vector<std::string> headings;
    // The records only; the case with no lines after its headings expects none.
    std::vector<std::vector<std::string>> cells;
  } cases[] = {
      {"semicolons of a Russian Excel, with a BOM",
       "\xEF\xBB\xBFIdentifier;Name\r\nsword;Меч\r\n",
       {"Identifier", "Name"},
       {{"sword", "Меч"}}},
      {"LF line ends and a last line without one",
       "Identifier,Force\nsword,3\naxe,4",
       {"Identifier", "Force"},
       {{"sword", "3"}, {"axe", "4"}}},
      {"CR line ends and empty lines skipped",
       "Identifier\tForce\r\r\nsword\t3\r\r",
       {"Identifier", "Force"},
       {{"sword", "3"}}},
      {"blanks around headings", " Identifier , Force \r\nsword,3\r\n", {"Identifier", "Force"}, {{"sword", "3"}}},
      {"a quote inside an unquoted cell stays",
       "Identifier,Name\r\nsword,12\" blade\r\n",
       {"Identifier", "Name"},
       {{"sword", "12\" blade"}}},
      {"a delimiter inside quotes is text",
       "Identifier,Name\r\n\"a;b\",\"c,d\"\r\n",
       {"Identifier", "Name"},
       {{"a;b", "c,d"}}},
      {"one column: no delimiter to find", "Identifier\r\nsword\r\n", {"Identifier"}, {{"sword"}}},
      {"a trailing delimiter is an empty last cell",
       "Identifier,Name\r\nsword,\r\n",
       {"Identifier", "Name"},
       {{"sword", ""}}},
      {"a delimiter that ends every line makes no column",
       "Identifier;Name;\r\nsword;Меч;\r\naxe;;\r\n",
       {"Identifier", "Name"},
       {{"sword", "Меч"}, {"axe", ""}}},
      {"after a heading line that ends with one, a record may end without",
       "Identifier;Name;\r\nsword;Меч\r\n",
       {"Identifier", "Name"},
       {{"sword", "Меч"}}},
      {"Excel's sep= line names the delimiter",
       "sep=;\r\nIdentifier;Name,x\r\nsword;a,b\r\n",
       {"Identifier", "Name,x"},
       {{"sword", "a,b"}}},
      {"a sep= line after the byte order mark", "\xEF\xBB\xBFsep=\t\nIdentifier\tName\n", {"Identifier", "Name"}, {}},
      {"a heading sep=x,y is no sep= line", "sep=x,y\r\n1,2\r\n", {"sep=x", "y"}, {{"1", "2"}}},
      {"formula marks come off", "Identifier,Name\r\n'=1+1,\"'+7\"\r\n", {"Identifier", "Name"}, {{"=1+1", "+7"}}},
      {"an apostrophe before a text that needs none stays",
       "Identifier,Name\r\n'sword,'-3\r\n",
       {"Identifier", "Name"},
       {{"'sword", "'-3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // No delimiter is passed, so each case also tests how it is found, from a sep= line or from
    // the text.
    const TextTable table = ReadDelimited(c.text);
    EXPECT_EQ(table.headings, c.headings);
    // Stops the test before the loop indexes a record that was not read.
    ASSERT_EQ(table.records.size(), c.cells.size());
    for (std::size_t r = 0; r < c.cells.size(); ++r) {
      std::vector<std::string> got;
      for (const TableCell& cell : table.records[r].cells) got.push_back(cell.text);
      // Comparing whole rows also catches a cell too many or too few.
      EXPECT_EQ(got, c.cells[r]);
    }
  }
}

// The cases of the csv-spectrum suite, as other CSV readers are held to them.
TEST(TableFormats, DelimitedReadingPassesTheCsvSpectrumCases) {
  using Rows = std::vector<std::vector<std::string>>;
  const struct {
    const char* label;
    std::string text;
    Rows rows;  // the heading line first
  } cases[] = {
      {"simple", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
      {"simple_crlf", "a,b,c\r\n1,2,3\r\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
      {"comma_in_quotes",
       "first,last,address,city,zip\nJohn,Doe,120 any st.,\"Anytown, WW\",08123\n",
       {{"first", "last", "address", "city", "zip"}, {"John", "Doe", "120 any st.", "Anytown, WW", "08123"}}},
      {"empty", "a,b,c\n1,\"\",\"\"\n2,3,4\n", {{"a", "b", "c"}, {"1", "", ""}, {"2", "3", "4"}}},
      {"empty_crlf", "a,b,c\r\n1,\"\",\"\"\r\n2,3,4\r\n", {{"a", "b", "c"}, {"1", "", ""}, {"2", "3", "4"}}},
      {"escaped_quotes", "a,b\n1,\"ha \"\"ha\"\" ha\"\n3,4\n", {{"a", "b"}, {"1", "ha \"ha\" ha"}, {"3", "4"}}},
      {"json",
       "key,val\n1,\"{\"\"type\"\": \"\"Point\"\", \"\"coordinates\"\": [102.0, 0.5]}\"\n",
       {{"key", "val"}, {"1", "{\"type\": \"Point\", \"coordinates\": [102.0, 0.5]}"}}},
      {"newlines",
       "a,b,c\n1,2,3\n\"Once upon \na time\",5,6\n7,8,9\n",
       {{"a", "b", "c"}, {"1", "2", "3"}, {"Once upon \na time", "5", "6"}, {"7", "8", "9"}}},
      {"newlines_crlf",
       "a,b,c\r\n1,2,3\r\n\"Once upon \r\na time\",5,6\r\n7,8,9\r\n",
       {{"a", "b", "c"}, {"1", "2", "3"}, {"Once upon \r\na time", "5", "6"}, {"7", "8", "9"}}},
      {"quotes_and_newlines",
       "a,b\n1,\"ha \n\"\"ha\"\" \nha\"\n3,4\n",
       {{"a", "b"}, {"1", "ha \n\"ha\" \nha"}, {"3", "4"}}},
      {"utf8", "a,b,c\n1,2,3\n4,5,ʤ\n", {{"a", "b", "c"}, {"1", "2", "3"}, {"4", "5", "ʤ"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const TextTable table = ReadDelimited(c.text);
    // The headings go in as row 0, so one comparison covers the heading line and the records in
    // the layout of the expected rows.
    Rows rows = {table.headings};
    for (const TableRecord& record : table.records) {
      // The reference holds only until the next emplace_back, which may move the rows; it is used
      // within this one pass.
      std::vector<std::string>& row = rows.emplace_back();
      for (const TableCell& cell : record.cells) row.push_back(cell.text);
    }
    // Line breaks inside quotes must come through as written: the CRLF in "Once upon \r\na time"
    // is not turned into LF. A quoted empty cell reads as an empty text.
    EXPECT_EQ(rows, c.rows);
  }
}

// A text that a spreadsheet would take for a formula (and evaluate: a sum, a link, a web request)
// goes out after one apostrophe, which keeps it a text, and comes back as it was.
TEST(TableFormats, FormulaLookingTextsGoOutMarkedAndComeBackAsTheyWere) {
  // The reader takes off one apostrophe when what follows is a text the writer would mark. So '=1
  // itself must go out as ''=1, or it would come back as =1, while 'x needs nothing because x is
  // not marked. -3 goes out plain and -3.5 marked.
  const struct {
    std::string text;
    std::string written;  // the cell as WriteDelimited writes it with ","
  } cases[] = {
      {"=1+1", "'=1+1"},
      {"+7", "'+7"},
      {"-3", "-3"},
      {"-3.5", "'-3.5"},
      {"-", "'-"},
      {"--x", "'--x"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"=HYPERLINK(\"http://x\";\"Открыть\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"Открыть\"\")\""},
      {"\tx", "\"'\tx\""},
      {"\r=", "\"'\r=\""},
      {"'=1", "''=1"},
      {"''+", "'''+"},
      {"'-3", "''-3"},
      {"'x", "'x"},
      {"'", "'"},
      {"a=1", "a=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextTable table;
    table.headings = {"Identifier", "Name"};
    table.records.push_back({0, {Given("a"), Given(c.text)}});
    std::string text;
    WriteDelimited(table, ',', text);
    // The exact bytes are checked for the comma only, because quoting depends on the delimiter in
    // use; the loop below checks the round trip for all three.
    EXPECT_EQ(text, "Identifier,Name\r\na," + c.written + "\r\n");
    for (const char delimiter : {',', ';', '\t'}) {
      text.clear();
      WriteDelimited(table, delimiter, text);
      // The delimiter is found anew from the heading line's text each time. at() throws if the
      // record or cell is missing, which fails the test instead of reading past the end.
      EXPECT_EQ(ReadDelimited(text).records.at(0).cells.at(1).text, c.text);
    }
  }
}

TEST(TableFormats, CellsKnowTheirLineAndColumn) {
  const TextTable table = ReadDelimited("Identifier,Name,Force\r\nsword,\"two\r\nlines\",3\r\naxe,x,4\r\n");
  ASSERT_EQ(table.records.size(), 2u);
  // A record takes the line on which it begins, though its last cell lies one line further down.
  EXPECT_EQ(table.records[0].line, 2u);
  EXPECT_EQ(table.records[0].cells[2].place.line, 3u) << "after a cell of two lines";
  // Columns of delimited text count cells from 1, not characters.
  EXPECT_EQ(table.records[0].cells[2].place.column, 3u);
  EXPECT_EQ(table.records[1].line, 4u);
  EXPECT_EQ(table.records[1].cells[1].place.column, 2u);
}

TEST(TableFormats, UnreadableDelimitedTextIsNamedByLineAndColumn) {
  const struct {
    const char* label;
    std::string text;
    std::string message;
    // The kind is checked beside the message, so that callers can tell the problems apart without
    // reading the words.
    TableSyntax problem;
  } cases[] = {
      {"a quote never closed", "Identifier,Name\r\nsword,\"open\r\naxe,x\r\n",
       "line 2, column 2: the quoted cell that begins here is never closed", TableSyntax::UnclosedQuotedCell},
      {"text after a closing quote", "Identifier,Name\r\n\"a\"b,x\r\n",
       "line 2, column 1: text follows the closing quote", TableSyntax::TextAfterClosingQuote},
      {"too few cells", "Identifier,Name,Force\r\nsword,x,1\r\naxe,y\r\n",
       "line 3: 2 cells where the heading line has 3", TableSyntax::WrongCellCount},
      {"too many cells", "Identifier\r\nsword,x\r\n", "line 2: 2 cells where the heading line has 1",
       TableSyntax::WrongCellCount},
      {"nothing at all", "\xEF\xBB\xBF", "line 1: the table is empty", TableSyntax::EmptyTable},
      {"a sep= line alone", "sep=;\r\n", "line 1: the table is empty", TableSyntax::EmptyTable},
      {"a cell under a delimiter that ends the heading line", "Identifier,\r\nsword,x\r\n",
       "line 2: 2 cells where the heading line has 1", TableSyntax::WrongCellCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      ReadDelimited(c.text);
      ADD_FAILURE() << "read";
    } catch (const TableSyntaxError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_EQ(error.Problem(), c.problem) << error.what();
    }
  }
}

TEST(TableFormats, JsonReadsBackCellForCellAndKeepsAbsentCells) {
  std::string text;
  WriteJsonTable(AwkwardTable(), text);
  // Unlike delimited text, JSON tells an absent cell from an empty one, so the given flags must
  // match too.
  ExpectSameCells(AwkwardTable(), ReadJsonTable(text), true);
  EXPECT_TRUE(text.starts_with("[\n{\"Identifier\":\"sword\",\"Name\":\"Меч \\\"Гром\\\"\",\"Force\":\"-3\"},\n"));
  // The absent cell is written as a null member, not left out.
  EXPECT_NE(text.find("\"Force\":null}"), std::string::npos);
  EXPECT_NE(text.find("\\u0001 control"), std::string::npos);
  TextTable empty;
  empty.headings = {"Identifier"};
  text.clear();
  WriteJsonTable(empty, text);
  // The headings live only in the objects, so a table without records loses them; that is why only
  // the records are checked after reading it back.
  EXPECT_EQ(text, "[]\n");
  EXPECT_TRUE(ReadJsonTable(text).records.empty());
}

TEST(TableFormats, JsonAcceptsNumbersEscapesAndMembersInAnyOrder) {
  // The second object gives Luck before Identifier and leaves Force out, so cells have to be
  // placed by member name, not by position.
  const TextTable table = ReadJsonTable(
      "\xEF\xBB\xBF [ {\"Identifier\": \"a\", \"Force\": -3, \"Luck\": 1.5e2},\n"
      "  {\"Luck\": null, \"Identifier\": \"\\u0431\\ud83d\\ude00\\/\"} ]\n");
  // The columns stand in the order in which the members first appear.
  EXPECT_EQ(table.headings, (std::vector<std::string>{"Identifier", "Force", "Luck"}));
  ASSERT_EQ(table.records.size(), 2u);
  EXPECT_EQ(table.records[0].cells[1].text, "-3");
  // A number keeps its spelling: 1.5e2 is not turned into 150.
  EXPECT_EQ(table.records[0].cells[2].text, "1.5e2");
  EXPECT_EQ(table.records[1].cells[0].text, "б\xF0\x9F\x98\x80/");
  // A member left out (Force) and a null one (Luck, below) both read as absent.
  EXPECT_FALSE(table.records[1].cells[1].given);
  EXPECT_FALSE(table.records[1].cells[2].given);
  EXPECT_EQ(table.records[1].cells[0].place.line, 2u);
  // In JSON the column counts characters: the opening quote of this value is the 32nd on its line,
  // after two blanks, the brace, the Luck member and the key.
  EXPECT_EQ(table.records[1].cells[0].place.column, 32u);
}

TEST(TableFormats, UnreadableJsonIsNamedByLineAndColumn) {
  using enum TableSyntax;
  const struct {
    const char* label;
    std::string text;
    std::string message;
    TableSyntax problem;
  } cases[] = {
      {"not an array", "{\"Identifier\":\"a\"}", "line 1, column 1: a table must be an array", NotAnArray},
      {"a nested value", "[\n{\"Identifier\": [1]}]", "line 2, column 16: a cell must be a text, a number or null",
       BadCellValue},
      {"a boolean", "[{\"Identifier\":true}]", "line 1, column 16: a cell must be", BadCellValue},
      {"a member twice", "[{\"Force\":\"1\",\n \"FORCE\":\"2\", \"Force\":\"3\"}]",
       "line 2, column 15: the member \"Force\" appears twice", RepeatedMember},
      {"a raw line break in a text", "[{\"Name\":\"a\nb\"}]", "line 1, column 12: a control character",
       ControlCharacter},
      {"a lone surrogate", "[{\"Name\":\"\\ud800x\"}]", "a lone surrogate", LoneSurrogate},
      {"a missing comma", "[{\"Name\":\"a\" \"Force\":\"1\"}]", "line 1, column 14: expected \",\" or \"}\"",
       ExpectedCommaOrBrace},
      {"text after the table", "[]\n[]", "line 2, column 1: text follows the end of the table", TextAfterTable},
      {"a text never closed", "[{\"Name\":\"open", "a text is never closed", UnclosedText},
      {"Cyrillic counts as one column per letter", "[{\"Имя\":\"Меч\" x}]", "line 1, column 15: expected",
       ExpectedCommaOrBrace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      ReadJsonTable(c.text);
      ADD_FAILURE() << "read";
    } catch (const TableSyntaxError& error) {
      // Searched for anywhere in the text, because some of the expected messages are given without
      // their line and column.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
      EXPECT_EQ(error.Problem(), c.problem) << error.what();
    }
  }
}

}  // namespace
}  // namespace tolvek::test
