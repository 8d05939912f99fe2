// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowLayout.h"

#include <QCoreApplication>

namespace tolvek {
namespace {

using C = EditorColour;

// Rows stand in stat order, while the tab numbers follow the screen, row by row from left to
// right: the first entry, low in the window, has tab 32. Editors start at 72 or 201, two pixels
// right of their label's edge. A skill and its anti-stat share the width of one wide editor: 72 +
// 26, a gap of 4, then 102 + 26 = 128, which is also 72 + 56. Rows of a group are 22 apart for
// editors 21 high. QT_TRANSLATE_NOOP only marks a text for translation; the lookup happens in
// StatCaption and StatHint.
constexpr std::array<StatEditorFacts, kStatCount> kStatEditorTable = {{
    {"MinDamageEdit", 72, 350, 56, 32, C::Window, "Label16", QT_TRANSLATE_NOOP("StatEditors", "Мин.урон:"),
     QT_TRANSLATE_NOOP("StatEditors", "Мин. урон оружием")},
    {"MaxDamageEdit", 201, 350, 56, 33, C::Window, "Label26", QT_TRANSLATE_NOOP("StatEditors", "Макс.урон:"),
     QT_TRANSLATE_NOOP("StatEditors", "Макс. урон оружием")},
    {"ForceEdit", 72, 136, 56, 6, C::Window, "Label7", QT_TRANSLATE_NOOP("StatEditors", "Сила:"),
     QT_TRANSLATE_NOOP("StatEditors", "Сила")},
    {"DexterityEdit", 201, 136, 56, 7, C::Window, "Label17", QT_TRANSLATE_NOOP("StatEditors", "Ловкость:"),
     QT_TRANSLATE_NOOP("StatEditors", "Ловкость")},
    {"ReactionEdit", 72, 158, 56, 8, C::Window, "Label8", QT_TRANSLATE_NOOP("StatEditors", "Реакция:"),
     QT_TRANSLATE_NOOP("StatEditors", "Реакция")},
    {"SpiteEdit", 201, 158, 56, 9, C::Window, "Label18", QT_TRANSLATE_NOOP("StatEditors", "Злость:"),
     QT_TRANSLATE_NOOP("StatEditors", "Злость")},
    {"LuckEdit", 72, 180, 56, 10, C::Window, "Label9", QT_TRANSLATE_NOOP("StatEditors", "Удача:"),
     QT_TRANSLATE_NOOP("StatEditors", "Удача")},
    {"ConstitutionEdit", 201, 180, 56, 11, C::Window, "Label19", QT_TRANSLATE_NOOP("StatEditors", "Сложение:"),
     QT_TRANSLATE_NOOP("StatEditors", "Сложение")},
    {"HandFightEdit", 72, 206, 26, 12, C::Skill, "Label10", QT_TRANSLATE_NOOP("StatEditors", "Кул.бой:"),
     QT_TRANSLATE_NOOP("StatEditors", "Кул.бой")},
    {"ProtectionEdit", 201, 206, 26, 14, C::Skill, "Label11", QT_TRANSLATE_NOOP("StatEditors", "Защита:"),
     QT_TRANSLATE_NOOP("StatEditors", "Защита")},
    {"AttackEdit", 72, 228, 26, 16, C::Skill, "Label20", QT_TRANSLATE_NOOP("StatEditors", "Вл.оружием:"),
     QT_TRANSLATE_NOOP("StatEditors", "Вл.оружием")},
    {"AccuracyEdit", 201, 228, 26, 18, C::Skill, "Label21", QT_TRANSLATE_NOOP("StatEditors", "Меткость:"),
     QT_TRANSLATE_NOOP("StatEditors", "Меткость")},
    {"PrShirkEdit", 72, 254, 26, 20, C::Skill, "Label12", QT_TRANSLATE_NOOP("StatEditors", "Об.уворота:"),
     QT_TRANSLATE_NOOP("StatEditors", "Об.уворота")},
    {"PrLuckEdit", 72, 276, 26, 24, C::Skill, "Label13", QT_TRANSLATE_NOOP("StatEditors", "Об.удачи:"),
     QT_TRANSLATE_NOOP("StatEditors", "Об.удачи")},
    {"PrResponEdit", 201, 254, 26, 22, C::Skill, "Label22", QT_TRANSLATE_NOOP("StatEditors", "Об.Ответа:"),
     QT_TRANSLATE_NOOP("StatEditors", "Об.ответа")},
    {"PrCriticalEdit", 201, 276, 26, 26, C::Skill, "Label23", QT_TRANSLATE_NOOP("StatEditors", "Об.крита:"),
     QT_TRANSLATE_NOOP("StatEditors", "Об.крита")},
    {"AntiPrShirkEdit", 102, 254, 26, 21, C::Anti, "", "", QT_TRANSLATE_NOOP("StatEditors", "Об.уворота противника")},
    {"AntiPrLuckEdit", 102, 276, 26, 25, C::Anti, "", "", QT_TRANSLATE_NOOP("StatEditors", "Об.удачи противника")},
    {"AntiPrResponEdit", 231, 254, 26, 23, C::Anti, "", "", QT_TRANSLATE_NOOP("StatEditors", "Об.ответа противника")},
    {"AntiPrCriticalEdit", 231, 276, 26, 27, C::Anti, "", "", QT_TRANSLATE_NOOP("StatEditors", "Об.крита противника")},
    {"ArmorHeadEdit", 72, 302, 56, 28, C::Window, "Label14", QT_TRANSLATE_NOOP("StatEditors", "Бр.головы:"),
     QT_TRANSLATE_NOOP("StatEditors", "Броня головы")},
    {"ArmorBodyEdit", 201, 302, 56, 29, C::Window, "Label24", QT_TRANSLATE_NOOP("StatEditors", "Бр.тела:"),
     QT_TRANSLATE_NOOP("StatEditors", "Броня тела")},
    {"ArmorHandsEdit", 72, 324, 56, 30, C::Window, "Label15", QT_TRANSLATE_NOOP("StatEditors", "Бр.рук:"),
     QT_TRANSLATE_NOOP("StatEditors", "Броня рук")},
    {"ArmorFootsEdit", 201, 324, 56, 31, C::Window, "Label25", QT_TRANSLATE_NOOP("StatEditors", "Бр.ног:"),
     QT_TRANSLATE_NOOP("StatEditors", "Броня ног")},
    {"AntiHandFightEdit", 102, 206, 26, 13, C::Anti, "", "", QT_TRANSLATE_NOOP("StatEditors", "Кул.бой противника")},
    {"AntiProtectionEdit", 231, 206, 26, 15, C::Anti, "", "", QT_TRANSLATE_NOOP("StatEditors", "Защита противника")},
    {"AntiAttackEdit", 102, 228, 26, 17, C::Anti, "", "", QT_TRANSLATE_NOOP("StatEditors", "Вл.оружием противника")},
    {"AntiAccuracyEdit", 231, 228, 26, 19, C::Anti, "", "", QT_TRANSLATE_NOOP("StatEditors", "Меткость противника")},
}};

// Every editor is named after its stat (key + "Edit"), which holds the table to the stat order.
constexpr bool EditorsFollowTheStatOrder() {
  // Runs at compile time over the whole table. An entry left out at the end would be
  // value-initialised with an empty editor name, which fails the length test below.
  for (std::size_t i = 0; i < kStatCount; ++i) {
    const std::string_view editor = kStatEditorTable[i].editor;
    const std::string_view key = kStats[i].key;
    // The length is compared first, 4 being the length of "Edit": "ForceEdit" has 9 characters, 5
    // for "Force" and 4 for the ending. This also keeps substr(key.size()) within the name, as a
    // start past its end would throw.
    if (editor.size() != key.size() + 4 || editor.substr(0, key.size()) != key || editor.substr(key.size()) != "Edit") {
      return false;
    }
  }
  return true;
}
// One stat number indexes both kStats and this table, so a swapped pair of rows would put a value
// into another stat's editor. Here it stops the build instead. Only the names are checked, not
// places, tabs or texts.
static_assert(EditorsFollowTheStatOrder(), "the window's stat table is out of stat order");

}  // namespace

QColor ColourOf(EditorColour colour) {
  switch (colour) {
    case EditorColour::Skill: return QColor(128, 255, 128);
    case EditorColour::Anti: return QColor(255, 128, 192);
    // Window shares the white return after the switch, which also covers a value outside the
    // enumeration. With no default case, the compiler can warn when a new colour is not handled.
    case EditorColour::Window: break;
  }
  return QColor(255, 255, 255);
}

QColor WindowColour() { return QColor(170, 194, 224); }

QString StatCaption(std::size_t stat) {
  // at() throws std::out_of_range for a stat of kStatCount or more, where operator[] would read
  // past the table.
  const std::string_view caption = kStatEditorTable.at(stat).caption;
  // data() is passed as a C string, which works because each caption is a whole string literal and
  // so ends in a null character. A view of part of a text would break this. An anti-stat skips the
  // lookup and gets a null QString.
  return caption.empty() ? QString() : QCoreApplication::translate("StatEditors", caption.data());
}

QString StatHint(std::size_t stat) {
  // Unlike the caption, the hint needs no empty test, since every row has one, anti-stats
  // included. The context "StatEditors" must match the one in the table's marks, or the
  // translation is not found.
  return QCoreApplication::translate("StatEditors", kStatEditorTable.at(stat).hint.data());
}

// The table itself stays constexpr in this file for the check above, and this copy is what the
// header offers to others. It is initialised from a constant, so it is ready before any dynamic
// initialisation that reads it.
const std::array<StatEditorFacts, kStatCount> kStatEditors = kStatEditorTable;

// Each label starts just right of its icon: the first icon spans 2 to 18 and its label begins at
// 20. The icons end at 394, inside the client height of 396, so a taller one would be cut off. The
// size 6 also stands in the header's declaration, and the two must change together. The art paths
// must match the program's resources, as a wrong one shows up only at run time.
const std::array<RaceLinkPlace, 6> kRaceLinkPlaces = {{
    {Race::Human, "HumanPict", QRect(2, 378, 16, 16), "HumanLabel", QRect(20, 379, 66, 15), ":/art/human.gif"},
    {Race::Gnome, "GnomePict", QRect(86, 378, 16, 16), "GnomLabel", QRect(104, 379, 72, 15), ":/art/gnome.gif"},
    {Race::Elf, "ElfPict", QRect(175, 378, 16, 16), "ElfLabel", QRect(193, 379, 56, 15), ":/art/elf.gif"},
    {Race::Orc, "OrcPict", QRect(249, 378, 16, 16), "OrcLabel", QRect(267, 379, 64, 15), ":/art/orc.gif"},
    {Race::Dark, "DarkPict", QRect(328, 377, 17, 17), "DarkLabel", QRect(347, 379, 58, 15), ":/art/dark.gif"},
    {Race::Hobbit, "RxGIFAnimator1", QRect(405, 377, 16, 16), "HobitLabel", QRect(424, 379, 69, 15),
     ":/art/hobbit.gif"},
}};

}  // namespace tolvek
