// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the main window and of the things table reads at a contrast of at least 4.5
// (WCAG AA, in the rendering) under a light desktop palette and a dark one, enabled and disabled,
// and the windows follow the palette (light on light, dark on dark); a disabled editor of every
// colour looks disabled. The About box and the boxes the window shows keep their classic light
// colours, dark on light, whatever the palette.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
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
#include "tests/ui/WorkflowHarness.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/QtBoxes.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

enum class Desktop { Light, Dark };

std::string NameOf(Desktop desktop) { return desktop == Desktop::Light ? "light" : "dark"; }

// Fusion with the desktop's palette, light (Fusion's own) or dark (as a dark desktop gives it),
// for the life of a test.
class DesktopPalette {
 public:
  explicit DesktopPalette(Desktop desktop)
      : previousStyle_(QApplication::style()->name()), previousPalette_(QApplication::palette()) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (desktop == Desktop::Light) {
      QApplication::setPalette(QApplication::style()->standardPalette());
      return;
    }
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
  ~DesktopPalette() {
    QApplication::setPalette(previousPalette_);
    QApplication::setStyle(QStyleFactory::create(previousStyle_));
  }

 private:
  QString previousStyle_;
  QPalette previousPalette_;
};

// The boxes and the About box keep their classic colours under a dark desktop.
class DarkDesktop : public DesktopPalette {
 public:
  DarkDesktop() : DesktopPalette(Desktop::Dark) {}
};

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The channels are made
// linear before they are weighted: a grey of 127 gives about 0.21, not 0.5.
double Luminance(QRgb rgb) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The order of the arguments does not matter, as the lighter colour goes on top. Equal colours
// give 1 and black on white gives 1.05 / 0.05 = 21; the 0.05 also keeps the divisor above zero.
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a control shows inside its frame: the background (its most common colour) and the
// contrast of the text's strongest pixel against it.
struct Rendering {
  QRgb background = 0;
  // 1.0 is the contrast of a colour with itself, so a control that paints no text keeps this
  // lowest value.
  double textContrast = 1.0;
};

Rendering RenderPart(const QImage& image, const QRect& inside) {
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

Rendering Render(QWidget* control, int margin) {
  const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return RenderPart(image, image.rect().adjusted(margin, margin, -margin, -margin));
}

// Whether the background is as light, or as dark, as the desktop's windows.
bool FollowsTheDesktop(QRgb background, Desktop desktop) {
  return desktop == Desktop::Light ? Luminance(background) > 0.3 : Luminance(background) < 0.2;
}

std::string Name(const QWidget* control, bool enabled) {
  return control->objectName().toStdString() + (enabled ? " enabled" : " disabled");
}

class ThemeContrastTest : public ::testing::TestWithParam<Desktop> {};

TEST_P(ThemeContrastTest, EveryLabelEditorAndListOfTheMainWindowReadsAndFollowsThePalette) {
  DesktopPalette desktop(GetParam());
  WorkflowWindow window;
  window.WriteFile("things.prt", Sections({{.identifier = "sword", .stats = {{"Force", "200"}}},
                                           {.identifier = "shield", .type = kArmour},
                                           {.identifier = "axe"}}));
  window.Open("things.prt");
  MainWindow& form = *window.form;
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
      EXPECT_TRUE(FollowsTheDesktop(shown.background, GetParam())) << Name(label, enabled);
    }
    for (QLineEdit* edit : editors) {
      if (edit->objectName() == "FilenameEdit1" && edit->text() == "88") continue;
      const Rendering shown = Render(edit, 3);
      EXPECT_GE(shown.textContrast, 4.5) << Name(edit, edit->isEnabled());
      if (edit->objectName() == "SumStatesEdit" || edit->objectName() == "ForceEdit" ||
          edit->objectName() == "FilenameEdit1") {
        EXPECT_TRUE(FollowsTheDesktop(shown.background, GetParam())) << Name(edit, edit->isEnabled());
      }
      if (edit->isEnabled()) {
        enabledBackground[edit] = shown.background;
      } else if (enabledBackground.contains(edit)) {
        EXPECT_NE(shown.background, enabledBackground[edit]) << Name(edit, false) << " does not look disabled";
      }
    }
  }
  form.EnableEditors(true);
  // The lists, closed and dropped down.
  for (QComboBox* list : form.findChildren<QComboBox*>()) {
    if (list->currentText().isEmpty()) continue;
    const Rendering closed = Render(list, 3);
    EXPECT_GE(closed.textContrast, 4.5) << list->objectName().toStdString();
    list->showPopup();
    // The entries themselves, none of them chosen.
    list->view()->selectionModel()->clear();
    const Rendering dropped = Render(list->view()->viewport(), 0);
    EXPECT_GE(dropped.textContrast, 4.5) << list->objectName().toStdString() << " dropped down";
    EXPECT_TRUE(FollowsTheDesktop(dropped.background, GetParam())) << list->objectName().toStdString();
    list->hidePopup();
  }
}

