// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The things table's column headings: a caption wraps at its words onto as many lines as the
// longest caption needs for its column's width, so that none is cut ("Об.удачи противника" in a
// narrow column); a column is never made narrower than its caption's longest word.
#include <QHeaderView>

namespace tolvek {

class WrappingHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit WrappingHeader(QWidget* parent = nullptr);

  // The height that shows every visible caption whole at its column's width.
  QSize sizeHint() const override;
  // The width of a column that fits the caption's longest word, and the height of the caption
  // wrapped at the column's width.
  QSize sectionSizeFromContents(int logicalIndex) const override;

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

 private:
  QString Caption(int logicalIndex) const;
  int CaptionHeight(int logicalIndex, int width) const;
  // What the style leaves for the caption of a section of that width.
  int TextWidth(int sectionWidth) const;
};

}  // namespace tolvek
