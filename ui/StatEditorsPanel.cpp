// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatEditorsPanel.h"

#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <string>

#include "ini/IntegerText.h"
#include "model/ThingCodec.h"
#include "rules/Budget.h"
#include "ui/AccessibleNames.h"
#include "ui/ClassicPalette.h"
#include "ui/Controls.h"
#include "ui/ThemeColours.h"
#include "ui/WindowLayout.h"
#include "ui/WindowsText.h"

namespace tolvek {
namespace {

// Builds the stat editors from a table and keeps what surrounds them in step with their texts. A
// change of an editor's text recomputes the remaining budget and redoes that editor's frame,
// tooltip and accessible description; a change of the remainder's text recolours it. Which stats
// the loaded thing lacks is kept in a bit set beside the texts, and a stat shows as missing only
// while its bit is set and its editor is empty. The bits must be changed before the text, because
// setting a text runs the handlers at once.
constexpr QRect kBudgetPlace{72, 104, 55, 21};
constexpr QRect kRemainderPlace{130, 104, 55, 21};
constexpr int kBudgetLabelTop = 109;
constexpr int kNoNumberFrameWidth = 2;

// A frame over an editor's edge: a child that covers the editor, so that the editor keeps its
// place, size, colours and text, and that takes no input.
class EditorFrame : public QWidget {
 public:
  // The geometry is taken once, so the editor must already have its final size. The explicit
  // hide() keeps the frame from appearing with its parent when the window is first shown.
  explicit EditorFrame(QLineEdit* edit) : QWidget(edit) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(edit->rect());
    hide();
  }
};

// Red, over an editor whose text reads as no number.
class NoNumberFrame : public EditorFrame {
 public:
  using EditorFrame::EditorFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const int edge = kNoNumberFrameWidth;
    // Four filled strips: top, bottom, left and right. In an editor of 55 by 21 the bottom one
    // starts at y = 19 and the right one at x = 53.
    for (const QRect& side :
         {QRect(0, 0, w, edge), QRect(0, h - edge, w, edge), QRect(0, 0, edge, h), QRect(w - edge, 0, edge, h)}) {
      painter.fillRect(side, ThemedOverspentColour());
    }
  }
};

// Dashed in the editor's text colour, over the editor of a stat the section lacks: the value is
// not there, rather than there and wrong.
class MissingFrame : public EditorFrame {
 public:
  using EditorFrame::EditorFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The colour is read at each painting, so the frame follows a later change of the editor's
    // palette.
    QPen pen(parentWidget()->palette().color(QPalette::Text), 1, Qt::DashLine);
    painter.setPen(pen);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size. For 55 by 21 the
    // adjusted rectangle is 52 by 18 at (1, 1), drawn over columns 1 to 53 and rows 1 to 19, which
    // leaves one pixel clear on each side.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
  }
};

}  // namespace

