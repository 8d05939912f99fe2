// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QPalette>
#include <QWidget>
#include <array>
#include <bitset>
#include <cstddef>
#include <vector>

#include "model/StatTable.h"
#include "ui/ThemeColours.h"

class QLineEdit;

namespace tolvek {

// The 28 stat editors with their row labels, the budget total (SumStatesEdit, "120" at first)
// and what is left of it (LastStatesEdit, read-only). Every change of a stat editor's text shows
// the remaining budget of the texts, by the budget rule, with the process locale's decimal
// separator; a remainder below zero is shown in red.
//
// Its controls stand at their places in the window's coordinates and carry their object names
// from the window's stat table: the panel covers the window from its top left corner to the last
// editor, so the window must keep it below its other controls. The panel itself draws nothing
// and takes no input of its own.
class StatEditorsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit StatEditorsPanel(QWidget* parent = nullptr);

  // The editor of the stat at that index of the stat order. Texts are the user's; the panel
  // takes only characters that Windows-1251 holds.
  QLineEdit* Editor(std::size_t stat) const { return editors_.at(stat); }
  QLineEdit* BudgetEdit() const { return budget_; }
  QLineEdit* RemainderEdit() const { return remainder_; }

  // Switches the 28 editors in stat order, then the budget total and the remainder, and
  // nothing else.
  void SetEditorsEnabled(bool enabled);
  // Switches the two damage editors, which only a weapon has.
  void SetDamageEditorsEnabled(bool enabled);

  // Shows the remainder of the budget total less the cost of the editors' texts.
  void ShowRemainder();

  // The budget total and the 28 editors in tab order (row by row, left to right). The remainder,
  // which cannot be changed, is no stop of it: a click focuses it, to select its text.
  std::vector<QWidget*> TabChain() const;

  // Whether the stat editor's text is marked as no number.
  bool IsMarkedAsNoNumber(std::size_t stat) const;

  // Shows a stat of a loaded thing. A stat its section lacks (missing) shows as missing: an empty
  // editor with a dashed frame and the tooltip "нет в файле", while the editor stays empty.
  void ShowStat(std::size_t stat, const QString& text, bool missing);
  // Whether the stat shows as missing.
  bool IsMissing(std::size_t stat) const;
  // The stat's text as a store writes it: a missing stat's is "0", what a load reads for it.
  QString StoredText(std::size_t stat) const;
  // The thing was stored, with "0" for every stat it lacked: those editors show it now.
  void ShowMissingStatsStored();

 private:
  // The accessible names: each editor its row label's caption (the label becoming its buddy), an
  // anti-stat's editor its hint; the budget total and the remainder say what they are.
  void NameEditors();
  void ShowRemainderSign();
  void ShowWhatIsRead(std::size_t stat);

  std::array<QLineEdit*, kStatCount> editors_{};
  std::array<QWidget*, kStatCount> noNumberFrames_{};
  std::array<QWidget*, kStatCount> missingFrames_{};
  // The stats the loaded thing's section lacks.
  std::bitset<kStatCount> missing_;
  QLineEdit* budget_ = nullptr;
  QLineEdit* remainder_ = nullptr;
  QPalette remainderPalette_;
};

}  // namespace tolvek
