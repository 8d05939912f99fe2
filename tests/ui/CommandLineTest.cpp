// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's command line: what it asks for, and a things file named on it opened exactly as
// the file box's dialog opens the same file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/FileNames.h"
#include "ui/FilenameEdit.h"
#include "ui/desktop/CommandLine.h"

namespace tolvek::test {
namespace {

using Action = CommandLine::Action;
using test::Section;
using test::Sections;
using test::WorkflowWindow;

// Feeds argument lists to the parser and compares the action, names, code page and error that come
// back, then passes file names to OpenFromArguments and looks at the window. One test drives two
// windows, one by argument and one by the file box's dialog, and compares them through a Shown
// snapshot. Another follows a name that is not UTF-8 from argv to the saved file, and a table of
// byte strings checks the name conversion in both directions. The test that changes the current
// folder, which the whole process shares, puts it back.
struct ParseCase {
  const char* name;
  QStringList arguments;  // after the program's name
  Action action;
  QString thingsFile;
  // A row that leaves this out still checks it: the parsed name must then be empty.
  QString catalogueFile = {};
  // No value is itself an expectation, so a parser that filled in a default such as 1251 would
  // fail the rows that omit it.
  std::optional<unsigned> codePage = {};
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsWhatTheArgumentsAskFor) {
  const ParseCase& c = GetParam();
  const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("tolvek")} + c.arguments);
  EXPECT_EQ(line.action, c.action);
  EXPECT_EQ(line.thingsFile.toStdString(), c.thingsFile.toStdString());
  EXPECT_EQ(line.catalogueFile.toStdString(), c.catalogueFile.toStdString());
  EXPECT_EQ(line.catalogueCodePage, c.codePage);
  EXPECT_EQ(CatalogueOptionsOf(line).codePage, c.codePage);
  // Checks both ways: a refused line must have a text to show, and a line with another action must
  // have none, even where help overrides an error.
  EXPECT_EQ(line.error.isEmpty(), c.action != Action::Error) << line.error.toStdString();
}

// Rows that end in Error, Help or Version leave the names empty, so the parser must not hand back
// a name it has already read: -v things.prt gives Version with no things file. Each row's name
// becomes part of a test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ParseTest,
    testing::Values(
        ParseCase{"Nothing", {}, Action::Run, {}}, ParseCase{"OneFile", {"things.prt"}, Action::Run, "things.prt"},
        ParseCase{"FileWithASpaceAndCyrillic", {"/tmp/мои вещи.prt"}, Action::Run, "/tmp/мои вещи.prt"},
        ParseCase{"FileThatLooksLikeAnOptionAfterTheEndOfOptions", {"--", "-x.prt"}, Action::Run, "-x.prt"},
        ParseCase{"HelpAfterTheEndOfOptionsIsAFile", {"--", "--help"}, Action::Run, "--help"},
        ParseCase{
            "CatalogueAndFile", {"--catalogue", "/srv/игра/db.mdb", "a.prt"}, Action::Run, "a.prt", "/srv/игра/db.mdb"},
        ParseCase{
            "CatalogueWithEqualsAfterTheFile", {"a.prt", "--catalogue=c.sqlite"}, Action::Run, "a.prt", "c.sqlite"},
        ParseCase{"CatalogueWithoutItsName", {"--catalogue"}, Action::Error, {}},
        ParseCase{"CatalogueWithAnEmptyName", {"--catalogue", ""}, Action::Error, {}},
        ParseCase{"CodePage", {"--catalogue-code-page", "1251", "a.prt"}, Action::Run, "a.prt", {}, 1251},
        ParseCase{"CodePageWithEquals", {"--catalogue-code-page=866"}, Action::Run, {}, {}, 866},
        ParseCase{"CodePageUnknown", {"--catalogue-code-page", "65001"}, Action::Error, {}},
        ParseCase{"CodePageByName", {"--catalogue-code-page", "cp1251"}, Action::Error, {}},
        ParseCase{"CodePageWithoutItsNumber", {"a.prt", "--catalogue-code-page"}, Action::Error, {}},
        ParseCase{"TwoFiles", {"a.prt", "b.prt"}, Action::Error, {}},
        ParseCase{"UnknownOption", {"--bogus", "a.prt"}, Action::Error, {}},
        ParseCase{"HelpLong", {"--help"}, Action::Help, {}}, ParseCase{"HelpShort", {"-h"}, Action::Help, {}},
        // Before QApplication has taken its options out, they must not stop --help and --version.
        ParseCase{"HelpAmongQtOptions", {"-platform", "offscreen", "--help"}, Action::Help, {}},
        ParseCase{"HelpWinsOverAnError", {"a.prt", "b.prt", "--bogus", "-h"}, Action::Help, {}},
        ParseCase{"VersionLong", {"--version"}, Action::Version, {}},
        ParseCase{"VersionShort", {"-v", "things.prt"}, Action::Version, {}},
        ParseCase{"VersionAmongQtOptions", {"-style", "fusion", "--version"}, Action::Version, {}}),
    [](const testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

TEST(CommandLine, VersionNamesTheVersionAndACommit) {
  const QString text = VersionText();
  // The plus sign demands at least one character between the brackets. The version number is
  // spelled out and has to change together with the one VersionText prints.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^tolvek 3\\.1 \\([A-Za-z0-9._+ -]+\\)\\n$")).match(text).hasMatch())
      << text.toStdString();
}

TEST(CommandLine, HelpNamesEveryOptionItTakes) {
  const QString text = HelpText();
  for (const char* option : {"-h, --help", "-v, --version", "--catalogue PATH", "--catalogue-code-page CP", "[FILE]"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(option))) << option;
  }
}

