// SPDX-License-Identifier: GPL-3.0-or-later
// The picture control within the process's budget of decoded pixels: large frames decoded off
// the window's thread and kept at the size they are seen, a still first frame or a placeholder
// when the frames do not fit, and the tooltip saying so.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <string>

#include "picture/PixelBudget.h"
#include "tests/support/SampleGifs.h"
#include "ui/BackgroundWork.h"
#include "ui/GifAnimator.h"

namespace tolvek::test {
namespace {

// An upper limit only: qWaitFor returns as soon as its condition holds, so the full time is spent
// just when a test fails.
constexpr int kDecodeWaitMs = 20000;

// Renders one pixel of the widget with its children and drops the alpha byte, so the result
// compares with plain RGB colours.
QRgb PixelAt(QWidget& widget, QPoint at) {
  return widget.grab(QRect(at, QSize(1, 1))).toImage().pixel(0, 0) & 0xFFFFFF;
}

const std::string& LargeGif() {
  // Built on the first call and then shared by the tests, which take it as const or copy it before
  // changing it.
  static const std::string gif = LargeSolidGif(1024, 3);
  return gif;
}

class GifAnimatorBudgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(300, 300);
    host.setPalette(QPalette(QColor(0x11, 0x22, 0x33)));
    host.setAutoFillBackground(true);
    // The host owns the control as its parent; the plain pointer only refers to it.
    animator = new GifAnimator(&host);
    // The budget belongs to the whole process, so the tests compare with this starting value and
    // not with zero.
    usedBefore = PixelBudget::Process().Used();
  }
  void Show() {
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
  // Like the thing picture: a fixed 75 x 75 control with the picture centred.
  void MakeThingPicture() {
    animator->setAutoSize(false);
    animator->setCenter(true);
    animator->setGeometry(10, 10, 75, 75);
  }
  bool WaitUntilDecoded() {
    // Both conditions are needed: before decoding starts IsDecoding may already be false, but
    // CurrentFrame is still -1.
    return QTest::qWaitFor([&] { return !animator->IsDecoding() && animator->CurrentFrame() >= 0; }, kDecodeWaitMs);
  }
  std::int64_t Charged() const { return PixelBudget::Process().Used() - usedBefore; }

  QWidget host;
  GifAnimator* animator = nullptr;
  std::int64_t usedBefore = 0;
};

TEST_F(GifAnimatorBudgetTest, ALargePictureKeepsOnlyThePartItShowsAndAnimatesOnceDecoded) {
  MakeThingPicture();
  animator->setAnimate(true);
  animator->LoadFromStream(LargeGif());
  EXPECT_EQ(animator->CurrentFrame(), -1) << "nothing is decoded before the control is shown";
  Show();
  ASSERT_TRUE(WaitUntilDecoded());
  EXPECT_EQ(animator->KeptFrameSize(), QSize(75, 75));
  // Three frames of 75 x 75 make 16875 pixels, where the full 1024 x 1024 frames would take
  // 3145728.
  EXPECT_EQ(Charged(), 3 * 75 * 75);
  EXPECT_EQ(animator->Shows(), GifAnimator::Showing::kAnimation);
  EXPECT_TRUE(animator->BudgetNote().isEmpty());
  EXPECT_TRUE(animator->IsAnimating());
  std::vector<int> shown;
  // The comma operator steps first and then reads the frame. The clock may have moved the
  // animation already, so the order is checked from whatever frame comes first: from 1 it must be
  // 1, 2, 0, 1.
  for (int i = 0; i < 4; ++i) shown.push_back((animator->ShowNextFrame(), animator->CurrentFrame()));
  const int start = shown.front();
  EXPECT_EQ(shown, (std::vector<int>{start, (start + 1) % 3, (start + 2) % 3, start}));
  QTest::qWait(1);
  // The control starts at 10 and its middle is 37 further on, so 47, 47 lies in the centre of the
  // picture.
  EXPECT_EQ(PixelAt(host, {47, 47}), SolidGifColour(animator->CurrentFrame()));
  animator->Clear();
  EXPECT_EQ(Charged(), 0) << "the frames are given back";
}

TEST_F(GifAnimatorBudgetTest, ALargeTileKeepsThePartItsParentLetsBeSeenAndDecodesAgainWhenMoreComesIntoView) {
  animator->LoadFromStream(LargeGif());
  EXPECT_EQ(animator->size(), QSize(1024, 1024)) << "AutoSize keeps the logical screen";
  animator->move(200, 250);
  Show();
  ASSERT_TRUE(WaitUntilDecoded());
  // The host is 300 x 300 and the tile starts at 200, 250, which leaves 100 x 50 of it in view.
  EXPECT_EQ(animator->KeptFrameSize(), QSize(100, 50));
  animator->move(100, 100);
  QTest::qWait(1);
  // Waits for the new size first, since the frames kept from before the move could satisfy
  // WaitUntilDecoded at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return animator->KeptFrameSize() == QSize(200, 200); }, kDecodeWaitMs));
  ASSERT_TRUE(WaitUntilDecoded());
  // This is 199, 199 in the picture, outside the 100 x 50 kept at first.
  EXPECT_EQ(PixelAt(host, {299, 299}), SolidGifColour(animator->CurrentFrame()));
  EXPECT_EQ(Charged(), 3 * 200 * 200);
}

struct OverBudgetCase {
  const char* name;
  bool large;
  std::int64_t leftPixels;  // what the budget has left when the picture is shown
  GifAnimator::Showing shows;
};

TEST_F(GifAnimatorBudgetTest, WhatDoesNotFitShowsItsFirstFrameStillOrAPlaceholderAndTheTooltipSaysSo) {
  // A small frame takes 1600 pixels and a large one, cut to the control, 5625. Room for two of
  // three frames still gives a still picture, one pixel less than a frame gives the placeholder,
  // and 16875 is just enough for all three large frames.
  const OverBudgetCase cases[] = {
      {"small, room for two of three frames", false, 2 * 40 * 40, GifAnimator::Showing::kFirstFrame},
      {"small, room for no frame", false, 40 * 40 - 1, GifAnimator::Showing::kPlaceholder},
      {"large, room for two of three frames", true, 2 * 75 * 75, GifAnimator::Showing::kFirstFrame},
      {"large, room for no frame", true, 75 * 75 - 1, GifAnimator::Showing::kPlaceholder},
      {"large, room for all", true, 3 * 75 * 75, GifAnimator::Showing::kAnimation},
  };
  MakeThingPicture();
  animator->setAnimate(true);
  animator->setToolTip(QStringLiteral("Изображение вещи"));
  Show();
  for (const OverBudgetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The frames of the previous case must be given back before Used is read below, or the budget
    // would have more left than the case asks for.
    animator->Clear();
    PixelCharge rest;
    // Takes everything but leftPixels: used plus taken comes to the limit less what the case
    // leaves.
    ASSERT_TRUE(rest.TryTake(PixelBudget::Process(),
                             PixelBudget::Process().Limit() - PixelBudget::Process().Used() - c.leftPixels));
    animator->LoadFromStream(c.large ? LargeGif() : SolidGif(40, 40, 3));
    QTest::qWait(1);
    // A placeholder has no current frame, so WaitUntilDecoded would run into its time limit.
    if (c.shows != GifAnimator::Showing::kPlaceholder) {
      ASSERT_TRUE(WaitUntilDecoded());
    }
    EXPECT_EQ(animator->Shows(), c.shows);
    EXPECT_EQ(animator->IsAnimating(), c.shows == GifAnimator::Showing::kAnimation);
    const QRgb middle = PixelAt(host, {47, 47});
    if (c.shows == GifAnimator::Showing::kFirstFrame) {
      EXPECT_EQ(middle, SolidGifColour(0));
    } else if (c.shows == GifAnimator::Showing::kPlaceholder) {
      EXPECT_EQ(animator->CurrentFrame(), -1);
    }

    // Sent straight to the control, so the tooltip text can be read at once without hovering.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), animator->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(animator, &help);
    if (c.shows == GifAnimator::Showing::kAnimation) {
      EXPECT_TRUE(animator->BudgetNote().isEmpty());
    } else {
      EXPECT_FALSE(animator->BudgetNote().isEmpty());
      EXPECT_EQ(QToolTip::text(), QStringLiteral("Изображение вещи\n") + animator->BudgetNote());
    }
    QToolTip::hideText();
  }
}

TEST_F(GifAnimatorBudgetTest, ALargePictureWhoseFirstFrameTheDecoderRefusesShowsAPlaceholder) {
  std::string bytes = LargeGif();
  // find stops at the first graphic control extension, so the first frame is the one damaged.
  bytes[bytes.find("!\xF9") + 20] = '\xFF';  // codes beyond the table in the first frame's data
  MakeThingPicture();
  animator->LoadFromStream(bytes);
  EXPECT_EQ(animator->Picture().FrameCount(), 3) << "the block walk counts it; its bytes are kept";
  Show();
  // The load itself succeeds; the refusal appears only when the shown control has its frames
  // decoded, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return animator->Shows() == GifAnimator::Showing::kPlaceholder; }, kDecodeWaitMs));
  EXPECT_EQ(animator->CurrentFrame(), -1);
  EXPECT_FALSE(animator->BudgetNote().isEmpty());
  EXPECT_EQ(animator->SaveToStream(), bytes);
}

TEST_F(GifAnimatorBudgetTest, AControlDestroyedWhileItsFramesAreDecodedTakesNoFrameAndLeavesNoCharge) {
  MakeThingPicture();
  animator->LoadFromStream(LargeGif());
  Show();
  QTest::qWait(1);
  delete animator;
  // A deleted child leaves its parent's list, so the host does not delete it again; the pointer is
  // cleared as it no longer refers to anything.
  animator = nullptr;
  EXPECT_EQ(Charged(), 0);
  // The decoding it started ends and delivers to nobody; nothing is charged for it afterwards.
  ASSERT_TRUE(QTest::qWaitFor([] { return BackgroundWork::Unfinished() == 0; }, kDecodeWaitMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(Charged(), 0);
}

}  // namespace
}  // namespace tolvek::test
