// SPDX-License-Identifier: GPL-3.0-or-later
// The things table as it is seen and used, shown offscreen beside the real main window: the
// identifier and name columns stay in sight while the rest scrolls, and click, edit, double
// click and sort there as anywhere; rows as high as the font needs; headings shown whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <string>

#include "tests/ui/WorkflowHarness.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

class ThingsTableViewTest : public ::testing::Test {
 protected:
  ThingsTableViewTest() {
    window.WriteFile("things.prt", Sections({{.identifier = "sword", .name = "Меч"},
                                             {.identifier = "shield", .name = "Щит", .type = kArmour},
                                             {.identifier = "axe", .name = "Топор"}}));
    window.Open("things.prt");
    window.form->OpenThingsTable();
    table = window.form->ThingsTable();
    table->resize(700, 400);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(table));
    QApplication::setActiveWindow(table);
    view().setFocus();
  }

  FrozenColumnsView& view() { return table->View(); }
  QTableView& frozen() { return view().FrozenPart(); }
  QModelIndex At(int row, int column) { return table->Filter().index(row, column); }
  // The centre of a cell as the frozen part shows it, in its viewport.
  QPoint FrozenCell(int row, int column) { return frozen().visualRect(At(row, column)).center(); }

  WorkflowWindow window;
  ThingsTableWindow* table = nullptr;
};

TEST_F(ThingsTableViewTest, TheIdentifierAndNameStayInSightWhileTheOtherColumnsScroll) {
  view().scrollTo(At(0, kTableCheckColumn));
  ASSERT_GT(view().horizontalScrollBar()->value(), 0) << "the table is narrower than its columns";
  EXPECT_TRUE(frozen().isVisible());
  EXPECT_EQ(frozen().width(), view().columnWidth(kTableIdentifierColumn) + view().columnWidth(kTableNameColumn));
  EXPECT_EQ(frozen().geometry().left(), view().viewport()->geometry().left());
  for (const int column : {kTableIdentifierColumn, kTableNameColumn}) {
    const QRect cell = frozen().visualRect(At(1, column));
    EXPECT_TRUE(frozen().viewport()->rect().contains(cell)) << column;
    // What is seen at the cell's place is the frozen part, over the scrolled columns.
    const QPoint there = frozen().viewport()->mapTo(&view(), cell.center());
    EXPECT_EQ(view().childAt(there), frozen().viewport()) << column;
  }
  EXPECT_EQ(frozen().horizontalHeader()->height(), view().horizontalHeader()->height());

  // A click on a frozen cell makes it current in the view, which keeps the keys.
  QTest::mouseClick(frozen().viewport(), Qt::LeftButton, {}, FrozenCell(2, kTableNameColumn));
  EXPECT_EQ(view().currentIndex(), At(2, kTableNameColumn));
  EXPECT_TRUE(view().hasFocus());
  // Right from the name: the type column comes into sight beside the frozen ones, not under them.
  QTest::keyClick(&view(), Qt::Key_Right);
  EXPECT_EQ(view().currentIndex(), At(2, kTableTypeColumn));
  EXPECT_GE(view().visualRect(view().currentIndex()).left(), view().FrozenWidth());
  // Down in a frozen column scrolls the rows, not the columns.
  QTest::mouseClick(frozen().viewport(), Qt::LeftButton, {}, FrozenCell(0, kTableIdentifierColumn));
  const int sideways = view().horizontalScrollBar()->value();
  QTest::keyClick(&view(), Qt::Key_Down);
  EXPECT_EQ(view().currentIndex(), At(1, kTableIdentifierColumn));
  EXPECT_EQ(view().horizontalScrollBar()->value(), sideways);
}

TEST_F(ThingsTableViewTest, FrozenCellsEditShowTheThingAndSortAsTheOthersDo) {
  view().scrollTo(At(0, kTableCheckColumn));
  // Typing on a name opens its editor where the name is seen.
  QTest::mouseClick(frozen().viewport(), Qt::LeftButton, {}, FrozenCell(0, kTableNameColumn));
  QTest::keyClick(&view(), Qt::Key_M);
  auto* editor = frozen().viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr) << "no editor in the frozen part";
  EXPECT_TRUE(editor->isVisible());
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(window.FileBytes("things.prt").value_or("").find(ToCp1251("Name=M")), std::string::npos);

  // A double click on an identifier shows its thing in the main window.
  QTest::mouseClick(frozen().viewport(), Qt::LeftButton, {}, FrozenCell(1, kTableIdentifierColumn));
  QTest::mouseDClick(frozen().viewport(), Qt::LeftButton, {}, FrozenCell(1, kTableIdentifierColumn));
  EXPECT_EQ(window.form->CurrentThing(), "shield");

  // A click on a frozen heading sorts by it, and again the other way round.
  QHeaderView* heading = frozen().horizontalHeader();
  const QPoint identifierHeading(heading->sectionViewportPosition(kTableIdentifierColumn) + 5, heading->height() / 2);
  const auto firstShown = [&] { return table->Filter().data(At(0, kTableIdentifierColumn)).toString().toStdString(); };
  QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, identifierHeading);
  EXPECT_EQ(firstShown(), "axe");
  EXPECT_EQ(view().horizontalHeader()->sortIndicatorSection(), kTableIdentifierColumn);
  QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, identifierHeading);
  EXPECT_EQ(firstShown(), "sword");
  EXPECT_EQ(heading->sortIndicatorOrder(), Qt::DescendingOrder);

  // A frozen column widened in its heading widens the view's column, and the frozen part.
  heading->resizeSection(kTableNameColumn, 321);
  EXPECT_EQ(view().columnWidth(kTableNameColumn), 321);
  EXPECT_EQ(frozen().width(), view().FrozenWidth());
}

TEST_F(ThingsTableViewTest, RowsAreAsHighAsTheFontNeedsAndThePicturesFitThem) {
  for (const int pixels : {10, 13, 18, 26}) {
    SCOPED_TRACE(pixels);
    QFont font = table->font();
    font.setPixelSize(pixels);
    table->setFont(font);
    const int line = QFontMetrics(view().font()).height();
    const int row = view().rowHeight(0);
    EXPECT_GE(row, line + 2);
    EXPECT_LE(row, line + 10) << "rows higher than a line of text need";
    EXPECT_EQ(frozen().rowHeight(0), row);
    EXPECT_LT(view().iconSize().height(), row);
  }
}

TEST_F(ThingsTableViewTest, EveryHeadingShowsItsWholeCaption) {
  const QHeaderView* header = view().horizontalHeader();
  const QFontMetrics metrics(header->font());
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                      header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
  for (int column = 0; column < kTableColumnCount; ++column) {
    const QString caption = HeadingOf(column);
    SCOPED_TRACE(caption.toStdString());
    const int width = header->sectionSize(column) - margins;
    for (const QString& word : caption.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      EXPECT_LE(metrics.horizontalAdvance(word), width) << word.toStdString() << " is cut";
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 1000), Qt::AlignCenter | Qt::TextWordWrap, caption);
    EXPECT_LE(wrapped.height(), header->height()) << "lines of the caption are cut off";
    EXPECT_TRUE(table->Model().headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString().contains(caption));
  }
}

}  // namespace
}  // namespace tolvek::test