// What a window shows after opening a file: the workflow's state, the editors, the file box and
// where its dialog starts, and every box shown.
struct Shown {
  test::Observed observed;
  std::string name;
  std::string force;
  std::string fileBox;
  std::string dialogFolder;
  std::vector<std::string> boxes;
  // Compares all the fields, so a field added to the struct joins the comparison by itself, while
  // PrintTo has to be extended by hand.
  friend bool operator==(const Shown&, const Shown&) = default;
};

// The initialisers follow the field order of Shown. Four neighbouring fields are strings, so
// swapping two would still compile. The box list is copied, so boxes shown later do not alter a
// snapshot.
Shown ShownBy(WorkflowWindow& window) {
  return {window.Observe(),
          window.Find<QLineEdit>("NameEdit")->text().toStdString(),
          window.Find<QLineEdit>("ForceEdit")->text().toStdString(),
          window.Find<FilenameEdit>("FilenameEdit1")->text().toStdString(),
          window.Find<FilenameEdit>("FilenameEdit1")->initialDir().toStdString(),
          window.boxes.shown};
}

void PrintTo(const Shown& s, std::ostream* out) {
  *out << s.observed << " name=" << s.name << " Force=" << s.force << " file box=" << s.fileBox
       << " dialog folder=" << s.dialogFolder << " boxes:";
  for (const std::string& box : s.boxes) *out << " [" << box << "]";
}

struct OpenCase {
  const char* name;
  const char* fileName;    // in the window's folder; "" for none
  const char* contents;    // written there first; nullptr: nothing is written
  bool makeFolder;         // the name is a folder
  const char* stateAfter;  // nullptr: whatever the dialog gives
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class OpenFromArgumentsTest : public testing::TestWithParam<OpenCase> {};

// The file named on the command line, relative to the current folder, against the same file chosen
// in the dialog of a window started the same way: everything the user sees is the same.
TEST_P(OpenFromArgumentsTest, OpensTheFileAsTheFileBoxDialogDoes) {
  const OpenCase& c = GetParam();
  const std::string three =
      Sections({{.identifier = "one", .name = "Первая", .id = 20001},
                {.identifier = "two", .name = "Вторая", .id = 20002},
                {.identifier = "three", .name = "Третья", .id = 20003, .stats = {{"Force", "7"}}}});
  WorkflowWindow byArguments;
  // The second window's dialog will return this full path; the argument keeps the bare name, which
  // resolves to the same file while the window's folder is current.
  const QString full = byArguments.Path(c.fileName);
  if (c.makeFolder) {
    ASSERT_TRUE(QDir().mkpath(full));
  }
  // A leading asterisk stands for the three sections built above, because the table holds plain
  // string literals; other contents are written as they stand.
  if (c.contents != nullptr) byArguments.WriteFile(c.fileName, c.contents[0] == '*' ? three : c.contents);

  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(byArguments.folder.path()));
  OpenFromArguments(*byArguments.form, byArguments.boxes, QString::fromUtf8(c.fileName));
  ASSERT_TRUE(QDir::setCurrent(before));

  // This window opens the file in the first window's folder, not a copy in its own, so the file
  // box texts and dialog folders can be compared literally.
  WorkflowWindow byDialog;
  if (c.fileName[0] != '\0') {
    byDialog.boxes.fileAnswers.push_back(full);
    byDialog.Find<FilenameEdit>("FilenameEdit1")->OpenDialog();
    // The dialog is the first box recorded. An opening by argument has no such entry, and whatever
    // follows it, such as an error, must match on both sides.
    byDialog.boxes.shown.erase(byDialog.boxes.shown.begin());  // the dialog itself
  }
  const Shown shown = ShownBy(byArguments);
  EXPECT_EQ(shown, ShownBy(byDialog));
  if (c.stateAfter != nullptr) {
    EXPECT_EQ(shown.observed.state, c.stateAfter);
  }
  if (c.contents == nullptr && !c.makeFolder && c.fileName[0] != '\0') {
    EXPECT_FALSE(byArguments.FileBytes(c.fileName)) << "opening a new name wrote the file";
  }
}

