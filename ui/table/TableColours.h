// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The things table's own colours: the tints of its cells and headings and the overspent
// remainder's text, each made readable against the texts of the palette the table is shown in
// (ui/ThemeColours). Under a light palette they are the table's classic tints.
#include <QColor>
#include <QPalette>

#include "ui/ThemeColours.h"
#include "ui/WindowLayout.h"

namespace tolvek {

struct TableColours {
  // The skills' and amulets' green and the anti-stats' pink of the main window's editors, on the
  // headings as they are, lighter on the cells.
  QColor skillCell = ColourOf(EditorColour::Skill).lighter(125);
  QColor antiCell = ColourOf(EditorColour::Anti).lighter(125);
  QColor skillHeading = ColourOf(EditorColour::Skill);
  QColor antiHeading = ColourOf(EditorColour::Anti);
  QColor plainHeading{255, 255, 255};   // the other stats' headings
  QColor marked{255, 244, 170};         // the row of the thing the main window edits
  QColor unreadable{255, 200, 200};     // a cell that reads as no number; a thing with findings
  QColor overspent = kOverspentColour;  // the text of a remainder below 0
};

// The tints for texts of that palette: its Text on the cells, its ButtonText on the headings.
TableColours TableColoursFor(const QPalette& palette);

}  // namespace tolvek
