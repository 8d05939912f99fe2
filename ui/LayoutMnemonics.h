// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QChar>
#include <optional>

class QMenuBar;

namespace tolvek {

// The letter on the same key in the other layout of a Russian keyboard (ЙЦУКЕН over QWERTY):
// 'ф' and 'Ф' give 'a', 'a' and 'A' give 'ф'. Nothing for a character on no such key.
std::optional<QChar> LatinOnKeyOf(QChar cyrillic);
std::optional<QChar> CyrillicOnKeyOf(QChar latin);

// Makes the menu bar's Cyrillic mnemonics answer from a Latin layout too, on the key that carries
// the letter: with "&Файл" in the bar, Alt+A opens it as Alt+Ф does, and in an open menu the key
// A chooses what Ф does. A mnemonic of another script (the English window's) is left alone.
void AnswerMnemonicsFromLatinLayout(QMenuBar& bar);

}  // namespace tolvek
