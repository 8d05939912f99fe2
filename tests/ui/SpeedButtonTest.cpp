// SPDX-License-Identifier: GPL-3.0-or-later
// The + - * buttons drawn as what they are: a black glyph while enabled, a grey one while
// disabled, which no one takes for an enabled button.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "tests/ui/FindControl.h"
#include "tests/ui/ScriptedBoxes.h"
#include "ui/MainWindow.h"

namespace tolvek::test {
namespace {

double Luminance(QRgb rgb) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The glyph as drawn: its darkest pixel's contrast with the face (the button's middle row at its
// edge), away from the button's bevel.
struct Glyph {
  double darkest = 1.0;
};

Glyph GlyphOf(QToolButton* button) {
  const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb face = image.pixel(3, image.height() / 2);
  Glyph glyph;
  const double f = Luminance(face);
  for (int y = 4; y < image.height() - 4; ++y) {
    for (int x = 4; x < image.width() - 4; ++x) {
      const double l = Luminance(image.pixel(x, y));
      glyph.darkest = std::max(glyph.darkest, (f + 0.05) / (l + 0.05));
    }
  }
  return glyph;
}

TEST(SpeedButtons, ADisabledOneShowsAGreyCutGlyphAndAnEnabledOneABlackGlyph) {
  ScriptedBoxes boxes;
  MainWindow form(boxes, "no-catalogue-here.mdb");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (const char* name : {"AddButton", "DeleteButton", "SaveButton"}) {
    SCOPED_TRACE(name);
    auto* button = Find<QToolButton>(form, name);
    ASSERT_FALSE(button->isEnabled()) << "off without a file";
    const Glyph off = GlyphOf(button);
    button->setEnabled(true);
    const Glyph on = GlyphOf(button);
    EXPECT_GE(on.darkest, 7.0) << "black on the face";
    EXPECT_LT(off.darkest, 3.5) << "grey, not black";
    EXPECT_GT(on.darkest, 2 * off.darkest);
  }
}

}  // namespace
}  // namespace tolvek::test
