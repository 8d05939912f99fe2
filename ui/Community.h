// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <array>
#include <string_view>

namespace tolvek {

enum class Race { Human, Gnome, Elf, Orc, Dark, Hobbit };

// A race's community: the caption of its link (UTF-8, in Russian) and the address of its home page.
struct Community {
  Race race;
  std::string_view caption;
  std::string_view address;
};

extern const std::array<Community, 6> kCommunities;
const Community& CommunityOf(Race race);

// The About box's two credit lines (UTF-8, in Russian).
extern const std::string_view kAuthorCredit;
extern const std::string_view kDesignerCredit;

// A caption or a credit line of these as the window shows it, in the user's language.
QString ShownText(std::string_view text);

}  // namespace tolvek
