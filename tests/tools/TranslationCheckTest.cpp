// SPDX-License-Identifier: GPL-3.0-or-later
// The build's translation check, run as the build runs it, on a scratch copy of the committed
// English translation that a case spoils: the check must fail and name every text it spoilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
namespace {

// Runs the translation check once on the committed file, which must pass, and then on copies that
// are each spoilt in a known way. The helpers edit the translation as plain text, so they depend
// on its exact tags and indentation. A case joins a spoiling function to the report lines it must
// cause; the expected texts are looked up in the committed file by the same search the spoiling
// functions use, so both speak of the same message.
const std::string kCommitted = std::string(TOLVEK_SOURCE_DIR) + "/translations/tolvek_en.ts";
const std::string kStaleText = "Текст, которого в программе нет";

constexpr const char* kPlainMessage = "    <message>";
constexpr const char* kPluralMessage = "    <message numerus=\"yes\">";

// The first message of the file of that kind whose text needs no XML escapes, as the check names
// it: its source text; and where that message starts and ends.
struct FirstMessage {
  std::string source;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The search tries one opening tag after another until a source text has neither an ampersand nor
// a line break. The plain opening ends in ">", so it does not match a plural message, whose tag
// goes on with an attribute. If nothing fits, the test is marked as failed and an empty range
// comes back.
FirstMessage FindFirstMessage(const std::string& ts, const std::string& opening = kPlainMessage) {
  for (std::size_t at = ts.find(opening); at != std::string::npos; at = ts.find(opening, at + 1)) {
    // The end lies behind the line break of the closing tag, so cutting from begin to end removes
    // whole lines and leaves the layout around them intact.
    const std::size_t end = ts.find("    </message>\n", at) + std::string("    </message>\n").size();
    const std::size_t source = ts.find("<source>", at) + std::string("<source>").size();
    const std::string text = ts.substr(source, ts.find("</source>", source) - source);
    if (text.find_first_of("&\n") == std::string::npos) return {text, at, end};
  }
  ADD_FAILURE() << "the translation has no message " << opening;
  return {};
}

std::string Untranslated(std::string ts) {
  const FirstMessage first = FindFirstMessage(ts);
  // The edit works on a cut-out of the message, so the search for the translation tags cannot run
  // into a later message.
  std::string message = ts.substr(first.begin, first.end - first.begin);
  const std::size_t open = message.find("<translation>");
  const std::size_t close = message.find("</translation>");
  message.replace(open, close + std::string("</translation>").size() - open,
                  "<translation type=\"unfinished\"></translation>");
  return ts.replace(first.begin, first.end - first.begin, message);
}

std::string WithAnEmptyPluralForm(std::string ts) {
  const FirstMessage first = FindFirstMessage(ts, kPluralMessage);
  // Just the first form is emptied: "<numerusform>%n files</numerusform>" becomes
  // "<numerusform></numerusform>", while the other forms and the message's attributes stay as they
  // were.
  const std::size_t open = ts.find("<numerusform>", first.begin) + std::string("<numerusform>").size();
  return ts.erase(open, ts.find("</numerusform>", open) - open);
}

std::string WithStaleText(std::string ts) {
  // The new message becomes the last one of the first context, indented like its neighbours.
  const std::size_t context = ts.find("</context>");
  return ts.insert(context, "    <message>\n        <source>" + kStaleText +
                                "</source>\n        <translation>A text the program lacks</translation>\n"
                                "    </message>\n");
}

std::string WithoutFirstMessage(std::string ts) {
  const FirstMessage first = FindFirstMessage(ts);
  return ts.erase(first.begin, first.end - first.begin);
}

// A line of the check's report: the fault, and the text it names.
enum class Text { FirstPlain, FirstPlural, Stale, None };
struct Named {
  const char* fault;
  Text text;
};

struct SpoiltCase {
  const char* what;
  std::function<std::string(const std::string&)> spoil;
  std::vector<Named> named;
};

// The fault and the quoted text must stand on the same line, so a fault named for another text
// does not count. Without a text, the fault alone is enough.
bool Reports(const std::string& report, const std::string& fault, const std::optional<std::string>& text) {
  std::size_t line = 0;
  while (line < report.size()) {
    // For a last line without a line break, find returns npos and min turns that into the report's
    // size; the next start is then past the end and the loop stops.
    const std::size_t end = std::min(report.find('\n', line), report.size());
    const std::string shown = report.substr(line, end - line);
    if (shown.find(fault) != std::string::npos && (!text || shown.find('"' + *text + '"') != std::string::npos)) {
      return true;
    }
    line = end + 1;
  }
  return false;
}

ChildResult RunCheck(const std::string& tsFile) {
  return RunProgram({TOLVEK_TRANSLATIONS_CHECK, tsFile, TOLVEK_LUPDATE_COMMAND_FILE});
}

TEST(TranslationCheck, PassesTheCommittedTranslation) {
  const ChildResult run = RunCheck(kCommitted);
  EXPECT_TRUE(run.Exited(0)) << run.err;
}

TEST(TranslationCheck, FailsNamingEveryUntranslatedStaleOrMissingText) {
  // The spoiling functions get this text and return a changed one, so the cases do not build on
  // each other.
  const std::string committed = ReadExistingBytes(kCommitted);
  const SpoiltCase cases[] = {
      {"one text untranslated and one stale",
       [](const std::string& ts) { return WithStaleText(Untranslated(ts)); },
       {{"untranslated: ", Text::FirstPlain}, {"no longer in the sources: ", Text::Stale}}},
      {"a plural form left empty", WithAnEmptyPluralForm, {{"untranslated: ", Text::FirstPlural}}},
      {"a text of the sources missing", WithoutFirstMessage, {{"not in the translation file: ", Text::FirstPlain}}},
      {"the file laid out otherwise",
       [](const std::string& ts) {
         // One extra line break before the first context changes the layout while all messages
         // stay the same, so the fault has no text to name.
         std::string moved = ts;
         return moved.insert(moved.find("<context>"), "\n");
       },
       {{"not as lupdate writes it", Text::None}}},
  };
  // The lookup uses the committed text because the spoilt copy may no longer hold the message, as
  // when it was removed.
  const auto textOf = [&](Text text) -> std::optional<std::string> {
    switch (text) {
      case Text::FirstPlain: return FindFirstMessage(committed).source;
      case Text::FirstPlural: return FindFirstMessage(committed, kPluralMessage).source;
      case Text::Stale: return kStaleText;
      case Text::None: break;
    }
    return std::nullopt;
  };
  for (const SpoiltCase& c : cases) {
    ScratchFolder scratch;
    const std::string copy = scratch.File("tolvek_en.ts");
    const std::string spoilt = c.spoil(committed);
    WriteBytes(copy, spoilt);
    const ChildResult run = RunCheck(copy);
    EXPECT_TRUE(run.Exited(1)) << c.what << ": " << run.err;
    for (const Named& named : c.named) {
      const std::optional<std::string> text = textOf(named.text);
      // The expected lines must be present; further lines in the report do not fail the case.
      EXPECT_TRUE(Reports(run.err, named.fault, text))
          << c.what << ": no \"" << named.fault << "\" line naming " << text.value_or("the file") << " in\n"
          << run.err;
    }
    // Comparing the bytes shows that the check reports a fault without repairing the file.
    EXPECT_EQ(ReadBytes(copy), spoilt) << c.what << ": the check changed the file it checks";
  }
}

}  // namespace
}  // namespace tolvek::test
