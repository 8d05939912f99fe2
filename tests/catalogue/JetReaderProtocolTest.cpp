// The answers of the Jet reader process: whole answers come back as they were, an answer cut short
// (the reader stopped while writing) or an error answer raises CatalogueError.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "catalogue/JetReaderProtocol.h"

namespace tolvek::test {
namespace {

const std::string kFile = "db.mdb";

// Covers values that are easy to lose: NULL beside present ones, a negative number and a picture
// with a zero byte inside, whose length of 8 is given because the literal would otherwise end
// after GIF87a.
CatalogueTables SampleTables() {
  CatalogueTables tables;
  tables.thingTypes = {{5, std::string("\xD0\x9E\xD1\x80\xD1\x83\xD0\xB6\xD0\xB8\xD0\xB5"), true},
                       {16, std::nullopt, false}};
  tables.artImages = {{101, 5, std::string("GIF87a\0\x01", 8), 10, 20}, {202, 2, std::nullopt, std::nullopt, -3}};
  return tables;
}

struct Kind {
  const char* name;
  // Encoded once, while kKinds is initialised; the tests work on views and copies and leave it
  // whole.
  std::string answer;
  // Decodes and compares with what was encoded.
  std::function<bool(std::string_view)> decodesToTheSame;
};

// The first three samples end in an item with an empty string, which must come back as an item and
// not be taken for the end of the answer.
const Kind kKinds[] = {
    {"Types", jetreader::Encode(std::vector<TypeEntry>{{"a", 1}, {"", -3}}),
     [](std::string_view answer) {
       return jetreader::DecodeThingTypes(answer, kFile) == std::vector<TypeEntry>{{"a", 1}, {"", -3}};
     }},
    {"Pictures", jetreader::Encode(std::vector<StockPicture>{{7, "GIF89a", 1, 2}, {0, "", 0, 0}}),
     [](std::string_view answer) {
       return jetreader::DecodePictures(answer, kFile) == std::vector<StockPicture>{{7, "GIF89a", 1, 2}, {0, "", 0, 0}};
     }},
    {"Images", jetreader::Encode(std::vector<std::string>{"GIF87a", ""}),
     [](std::string_view answer) {
       return jetreader::DecodeImages(answer, kFile) == std::vector<std::string>{"GIF87a", ""};
     }},
    {"Tables", jetreader::Encode(SampleTables()),
     [](std::string_view answer) { return jetreader::DecodeTables(answer, kFile) == SampleTables(); }},
};

void PrintTo(const Kind& param, std::ostream* out) { *out << param.name; }

class JetReaderAnswer : public ::testing::TestWithParam<Kind> {};

TEST_P(JetReaderAnswer, ComesBackWholeOrFailsWhenCutShort) {
  const Kind& kind = GetParam();
  EXPECT_TRUE(kind.decodesToTheSame(kind.answer));
  // Each length from 0 up to one byte short has to throw, so a decoder may not take a shorter list
  // as complete when the cut falls between two items.
  for (std::size_t length = 0; length < kind.answer.size(); ++length) {
    EXPECT_THROW(kind.decodesToTheSame(std::string_view(kind.answer).substr(0, length)), CatalogueError)
        << "cut to " << length << " of " << kind.answer.size() << " bytes";
  }
  // One byte too many is an error as well: a decoder has to use up the whole answer.
  EXPECT_THROW(kind.decodesToTheSame(kind.answer + "x"), CatalogueError);
}

TEST_P(JetReaderAnswer, AnErrorAnswerRaisesItsMessage) {
  try {
    // The decoder of each kind has to recognise an error answer. The message already names the
    // file, so it comes back unchanged, with nothing put before it.
    GetParam().decodesToTheSame(jetreader::EncodeError("Cannot read the catalogue db.mdb: it has no table ThingType"));
    ADD_FAILURE() << "an error answer decoded";
  } catch (const CatalogueError& error) {
    EXPECT_STREQ(error.what(), "Cannot read the catalogue db.mdb: it has no table ThingType");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRead, JetReaderAnswer, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tolvek::test