// The last column fixes the state itself, since two windows going wrong in the same way would
// still be equal. The folder row leaves it open and relies on the comparison alone.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, OpenFromArgumentsTest,
    testing::Values(OpenCase{"ThreeThingsLoadsTheLast", "things.prt", "*", false, "Thing loaded"},
                    OpenCase{"NameWithASpaceShowsInQuotes", "мои вещи.prt", "*", false, "Thing loaded"},
                    OpenCase{"FileWithoutSections", "empty.prt", "; nothing here\r\n", false, "No thing"},
                    OpenCase{"NameThatDoesNotExistYet", "new.prt", nullptr, false, "No thing"},
                    OpenCase{"Folder", "folder.prt", nullptr, true, nullptr},
                    OpenCase{"NoNameOpensNothing", "", nullptr, false, "No file"}),
    [](const testing::TestParamInfo<OpenCase>& param) { return std::string(param.param.name); });

// A Windows-1251 name, as unzip leaves it: the file itself opens and takes the saves.
TEST(CommandLine, ANameThatIsNotUtf8OpensThatFileAndSavesIntoIt) {
  WorkflowWindow window;
  // CC opens a two-byte UTF-8 sequence, but E5 is no continuation byte, so these bytes cannot be
  // decoded as UTF-8. The full stop ends the last hex escape; a hex digit in its place would be
  // read as part of it.
  const std::string bytes = "\xcc\xe5\xf7.prt";  // "Меч.prt" in Windows-1251
  // The folder is turned into file system bytes and joined as bytes, so path holds the odd name
  // without a trip through QString.
  const std::string folder = QFile::encodeName(window.folder.path()).toStdString();
  const std::string path = folder + "/" + bytes;
  {
    std::ofstream file(path, std::ios::binary);
    file << Section({.identifier = "sword", .name = "Меч", .stats = {{"Force", "7"}}});
  }
  std::string program = "tolvek";
  std::string argument = path;
  char* argv[] = {program.data(), argument.data(), nullptr};
  const CommandLine line = ParseCommandLine(ArgumentsOf(2, argv));
  ASSERT_EQ(line.action, Action::Run);
  OpenFromArguments(*window.form, window.boxes, line.thingsFile);
  EXPECT_EQ(window.Observe().items, std::vector<std::string>{"sword"});
  EXPECT_EQ(window.Find<QLineEdit>("ForceEdit")->text().toStdString(), "7");
  window.SetEditor("ForceEdit", "8");
  window.Save();
  std::ifstream saved(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Force=8"), std::string::npos) << "saved into the file named";
  // A save under a re-encoded name would leave the Force=7 original in place and raise this count
  // to 2.
  EXPECT_EQ(QDir(window.folder.path()).entryList(QDir::Files).size(), 1) << "no file of another name made";
}

TEST(FileNames, EveryByteOfANameComesBackAndUtf8ReadsAsText) {
  const struct {
    const char* what;
    std::string bytes;
    QString text;  // empty: not checked
  } cases[] = {
      {"ASCII", "things.prt", QStringLiteral("things.prt")},
      {"Cyrillic in UTF-8", "\xd0\x9c\xd0\xb5\xd1\x87.prt", QStringLiteral("Меч.prt")},
      {"a character beyond the first plane", "\xf0\x9f\x97\xa1", QString::fromUtf8("\xf0\x9f\x97\xa1")},
      {"Windows-1251", "\xcc\xe5\xf7.prt", {}},
      {"a sequence cut short", "a\xd0", {}},
      {"an overlong form", "\xc0\xaf", {}},
      {"an encoded surrogate", "\xed\xa0\x80", {}},
      {"every byte from 0x80",
       [] {
         std::string all;
         // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop
         // would not end. The result is 128 bytes.
         for (int b = 0x80; b <= 0xFF; ++b) all += static_cast<char>(b);
         return all;
       }(),
       {}},
  };
  for (const auto& c : cases) {
    const QString text = FileNameText(c.bytes);
    // The round trip covers malformed input too. A lenient decoder would read the overlong C0 AF
    // as a slash and give back the single byte 2F, so the original name would be lost.
    EXPECT_EQ(FileNameBytes(text), c.bytes) << c.what;
    if (!c.text.isEmpty()) {
      EXPECT_EQ(text, c.text) << c.what;
    }
  }
}

TEST(CommandLine, OpenedThingShowsItsStoredValues) {
  WorkflowWindow window;
  window.WriteFile("things.prt", Section({.identifier = "sword", .name = "Меч", .stats = {{"Force", "7"}}}));
  OpenFromArguments(*window.form, window.boxes, window.Path("things.prt"));
  EXPECT_EQ(window.Find<QLineEdit>("NameEdit")->text().toStdString(), "Меч");
  EXPECT_EQ(window.Find<QLineEdit>("ForceEdit")->text().toStdString(), "7");
  EXPECT_EQ(window.Find<FilenameEdit>("FilenameEdit1")->fileName(), window.Path("things.prt"));
  EXPECT_TRUE(window.boxes.shown.empty());
}

}  // namespace
}  // namespace tolvek::test