StatEditorsPanel::StatEditorsPanel(QWidget* parent) : QWidget(parent) {
  RightAlignedLabel(this, "Label5", tr("Кол.статов:"), kLeftHalfLabelRight, kBudgetLabelTop);
  budget_ = LineEdit(this, "SumStatesEdit", kBudgetPlace, tr("Максимум статов"));
  budget_->setText(QStringLiteral("120"));
  remainder_ = LineEdit(this, "LastStatesEdit", kRemainderPlace, tr("Осталось статов"));
  remainder_->setReadOnly(true);
  remainder_->setFocusPolicy(Qt::ClickFocus);

  std::array<QPalette, 3> palettes;
  for (EditorColour colour : {EditorColour::Window, EditorColour::Skill, EditorColour::Anti}) {
    // The enum's value is the index, so the values of the three colours must stay within 0 to 2.
    QPalette& p = palettes[static_cast<std::size_t>(colour)];
    p = EditorPalette(palette(), ThemedColourOf(colour));
  }
  // One validator serves all the stat editors; the panel owns it.
  auto* validator = new Windows1251Validator(this);
  for (std::size_t i = 0; i < kStatCount; ++i) {
    const StatEditorFacts& facts = kStatEditors[i];
    const QRect place(facts.left, facts.top, facts.width, kStatEditorHeight);
    QLineEdit* edit = LineEdit(this, facts.editor, place, StatHint(i));
    if (facts.colour != EditorColour::Window) edit->setPalette(palettes[static_cast<std::size_t>(facts.colour)]);
    edit->setValidator(validator);
    // ShowRemainder() reads every stat editor, so no editor's text may change until this loop has
    // filled editors_.
    connect(edit, &QLineEdit::textChanged, this, &StatEditorsPanel::ShowRemainder);
    connect(edit, &QLineEdit::textChanged, this, [this, i] { ShowWhatIsRead(i); });
    editors_[i] = edit;
    noNumberFrames_[i] = new NoNumberFrame(edit);
    missingFrames_[i] = new MissingFrame(edit);
    if (!facts.label.empty()) {
      // An editor that starts left of the right half's label edge belongs to the left half, and
      // its label ends at that half's edge.
      const int right = facts.left < kRightHalfLabelRight ? kLeftHalfLabelRight : kRightHalfLabelRight;
      RightAlignedLabel(this, facts.label, StatCaption(i), right, facts.top + kLabelDrop);
    }
  }

  // While each editor's tooltip is still its hint alone.
  NameEditors();
  // Gives each editor its first frame, tooltip and description, since no text has changed yet to
  // do it. It rewrites the tooltips, so it has to come after the naming.
  for (std::size_t i = 0; i < kStatCount; ++i) ShowWhatIsRead(i);
  // The remainder follows the total as well as the stats.
  connect(budget_, &QLineEdit::textChanged, this, &StatEditorsPanel::ShowRemainder);
  // The normal colours are kept before anything can turn the text red; ShowRemainderSign() starts
  // from them each time.
  remainderPalette_ = remainder_->palette();
  connect(remainder_, &QLineEdit::textChanged, this, &StatEditorsPanel::ShowRemainderSign);
  const QRect area = childrenRect();
  // QRect::right() and bottom() name the last pixel inside, hence the one added: a field at x =
  // 130 and 55 wide has right() 184 and needs a width of 185.
  resize(area.right() + 1, area.bottom() + 1);
}

void StatEditorsPanel::NameEditors() {
  NameAfterLabel(budget_, QStringLiteral("Label5"));
  budget_->setAccessibleDescription(tr("Максимум статов: сколько статов может стоить вещь"));
  remainder_->setAccessibleName(tr("Осталось статов"));
  remainder_->setAccessibleDescription(tr("Сколько остаётся от максимума статов после статов вещи"));
  for (std::size_t i = 0; i < kStatCount; ++i) {
    const StatEditorFacts& facts = kStatEditors[i];
    QLineEdit* edit = editors_[i];
    if (facts.label.empty()) {
      // An anti-stat's editor, which stands beside its counterpart's without a label: its hint
      // says whose value it is.
      edit->setAccessibleName(edit->toolTip());
    } else {
      NameAfterLabel(edit, Utf8(facts.label));
    }
  }
}

// Switches the damage editors too, so a caller that wants them in another state must call
// SetDamageEditorsEnabled() afterwards.
void StatEditorsPanel::SetEditorsEnabled(bool enabled) {
  for (QLineEdit* edit : editors_) edit->setEnabled(enabled);
  budget_->setEnabled(enabled);
  remainder_->setEnabled(enabled);
}

void StatEditorsPanel::SetDamageEditorsEnabled(bool enabled) {
  for (std::size_t i = 0; i < kStatCount; ++i) {
    if (kStats[i].group == StatGroup::Damage) editors_[i]->setEnabled(enabled);
  }
}

// Works on the texts as they stand, so a missing stat goes in as an empty one. Setting the result
// triggers ShowRemainderSign() if the text differs from the one shown.
void StatEditorsPanel::ShowRemainder() {
  std::array<std::string, kStatCount> stats;
  for (std::size_t i = 0; i < kStatCount; ++i) stats[i] = editors_[i]->text().toStdString();
  const std::int64_t remainder = RemainingBudget(budget_->text().toStdString(), stats);
  remainder_->setText(QString::fromStdString(FormatRemainder(remainder)));
}

void StatEditorsPanel::ShowRemainderSign() {
  // Starting from the kept palette removes the red once the remainder is no longer negative.
  QPalette palette = remainderPalette_;
  if (remainder_->text().startsWith(u'-')) palette.setColor(QPalette::Text, ThemedOverspentColour());
  remainder_->setPalette(palette);
}

