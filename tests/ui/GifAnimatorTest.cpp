// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "tests/support/SampleGifs.h"
#include "ui/AnimationClock.h"
#include "ui/GifAnimator.h"

namespace tolvek::test {
namespace {

// Grabs the parent and not the control, so that the host's background shows wherever the control
// paints nothing.
QRgb PixelAt(QWidget& parent, QPoint at) { return parent.grab().toImage().pixel(at) & 0xFFFFFF; }

class GifAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(200, 200);
    // A background colour of its own lets a test tell an unpainted pixel from one of the picture.
    host.setPalette(QPalette(QColor(0x11, 0x22, 0x33)));
    host.setAutoFillBackground(true);
    animator = new GifAnimator(&host);
  }
  void Show() {
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
  QWidget host;
  GifAnimator* animator = nullptr;
};

TEST_F(GifAnimatorTest, StartsAt105PixelsAndSizesItselfToTheLogicalScreenWithAutoSize) {
  EXPECT_EQ(animator->size(), QSize(105, 105));
  animator->LoadFromStream(SolidGif(30, 20));
  EXPECT_EQ(animator->size(), QSize(30, 20));
  // Empty bytes are accepted without an error, unlike bytes that are no GIF, and leave the control
  // without a picture.
  animator->LoadFromStream("");
  EXPECT_EQ(animator->size(), QSize(30, 20)) << "an empty picture keeps the size";
  EXPECT_TRUE(animator->Picture().IsEmpty());
}

TEST_F(GifAnimatorTest, WithoutAutoSizeTheControlKeepsItsSizeAndCentresThePicture) {
  animator->setAutoSize(false);
  animator->setCenter(true);
  animator->setGeometry(0, 0, 75, 75);
  animator->LoadFromStream(SolidGif(15, 15));
  Show();
  EXPECT_EQ(animator->size(), QSize(75, 75));
  // The picture starts at (75 - 15) / 2 = 30 and ends at 44, so 30 is its first pixel while 29 and
  // 45 lie just outside.
  EXPECT_EQ(PixelAt(host, {37, 37}), SolidGifColour(0));
  EXPECT_EQ(PixelAt(host, {30, 30}), SolidGifColour(0));
  EXPECT_EQ(PixelAt(host, {29, 29}), 0x112233u) << "the control is transparent around the picture";
  EXPECT_EQ(PixelAt(host, {45, 45}), 0x112233u);
}

TEST_F(GifAnimatorTest, ALargerPictureIsCutOffAtTheEdgesOfAFixedControl) {
  animator->setAutoSize(false);
  animator->setCenter(false);
  // Starting at 10 with a width of 12, the control ends at 21. The picture is 75 wide, so a pixel
  // of it at 22 would mean painting past the edge.
  animator->setGeometry(10, 10, 12, 18);
  animator->LoadFromStream(SolidGif(75, 18));
  Show();
  EXPECT_EQ(PixelAt(host, {21, 15}), SolidGifColour(0));
  EXPECT_EQ(PixelAt(host, {22, 15}), 0x112233u);
}

// The first frame is the one the load decoded to check it, the others come from a reader made
// later: each shows its own pixels.
TEST_F(GifAnimatorTest, ShowsEveryFrameInTurnAndStartsAgainAfterTheLast) {
  animator->LoadFromStream(SolidGif(8, 8, 3));
  Show();
  // The frame shown after loading is recorded before any step, so the seven steps below give eight
  // entries and pass the end of the three frames twice.
  std::vector<int> shown = {animator->CurrentFrame()};
  std::vector<std::uint32_t> colours = {PixelAt(host, {4, 4})};
  for (int i = 0; i < 7; ++i) {
    animator->ShowNextFrame();
    shown.push_back(animator->CurrentFrame());
    colours.push_back(PixelAt(host, {4, 4}));
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
  // Compares each colour with the frame number recorded beside it, so a right number over the
  // wrong pixels fails too.
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(colours[i], SolidGifColour(shown[i])) << i;
}

struct DelayCase {
  // In hundredths of a second, as a GIF stores it; the expected value beside it is in
  // milliseconds.
  int gifDelayCs;
  int shownMs;
};

TEST_F(GifAnimatorTest, FrameDelaysOfZeroOrOneHundredthPlayAsATenthOfASecond) {
  // The border lies between 1 and 2: a delay of 1 becomes 100 ms and not 10, while 2 is kept as 20
  // ms.
  const DelayCase cases[] = {{0, 100}, {1, 100}, {2, 20}, {5, 50}, {150, 1500}};
  for (const DelayCase& c : cases) {
    animator->LoadFromStream(SolidGif(4, 4, 2, c.gifDelayCs));
    // ShowNextFrame returns how long the frame it has just shown is to stay, in milliseconds.
    EXPECT_EQ(animator->ShowNextFrame(), c.shownMs) << c.gifDelayCs;
  }
}

TEST_F(GifAnimatorTest, AnAnimationRunsOnTheClockOnlyWhileShownAndAnimated) {
  animator->setAnimate(true);
  // Two frames of 20 ms each, so the waits below normally end long before their limit.
  animator->LoadFromStream(SolidGif(8, 8, 2, 2));
  EXPECT_FALSE(animator->IsAnimating()) << "not shown yet";
  Show();
  EXPECT_TRUE(animator->IsAnimating());
  EXPECT_TRUE(QTest::qWaitFor([&] { return animator->CurrentFrame() == 1; }, 2000));
  // Back at frame 0 after frame 1: the clock also carries the animation past its last frame.
  EXPECT_TRUE(QTest::qWaitFor([&] { return animator->CurrentFrame() == 0; }, 2000));
  animator->setAnimate(false);
  EXPECT_FALSE(animator->IsAnimating());
  const int frame = animator->CurrentFrame();
  // Five times the frame delay, enough for a clock still running to change the frame.
  QTest::qWait(100);
  EXPECT_EQ(animator->CurrentFrame(), frame);
  // Animation is switched on again first, so it is the hidden host alone that stops it.
  animator->setAnimate(true);
  host.hide();
  EXPECT_FALSE(animator->IsAnimating());
}

TEST_F(GifAnimatorTest, AStillPictureAndADestroyedAnimatorLeaveTheClock) {
  // The clock is shared by the process, so the test counts from what already runs.
  const std::size_t before = AnimationClock::Instance().RunningCount();
  animator->setAnimate(true);
  Show();
  // One frame leaves nothing to animate, even though the control is shown and set to animate.
  animator->LoadFromStream(SolidGif(8, 8, 1));
  EXPECT_FALSE(animator->IsAnimating());
  animator->LoadFromStream(SolidGif(8, 8, 4));
  EXPECT_EQ(AnimationClock::Instance().RunningCount(), before + 1);
  auto* stillRunning = new GifAnimator(&host);
  stillRunning->setAnimate(true);
  // A child made after its parent was shown stays hidden until it is shown itself, and a hidden
  // control does not run on the clock.
  stillRunning->show();
  stillRunning->LoadFromStream(SolidGif(8, 8, 4));
  // Two animations run at this point; the count must fall by one with the deletion and not wait
  // for the next tick.
  delete animator;
  // The fixture's pointer moves to the control that is still alive.
  animator = stillRunning;
  EXPECT_EQ(AnimationClock::Instance().RunningCount(), before + 1);
  // The clock ticks on for the other picture, past the deleted one's due frame.
  ASSERT_TRUE(QTest::qWaitFor([&] { return stillRunning->CurrentFrame() >= 2; }, 5000));
  EXPECT_EQ(AnimationClock::Instance().RunningCount(), before + 1);
}

TEST_F(GifAnimatorTest, ADamagedPictureShowsTheFramesDecodedBeforeTheDamage) {
  std::string gif = SolidGif(8, 8, 3);
  // Cuts the file after two thirds of its bytes, so the beginning is whole and the end is missing.
  const std::string damaged = gif.substr(0, gif.size() * 2 / 3);
  EXPECT_ANY_THROW(animator->LoadFromStream(damaged));
  // The load throws and still keeps what it could read, so the number of frames is asked for
  // afterwards instead of being assumed.
  const int kept = animator->Picture().FrameCount();
  ASSERT_GE(kept, 1);
  std::vector<int> shown;
  // Twice as many steps as there are frames, so the animation must start again without running
  // into the damaged part.
  for (int i = 0; i < 2 * kept; ++i) shown.push_back((animator->ShowNextFrame(), animator->CurrentFrame()));
  for (int frame : shown) EXPECT_LT(frame, kept);
}

TEST_F(GifAnimatorTest, ANonGifKeepsNoPictureAndLetsTheErrorThrough) {
  // A good picture is loaded first, so the -1 at the end shows that the failed load also took the
  // old picture away.
  animator->LoadFromStream(SolidGif(8, 8));
  try {
    animator->LoadFromStream("PNG not a gif");
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unknown GIF version");
  }
  EXPECT_EQ(animator->CurrentFrame(), -1);
}

TEST_F(GifAnimatorTest, ClicksArriveOnlyWhileTheControlAndItsParentAreEnabled) {
  animator->LoadFromStream(SolidGif(20, 20));
  Show();
  QSignalSpy clicks(animator, &GifAnimator::clicked);
  QSignalSpy doubles(animator, &GifAnimator::doubleClicked);
  QTest::mouseClick(animator, Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(clicks.count(), 1);
  QTest::mouseDClick(animator, Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(doubles.count(), 1);
  // mouseDClick sends the press and release of a first click as well, which may add to clicks, so
  // the count to compare with is taken after it.
  const auto clicksWhileEnabled = clicks.count();
  animator->setEnabled(false);
  QTest::mouseClick(animator, Qt::LeftButton, {}, {5, 5});
  QTest::mouseDClick(animator, Qt::LeftButton, {}, {5, 5});
  // The control is enabled again before the host is disabled, so the second round tests the
  // parent's state alone.
  animator->setEnabled(true);
  host.setEnabled(false);
  QTest::mouseClick(animator, Qt::LeftButton, {}, {5, 5});
  QTest::mouseDClick(animator, Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(doubles.count(), 1);
  EXPECT_EQ(clicks.count(), clicksWhileEnabled);
}

}  // namespace
}  // namespace tolvek::test
