#include "ui/AboutBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <string_view>

#include "ui/BevelPanel.h"
#include "ui/ClickLabel.h"
#include "ui/Community.h"
#include "ui/Fonts.h"

namespace tolvek {
namespace {

constexpr int kDialogFontPixels = 11;
constexpr int kTitleFontPixels = 13;
constexpr int kSmallFontPixels = 9;

ClickLabel* SizedLabel(QWidget* parent, const char* name, const QString& caption, QPoint at, const QFont& font) {
  auto* label = new ClickLabel(caption, parent);
  label->setObjectName(name);
  label->setFont(font);
  const QFontMetrics metrics(font);
  label->setGeometry(at.x(), at.y(), metrics.horizontalAdvance(caption), metrics.height());
  return label;
}

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("AboutBox");
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(350, 219);
  setFont(WindowFont(kDialogFontPixels));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  setPalette(palette);
  setAutoFillBackground(true);

  Panel1 = new BevelPanel(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised, this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(8, 8, 333, 167);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setGeometry(8, 8, 150, 150);
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/art/logo.gif")));

  const QFont titleFont = WindowFont(kTitleFontPixels);
  ProductName = SizedLabel(Panel1, "ProductName", QStringLiteral("Толвек v.3.1"), {169, 16}, titleFont);
  Copyright = SizedLabel(Panel1, "Copyright", Text(kAuthorCredit), {171, 64}, titleFont);
  Copyright->setCursor(Qt::PointingHandCursor);
  Designer = SizedLabel(Panel1, "Designer", Text(kDesignerCredit), {188, 96}, titleFont);
  Designer->setCursor(Qt::PointingHandCursor);

  Label1 = new ClickLabel(QStringLiteral("Замечания и предложения (e-mail)"), Panel1);
  Label1->setObjectName("Label1");
  Label1->setGeometry(170, 136, 148, 12);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setFont(FittedFont(WindowFont(kSmallFontPixels), Label1->text(), Label1->width()));
  Label1->setCursor(Qt::DragMoveCursor);

  connect(ProductName, &ClickLabel::clicked, this, &TAboutBox::ProductNameClick);
  connect(Copyright, &ClickLabel::clicked, this, &TAboutBox::CopyrightClick);
  connect(Designer, &ClickLabel::clicked, this, &TAboutBox::DesignerClick);
  connect(Label1, &ClickLabel::clicked, this, &TAboutBox::Label1Click);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(138, 186, 73, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->geometry();
    move(desktop.left() + std::max(0, (desktop.width() - width()) / 2),
         desktop.top() + std::max(0, (desktop.height() - height()) / 2));
  }
}

}  // namespace tolvek
