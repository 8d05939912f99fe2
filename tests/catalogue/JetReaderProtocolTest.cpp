// SPDX-License-Identifier: GPL-3.0-or-later
// The answers of the Jet reader process: whole answers come back as they were, an answer cut short
// (the reader stopped while writing) or an error answer raises CatalogueError.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>

#include "catalogue/CatalogueFailure.h"
#include "catalogue/JetReaderProtocol.h"

namespace tolvek::test {
namespace {

// Encodes sample answers of four kinds and the errors a reader can send, then decodes them whole,
// shortened and lengthened. Each Kind pairs encoded bytes with the decoder that must restore the
// same value, and the two parameterized tests run for every Kind. The file name is passed to the
// decoders and appears in the error texts; it stands above kSentErrors because that array uses it
// while it is being initialized.
const std::string kFile = "db.mdb";

CatalogueTables SampleTables() {
  CatalogueTables tables;
  tables.thingTypes = {{5, std::string("\xD0\x9E\xD1\x80\xD1\x83\xD0\xB6\xD0\xB8\xD0\xB5"), true},
                       {16, std::nullopt, false}};
  // The length 8 is spelled out because the image holds a NUL after its six letters, where a plain
  // C string would end. The second row has no image, one absent number and a negative one.
  tables.artImages = {{101, 5, std::string("GIF87a\0\x01", 8), 10, 20}, {202, 2, std::nullopt, std::nullopt, -3}};
  return tables;
}

struct Kind {
  const char* name;
  std::string answer;
  // Decodes and compares with what was encoded.
  std::function<bool(std::string_view)> decodesToTheSame;
};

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

// GoogleTest finds this overload by the parameter's type and prints the name, not the raw bytes of
// the struct.
void PrintTo(const Kind& param, std::ostream* out) { *out << param.name; }

class JetReaderAnswer : public ::testing::TestWithParam<Kind> {};

TEST_P(JetReaderAnswer, ComesBackWholeOrFailsWhenCutShort) {
  const Kind& kind = GetParam();
  EXPECT_TRUE(kind.decodesToTheSame(kind.answer));
  // Tries every proper prefix, the empty one included: an answer of 20 bytes is cut to 0 through
  // 19.
  for (std::size_t length = 0; length < kind.answer.size(); ++length) {
    EXPECT_THROW(kind.decodesToTheSame(std::string_view(kind.answer).substr(0, length)), CatalogueError)
        << "cut to " << length << " of " << kind.answer.size() << " bytes";
  }
  // A decoder must also use up its input exactly, so one surplus byte is an error.
  EXPECT_THROW(kind.decodesToTheSame(kind.answer + "x"), CatalogueError);
}

// Errors whose every argument field is filled by one of them.
const CatalogueError kSentErrors[] = {
    MissingColumn(kFile, "ArtImages", "Image"),
    SystemFailure(CatalogueFaultKind::CannotOpen, kFile, "the file cannot be opened", EACCES),
    LimitFailure(CatalogueFaultKind::TimedOut, kFile, "reading it did not finish within 60 s", 60000),
    PathFailure(CatalogueFaultKind::ReaderMissing, kFile, "its reader is not installed", "/x/reader"),
};

TEST_P(JetReaderAnswer, AnErrorAnswerRaisesTheErrorItCarries) {
  for (const CatalogueError& sent : kSentErrors) {
    const std::string answer = jetreader::EncodeError(sent);
    try {
      // The result is ignored, since the decoder must throw before it returns, whichever kind of
      // answer it expected.
      GetParam().decodesToTheSame(answer);
      ADD_FAILURE() << "an error answer decoded";
    } catch (const CatalogueError& error) {
      EXPECT_EQ(error.Fault(), sent.Fault()) << sent.what();
      EXPECT_STREQ(error.what(), sent.what());
    }
    // Cut short, it is the reader's broken answer, not the error it was sending.
    try {
      // Losing just the last byte must already turn the answer into the decoder's own error.
      GetParam().decodesToTheSame(std::string_view(answer).substr(0, answer.size() - 1));
      ADD_FAILURE() << "a cut error answer decoded";
    } catch (const CatalogueError& error) {
      EXPECT_EQ(error.Kind(), CatalogueFaultKind::Unreadable) << error.what();
      EXPECT_STREQ(error.what(),
                   "Cannot read the catalogue db.mdb: its reader tolvek-jet-reader gave an answer cut short");
    }
  }
}

// The name becomes the end of the test's name, as in "/Types", so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryRead, JetReaderAnswer, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tolvek::test