// Each kind of cell and heading: the plain ones, the skills' green, the anti-stats' pink, a text
// that reads as no number, the thing the main window edits, a thing with findings, a remainder
// below 0, and a selected row.
TEST_P(ThemeContrastTest, EveryCellAndHeadingOfTheThingsTableReadsAndFollowsThePalette) {
  DesktopPalette desktop(GetParam());
  WorkflowWindow window;
  window.WriteFile("things.prt", Sections({{.identifier = "sword", .stats = {{"Force", "200"}, {"Luck", "abc"}}},
                                           {.identifier = "shield", .type = kArmour, .without = {"Luck"}},
                                           {.identifier = "axe", .stats = {{"AntiPrLuck", "3"}}}}));
  window.Open("things.prt");
  window.form->OpenThingsTable();
  ThingsTableWindow& table = *window.form->ThingsTable();
  table.resize(4500, 400);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
  FrozenColumnsView& view = table.View();
  view.selectRow(1);
  QApplication::processEvents();
  const QImage shot = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  int cells = 0;
  for (int row = 0; row < table.Filter().rowCount(); ++row) {
    for (int column = 0; column < kTableColumnCount; ++column) {
      const QModelIndex index = table.Filter().index(row, column);
      if (table.Filter().data(index).toString().isEmpty()) continue;
      QTableView& part = column <= kTableNameColumn ? view.FrozenPart() : static_cast<QTableView&>(view);
      const QRect cell = part.visualRect(index).adjusted(2, 2, -2, -2);
      const Rendering shown = RenderPart(shot, QRect(part.viewport()->mapTo(&view, cell.topLeft()), cell.size()));
      const std::string where = "row " + std::to_string(row) + ", " + HeadingOf(column).toStdString();
      EXPECT_GE(shown.textContrast, 4.5) << where;
      ++cells;
    }
  }
  EXPECT_EQ(cells, 3 * (kTableColumnCount - 1)) << "cells out of sight";
  QHeaderView& header = *view.horizontalHeader();
  const QImage heading = header.grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int column = kTableFirstStatColumn; column < kTableColumnCount; ++column) {
    const QRect place(header.sectionViewportPosition(column) + 2, 2, header.sectionSize(column) - 4,
                      header.height() - 4);
    ASSERT_TRUE(heading.rect().contains(place)) << HeadingOf(column).toStdString() << " out of sight";
    EXPECT_GE(RenderPart(heading, place).textContrast, 4.5) << HeadingOf(column).toStdString();
  }
  const Rendering plain = RenderPart(shot, view.visualRect(table.Filter().index(2, kTableRemainderColumn)));
  EXPECT_TRUE(FollowsTheDesktop(plain.background, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ThemeContrastTest, ::testing::Values(Desktop::Light, Desktop::Dark),
                         [](const ::testing::TestParamInfo<Desktop>& param) { return NameOf(param.param); });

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
  // The message below is modal and holds up this function until it closes, so the checks run from
  // a timer inside its event loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    // Ticks before the box is up find no modal widget; ticks after the first look do nothing.
    if (box == nullptr || looked) return;
    looked = true;
    for (QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      const Rendering shown = Render(label, 0);
      EXPECT_GE(shown.textContrast, 4.5) << label->text().toStdString();
      EXPECT_GT(Luminance(shown.background), 0.3) << label->text().toStdString();
    }
    // Closing the box lets message() return; otherwise the test would wait for a click.
    box->close();
  });
  poll.start();
  QtBoxes boxes;
  boxes.message(QStringLiteral("Идентификатор не введён"));
  // The checks live in the timer's callback, so without this line a run in which no box came up
  // would pass unnoticed.
  EXPECT_TRUE(looked) << "no box appeared";
}

}  // namespace
}  // namespace tolvek::test
