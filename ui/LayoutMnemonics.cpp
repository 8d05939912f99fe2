// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LayoutMnemonics.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QString>

namespace tolvek {
namespace {

// The two layouts key by key, in the order of the keyboard's rows.
constexpr char16_t kCyrillicKeys[] = u"ёйцукенгшщзхъфывапролджэячсмитьбю";
constexpr char16_t kLatinKeys[] = u"`qwertyuiop[]asdfghjkl;'zxcvbnm,.";
// An index found in one row is used in the other, so both need the same length, here 33
// characters. This checks the length alone: a change in the order of one row must be made in the
// other by hand.
static_assert(sizeof(kCyrillicKeys) == sizeof(kLatinKeys));

// Looks the letter up in one row and returns what stands at the same index in the other, in lower
// case. 'Ф' is lowered to 'ф', found at index 13, and gives 'a'. A character outside the row, such
// as a digit, gives nothing.
std::optional<QChar> OnSameKey(QChar letter, const char16_t* from, const char16_t* to) {
  const char16_t lower = letter.toLower().unicode();
  for (std::size_t i = 0; from[i] != u'\0'; ++i) {
    if (from[i] == lower) return QChar(to[i]);
  }
  return std::nullopt;
}

// The mnemonic letter of an action's text ("&Файл" gives 'Ф'), in upper case; nothing without one.
std::optional<QChar> MnemonicOf(const QAction& action) {
  // For "&Файл" this is the sequence Alt+Ф; for a text without a mnemonic it is empty, and
  // mnemonic[0] below must not be read.
  const QKeySequence mnemonic = QKeySequence::mnemonic(action.text());
  if (mnemonic.isEmpty()) return std::nullopt;
  // key() leaves out the Alt modifier, and Qt's key code of a letter is the Unicode value of its
  // capital.
  return QChar(static_cast<char16_t>(mnemonic[0].key())).toUpper();
}

// Disabled and hidden actions count too. An action without a mnemonic gives an empty optional,
// which equals no letter.
bool HasMnemonic(const QWidget& menu, QChar letter) {
  for (const QAction* action : menu.actions()) {
    if (MnemonicOf(*action) == letter.toUpper()) return true;
  }
  return false;
}

// In an open menu or an active menu bar: a key of the Latin layout that chooses nothing there is
// taken as the Cyrillic letter on it.
class LatinKeysOfMenus : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning false lets the menu handle the key as usual; true ends the original event, once its
  // translation has been sent.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* menu = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (menu == nullptr || key->text().size() != 1 || (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier))
      return false;
    const QChar typed = key->text().front();
    const std::optional<QChar> cyrillic = CyrillicOnKeyOf(typed);
    // A Latin mnemonic in the menu comes first; the key is translated only if its Cyrillic letter
    // is a mnemonic there. With "&Открыть" and no J in the menu, 'j' becomes 'о'.
    if (!cyrillic || HasMnemonic(*menu, typed) || !HasMnemonic(*menu, *cyrillic)) return false;
    QKeyEvent translated(QEvent::KeyPress, cyrillic->toUpper().unicode(), key->modifiers(), QString(*cyrillic));
    // The new event passes through this filter again, but its Cyrillic text is on no Latin key, so
    // it goes on to the menu and is not translated twice.
    QCoreApplication::sendEvent(menu, &translated);
    return true;
  }
};

// Goes down through the submenus present at the time of the call; a submenu attached later is not
// watched.
void WatchMenu(QMenu& menu, QObject* watcher) {
  menu.installEventFilter(watcher);
  for (QAction* action : menu.actions()) {
    if (QMenu* submenu = action->menu()) WatchMenu(*submenu, watcher);
  }
}

}  // namespace

std::optional<QChar> LatinOnKeyOf(QChar cyrillic) { return OnSameKey(cyrillic, kCyrillicKeys, kLatinKeys); }

std::optional<QChar> CyrillicOnKeyOf(QChar latin) { return OnSameKey(latin, kLatinKeys, kCyrillicKeys); }

void AnswerMnemonicsFromLatinLayout(QMenuBar& bar) {
  // A child of the bar, so it lives as long as the bar does.
  auto* watcher = new LatinKeysOfMenus(&bar);
  bar.installEventFilter(watcher);
  QWidget* window = bar.window();
  for (QAction* action : bar.actions()) {
    QMenu* menu = action->menu();
    if (menu == nullptr) continue;
    WatchMenu(*menu, watcher);
    const std::optional<QChar> letter = MnemonicOf(*action);
    // A Latin mnemonic is not in the Cyrillic row, so such a menu gets no shortcut and keeps its
    // own Alt key.
    const std::optional<QChar> latin = letter ? LatinOnKeyOf(*letter) : std::nullopt;
    if (!latin) continue;
    // For "&Файл": 'Ф' gives 'a', and the shortcut is Alt+A.
    const QKeySequence keys(QKeyCombination(Qt::AltModifier, Qt::Key(latin->toUpper().unicode())));
    auto* shortcut = new QShortcut(keys, window);
    QObject::connect(shortcut, &QShortcut::activated, &bar, [&bar, action] {
      // Tested at each key press, since the menu may have been disabled or hidden after the
      // shortcut was made.
      if (action->isEnabled() && action->isVisible()) bar.setActiveAction(action);
    });
  }
}

}  // namespace tolvek
