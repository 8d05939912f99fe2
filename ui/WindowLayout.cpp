#include "ui/WindowLayout.h"

#include <stdexcept>
#include <string>

namespace tolvek {

QColor ColourOf(EditorColour colour) {
  switch (colour) {
    case EditorColour::Skill:
      return QColor(128, 255, 128);
    case EditorColour::Anti:
      return QColor(255, 128, 192);
    case EditorColour::Window:
      break;
  }
  return QColor(255, 255, 255);
}

QColor WindowColour() { return QColor(170, 194, 224); }

using C = EditorColour;

const std::array<StatEditorPlace, kStatCount> kStatEditorPlaces = {{
    {"ForceEdit", 72, 136, 56, 6, C::Window, "Label7"},
    {"DexterityEdit", 201, 136, 56, 7, C::Window, "Label17"},
    {"ReactionEdit", 72, 158, 56, 8, C::Window, "Label8"},
    {"SpiteEdit", 201, 158, 56, 9, C::Window, "Label18"},
    {"LuckEdit", 72, 180, 56, 10, C::Window, "Label9"},
    {"ConstitutionEdit", 201, 180, 56, 11, C::Window, "Label19"},
    {"HandFightEdit", 72, 206, 26, 12, C::Skill, "Label10"},
    {"AntiHandFightEdit", 102, 206, 26, 13, C::Anti, ""},
    {"ProtectionEdit", 201, 206, 26, 14, C::Skill, "Label11"},
    {"AntiProtectionEdit", 231, 206, 26, 15, C::Anti, ""},
    {"AttackEdit", 72, 228, 26, 16, C::Skill, "Label20"},
    {"AntiAttackEdit", 102, 228, 26, 17, C::Anti, ""},
    {"AccuracyEdit", 201, 228, 26, 18, C::Skill, "Label21"},
    {"AntiAccuracyEdit", 231, 228, 26, 19, C::Anti, ""},
    {"PrShirkEdit", 72, 254, 26, 20, C::Skill, "Label12"},
    {"AntiPrShirkEdit", 102, 254, 26, 21, C::Anti, ""},
    {"PrResponEdit", 201, 254, 26, 22, C::Skill, "Label22"},
    {"AntiPrResponEdit", 231, 254, 26, 23, C::Anti, ""},
    {"PrLuckEdit", 72, 276, 26, 24, C::Skill, "Label13"},
    {"AntiPrLuckEdit", 102, 276, 26, 25, C::Anti, ""},
    {"PrCriticalEdit", 201, 276, 26, 26, C::Skill, "Label23"},
    {"AntiPrCriticalEdit", 231, 276, 26, 27, C::Anti, ""},
    {"ArmorHeadEdit", 72, 302, 56, 28, C::Window, "Label14"},
    {"ArmorBodyEdit", 201, 302, 56, 29, C::Window, "Label24"},
    {"ArmorHandsEdit", 72, 324, 56, 30, C::Window, "Label15"},
    {"ArmorFootsEdit", 201, 324, 56, 31, C::Window, "Label25"},
    {"MinDamageEdit", 72, 350, 56, 32, C::Window, "Label16"},
    {"MaxDamageEdit", 201, 350, 56, 33, C::Window, "Label26"},
}};

const StatEditorPlace& StatEditorPlaceOf(std::string_view editor) {
  for (const StatEditorPlace& place : kStatEditorPlaces) {
    if (place.editor == editor) return place;
  }
  throw std::logic_error("No place for the editor " + std::string(editor));
}

const std::array<RaceLinkPlace, 6> kRaceLinkPlaces = {{
    {Race::Human, "HumanPict", QRect(2, 378, 16, 16), "HumanLabel", QRect(20, 379, 66, 15), ":/art/human.gif"},
    {Race::Gnome, "GnomePict", QRect(86, 378, 16, 16), "GnomLabel", QRect(104, 379, 72, 15), ":/art/gnome.gif"},
    {Race::Elf, "ElfPict", QRect(175, 378, 16, 16), "ElfLabel", QRect(193, 379, 56, 15), ":/art/elf.gif"},
    {Race::Orc, "OrcPict", QRect(249, 378, 16, 16), "OrcLabel", QRect(267, 379, 64, 15), ":/art/orc.gif"},
    {Race::Dark, "DarkPict", QRect(328, 377, 17, 17), "DarkLabel", QRect(347, 379, 58, 15), ":/art/dark.gif"},
    {Race::Hobbit, "RxGIFAnimator1", QRect(405, 377, 16, 16), "HobitLabel", QRect(424, 379, 69, 15), ":/art/hobbit.gif"},
}};

}  // namespace tolvek
