// SPDX-License-Identifier: GPL-3.0-or-later
// The window's drop-down lists: ThingCombo drops 8 rows and TypeCombo 10, scrolling beyond them,
// on every Qt style; the wheel changes a list only while it has the focus.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "tests/ui/ScriptedBoxes.h"
#include "ui/MainWindow.h"
#include "ui/WindowsText.h"

namespace tolvek::test {
namespace {

// The application's style for the life of a test, then the one before.
class AppStyle {
 public:
  explicit AppStyle(const char* name) : previous_(QApplication::style()->name()) {
    QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(name)));
  }
  ~AppStyle() { QApplication::setStyle(QStyleFactory::create(previous_)); }

 private:
  QString previous_;
};

struct Window {
  QTemporaryDir folder;
  ScriptedBoxes boxes;
  MainWindow form{boxes, "no-catalogue-here.mdb"};
  Window() {
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  QComboBox* List(const char* name) { return form.findChild<QComboBox*>(name); }
  // Gives the list these rows: the type list takes them as items, the identifier list as the
  // things of a file opened.
  void Fill(const char* name, const QStringList& rows) {
    QComboBox* list = List(name);
    if (QString::fromLatin1(name) != u"ThingCombo") {
      list->addItems(rows);
      return;
    }
    std::string text;
    for (const QString& row : rows)
      text += "[" + ToWindows1251(row) + "]\r\nID=" + std::to_string(text.size()) + "\r\n";
    const QString fileName = folder.filePath(QStringLiteral("things.prt"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    form.FilenameEdit1AfterDialog(fileName, true);
    ASSERT_EQ(list->count(), rows.size());
  }
};

TEST(PickLists, DroppedListsKeepToTheirRowsAndScrollOnEveryStyle) {
  for (const char* style : {"Fusion", "Windows"}) {
    AppStyle applied(style);
    Window w;
    for (const auto& [name, rows] : {std::pair{"ThingCombo", 8}, std::pair{"TypeCombo", 10}}) {
      SCOPED_TRACE(std::string(style) + " " + name);
      QComboBox* list = w.List(name);
      ASSERT_NE(list, nullptr);
      list->setEnabled(true);
      QStringList texts;
      for (int i = 0; i < 10000; ++i) texts.push_back(QStringLiteral("вещь%1").arg(i));
      w.Fill(name, texts);
      list->showPopup();
      QAbstractItemView* view = list->view();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
      const int rowHeight = view->sizeHintForRow(0);
      ASSERT_GT(rowHeight, 0);
      const int shown = view->viewport()->height() / rowHeight;
      EXPECT_GE(shown, rows - 1);
      EXPECT_LE(shown, rows);
      EXPECT_LE(view->window()->height(), (rows + 2) * rowHeight) << "the popup is not the whole list";
      EXPECT_TRUE(view->verticalScrollBar()->isVisible());
      list->hidePopup();
    }
  }
}

// A wheel step down over the list, as the mouse gives it.
bool Wheel(QComboBox* list) {
  const QPointF at(list->width() / 2.0, list->height() / 2.0);
  QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(list, &wheel);
  return wheel.isAccepted();
}

TEST(PickLists, TheWheelChangesAListOnlyWhileItHasTheFocus) {
  Window w;
  w.form.activateWindow();
  for (const char* name : {"ThingCombo", "TypeCombo"}) {
    SCOPED_TRACE(name);
    QComboBox* list = w.List(name);
    list->setEnabled(true);
    w.Fill(name, {"a", "b", "c"});
    list->setCurrentIndex(0);
    int activations = 0;
    QObject::connect(list, &QComboBox::activated, list, [&] { ++activations; });
    list->clearFocus();
    Wheel(list);
    EXPECT_EQ(list->currentIndex(), 0) << "changed without the focus";
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(list->hasFocus()) << "the wheel gave the list the focus";

    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    Wheel(list);
    EXPECT_EQ(list->currentIndex(), 1);
  }
}

}  // namespace
}  // namespace tolvek::test
