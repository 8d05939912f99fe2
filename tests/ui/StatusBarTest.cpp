// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar: a save says what it saved and how many problems the checks found, the count
// stays until another file is opened, and the counts read right in Russian and in English.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <string>

#include "tests/ui/InstalledTranslation.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/Counts.h"
#include "ui/WindowStatusBar.h"

namespace tolvek::test {
namespace {

constexpr const char* kThings = "things.prt";

TEST(Counts, TakeTheRussianFormTheirNumberNeeds) {
  const std::pair<int, const char*> cases[] = {
      {0, "0 вещей"},   {1, "1 вещь"},     {2, "2 вещи"},      {4, "4 вещи"},      {5, "5 вещей"},
      {11, "11 вещей"}, {12, "12 вещей"},  {14, "14 вещей"},   {21, "21 вещь"},    {22, "22 вещи"},
      {25, "25 вещей"}, {101, "101 вещь"}, {111, "111 вещей"}, {112, "112 вещей"}, {1024, "1024 вещи"},
  };
  for (const auto& [count, shown] : cases) {
    EXPECT_EQ(CountedNoun("StatusBarTest", "%n вещь", "%n вещи", "%n вещей", count), QString::fromUtf8(shown));
  }
}

TEST(Counts, TakeTheTranslationsPluralInEnglish) {
  ProgramInLocale english("en_US");
  ASSERT_TRUE(english.Translated());
  EXPECT_EQ(ProblemsText(1), "1 problem");
  EXPECT_EQ(ProblemsText(2), "2 problems");
  EXPECT_EQ(ProblemsText(21), "21 problems");
  EXPECT_EQ(ProblemsText(0), "no problems");
}

QString ShownMessage(const WorkflowWindow& w) { return w.form->statusBar()->currentMessage(); }
QString ShownCount(const WorkflowWindow& w) { return w.Find<QLabel>("ProblemCountLabel")->text(); }

TEST(StatusBar, ASaveSaysWhatItSavedAndTheCountStaysUntilAnotherFile) {
  WorkflowWindow w;
  // Three things, one of them lacking a stat: one problem.
  w.WriteFile(kThings, Sections({{.identifier = "a"}, {.identifier = "b", .without = {"Force"}}, {.identifier = "c"}}));
  w.WriteFile("other.prt", Section({.identifier = "d"}));
  w.Open(kThings);
  EXPECT_EQ(ShownCount(w), "") << "nothing checked yet";
  w.Save();
  EXPECT_EQ(ShownMessage(w), "Сохранено: 3 вещи, 1 замечание");
  EXPECT_EQ(ShownCount(w), "1 замечание");
  EXPECT_EQ(w.boxes.messages.size(), 1u);

  w.boxes.fileAnswers.push_back(w.Path("other.prt"));
  w.form->findChild<QAction*>("OpenAction")->trigger();
  EXPECT_EQ(ShownCount(w), "") << "the other file is not checked yet";
  w.form->findChild<QAction*>("ProblemsAction")->trigger();
  EXPECT_EQ(ShownCount(w), "нет замечаний");
  w.Save();
  EXPECT_EQ(ShownMessage(w), "Сохранено: 1 вещь, нет замечаний");
}

}  // namespace
}  // namespace tolvek::test
