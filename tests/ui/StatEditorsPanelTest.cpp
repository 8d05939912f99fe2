// SPDX-License-Identifier: GPL-3.0-or-later
// The stat editors on their own: the remaining budget of what is typed, its colour, the locale's
// separator, and the damage editors switched alone.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "model/StatTable.h"
#include "tests/ui/FindControl.h"
#include "ui/StatEditorsPanel.h"

namespace tolvek::test {
namespace {

// Types texts into a StatEditorsPanel that has no main window and reads back the remainder's text,
// its colour and which editors are enabled. The fixture gives each test a fresh panel with its
// stats at "0", and restores the numeric locale afterwards because setlocale changes the whole
// process. The rows of RemainderCase share one panel, so a row also shows that nothing of the row
// before it lingers.
struct RemainderCase {
  const char* budget;
  std::vector<std::pair<const char*, const char*>> stats;  // editor, text; the others "0"
  const char* shown;
  bool red;
};

class StatEditorsPanelTest : public ::testing::Test {
 protected:
  // The cases are written with a decimal point: LC_NUMERIC is "C" while they run.
  void SetUp() override {
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "C"));
    for (std::size_t i = 0; i < kStatCount; ++i) panel.Editor(i)->setText("0");
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, previousLocale_.c_str()); }
  QLineEdit* Editor(const char* name) { return Find<QLineEdit>(panel, name); }
  bool ShownInRed() const { return panel.RemainderEdit()->palette().color(QPalette::Text) == kOverspentColour; }

  // The call with nullptr only asks. The name is copied into a string, since a later setlocale may
  // overwrite the buffer it returns.
  const std::string previousLocale_ = std::setlocale(LC_NUMERIC, nullptr);
  StatEditorsPanel panel;
};

TEST_F(StatEditorsPanelTest, ShowsTheRemainderOfTheTypedTextsInRedOnlyBelowZero) {
  // An anti-stat counts the other way round: AntiAccuracyEdit at -2 costs 0.40 on top of the 0.25
  // for damage, giving -0.65, while AntiPrLuckEdit at 5 gives 1.00 back. Exactly 0.00 is not yet
  // red.
  const RemainderCase cases[] = {
      {"120", {}, "120.00", false},
      {"120", {{"ForceEdit", "3"}, {"HandFightEdit", "2"}}, "116.60", false},
      {"10", {{"ForceEdit", "11"}}, "-1.00", true},
      {"10", {{"ForceEdit", "10"}}, "0.00", false},
      {"0", {{"MaxDamageEdit", "1"}}, "-0.25", true},
      {"0", {{"MaxDamageEdit", "1"}, {"AntiAccuracyEdit", "-2"}}, "-0.65", true},
      {"0", {{"AntiPrLuckEdit", "5"}}, "1.00", false},
      {"abc", {{"ArmorFootsEdit", "$A"}}, "-2.00", true},
  };
  // Taken before any row overspends; the fourth row, coming after a red one, must return to it.
  const QColor normal = panel.RemainderEdit()->palette().color(QPalette::Text);
  for (const RemainderCase& c : cases) {
    panel.BudgetEdit()->setText(c.budget);
    for (std::size_t i = 0; i < kStatCount; ++i) panel.Editor(i)->setText("0");
    panel.ShowRemainder();  // the new total counts from here; so far no stat had changed
    for (const auto& [editor, text] : c.stats) Editor(editor)->setText(text);
    EXPECT_EQ(panel.RemainderEdit()->text(), c.shown) << c.budget << " " << c.stats.size();
    EXPECT_EQ(ShownInRed(), c.red) << c.shown;
    if (!c.red) {
      EXPECT_EQ(panel.RemainderEdit()->palette().color(QPalette::Text), normal) << c.shown;
    }
  }
}

TEST_F(StatEditorsPanelTest, WritesTheRemainderWithTheProcessLocalesSeparator) {
  // No budget is typed here, so 117.00 also pins the panel's starting budget: 120 - 3.
  Editor("ForceEdit")->setText("3");
  EXPECT_EQ(panel.RemainderEdit()->text(), "117.00");
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU.utf8", "de_DE.utf8"}) {
    if (std::setlocale(LC_NUMERIC, name) == nullptr) continue;
    // The text must differ from the "3" above, because an unchanged text signals no change and the
    // remainder would keep its point.
    Editor("ForceEdit")->setText("4");
    EXPECT_EQ(panel.RemainderEdit()->text(), "116,00") << name;
    return;
  }
  GTEST_SKIP() << "no locale with a decimal comma is installed (ru_RU.UTF-8 or de_DE.UTF-8)";
}

TEST(StatEditorsPanel, StandsAtItsParentsOriginWithEveryControlInsideIt) {
  QWidget window;
  const auto* panel = new StatEditorsPanel(&window);
  // A control outside its parent's rectangle is cut off: it could be neither seen nor clicked.
  EXPECT_EQ(panel->pos(), QPoint(0, 0));
  // Direct children only: geometry() is relative to the immediate parent, so a deeper widget's
  // could not be compared with the panel's rectangle.
  const QList<QWidget*> controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_FALSE(controls.empty());
  for (const QWidget* control : controls) {
    EXPECT_TRUE(panel->rect().contains(control->geometry())) << control->objectName().toStdString();
  }
  EXPECT_FALSE(panel->autoFillBackground()) << "the window's colour shows through";
}

TEST_F(StatEditorsPanelTest, TheDamageEditorsAreSwitchedAlone) {
  for (const bool on : {false, true}) {
    // Everything is first set to the opposite state, so a damage switch that reached too far, or
    // did nothing, would show.
    panel.SetEditorsEnabled(!on);
    panel.SetDamageEditorsEnabled(on);
    for (std::size_t i = 0; i < kStatCount; ++i) {
      const bool damage = kStats[i].key == "MinDamage" || kStats[i].key == "MaxDamage";
      EXPECT_EQ(panel.Editor(i)->isEnabled(), damage ? on : !on) << kStats[i].key;
    }
    EXPECT_EQ(panel.BudgetEdit()->isEnabled(), !on);
    EXPECT_EQ(panel.RemainderEdit()->isEnabled(), !on);
  }
}

}  // namespace
}  // namespace tolvek::test
