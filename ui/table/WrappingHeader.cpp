// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/WrappingHeader.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

namespace tolvek {
namespace {

// More lines than this make a header that hides the rows.
constexpr int kMostLines = 4;

}  // namespace

WrappingHeader::WrappingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // Qt draws a caption on one line cut at its end unless told not to cut it (and to wrap it, in
  // the style option: an alignment with the wrap in it would not come back from a saved state).
  setTextElideMode(Qt::ElideNone);
  setSectionsClickable(true);
  setHighlightSections(true);
  connect(this, &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
}

void WrappingHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(option, logicalIndex);
  option->textAlignment |= Qt::Alignment(Qt::TextWordWrap);
}

QString WrappingHeader::Caption(int logicalIndex) const {
  return model() == nullptr ? QString() : model()->headerData(logicalIndex, orientation()).toString();
}

int WrappingHeader::TextWidth(int sectionWidth) const {
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  const int indicator = isSortIndicatorShown() ? style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this) : 0;
  return std::max(1, sectionWidth - 2 * margin - indicator);
}

int WrappingHeader::CaptionHeight(int logicalIndex, int width) const {
  const QFontMetrics metrics(font());
  const QRect wrapped = metrics.boundingRect(QRect(0, 0, TextWidth(width), 1 << 20), Qt::AlignCenter | Qt::TextWordWrap,
                                             Caption(logicalIndex));
  return std::min(wrapped.height(), kMostLines * metrics.lineSpacing());
}

QSize WrappingHeader::sectionSizeFromContents(int logicalIndex) const {
  const QSize single = QHeaderView::sectionSizeFromContents(logicalIndex);
  const QFontMetrics metrics(font());
  int widestWord = 0;
  for (const QString& word :
       Caption(logicalIndex).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  const int indicator = isSortIndicatorShown() ? style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this) : 0;
  const int width = widestWord + 2 * margin + indicator + 2;
  const int lines = CaptionHeight(logicalIndex, std::max(width, sectionSize(logicalIndex)));
  return {width, single.height() - metrics.height() + lines};
}

QSize WrappingHeader::sizeHint() const {
  QSize hint = QHeaderView::sizeHint();
  if (model() == nullptr) return hint;
  for (int section = 0; section < count(); ++section) {
    if (isSectionHidden(section)) continue;
    hint.setHeight(std::max(hint.height(), sectionSizeFromContents(section).height()));
  }
  return hint;
}

}  // namespace tolvek