// Puts an editor in one of three states: missing (dashed frame), no number (red frame) or a number
// (no frame). The tooltip starts with the hint in each and gains a second line in the first two.
void StatEditorsPanel::ShowWhatIsRead(std::size_t stat) {
  QLineEdit* edit = editors_[stat];
  const QString hint = StatHint(stat);
  const bool missing = IsMissing(stat);
  missingFrames_[stat]->setVisible(missing);
  const QString missingText = tr("нет в файле");
  // Set only when it differs, so typing that leaves the state as it was does not touch the
  // description.
  if (edit->accessibleDescription() != (missing ? missingText : QString())) {
    edit->setAccessibleDescription(missing ? missingText : QString());
  }
  // Missing wins over no number: the red frame is hidden, and the empty text is not judged.
  if (missing) {
    noNumberFrames_[stat]->hide();
    edit->setToolTip(hint + u'\n' + missingText);
    return;
  }
  const std::string text = edit->text().toStdString();
  // The text is read twice with different defaults. "12" gives 12 both times and is a number; a
  // text the rule fails on gives 0 and then 1, and the difference shows it. Comparing with one
  // default would mistake a real "0" for a failure.
  const std::int32_t read = ini::IntegerFromText(text, 0);
  // A text the rule fails on gives whatever default it is asked with.
  const bool number = read == ini::IntegerFromText(text, 1);
  noNumberFrames_[stat]->setVisible(!number);
  edit->setToolTip(number ? hint : hint + u'\n' + tr("читается как %1").arg(read));
}

// Asks isHidden() rather than isVisible(), which would be false for every frame while the window
// itself is not shown.
bool StatEditorsPanel::IsMarkedAsNoNumber(std::size_t stat) const { return !noNumberFrames_.at(stat)->isHidden(); }

void StatEditorsPanel::ShowStat(std::size_t stat, const QString& text, bool missing) {
  // Set before the text, because setText() runs ShowWhatIsRead(), which reads this bit.
  missing_.set(stat, missing);
  QLineEdit* edit = editors_.at(stat);
  const QString shown = missing ? QString() : text;
  // setText() with an equal text sends no textChanged, yet the missing bit may have changed, so
  // the marks are redone by hand.
  if (edit->text() == shown) {
    ShowWhatIsRead(stat);
  } else {
    edit->setText(shown);
  }
}

bool StatEditorsPanel::IsMissing(std::size_t stat) const {
  // The bit stays set while the user types: entering "5" in a missing stat makes it an ordinary
  // value, and clearing the editor makes it missing again.
  return missing_.test(stat) && editors_.at(stat)->text().isEmpty();
}

QString StatEditorsPanel::StoredText(std::size_t stat) const {
  return IsMissing(stat) ? Utf8(kStatDefault) : editors_.at(stat)->text();
}

void StatEditorsPanel::ShowMissingStatsStored() {
  for (std::size_t i = 0; i < kStatCount; ++i) {
    if (!missing_.test(i)) continue;
    // Asked before the reset below, after which IsMissing() would be false for this stat.
    const bool shownMissing = IsMissing(i);
    missing_.reset(i);
    if (shownMissing) {
      // The text goes from empty to the default, so textChanged updates the marks and the
      // remainder.
      editors_[i]->setText(Utf8(kStatDefault));
    } else {
      // The user has typed a value here, so the text stays. With the bit gone, emptying this
      // editor later no longer shows it as missing.
      ShowWhatIsRead(i);
    }
  }
}

std::vector<QWidget*> StatEditorsPanel::TabChain() const {
  std::vector<QWidget*> chain = {budget_};
  std::array<std::size_t, kStatCount> byTab{};
  for (std::size_t i = 0; i < kStatCount; ++i) byTab[i] = i;
  // Sorts stat indexes by their tab number; the table and the editors keep the stat order, which
  // the other methods rely on.
  std::sort(byTab.begin(), byTab.end(),
            [](std::size_t a, std::size_t b) { return kStatEditors[a].tab < kStatEditors[b].tab; });
  for (const std::size_t stat : byTab) chain.push_back(editors_[stat]);
  return chain;
}

}  // namespace tolvek
