// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ui/BevelPanel.h"
#include "ui/ClassicPalette.h"
#include "ui/ClickLabel.h"
#include "ui/Community.h"
#include "ui/Fonts.h"

namespace tolvek {
namespace {

// Builds the whole About dialog in its constructor, at fixed pixel positions: a bevelled panel
// holding the logo and the text lines, with the OK button below it. The product and credit lines
// take their size from their text through SizedLabel, while the feedback line keeps a fixed box
// and has its font fitted to that. Clicks on the text lines go to the dialog's slots, and OK
// closes it through accept. Qt parents own the widgets, so nothing is deleted here.
constexpr int kDialogFontPixels = 11;
constexpr int kTitleFontPixels = 13;
constexpr int kSmallFontPixels = 9;

// The size is measured once, from this caption and font on a single line, so a later change of
// either needs a new geometry.
ClickLabel* SizedLabel(QWidget* parent, const char* name, const QString& caption, QPoint at, const QFont& font) {
  auto* label = new ClickLabel(caption, parent);
  label->setObjectName(name);
  label->setFont(font);
  const QFontMetrics metrics(font);
  label->setGeometry(at.x(), at.y(), metrics.horizontalAdvance(caption), metrics.height());
  return label;
}

}  // namespace

// CustomizeWindowHint turns off the default title bar buttons, so the ones wanted are named one by
// one.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("AboutBox");
  setWindowTitle(tr("О программе"));
  setFixedSize(350, 219);
  setFont(WindowFont(kDialogFontPixels));
  setPalette(ClassicPalette(ButtonFaceColour()));
  setAutoFillBackground(true);

  auto* frame = new BevelPanel(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised, this);
  frame->setObjectName("Panel1");
  frame->setGeometry(8, 8, 333, 167);

  auto* logo = new QLabel(frame);
  logo->setObjectName("ProgramIcon");
  logo->setGeometry(8, 8, 150, 150);
  // Stretches the picture to the 150 by 150 label whatever its own size or proportions.
  logo->setScaledContents(true);
  logo->setPixmap(QPixmap(QStringLiteral(":/art/logo.gif")));

  const QFont titleFont = WindowFont(kTitleFontPixels);
  ClickLabel* product = SizedLabel(frame, "ProductName", tr("Толвек v.3.1"), {169, 16}, titleFont);
  ClickLabel* author = SizedLabel(frame, "Copyright", ShownText(kAuthorCredit), {171, 64}, titleFont);
  author->setCursor(Qt::PointingHandCursor);
  ClickLabel* designer = SizedLabel(frame, "Designer", ShownText(kDesignerCredit), {188, 96}, titleFont);
  designer->setCursor(Qt::PointingHandCursor);

  auto* feedback = new ClickLabel(tr("Замечания и предложения (e-mail)"), frame);
  feedback->setObjectName("Label1");
  feedback->setGeometry(170, 136, 148, 12);
  feedback->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Reads back the text and width set above, so it has to come after both.
  feedback->setFont(FittedFont(WindowFont(kSmallFontPixels), feedback->text(), feedback->width()));
  feedback->setCursor(Qt::DragMoveCursor);

  connect(product, &ClickLabel::clicked, this, &TAboutBox::ProductNameClick);
  connect(author, &ClickLabel::clicked, this, &TAboutBox::CopyrightClick);
  connect(designer, &ClickLabel::clicked, this, &TAboutBox::DesignerClick);
  connect(feedback, &ClickLabel::clicked, this, &TAboutBox::Label1Click);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName("OKButton");
  ok->setGeometry(138, 186, 73, 25);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->geometry();
    // On a 1920 by 1080 screen at the origin this gives 785, 430. On a screen smaller than the
    // dialog, max keeps the top left corner visible. The screen's own offset is added because its
    // geometry need not start at zero.
    move(desktop.left() + std::max(0, (desktop.width() - width()) / 2),
         desktop.top() + std::max(0, (desktop.height() - height()) / 2));
  }
}

}  // namespace tolvek
