// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/TableColours.h"

#include "ui/ThemeColours.h"

namespace tolvek {

TableColours TableColoursFor(const QPalette& palette) {
  const TableColours classic;
  const QColor text = palette.color(QPalette::Text);
  const QColor headingText = palette.color(QPalette::ButtonText);
  // Some room over the least contrast, for the text's edges that antialiasing blends.
  const double contrast = kLeastContrast + 0.5;
  TableColours colours;
  colours.skillCell = Readable(classic.skillCell, text, contrast);
  colours.antiCell = Readable(classic.antiCell, text, contrast);
  // A style may shade a heading lighter or darker than its colour: more room there.
  const double headingContrast = contrast + 2;
  colours.skillHeading = Readable(classic.skillHeading, headingText, headingContrast);
  colours.antiHeading = Readable(classic.antiHeading, headingText, headingContrast);
  colours.plainHeading = Readable(classic.plainHeading, headingText, headingContrast);
  colours.marked = Readable(classic.marked, text, contrast);
  colours.unreadable = Readable(classic.unreadable, text, contrast);
  colours.overspent = Readable(classic.overspent, palette.color(QPalette::Base), contrast);
  return colours;
}

}  // namespace tolvek
