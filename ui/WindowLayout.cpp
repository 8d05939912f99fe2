/*
 * Holds the window's fixed colours and its two tables of places, one for the stat editors and one
 * for the community links. Code that builds the controls reads these tables by index or in a loop,
 * so a control is moved, renamed or recoloured here. The order of the stat table is part of its
 * meaning, and the compiler checks it against kStats; the tab column sets the keyboard order
 * separately.
 */
#include "ui/WindowLayout.h"

namespace tolvek {
namespace {

using C = EditorColour;

// Columns follow StatEditorFacts: editor name, left, top, width, tab, colour, label name, caption,
// hint. A skill and its anti-stat share a row and together fill the width of one wide editor:
// HandFightEdit spans 72 to 98, AntiHandFightEdit 102 to 128, and ForceEdit 72 to 128. An
// anti-stat's empty label name tells the panel to make no label.
constexpr std::array<StatEditorFacts, kStatCount> kStatEditorTable = {{
    {"MinDamageEdit", 72, 350, 56, 32, C::Window, "Label16", "Мин.урон:", "Мин. урон оружием"},
    {"MaxDamageEdit", 201, 350, 56, 33, C::Window, "Label26", "Макс.урон:", "Макс. урон оружием"},
    {"ForceEdit", 72, 136, 56, 6, C::Window, "Label7", "Сила:", "Сила"},
    {"DexterityEdit", 201, 136, 56, 7, C::Window, "Label17", "Ловкость:", "Ловкость"},
    {"ReactionEdit", 72, 158, 56, 8, C::Window, "Label8", "Реакция:", "Реакция"},
    {"SpiteEdit", 201, 158, 56, 9, C::Window, "Label18", "Злость:", "Злость"},
    {"LuckEdit", 72, 180, 56, 10, C::Window, "Label9", "Удача:", "Удача"},
    {"ConstitutionEdit", 201, 180, 56, 11, C::Window, "Label19", "Сложение:", "Сложение"},
    {"HandFightEdit", 72, 206, 26, 12, C::Skill, "Label10", "Кул.бой:", "Кул.бой"},
    {"ProtectionEdit", 201, 206, 26, 14, C::Skill, "Label11", "Защита:", "Защита"},
    {"AttackEdit", 72, 228, 26, 16, C::Skill, "Label20", "Вл.оружием:", "Вл.оружием"},
    {"AccuracyEdit", 201, 228, 26, 18, C::Skill, "Label21", "Меткость:", "Меткость"},
    {"PrShirkEdit", 72, 254, 26, 20, C::Skill, "Label12", "Об.уворота:", "Об.уворота"},
    {"PrLuckEdit", 72, 276, 26, 24, C::Skill, "Label13", "Об.удачи:", "Об.удачи"},
    {"PrResponEdit", 201, 254, 26, 22, C::Skill, "Label22", "Об.Ответа:", "Об.ответа"},
    {"PrCriticalEdit", 201, 276, 26, 26, C::Skill, "Label23", "Об.крита:", "Об.крита"},
    {"AntiPrShirkEdit", 102, 254, 26, 21, C::Anti, "", "", "Об.уворота противника"},
    {"AntiPrLuckEdit", 102, 276, 26, 25, C::Anti, "", "", "Об.удачи противника"},
    {"AntiPrResponEdit", 231, 254, 26, 23, C::Anti, "", "", "Об.ответа противника"},
    {"AntiPrCriticalEdit", 231, 276, 26, 27, C::Anti, "", "", "Об.крита противника"},
    {"ArmorHeadEdit", 72, 302, 56, 28, C::Window, "Label14", "Бр.головы:", "Броня головы"},
    {"ArmorBodyEdit", 201, 302, 56, 29, C::Window, "Label24", "Бр.тела:", "Броня тела"},
    {"ArmorHandsEdit", 72, 324, 56, 30, C::Window, "Label15", "Бр.рук:", "Броня рук"},
    {"ArmorFootsEdit", 201, 324, 56, 31, C::Window, "Label25", "Бр.ног:", "Броня ног"},
    {"AntiHandFightEdit", 102, 206, 26, 13, C::Anti, "", "", "Кул.бой противника"},
    {"AntiProtectionEdit", 231, 206, 26, 15, C::Anti, "", "", "Защита противника"},
    {"AntiAttackEdit", 102, 228, 26, 17, C::Anti, "", "", "Вл.оружием противника"},
    {"AntiAccuracyEdit", 231, 228, 26, 19, C::Anti, "", "", "Меткость противника"},
}};

// Every editor is named after its stat (key + "Edit"), which holds the table to the stat order.
constexpr bool EditorsFollowTheStatOrder() {
  for (std::size_t i = 0; i < kStatCount; ++i) {
    const std::string_view editor = kStatEditorTable[i].editor;
    const std::string_view key = kStats[i].key;
    // The length test comes first because substr throws when its start lies past the end of the
    // text. "ForceEdit" passes for the key "Force": 9 characters are 5 plus 4, the first 5 equal
    // the key and the rest is "Edit".
    if (editor.size() != key.size() + 4 || editor.substr(0, key.size()) != key || editor.substr(key.size()) != "Edit") {
      return false;
    }
  }
  return true;
}
// The panel uses one index for a stat and its editor, so a swapped row would show one stat in
// another's editor; the build stops instead.
static_assert(EditorsFollowTheStatOrder(), "the window's stat table is out of stat order");

}  // namespace

QColor ColourOf(EditorColour colour) {
  switch (colour) {
    case EditorColour::Skill: return QColor(128, 255, 128);
    case EditorColour::Anti: return QColor(255, 128, 192);
    // Window shares the white below, which also gives every path a return value.
    case EditorColour::Window: break;
  }
  return QColor(255, 255, 255);
}

QColor WindowColour() { return QColor(170, 194, 224); }

// The table is constexpr so that the check above can read it while compiling; this copy is the one
// other files see, through the header's extern declaration.
const std::array<StatEditorFacts, kStatCount> kStatEditors = kStatEditorTable;

// Each label starts two pixels right of its icon, three for Hobbit: 2 + 16 + 2 gives 20 for Human.
// The control names cannot be built from the race, as GnomLabel and RxGIFAnimator1 show, so they
// are written out.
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
