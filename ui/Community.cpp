// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Community.h"

#include <QCoreApplication>

namespace tolvek {

// Holds the table of communities and the credit lines, and translates them for display.
// QT_TRANSLATE_NOOP only marks a text for the translation tools; ShownText looks it up later,
// under the same "Community" context.
const std::array<Community, 6> kCommunities = {{
    {Race::Human, QT_TRANSLATE_NOOP("Community", "Люди"), "https://human.example.org/"},
    {Race::Gnome, QT_TRANSLATE_NOOP("Community", "Гномы"), "https://gnome.example.org/"},
    {Race::Elf, QT_TRANSLATE_NOOP("Community", "Эльфы"), "https://elf.example.org/"},
    {Race::Orc, QT_TRANSLATE_NOOP("Community", "Орки"), "https://orc.example.org/"},
    {Race::Dark, QT_TRANSLATE_NOOP("Community", "Тёмные"), "https://dark.example.org/"},
    {Race::Hobbit, QT_TRANSLATE_NOOP("Community", "Хоббиты"), "https://hobbit.example.org/"},
}};

const Community& CommunityOf(Race race) {
  for (const Community& c : kCommunities) {
    if (c.race == race) return c;
  }
  // A race that is not in the table gets the first entry, Human.
  return kCommunities.front();
}

const std::string_view kAuthorCredit = QT_TRANSLATE_NOOP("Community", "© Команда Толвек");
const std::string_view kDesignerCredit = QT_TRANSLATE_NOOP("Community", "Рисунки: Толвек-арт");

// Only the pointer is passed on, so text must view a whole null-terminated string, as these
// literals do.
QString ShownText(std::string_view text) { return QCoreApplication::translate("Community", text.data()); }

}  // namespace tolvek
