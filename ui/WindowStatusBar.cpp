// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowStatusBar.h"

#include <QCoreApplication>
#include <QLabel>

#include "ui/ClassicPalette.h"
#include "ui/Counts.h"

namespace tolvek {
namespace {

// Words the counts of things and problems and shows them in the status bar, in two places that do
// not disturb each other. A save is a temporary message that goes after ten seconds, while the
// problem count sits in a permanent label until it is replaced or cleared.
constexpr int kSavedShownMs = 10000;
constexpr char kContext[] = "WindowStatusBar";

QString ThingsText(int things) {
  // The macro only marks the text for the translation tools and yields it unchanged; its context
  // is a literal that must equal kContext.
  return CountedNoun(kContext, QT_TRANSLATE_N_NOOP("WindowStatusBar", "%n вещь"), "%n вещи", "%n вещей", things);
}

}  // namespace

QString ProblemsText(int problems) {
  if (problems == 0) return QCoreApplication::translate("WindowStatusBar", "нет замечаний");
  return CountedNoun(kContext, QT_TRANSLATE_N_NOOP("WindowStatusBar", "%n замечание"), "%n замечания", "%n замечаний",
                     problems);
}

WindowStatusBar::WindowStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName("StatusBar");
  setPalette(ClassicPalette(ButtonFaceColour()));
  setAutoFillBackground(true);
  // The parent owns the label and deletes it, so the member is a plain pointer.
  problemCount_ = new QLabel(this);
  problemCount_->setObjectName("ProblemCountLabel");
  problemCount_->setTextFormat(Qt::PlainText);
  problemCount_->setAccessibleName(tr("Замечания проверки"));
  // A permanent widget is not covered by showMessage, so the count stays visible beside a save
  // message.
  addPermanentWidget(problemCount_);
}

void WindowStatusBar::ShowSaved(int things, int problems) {
  showMessage(tr("Сохранено: %1, %2").arg(ThingsText(things), ProblemsText(problems)), kSavedShownMs);
}

void WindowStatusBar::ShowProblemCount(int problems) { problemCount_->setText(ProblemsText(problems)); }

// An empty label means not checked, which differs from the words ProblemsText gives for zero.
void WindowStatusBar::ForgetProblemCount() { problemCount_->clear(); }

QString WindowStatusBar::ProblemCountText() const { return problemCount_->text(); }

}  // namespace tolvek
