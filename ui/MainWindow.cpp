#include "ui/MainWindow.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <utility>

#include "picture/GifPicture.h"
#include "rules/Budget.h"
#include "ui/BevelPanel.h"
#include "ui/Boxes.h"
#include "ui/ClickLabel.h"
#include "ui/FilenameEdit.h"
#include "ui/Fonts.h"
#include "ui/GifAnimator.h"
#include "ui/Guarded.h"
#include "ui/WindowLayout.h"

namespace tolvek {
namespace {

constexpr int kClientWidth = 578;
constexpr int kClientHeight = 396;
constexpr int kWindowFontPixels = 11;
constexpr int kButtonFontPixels = 19;
constexpr int kStripFontPixels = 9;
constexpr int kTopLabelRight = 70;

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The room a row label has left of its editor, in either half of the window.
constexpr int kLabelRoom = 70;

// A label sized to its text, its right edge at right.
QLabel* RightAlignedLabel(QWidget* parent, const char* name, const QString& caption, int right, int top) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QFontMetrics metrics(label->font());
  int width = metrics.horizontalAdvance(caption);
  if (width > kLabelRoom) {
    label->setFont(FittedFont(label->font(), caption, kLabelRoom));
    metrics = QFontMetrics(label->font());
    width = metrics.horizontalAdvance(caption);
  }
  label->setGeometry(right - width, top, width, metrics.height());
  return label;
}

QLineEdit* Edit(QWidget* parent, const char* name, QRect place, const char* hint) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(place);
  edit->setToolTip(QString::fromUtf8(hint));
  return edit;
}

QComboBox* PickList(QWidget* parent, const char* name, QRect place, const char* hint, int shown) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setGeometry(place);
  combo->setToolTip(QString::fromUtf8(hint));
  combo->setEditable(false);
  combo->setMaxVisibleItems(shown);
  return combo;
}

QToolButton* SpeedButton(QWidget* parent, const char* name, QRect place, const char* caption,
                         const char* hint, bool bold) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setGeometry(place);
  button->setText(QString::fromUtf8(caption));
  button->setToolTip(QString::fromUtf8(hint));
  button->setFont(WindowFont(kButtonFontPixels, bold));
  button->setFocusPolicy(Qt::NoFocus);
  button->setEnabled(false);
  return button;
}

// A picture built into the program, read once per process; empty in a build without the art.
const GifPicture& ArtPicture(const char* resource) {
  static std::map<std::string, GifPicture> pictures;
  auto [it, added] = pictures.try_emplace(resource);
  if (added) {
    QFile file(QString::fromUtf8(resource));
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      try {
        it->second.LoadFromStream(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      } catch (const std::exception&) {
        // A damaged picture of ours shows what could be read of it.
      }
    }
  }
  return it->second;
}

}  // namespace

void TForm1::Guard(const std::function<void()>& handler) { Guarded(boxes_, handler); }

TForm1::TForm1(Boxes& boxes, std::string catalogueFile, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ADOQuery1(std::move(catalogueFile)),
      ThingsFile(StoreHooks()),
      boxes_(boxes) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("Толвек"));
  setFixedSize(kClientWidth, kClientHeight);
  setFont(WindowFont(kWindowFontPixels));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, WindowColour());
  setPalette(palette);
  setAutoFillBackground(true);

  CreateTopGroup();
  CreateStatGrid();
  CreateGallery();
  CreateBottomStrip();
  SetTabOrder();
  CreateWorkflowHelpers();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->geometry();
    move(desktop.left() + std::max(0, (desktop.width() - width()) / 2),
         desktop.top() + std::max(0, (desktop.height() - height()) / 2));
  }
}

TForm1::~TForm1() = default;

