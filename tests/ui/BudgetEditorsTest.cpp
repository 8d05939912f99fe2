// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <map>
#include <string>

#include "model/StatTable.h"
#include "rules/DecimalSeparator.h"
#include "tests/ui/FindControl.h"
#include "tests/ui/ScriptedBoxes.h"
#include "ui/MainWindow.h"

namespace tolvek::test {
namespace {

// "117.00" written with the separator that the window uses: the process locale's.
QString Shown(const char* pointText) {
  return QString::fromLatin1(pointText).replace(u'.', QString::fromStdString(LocaleDecimalSeparator()));
}

// What one unit of each editor costs, in hundredths, by the cost weights of the stat groups.
const std::map<std::string, int> kCostOfOne = {
    {"MinDamageEdit", 25},      {"MaxDamageEdit", 25},       {"ForceEdit", 100},        {"DexterityEdit", 100},
    {"ReactionEdit", 100},      {"SpiteEdit", 100},          {"LuckEdit", 100},         {"ConstitutionEdit", 100},
    {"HandFightEdit", 20},      {"ProtectionEdit", 20},      {"AttackEdit", 20},        {"AccuracyEdit", 20},
    {"PrShirkEdit", 20},        {"PrLuckEdit", 20},          {"PrResponEdit", 20},      {"PrCriticalEdit", 20},
    {"AntiPrShirkEdit", -20},   {"AntiPrLuckEdit", -20},     {"AntiPrResponEdit", -20}, {"AntiPrCriticalEdit", -20},
    {"ArmorHeadEdit", 20},      {"ArmorBodyEdit", 20},       {"ArmorHandsEdit", 20},    {"ArmorFootsEdit", 20},
    {"AntiHandFightEdit", -20}, {"AntiProtectionEdit", -20}, {"AntiAttackEdit", -20},   {"AntiAccuracyEdit", -20},
};

// Starts each test with every stat editor at 0, so that the remainder equals the total. The total
// itself is not set here: the tests rely on the 120 that the window starts with.
class BudgetEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, cost] : kCostOfOne) Editor(name.c_str())->setText("0");
  }
  QLineEdit* Editor(const char* name) { return Find<QLineEdit>(form, name); }
  QLineEdit* SumStatesEdit() { return Editor("SumStatesEdit"); }
  QLineEdit* LastStatesEdit() { return Editor("LastStatesEdit"); }
  // Declared before the window, which is built with it: members are constructed in this order and
  // destroyed in reverse, so the boxes outlive the form.
  ScriptedBoxes boxes;
  MainWindow form{boxes, "no-catalogue-here.mdb"};
};

TEST_F(BudgetEditorsTest, ShowsTheWholeBudgetOnceTheEditorsAreCleared) {
  EXPECT_EQ(LastStatesEdit()->text(), Shown("120.00"));
}

TEST_F(BudgetEditorsTest, EveryStatEditorRecomputesTheRemainderWithItsOwnWeight) {
  // A stat added to kStats without a cost in the table above fails here instead of going untested.
  ASSERT_EQ(kCostOfOne.size(), kStats.size());
  for (const auto& [name, cost] : kCostOfOne) {
    QLineEdit* edit = Editor(name.c_str());
    ASSERT_NE(edit, nullptr);
    edit->setText("4");
    // Counted in hundredths to stay in integers: at cost 25, 12000 - 100 = 11900 gives "119.00";
    // at cost -20, 12000 + 80 = 12080 gives "120.80". The padding to two digits turns a rest of 0
    // into "00".
    const int remainder = 12000 - 4 * cost;
    const QString expected = QString("%1.%2").arg(remainder / 100).arg(remainder % 100, 2, 10, QChar('0'));
    EXPECT_EQ(LastStatesEdit()->text(), Shown(expected.toLatin1().constData())) << name;
    // Back to 0, so that the next editor's cost is measured alone.
    edit->setText("0");
    EXPECT_EQ(LastStatesEdit()->text(), Shown("120.00")) << name;
  }
}

struct BudgetCase {
  const char* budget;
  const char* editor;
  const char* value;
  const char* shown;
};

TEST_F(BudgetEditorsTest, ShowsTheRemainderOfTheTypedTexts) {
  // An empty or unreadable total counts as 0, hence -3.00 for Force 3. "$10" is read as
  // hexadecimal, 120 - 16 = 104, while "1.5" is no whole number and costs nothing. Negative costs
  // turn the sign: -5 at -0.20 takes 1.00 away, and 5 gives 1.00 back.
  const BudgetCase cases[] = {
      {"120", "ForceEdit", "3", "117.00"},         {"120", "MinDamageEdit", "1", "119.75"},
      {"120", "HandFightEdit", "1", "119.80"},     {"120", "AntiHandFightEdit", "-5", "119.00"},
      {"120", "AntiHandFightEdit", "5", "121.00"}, {"", "ForceEdit", "3", "-3.00"},
      {"abc", "ForceEdit", "3", "-3.00"},          {"120", "ForceEdit", "$10", "104.00"},
      {"120", "ForceEdit", "1.5", "120.00"},       {"0", "MinDamageEdit", "-1", "0.25"},
  };
  for (const BudgetCase& c : cases) {
    SumStatesEdit()->setText(c.budget);
    Editor(c.editor)->setText("");  // a change, so the new budget counts
    Editor(c.editor)->setText(c.value);
    EXPECT_EQ(LastStatesEdit()->text(), Shown(c.shown)) << c.budget << " " << c.editor << "=" << c.value;
    Editor(c.editor)->setText("0");
  }
}

// The remainder never shows a total it no longer has: a new total counts at once.
TEST_F(BudgetEditorsTest, ANewBudgetShowsAtOnce) {
  Editor("ForceEdit")->setText("3");
  ASSERT_EQ(LastStatesEdit()->text(), Shown("117.00"));
  SumStatesEdit()->setText("100");
  EXPECT_EQ(LastStatesEdit()->text(), Shown("97.00"));
  // The total falls to 0 but Force 3 still counts, so the remainder is -3.00; Force 2 then makes
  // it -2.00.
  SumStatesEdit()->setText("abc");
  EXPECT_EQ(LastStatesEdit()->text(), Shown("-3.00"));
  Editor("ForceEdit")->setText("2");
  EXPECT_EQ(LastStatesEdit()->text(), Shown("-2.00"));
}

TEST_F(BudgetEditorsTest, TypingIntoAnEditorRecomputesAtEveryKey) {
  form.show();
  // Key events need a window that is really on screen, so the test waits for it before it sets the
  // focus.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QLineEdit* force = Editor("ForceEdit");
  force->clear();
  force->setFocus();
  QTest::keyClicks(force, "12");
  EXPECT_EQ(LastStatesEdit()->text(), Shown("108.00"));
  // Takes the 2 off "12": Force 1 leaves 119.00, where 12 left 108.00.
  QTest::keyClick(force, Qt::Key_Backspace);
  EXPECT_EQ(LastStatesEdit()->text(), Shown("119.00"));
}

}  // namespace
}  // namespace tolvek::test
