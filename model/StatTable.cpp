#include "model/StatTable.h"

namespace tolvek {

using G = StatGroup;

const std::array<StatInfo, kStatCount> kStats = {{
    {"MinDamage", "MinDamageEdit", "Мин.урон:", "", "Мин. урон оружием", G::Damage},
    {"MaxDamage", "MaxDamageEdit", "Макс.урон:", "", "Макс. урон оружием", G::Damage},
    {"Force", "ForceEdit", "Сила:", "", "Сила", G::Attributes},
    {"Dexterity", "DexterityEdit", "Ловкость:", "", "Ловкость", G::Attributes},
    {"Reaction", "ReactionEdit", "Реакция:", "", "Реакция", G::Attributes},
    {"Spite", "SpiteEdit", "Злость:", "", "Злость", G::Attributes},
    {"Luck", "LuckEdit", "Удача:", "", "Удача", G::Attributes},
    {"Constitution", "ConstitutionEdit", "Сложение:", "", "Сложение", G::Attributes},
    {"HandFight", "HandFightEdit", "Кул.бой:", "", "Кул.бой", G::Skills},
    {"Protection", "ProtectionEdit", "Защита:", "", "Защита", G::Skills},
    {"Attack", "AttackEdit", "Вл.оружием:", "", "Вл.оружием", G::Skills},
    {"Accuracy", "AccuracyEdit", "Меткость:", "", "Меткость", G::Skills},
    {"PrShirk", "PrShirkEdit", "Об.уворота:", "", "Об.уворота", G::Amulets},
    {"PrLuck", "PrLuckEdit", "Об.удачи:", "", "Об.удачи", G::Amulets},
    {"PrRespon", "PrResponEdit", "Об.Ответа:", "", "Об.ответа", G::Amulets},
    {"PrCritical", "PrCriticalEdit", "Об.крита:", "", "Об.крита", G::Amulets},
    {"AntiPrShirk", "AntiPrShirkEdit", "", "PrShirkEdit", "Об.уворота противника", G::AntiAmulets},
    {"AntiPrLuck", "AntiPrLuckEdit", "", "PrLuckEdit", "Об.удачи противника", G::AntiAmulets},
    {"AntiPrRespon", "AntiPrResponEdit", "", "PrResponEdit", "Об.ответа противника", G::AntiAmulets},
    {"AntiPrCritical", "AntiPrCriticalEdit", "", "PrCriticalEdit", "Об.крита противника", G::AntiAmulets},
    {"ArmorHead", "ArmorHeadEdit", "Бр.головы:", "", "Броня головы", G::Armour},
    {"ArmorBody", "ArmorBodyEdit", "Бр.тела:", "", "Броня тела", G::Armour},
    {"ArmorHands", "ArmorHandsEdit", "Бр.рук:", "", "Броня рук", G::Armour},
    {"ArmorFoots", "ArmorFootsEdit", "Бр.ног:", "", "Броня ног", G::Armour},
    {"AntiHandFight", "AntiHandFightEdit", "", "HandFightEdit", "Кул.бой противника", G::AntiSkills},
    {"AntiProtection", "AntiProtectionEdit", "", "ProtectionEdit", "Защита противника", G::AntiSkills},
    {"AntiAttack", "AntiAttackEdit", "", "AttackEdit", "Вл.оружием противника", G::AntiSkills},
    {"AntiAccuracy", "AntiAccuracyEdit", "", "AccuracyEdit", "Меткость противника", G::AntiSkills},
}};

std::optional<std::size_t> StatIndex(std::string_view key) {
  for (std::size_t i = 0; i < kStats.size(); ++i) {
    if (kStats[i].key == key) return i;
  }
  return std::nullopt;
}

}  // namespace tolvek
