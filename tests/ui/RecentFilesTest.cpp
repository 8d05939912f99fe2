// SPDX-License-Identifier: GPL-3.0-or-later
// The recent things files: the last ten opened, in Файл → Недавние and as the actions of the
// desktop entry, which must stay an entry the desktop takes.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/FileNames.h"
#include "ui/FilenameEdit.h"
#include "ui/RecentFiles.h"
#include "ui/desktop/RecentActions.h"

namespace tolvek::test {
namespace {

// Drives a harness window through opening files and compares what the menu of recent files then
// offers, and checks the desktop entry made for such files. The menu is read after its
// about-to-show signal is emitted by hand, since no test pops it up, and a disabled entry is
// marked in the text. The desktop tests keep a user and a system folder under one scratch folder;
// the last one leads the window to them through environment variables.
QStringList MenuEntries(WorkflowWindow& w) {
  auto* menu = w.form->findChild<QMenu*>("RecentMenu");
  emit menu->aboutToShow();
  QStringList entries;
  for (const QAction* action : menu->actions())
    entries.push_back(action->text() + (action->isEnabled() ? "" : " (off)"));
  return entries;
}

// Builds the expected menu text, "&1 set5.prt — " and the window's folder for the first entry.
// Name and folder go in with one arg() call, so a percent sign and digit in a name would not be
// taken for a place to fill.
QString Entry(int number, const char* name, const WorkflowWindow& w) {
  return QStringLiteral("&%1 %2 — %3").arg(number).arg(QString::fromUtf8(name), w.folder.path());
}

TEST(RecentFiles, TheLastTenOpenedComeFirstOnceEachAndAGoneOneIsLeftOut) {
  WorkflowWindow w;
  EXPECT_EQ(MenuEntries(w), QStringList{"Нет недавних файлов (off)"});
  // After twelve openings the ten latest are set12 down to set3. Opening set5 again moves it to
  // the front without a second entry, and removing set11 leaves nine: 5, 12, 10, 9, 8, 7, 6, 4, 3.
  // Neither set1 nor set2 comes back to fill the gap.
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "set" + std::to_string(i) + ".prt";
    w.WriteFile(name.c_str(), Section({.identifier = "t" + std::to_string(i)}));
    w.Open(name.c_str());
  }
  w.Open("set5.prt");
  ASSERT_TRUE(QFile::remove(w.Path("set11.prt")));
  const QStringList entries = MenuEntries(w);
  EXPECT_EQ(entries, (QStringList{Entry(1, "set5.prt", w), Entry(2, "set12.prt", w), Entry(3, "set10.prt", w),
                                  Entry(4, "set9.prt", w), Entry(5, "set8.prt", w), Entry(6, "set7.prt", w),
                                  Entry(7, "set6.prt", w), Entry(8, "set4.prt", w), Entry(9, "set3.prt", w)}));
  EXPECT_LE(RecentFiles().size(), kMostRecentFiles);
}

TEST(RecentFiles, ChoosingOneOpensItAsTheDialogDoesAfterTheQuestionAboutEdits) {
  WorkflowWindow w;
  w.WriteFile("a.prt", Section({.identifier = "sword"}));
  w.WriteFile("b.prt", Section({.identifier = "shield"}));
  w.Open("a.prt");
  w.Open("b.prt");
  w.SetEditor("ForceEdit", "7");
  w.boxes.cancellableAnswers.push_back(Answer::Cancel);
  // Called for the signal it emits, which brings the entries up to date: b.prt was opened last and
  // stands first, so a.prt is RecentFile2. The cancelled opening leaves that order, and the same
  // action serves for the second try.
  MenuEntries(w);
  w.form->findChild<QAction*>("RecentFile2")->trigger();
  EXPECT_EQ(w.Observe().current, "shield") << "cancelled: nothing changes";
  w.boxes.cancellableAnswers.push_back(Answer::No);
  w.form->findChild<QAction*>("RecentFile2")->trigger();
  EXPECT_EQ(w.Observe().current, "sword");
  EXPECT_EQ(w.form->OpenFileName(), w.Path("a.prt"));
  EXPECT_EQ(w.FileBox()->text(), w.Path("a.prt"));
}

struct ArgumentCase {
  const char* name;
  std::optional<const char*> argument;  // as the Exec line holds it
};

TEST(RecentActions, QuoteAndEscapeAFileNameAsAnExecArgument) {
  // Escaping happens twice inside the double quotes, once for the quoting and once for the entry's
  // string value: a dollar sign gets two backslashes before it, and a single backslash becomes
  // four. A percent sign is doubled, as one alone starts a field code, and calls for no quotes. A
  // line break gives no argument.
  const ArgumentCase cases[] = {
      {"/home/me/things.prt", "/home/me/things.prt"},
      {"/home/me/my sets/a.prt", "\"/home/me/my sets/a.prt\""},
      {"/home/me/100%.prt", "/home/me/100%%.prt"},
      {"/home/me/$x`y\".prt", "\"/home/me/\\\\$x\\\\`y\\\\\".prt\""},
      {"/home/me/a\\b.prt", "\"/home/me/a\\\\\\\\b.prt\""},
      {"/home/me/Щит.prt", "/home/me/Щит.prt"},
      {"/home/me/line\nbreak.prt", std::nullopt},
  };
  for (const ArgumentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QString> argument = ExecArgument(QString::fromUtf8(c.name));
    ASSERT_EQ(argument.has_value(), c.argument.has_value());
    if (argument) {
      EXPECT_EQ(argument->toStdString(), *c.argument);
    }
  }
  EXPECT_FALSE(ExecArgument(FileNameText("/home/me/\xD9\xE8\xF2.prt"))) << "not UTF-8";
}

// Keeps the entry that WriteRecentActions() produces apart from the installed one it starts from.
// When a test calls it directly, the user folder holds the entry itself, while the system folder
// is a data folder with the entry under applications.
class RecentActionsFolders : public ::testing::Test {
 protected:
  QString User() const { return QString::fromStdString((scratch / "user").string()); }
  QString System() const { return QString::fromStdString((scratch / "system").string()); }
  std::filesystem::path UserEntry() const { return scratch / "user" / kDesktopEntryName; }
  void Install() const {
    std::filesystem::create_directories(scratch / "system" / "applications");
    // The entry comes from the source tree, so the tests run on the project's own file and not on
    // a sample.
    WriteBytes(scratch / "system" / "applications" / kDesktopEntryName,
               ReadExistingBytes(TOLVEK_SOURCE_DIR "/ui/desktop/tolvek.desktop"));
  }
  ScratchFolder scratch;
};

TEST_F(RecentActionsFolders, TheInstalledEntryGainsAnActionPerFileThatTheDesktopTakes) {
  Install();
  const QStringList files = {"/home/me/my sets/a.prt", "/home/me/b.prt", "/home/me/line\nbreak.prt"};
  ASSERT_TRUE(WriteRecentActions(files, User(), {System()}));
  const std::string entry = ReadExistingBytes(UserEntry());
  EXPECT_NE(entry.find("Actions=recent1;recent2;\n"), std::string::npos) << entry;
  EXPECT_NE(
      entry.find("[Desktop Action recent1]\nName=a.prt — /home/me/my sets\nExec=tolvek \"/home/me/my sets/a.prt\"\n"),
      std::string::npos)
      << entry;
  EXPECT_NE(entry.find("Exec=tolvek %f\n"), std::string::npos) << "the installed entry's own keys stay";
  EXPECT_EQ(entry.find("recent3"), std::string::npos) << "a name no entry can hold is left out";
  const ChildResult valid = RunProgram({"/usr/bin/desktop-file-validate", UserEntry().string()});
  EXPECT_TRUE(valid.Exited(0)) << valid.out << valid.err;
}

TEST_F(RecentActionsFolders, OnlyOurOwnEntryIsWrittenAndItGoesWithTheInstalledOne) {
  EXPECT_FALSE(WriteRecentActions({"/home/me/a.prt"}, User(), {System()})) << "not installed";
  EXPECT_FALSE(std::filesystem::exists(UserEntry()));

  Install();
  ASSERT_TRUE(WriteRecentActions({"/home/me/a.prt"}, User(), {System()}));
  std::filesystem::remove(scratch / "system" / "applications" / kDesktopEntryName);
  EXPECT_FALSE(WriteRecentActions({"/home/me/a.prt"}, User(), {System()}));
  EXPECT_FALSE(std::filesystem::exists(UserEntry())) << "ours goes with the installed one";

  // With the installed entry back in place, the refusal below can come from the foreign entry
  // alone.
  Install();
  WriteBytes(UserEntry(), "[Desktop Entry]\nType=Application\nName=Mine\nExec=tolvek\n");
  EXPECT_FALSE(WriteRecentActions({"/home/me/a.prt"}, User(), {System()}));
  EXPECT_EQ(ReadExistingBytes(UserEntry()), "[Desktop Entry]\nType=Application\nName=Mine\nExec=tolvek\n")
      << "the user's own entry is not touched";
}

// The window writes the entry into the user's data folder as files are opened.
TEST_F(RecentActionsFolders, TheWindowShowsTheFilesItOpensOnTheDesktop) {
  Install();
  const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
  const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_HOME", User().toLocal8Bit());
  qputenv("XDG_DATA_DIRS", System().toLocal8Bit());
  {
    // The inner scope destroys the window before the variables are put back, so it works on the
    // scratch folders up to its end.
    WorkflowWindow w;
    w.WriteFile("a.prt", Section({.identifier = "sword"}));
    w.Open("a.prt");
    // The user folder serves as the data home here, so the entry lies in its applications
    // subfolder and not where UserEntry() points.
    const std::string entry = ReadBytes(scratch / "user" / "applications" / kDesktopEntryName);
    EXPECT_NE(entry.find("Exec=tolvek " + w.Path("a.prt").toStdString() + "\n"), std::string::npos) << entry;
  }
  qputenv("XDG_DATA_HOME", dataHome);
  qputenv("XDG_DATA_DIRS", dataDirs);
}

}  // namespace
}  // namespace tolvek::test
