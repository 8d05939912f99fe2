/*
 * Holds the fixed table of races with their link captions and addresses, a lookup by race, and the
 * credit lines.
 */
#include "ui/Community.h"

namespace tolvek {

const std::array<Community, 6> kCommunities = {{
    {Race::Human, "Люди", "https://human.example.org/"},
    {Race::Gnome, "Гномы", "https://gnome.example.org/"},
    {Race::Elf, "Эльфы", "https://elf.example.org/"},
    {Race::Orc, "Орки", "https://orc.example.org/"},
    {Race::Dark, "Тёмные", "https://dark.example.org/"},
    {Race::Hobbit, "Хоббиты", "https://hobbit.example.org/"},
}};

// A race that is not in the table gets the first entry, Human, so the table's order matters and
// the reference is always valid.
const Community& CommunityOf(Race race) {
  for (const Community& c : kCommunities) {
    if (c.race == race) return c;
  }
  return kCommunities.front();
}

const std::string_view kAuthorCredit = "© Команда Толвек";
const std::string_view kDesignerCredit = "Рисунки: Толвек-арт";

}  // namespace tolvek