void TForm1::CreateTopGroup() {
  Label1 = RightAlignedLabel(this, "Label1", QStringLiteral("Файл:"), kTopLabelRight, 13);
  FilenameEdit1 = new FilenameEdit(boxes_, this);
  FilenameEdit1->setObjectName("FilenameEdit1");
  FilenameEdit1->setGeometry(72, 8, 193, 21);
  FilenameEdit1->setToolTip(QStringLiteral("Имя файла с вещами"));
  FilenameEdit1->setDialogTitle(QStringLiteral("Browse"));
  FilenameEdit1->setNameFilters({QStringLiteral("Файлы вещей (*.prt)")});
  FilenameEdit1->setDefaultSuffix(QStringLiteral("prt"));
  connect(FilenameEdit1, &FilenameEdit::afterDialog, this,
          [this](const QString& name, bool accepted) { Guard([&] { FilenameEdit1AfterDialog(name, accepted); }); });

  Label2 = RightAlignedLabel(this, "Label2", QStringLiteral("Вещь:"), kTopLabelRight, 37);
  ThingCombo = PickList(this, "ThingCombo", QRect(72, 32, 114, 21), "Идентификатор вещи", 8);
  connect(ThingCombo, &QComboBox::activated, this, [this] { Guard([&] { ThingComboChange(); }); });

  AddButton = SpeedButton(this, "AddButton", QRect(190, 32, 23, 22), "+", "Добавить вещь", true);
  DeleteButton = SpeedButton(this, "DeleteButton", QRect(216, 32, 23, 22), "-", "Удалить вещь", true);
  SaveButton = SpeedButton(this, "SaveButton", QRect(242, 32, 23, 22), "*", "Сохранить файл", false);
  connect(AddButton, &QToolButton::clicked, this, [this] { Guard([&] { AddButtonClick(); }); });
  connect(DeleteButton, &QToolButton::clicked, this, [this] { Guard([&] { DeleteButtonClick(); }); });
  connect(SaveButton, &QToolButton::clicked, this, [this] { Guard([&] { SaveButtonClick(); }); });

  Label3 = RightAlignedLabel(this, "Label3", QStringLiteral("Название:"), kTopLabelRight, 61);
  NameEdit = Edit(this, "NameEdit", QRect(72, 56, 114, 21), "Навание вещи");

  Label4 = RightAlignedLabel(this, "Label4", QStringLiteral("Тип:"), kTopLabelRight, 85);
  TypeCombo = PickList(this, "TypeCombo", QRect(72, 80, 114, 21), "Тип вещи", 10);

  Label5 = RightAlignedLabel(this, "Label5", QStringLiteral("Кол.статов:"), kTopLabelRight, 109);
  SumStatesEdit = Edit(this, "SumStatesEdit", QRect(72, 104, 55, 21), "Максимум статов");
  SumStatesEdit->setText(QStringLiteral("120"));
  LastStatesEdit = Edit(this, "LastStatesEdit", QRect(130, 104, 55, 21), "Осталось статов");
  LastStatesEdit->setReadOnly(true);

  Panel1 = new BevelPanel(BevelPanel::Bevel::Raised, BevelPanel::Bevel::Lowered, this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(188, 54, 77, 77);
  Image = new GifAnimator(Panel1);
  Image->setObjectName("Image");
  Image->setAutoSize(false);
  Image->setCenter(true);
  Image->setAnimate(true);
  Image->setGeometry(1, 1, 75, 75);
  Image->setToolTip(QStringLiteral("Изображение вещи"));
  connect(Image, &GifAnimator::doubleClicked, this, [this] { Guard([&] { ImageDblClick(); }); });
}

void TForm1::CreateStatGrid() {
  std::array<QPalette, 3> palettes;
  for (EditorColour colour : {EditorColour::Window, EditorColour::Skill, EditorColour::Anti}) {
    QPalette& p = palettes[static_cast<std::size_t>(colour)];
    p = palette();
    p.setColor(QPalette::Base, ColourOf(colour));
  }
  for (std::size_t i = 0; i < kStats.size(); ++i) {
    const StatInfo& stat = kStats[i];
    const StatEditorPlace& place = StatEditorPlaceOf(stat.editor);
    const std::string name(stat.editor);
    QLineEdit* edit = Edit(this, name.c_str(), QRect(place.left, place.top, place.width, kStatEditorHeight),
                           std::string(stat.hint).c_str());
    if (place.colour != EditorColour::Window) edit->setPalette(palettes[static_cast<std::size_t>(place.colour)]);
    connect(edit, &QLineEdit::textChanged, this, [this] { Guard([&] { ForceEditChange(); }); });
    StatEdits[i] = edit;
    if (!place.label.empty()) {
      const int right = place.left < kRightHalfLabelRight ? kLeftHalfLabelRight : kRightHalfLabelRight;
      RightAlignedLabel(this, std::string(place.label).c_str(), Text(stat.caption), right, place.top + kLabelDrop);
    }
  }
  MinDamageEdit = StatEditor("MinDamageEdit");
  MaxDamageEdit = StatEditor("MaxDamageEdit");
}

void TForm1::CreateGallery() {
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  ScrollBox1->setGeometry(272, 0, 306, 372);
  ScrollBox1->setFrameStyle(QFrame::Box | QFrame::Plain);
  ScrollBox1->setLineWidth(1);
  ScrollBox1->setFocusPolicy(Qt::NoFocus);
  // The tiles stand where the catalogue puts them: the box never scrolls.
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = ScrollBox1->palette();
  palette.setColor(QPalette::Window, WindowColour());
  ScrollBox1->setPalette(palette);
  ScrollBox1->viewport()->setBackgroundRole(QPalette::Window);
  ScrollBox1->viewport()->setAutoFillBackground(true);
}

void TForm1::CreateBottomStrip() {
  const QFont stripFont = WindowFont(kStripFontPixels);
  std::array<GifAnimator**, 6> icons = {&HumanPict, &GnomePict, &ElfPict, &OrcPict, &DarkPict, &RxGIFAnimator1};
  std::array<ClickLabel**, 6> labels = {&HumanLabel, &GnomLabel, &ElfLabel, &OrcLabel, &DarkLabel, &HobitLabel};
  std::array<void (TForm1::*)(), 6> handlers = {&TForm1::HumanLabelClick, &TForm1::GnomLabelClick,
                                                &TForm1::ElfLabelClick,   &TForm1::OrcLabelClick,
                                                &TForm1::DarkLabelClick,  &TForm1::HobitLabelClick};
  for (std::size_t i = 0; i < kRaceLinkPlaces.size(); ++i) {
    const RaceLinkPlace& place = kRaceLinkPlaces[i];
    auto* icon = new GifAnimator(this);
    icon->setObjectName(QString::fromUtf8(place.icon.data(), static_cast<qsizetype>(place.icon.size())));
    icon->setAutoSize(false);
    icon->setGeometry(place.iconRect);
    icon->setAnimate(true);
    icon->setCursor(Qt::PointingHandCursor);
    icon->Assign(ArtPicture(place.art));
    auto* label = new ClickLabel(Text(CommunityOf(place.race).caption), this);
    label->setObjectName(QString::fromUtf8(place.label.data(), static_cast<qsizetype>(place.label.size())));
    label->setGeometry(place.labelRect);
    label->setFont(FittedFont(stripFont, label->text(), place.labelRect.width()));
    label->setCursor(Qt::PointingHandCursor);
    const auto handler = handlers[i];
    connect(icon, &GifAnimator::clicked, this, [this, handler] { Guard([&] { (this->*handler)(); }); });
    connect(label, &ClickLabel::clicked, this, [this, handler] { Guard([&] { (this->*handler)(); }); });
    *icons[i] = icon;
    *labels[i] = label;
  }

  Image1 = new GifAnimator(this);
  Image1->setObjectName("Image1");
  Image1->setAutoSize(false);
  Image1->setAnimate(false);
  Image1->setGeometry(500, 377, 12, 18);
  Image1->setCursor(Qt::WhatsThisCursor);
  Image1->Assign(ArtPicture(":/art/about-link.gif"));
  Label6 = new ClickLabel(QStringLiteral("О программе"), this);
  Label6->setObjectName("Label6");
  Label6->setGeometry(513, 379, 57, 15);
  Label6->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Label6->setFont(FittedFont(stripFont, Label6->text(), Label6->width()));
  Label6->setCursor(Qt::WhatsThisCursor);
  connect(Image1, &GifAnimator::clicked, this, [this] { Guard([&] { Label6Click(); }); });
  connect(Label6, &ClickLabel::clicked, this, [this] { Guard([&] { Label6Click(); }); });
}

void TForm1::SetTabOrder() {
  std::vector<QWidget*> chain = {FilenameEdit1, ThingCombo, NameEdit, TypeCombo, SumStatesEdit, LastStatesEdit};
  std::array<QWidget*, kStatCount> byTab{};
  for (QLineEdit* edit : StatEdits) {
    const StatEditorPlace& place = StatEditorPlaceOf(edit->objectName().toStdString());
    byTab[static_cast<std::size_t>(place.tab - 6)] = edit;
  }
  chain.insert(chain.end(), byTab.begin(), byTab.end());
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QWidget* TForm1::GalleryArea() const { return ScrollBox1->viewport(); }

QLineEdit* TForm1::StatEditor(std::string_view editorName) const {
  for (QLineEdit* edit : StatEdits) {
    if (edit != nullptr && edit->objectName().toStdString() == editorName) return edit;
  }
  return nullptr;
}

void TForm1::ForceEditChange() {
  std::array<std::string, kStatCount> stats;
  for (std::size_t i = 0; i < kStatCount; ++i) stats[i] = StatEdits[i]->text().toStdString();
  const QString separator = QLocale::system().decimalPoint();
  const std::int64_t remainder = RemainingBudget(SumStatesEdit->text().toStdString(), stats);
  LastStatesEdit->setText(QString::fromStdString(FormatRemainder(remainder, separator.left(1).toStdString())));
}

void TForm1::AttachTypeComboChange() {
  if (typeComboAttached_) return;
  typeComboAttached_ = true;
  connect(TypeCombo, &QComboBox::activated, this, [this] { Guard([&] { TypeComboChange(); }); });
}

}  // namespace tolvek
