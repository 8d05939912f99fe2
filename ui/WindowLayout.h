#pragma once
#include <QColor>
#include <QRect>
#include <array>
#include <string_view>

#include "model/StatTable.h"
#include "ui/Community.h"

namespace tolvek {

// The colours of the stat editors' backgrounds.
enum class EditorColour { Window, Skill, Anti };
QColor ColourOf(EditorColour colour);

// The window's colour, RGB(170, 194, 224).
QColor WindowColour();

// Where a stat editor stands: its place in the grid, its tab position (6 to 33), its colour and
// the object name of its label (empty for an anti-stat, which has none).
struct StatEditorPlace {
  std::string_view editor;
  int left;
  int top;
  int width;
  int tab;
  EditorColour colour;
  std::string_view label;
};

inline constexpr int kStatEditorHeight = 21;
// Row labels are right-aligned to these edges, five pixels below the row top.
inline constexpr int kLeftHalfLabelRight = 70;
inline constexpr int kRightHalfLabelRight = 199;
inline constexpr int kLabelDrop = 5;

// In tab order.
extern const std::array<StatEditorPlace, kStatCount> kStatEditorPlaces;
const StatEditorPlace& StatEditorPlaceOf(std::string_view editor);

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
