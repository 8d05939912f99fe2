// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "ui/Fonts.h"

namespace tolvek {
namespace {

// The room a row label has left of its editor, in either half of the window.
constexpr int kLabelRoom = 70;

}  // namespace

// The size is passed on because a string_view need not end in a null byte.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void TakeTextOfAnyLength(QLineEdit* edit) { edit->setMaxLength(std::numeric_limits<int>::max()); }

QLabel* RightAlignedLabel(QWidget* parent, std::string_view name, const QString& caption, int right, int top) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(Utf8(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QFontMetrics metrics(label->font());
  int width = metrics.horizontalAdvance(caption);
  // A caption within the room keeps the label's own font. A wider one gets a fitted font, and both
  // metrics and width are taken again, since the geometry below must match the font finally drawn.
  if (width > kLabelRoom) {
    label->setFont(FittedFont(label->font(), caption, kLabelRoom));
    metrics = QFontMetrics(label->font());
    width = metrics.horizontalAdvance(caption);
  }
  // The left edge follows from the text: with right 100 and a width of 60 the label starts at x
  // 40.
  label->setGeometry(right - width, top, width, metrics.height());
  return label;
}

QLineEdit* LineEdit(QWidget* parent, std::string_view name, QRect place, const QString& hint) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(Utf8(name));
  edit->setGeometry(place);
  edit->setToolTip(hint);
  // Done before the box is handed out, so the first text a caller sets already meets the raised
  // limit.
  TakeTextOfAnyLength(edit);
  return edit;
}

}  // namespace tolvek
