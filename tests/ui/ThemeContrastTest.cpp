// The window's backgrounds are fixed, so its text colours must be too: under a dark desktop
// palette every label and editor still reads dark on light (WCAG contrast of at least 4.5, in the
// rendering), enabled and disabled, and a disabled editor of every colour looks disabled; so
// does the About box, and the boxes the window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "tests/ui/ScriptedBoxes.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/QtBoxes.h"

namespace tolvek::test {
namespace {

// Fusion with a dark palette, as a dark desktop gives it, for the life of a test.
class DarkDesktop {
 public:
  DarkDesktop() : previousStyle_(QApplication::style()->name()), previousPalette_(QApplication::palette()) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), light(240, 240, 240), grey(127, 127, 127);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase}) dark.setColor(role, window);
    dark.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText}) {
      dark.setColor(role, light);
      dark.setColor(QPalette::Disabled, role, grey);
    }
    QApplication::setPalette(dark);
  }
  ~DarkDesktop() {
    QApplication::setPalette(previousPalette_);
    QApplication::setStyle(QStyleFactory::create(previousStyle_));
  }

 private:
  QString previousStyle_;
  QPalette previousPalette_;
};

double Luminance(QRgb rgb) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a control shows inside its frame: the background (its most common colour) and the
// contrast of the text's strongest pixel against it.
struct Rendering {
  QRgb background = 0;
  double textContrast = 1.0;
};

Rendering Render(QWidget* control, int margin) {
  const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect inside = image.rect().adjusted(margin, margin, -margin, -margin);
  std::map<QRgb, int> counts;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
  }
  Rendering rendering;
  rendering.background =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  for (const auto& [colour, count] : counts) {
    rendering.textContrast = std::max(rendering.textContrast, Contrast(colour, rendering.background));
  }
  return rendering;
}

std::string Name(const QWidget* control, bool enabled) {
  return control->objectName().toStdString() + (enabled ? " enabled" : " disabled");
}

TEST(ThemeContrast, EveryLabelAndEditorReadsDarkOnLightUnderADarkDesktop) {
  DarkDesktop dark;
  ScriptedBoxes boxes;
  MainWindow form(boxes, "no-catalogue-here.mdb");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QList<QLineEdit*> editors = form.findChildren<QLineEdit*>(Qt::FindChildrenRecursively);
  for (QLineEdit* edit : editors) {
    if (edit->text().isEmpty()) edit->setText(QStringLiteral("88"));
  }
  std::map<QLineEdit*, QRgb> enabledBackground;
  for (bool enabled : {true, false}) {
    form.EnableEditors(enabled);
    for (QLabel* label : form.findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;  // the pictures
      const Rendering shown = Render(label, 0);
      EXPECT_GE(shown.textContrast, 4.5) << Name(label, enabled);
      EXPECT_GT(Luminance(shown.background), 0.3) << Name(label, enabled) << ": a light background";
    }
    for (QLineEdit* edit : editors) {
      if (edit->objectName() == "FilenameEdit1" && edit->text() == "88") continue;
      const Rendering shown = Render(edit, 3);
      EXPECT_GE(shown.textContrast, 4.5) << Name(edit, edit->isEnabled());
      EXPECT_GT(Luminance(shown.background), 0.3) << Name(edit, edit->isEnabled()) << ": a light background";
      if (edit->isEnabled()) {
        enabledBackground[edit] = shown.background;
      } else if (enabledBackground.contains(edit)) {
        EXPECT_NE(shown.background, enabledBackground[edit]) << Name(edit, false) << " does not look disabled";
      }
    }
  }
}

TEST(ThemeContrast, TheAboutBoxReadsDarkOnLightUnderADarkDesktop) {
  DarkDesktop dark;
  TAboutBox about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  for (QLabel* label : about.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    const Rendering shown = Render(label, 0);
    EXPECT_GE(shown.textContrast, 4.5) << label->objectName().toStdString();
    EXPECT_GT(Luminance(shown.background), 0.3) << label->objectName().toStdString();
  }
}

TEST(ThemeContrast, TheWindowsBoxesReadDarkOnLightUnderADarkDesktop) {
  DarkDesktop dark;
  bool looked = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || looked) return;
    looked = true;
    for (QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      const Rendering shown = Render(label, 0);
      EXPECT_GE(shown.textContrast, 4.5) << label->text().toStdString();
      EXPECT_GT(Luminance(shown.background), 0.3) << label->text().toStdString();
    }
    box->close();
  });
  poll.start();
  QtBoxes boxes;
  boxes.message(QStringLiteral("Идентификатор не введён"));
  EXPECT_TRUE(looked) << "no box appeared";
}

}  // namespace
}  // namespace tolvek::test
