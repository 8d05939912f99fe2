// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <string_view>

#include "catalogue/GalleryArea.h"
#include "model/StatTable.h"
#include "ui/Community.h"

namespace tolvek {

// The colours of the stat editors' backgrounds.
enum class EditorColour { Window, Skill, Anti };
QColor ColourOf(EditorColour colour);

// The window's colour, RGB(170, 194, 224).
QColor WindowColour();

// The window's client area.
inline constexpr int kClientWidth = 578;
inline constexpr int kClientHeight = 396;

// The gallery box, at the right edge of the window.
inline constexpr QRect kGalleryPlace{272, 0, kGalleryWidth, kGalleryHeight};

// What the window shows of one stat: its editor (object name, place, tab position 6 to 33,
// colour, hint) and its row label (object name and caption; none for an anti-stat, whose editor
// stands beside its counterpart's). Places in the window's coordinates; texts in UTF-8, as the
// Russian window shows them (StatCaption and StatHint give them in the user's language).
struct StatEditorFacts {
  std::string_view editor;
  int left;
  int top;
  int width;
  int tab;
  EditorColour colour;
  std::string_view label;
  std::string_view caption;
  std::string_view hint;
};

inline constexpr int kStatEditorHeight = 21;
// Row labels are right-aligned to these edges, five pixels below the row top.
inline constexpr int kLeftHalfLabelRight = 70;
inline constexpr int kRightHalfLabelRight = 199;
inline constexpr int kLabelDrop = 5;

// In stat order: entry i shows the stat kStats[i].
extern const std::array<StatEditorFacts, kStatCount> kStatEditors;

// The row label's caption (empty for an anti-stat) and the editor's hint of the stat kStats[stat],
// in the user's language.
QString StatCaption(std::size_t stat);
QString StatHint(std::size_t stat);

// A community link of the bottom strip: its animated icon and its label.
struct RaceLinkPlace {
  Race race;
  std::string_view icon;
  QRect iconRect;
  std::string_view label;
  QRect labelRect;
  const char* art;  // resource path of the icon's picture
};

extern const std::array<RaceLinkPlace, 6> kRaceLinkPlaces;

}  // namespace tolvek
