// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <set>

#include "tests/ui/FindControl.h"
#include "tests/ui/ScriptedBoxes.h"
#include "ui/AboutBox.h"
#include "ui/BevelPanel.h"
#include "ui/ClickLabel.h"
#include "ui/Community.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"

namespace tolvek::test {
namespace {

// Clicks the links of the main window and inspects the About box, with a scripted object in place
// of real browsers and dialogs. The link tests share a fixture that shows the window first; a
// click leaves an address or a dialog name in the scripted object, and the tests compare those
// records. The About box tests build the dialog directly and check its layout, texts and response
// to Enter. Controls are found by object name, so the names in the tables must match those in the
// windows exactly.
struct LinkCase {
  const char* icon;
  const char* label;
  Race race;
};

const LinkCase kLinks[] = {
    {"HumanPict", "HumanLabel", Race::Human}, {"GnomePict", "GnomLabel", Race::Gnome},
    {"ElfPict", "ElfLabel", Race::Elf},       {"OrcPict", "OrcLabel", Race::Orc},
    {"DarkPict", "DarkLabel", Race::Dark},    {"RxGIFAnimator1", "HobitLabel", Race::Hobbit},
};

class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    // Clicks and measurements need a window that is really on screen. If it does not appear, the
    // fatal failure keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  // The form holds on to these boxes from its construction, so they are declared first: members
  // are built in order and destroyed in reverse.
  ScriptedBoxes boxes;
  MainWindow form{boxes, "no-catalogue-here.mdb"};
};

TEST_F(LinksTest, TheLabelAndTheIconOfACommunityOpenItsOwnAddress) {
  std::set<std::string> addresses;
  for (const LinkCase& c : kLinks) {
    // fromUtf8 with a bare pointer reads up to a zero byte, so the address has to end in one.
    const QString address = QString::fromUtf8(CommunityOf(c.race).address.data());
    EXPECT_TRUE(address.startsWith("https://") && address.contains(".example.org")) << c.label;
    addresses.insert(address.toStdString());
    for (const char* name : {c.label, c.icon}) {
      // Clearing before each click makes the comparison below demand exactly one opened address,
      // not one left from the click before.
      boxes.urls.clear();
      auto* control = form.findChild<QWidget*>(name);
      ASSERT_NE(control, nullptr) << name;
      QTest::mouseClick(control, Qt::LeftButton, {}, {3, 3});
      EXPECT_EQ(boxes.urls, std::vector<QString>{address}) << name;
    }
  }
  // The set drops duplicates, so two communities sharing an address would give 5 instead of 6.
  EXPECT_EQ(addresses.size(), std::size(kLinks)) << "six different addresses";
}

TEST_F(LinksTest, TheCommunityCaptionsFitTheirLabels) {
  for (const LinkCase& c : kLinks) {
    auto* label = form.findChild<QLabel*>(c.label);
    // The width the text needs in the label's current font must not exceed the label's width, or
    // the caption would be cut off.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << c.label;
  }
  const ClickLabel* about = Find<ClickLabel>(form, "Label6");
  EXPECT_LE(about->fontMetrics().horizontalAdvance(about->text()), about->width());
}

TEST_F(LinksTest, TheAboutLinkAndItsPictureShowTheAboutBoxAndChangeNothing) {
  // The name is typed in first so that a form reset by opening the box would show at the end.
  Find<QLineEdit>(form, "NameEdit")->setText("Sword");
  // The handler answers for the user: it checks which dialog was opened and returns a result for
  // it.
  boxes.onModal = [](QDialog& dialog) {
    EXPECT_NE(qobject_cast<TAboutBox*>(&dialog), nullptr);
    return int(QDialog::Accepted);
  };
  QTest::mouseClick(Find(form, "Label6"), Qt::LeftButton, {}, {50, 5});
  QTest::mouseClick(Find(form, "Image1"), Qt::LeftButton, {}, {3, 3});
  EXPECT_EQ(boxes.modalDialogs, (std::vector<QString>{"AboutBox", "AboutBox"}));
  EXPECT_EQ(Find<QLineEdit>(form, "NameEdit")->text(), "Sword");
  EXPECT_TRUE(boxes.urls.empty());
}

struct AboutControlCase {
  const char* name;
  const char* className;
  QRect place;  // an empty size: sized to its text
  const char* text;
  int fontPixels;
  Qt::CursorShape cursor;
};

TEST(AboutBox, HasItsControlsAtTheirPlacesWithTheirTexts) {
  TAboutBox about;
  EXPECT_EQ(about.objectName(), "AboutBox");
  EXPECT_EQ(about.windowTitle(), QStringLiteral("О программе"));
  EXPECT_EQ(about.size(), QSize(350, 219));
  // Equal minimum and maximum sizes mean that the user cannot resize the box.
  EXPECT_EQ(about.minimumSize(), about.maximumSize());
  EXPECT_FALSE(about.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(about.font().pixelSize(), 11);

  // Rows with a null text skip the text comparison: the panel and the icon have no caption to
  // check, and the two credits are compared with their constants after the loop.
  const AboutControlCase cases[] = {
      {"Panel1", "tolvek::BevelPanel", {8, 8, 333, 167}, nullptr, 11, Qt::ArrowCursor},
      {"ProgramIcon", "QLabel", {8, 8, 150, 150}, nullptr, 11, Qt::ArrowCursor},
      {"ProductName", "tolvek::ClickLabel", {169, 16, 0, 0}, "Толвек v.3.1", 13, Qt::ArrowCursor},
      {"Copyright", "tolvek::ClickLabel", {171, 64, 0, 0}, nullptr, 13, Qt::PointingHandCursor},
      {"Designer", "tolvek::ClickLabel", {188, 96, 0, 0}, nullptr, 13, Qt::PointingHandCursor},
      {"Label1", "tolvek::ClickLabel", {170, 136, 148, 12}, "Замечания и предложения (e-mail)", 9, Qt::DragMoveCursor},
      {"OKButton", "QPushButton", {138, 186, 73, 25}, "OK", 11, Qt::ArrowCursor},
  };
  for (const AboutControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* w = about.findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr);
    // The meta-object reports the most derived class that has its own Q_OBJECT, with its
    // namespace, so a plain QLabel in place of a ClickLabel is noticed.
    EXPECT_STREQ(w->metaObject()->className(), c.className);
    // A size of 0 by 0 makes the rectangle empty. Such a label takes its size from its text and
    // fonts differ between systems, so the position is exact but the width has just a lower bound.
    if (c.place.isEmpty()) {
      EXPECT_EQ(w->pos(), c.place.topLeft());
      auto* label = qobject_cast<QLabel*>(w);
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
      // right() is the last column inside the label, that is left + width - 1. With a panel 333
      // wide the limit is 331, which leaves column 332 free. Positions count from the parent, so
      // this comparison takes the label to be a child of the panel.
      EXPECT_LE(w->geometry().right(), Find(about, "Panel1")->width() - 2) << "inside the panel";
    } else {
      EXPECT_EQ(w->geometry(), c.place);
    }
    if (c.text != nullptr) {
      // A control that is not a label is taken for a button here, so a row with a text must name
      // one of the two.
      const QString text =
          qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : qobject_cast<QPushButton*>(w)->text();
      EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(w->font().pixelSize(), c.fontPixels);
    EXPECT_EQ(w->cursor().shape(), c.cursor);
  }
  EXPECT_EQ(Find<QLabel>(about, "Copyright")->text(), QString::fromUtf8(kAuthorCredit.data()));
  EXPECT_EQ(Find<QLabel>(about, "Designer")->text(), QString::fromUtf8(kDesignerCredit.data()));
  const QLabel* feedback = Find<QLabel>(about, "Label1");
  EXPECT_LE(feedback->fontMetrics().horizontalAdvance(feedback->text()), feedback->width());
  // The mask removes the vertical alignment flags, which would otherwise make the comparison fail.
  EXPECT_EQ(feedback->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(Find<BevelPanel>(about, "Panel1")->outerBevel(), BevelPanel::Bevel::Lowered);
  EXPECT_EQ(Find<BevelPanel>(about, "Panel1")->innerBevel(), BevelPanel::Bevel::Raised);
  EXPECT_TRUE(Find<QLabel>(about, "ProgramIcon")->hasScaledContents());
}

TEST(AboutBox, EnterPressesOkWhichClosesWithTheResultOk) {
  TAboutBox about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  EXPECT_TRUE(Find<QPushButton>(about, "OKButton")->isDefault());
  QSignalSpy accepted(&about, &QDialog::accepted);
  // The key goes to the dialog, not to the button, so the box closes by way of its default button.
  // The spy must already be connected to count the signal.
  QTest::keyClick(&about, Qt::Key_Return);
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_EQ(about.result(), QDialog::Accepted);
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace tolvek::test
