// SPDX-License-Identifier: GPL-3.0-or-later
// The window's construction: its frame, the top group, the parts and the tab order.
#include "ui/MainWindow.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <utility>

#include "ui/AccessibleNames.h"
#include "ui/BevelPanel.h"
#include "ui/BoxTexts.h"
#include "ui/Boxes.h"
#include "ui/ClassicPalette.h"
#include "ui/ControlArea.h"
#include "ui/Controls.h"
#include "ui/FilenameEdit.h"
#include "ui/Fonts.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/Guarded.h"
#include "ui/PickLists.h"
#include "ui/SpeedButton.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThemeColours.h"
#include "ui/ThingEditor.h"
#include "ui/ThingListModel.h"
#include "ui/WindowLayout.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowStatusBar.h"
#include "ui/WindowsText.h"

namespace tolvek {
namespace {

// Builds the main window and ties its controls to their handlers. The constructor makes the
// document over the catalogue, registers the window with it, and creates the parts in an order
// that matters: later steps use the pointers that earlier ones put into parts_. Signals of the
// file box, the identifier list, the buttons and the pictures reach their handlers through Guard,
// which turns an escaping error into a box. The destructor lets go of the document before the
// members are destroyed.
constexpr int kWindowFontPixels = 11;
constexpr int kButtonFontPixels = 19;
constexpr int kTopLabelRight = 70;

// The place is in the parent's pixels and the caption is read as UTF-8. The button starts
// disabled, as there is no file to work on until one is opened.
QToolButton* MakeSpeedButton(QWidget* parent, const char* name, QRect place, const char* caption, const QString& hint,
                             bool bold) {
  auto* button = new SpeedButton(parent);
  button->setObjectName(name);
  button->setGeometry(place);
  button->setText(QString::fromUtf8(caption));
  button->setToolTip(hint);
  button->setFont(WindowFont(kButtonFontPixels, bold));
  // Reached by Tab and pressed by Space; a click leaves the focus where it was.
  button->setFocusPolicy(Qt::TabFocus);
  button->setEnabled(false);
  return button;
}

}  // namespace

// Supplies the window's own boxes_ to Guarded, so that a caller names only the activity and the
// handler.
void MainWindow::Guard(Activity doing, const std::function<void()>& handler) { Guarded(boxes_, doing, handler); }

// document_ refers to the object that ownedDocument_ holds, and store_ is taken from document_.
// Members are initialised in the order the class declares them, so these three must keep theirs.
MainWindow::MainWindow(Boxes& boxes, std::string catalogueFile, CatalogueReadOptions catalogueOptions, QWidget* parent)
    : QMainWindow(parent),
      boxes_(boxes),
      ownedDocument_(
          std::make_unique<ThingsDocument>(boxes, Catalogue(std::move(catalogueFile), std::move(catalogueOptions)))),
      document_(*ownedDocument_),
      store_(document_.Store()) {
  setObjectName("Form1");
  // The document is given the window in three roles here; the destructor takes back each of them.
  document_.SetProgressWindow(this);
  document_.SetEditing(this);
  // Setting the index from code does not emit the list's activated signal, so TypeComboChange is
  // called by hand. parts_.thing is still null at this point: the reaction must not run before the
  // editor is made below.
  document_.SetTypeReaction([this](std::size_t typeIndex) {
    parts_.thing->TypeList()->setCurrentIndex(static_cast<int>(typeIndex));
    TypeComboChange();
  });
  setWindowTitle(ProgramTitle());
  setFont(WindowFont(kWindowFontPixels));
  setPalette(WindowPalette());
  setAutoFillBackground(true);
  parts_.area = new ControlArea(this);
  setCentralWidget(parts_.area);

  // First, so that every other control lies above the thing's fields, whose stat editors' panel
  // reaches into the top group.
  parts_.thing = new ThingEditor(parts_.area);
  // The gallery is made further down, so the editor must not emit this signal until then; the
  // pointer is read when the signal comes, not now.
  connect(parts_.thing, &ThingEditor::imageIdChanged, this, [this](std::int32_t id) { parts_.gallery->MarkImage(id); });
  connect(parts_.thing, &ThingEditor::unlistedTypeShown, this, [this] { TypeComboChange(); });
  CreateTopGroup();

  parts_.gallery = new GalleryWidget(parts_.area);
  parts_.gallery->setObjectName("ScrollBox1");
  parts_.gallery->setGeometry(kGalleryPlace);
  connect(parts_.gallery, &GalleryWidget::pictureChosen, this, [this](std::int32_t id, const GifPicture& picture) {
    Guard(Activity::ChoosePicture, [&] { UseStockPicture(id, picture); });
  });

  CreateBottomStrip();
  // This and SetTabOrder work on controls made above: the links of the bottom strip are found by
  // name, and the gallery through parts_.
  AnchorControls();
  SetTabOrder();
  CreateHistory();
  CreateDesktopConveniences();
  CreateShortcuts();
  CreateMenus();
  parts_.status = new WindowStatusBar(this);
  setStatusBar(parts_.status);
  // Last, so that sizeHint() already counts the status bar.
  PlaceOnScreen();
}

MainWindow::~MainWindow() {
  // The things table works on the document, which goes before the window's children; so do the
  // rows of the identifier list.
  DropThingsTable();
  // Deleting a QObject takes it off its parent's list of children, so it is not deleted a second
  // time when the window's children go.
  delete thingRows_;
  // The document outlives this body, as members are destroyed after it; from here on it has no way
  // back into a half-destroyed window.
  document_.SetEditing(nullptr);
  document_.SetTypeReaction(nullptr);
  document_.SetProgressWindow(nullptr);
}

// Needs parts_.area and parts_.thing, as it places its controls in the one and connects the
// picture of the other. Both rows span the same width: the file box ends at 72 + 193 = 265, the
// save button at 242 + 23 = 265.
void MainWindow::CreateTopGroup() {
  QWidget* area = parts_.area;
  RightAlignedLabel(area, "Label1", tr("Файл:"), kTopLabelRight, 13);
  parts_.fileBox = new FilenameEdit(boxes_, area);
  FilenameEdit* fileBox = parts_.fileBox;
  fileBox->setObjectName("FilenameEdit1");
  fileBox->setGeometry(72, 8, 193, 21);
  fileBox->setToolTip(tr("Имя файла с вещами"));
  fileBox->setDialogTitle(tr("Выберите файл вещей"));
  fileBox->setNameFilters({tr("Файлы вещей (*.prt)")});
  fileBox->setDefaultSuffix(QStringLiteral("prt"));
  connect(fileBox, &FilenameEdit::afterDialog, this, [this](const QString& name, bool accepted) {
    Guard(Activity::OpenThingsFile, [&] { FilenameEdit1AfterDialog(name, accepted); });
  });

  RightAlignedLabel(area, "Label2", tr("Вещь:"), kTopLabelRight, 37);
  parts_.thingList = PickList(area, "ThingCombo", QRect(72, 32, 114, 21), tr("Идентификатор вещи"), 8);
  thingRows_ = new ThingListModel(store_, parts_.thingList);
  ShowRowsOnDemand(parts_.thingList, thingRows_);
  // activated is emitted for the user's choice alone, so code can select an item in the list
  // without switching things.
  connect(parts_.thingList, &QComboBox::activated, this,
          [this] { Guard(Activity::SwitchThing, [&] { ThingComboChange(); }); });

  parts_.addButton = MakeSpeedButton(area, "AddButton", QRect(190, 32, 23, 22), "+", tr("Добавить вещь"), true);
  parts_.deleteButton = MakeSpeedButton(area, "DeleteButton", QRect(216, 32, 23, 22), "-", tr("Удалить вещь"), true);
  parts_.saveButton = MakeSpeedButton(area, "SaveButton", QRect(242, 32, 23, 22), "*", tr("Сохранить файл"), false);
  connect(parts_.addButton, &QToolButton::clicked, this,
          [this] { Guard(Activity::AddThing, [&] { AddButtonClick(); }); });
  connect(parts_.deleteButton, &QToolButton::clicked, this,
          [this] { Guard(Activity::DeleteThing, [&] { DeleteButtonClick(); }); });
  connect(parts_.saveButton, &QToolButton::clicked, this,
          [this] { Guard(Activity::SaveThings, [&] { SaveButtonClick(); }); });

  GifAnimator* picture = parts_.thing->Picture();
  connect(picture, &GifAnimator::doubleClicked, this,
          [this] { Guard(Activity::ChoosePicture, [&] { ImageDblClick(); }); });

  // What a screen reader calls them: the editors by their labels, the buttons by what they do
  // (not by their glyphs).
  NameAfterLabel(fileBox, QStringLiteral("Label1"));
  fileBox->button()->setAccessibleName(tr("Выбрать файл вещей"));
  NameAfterLabel(parts_.thingList, QStringLiteral("Label2"));
  NameDroppedList(parts_.thingList, tr("Список вещей"));
  parts_.addButton->setAccessibleName(tr("Добавить вещь"));
  parts_.deleteButton->setAccessibleName(tr("Удалить вещь"));
  parts_.saveButton->setAccessibleName(tr("Сохранить файл"));
}

void MainWindow::AnchorControls() {
  ControlArea& area = *parts_.area;
  area.Anchor(parts_.fileBox, Anchoring::Grows);
  // The thing's fields cover the window from its top left corner: they take the room the name box
  // grows into.
  area.Anchor(parts_.thing, Anchoring::Grows);
  area.Anchor(parts_.thing->NameEdit(), Anchoring::Grows);
  // The panel around the picture is what moves; the picture is its child and goes along with it.
  area.Anchor(parts_.thing->Picture()->parentWidget(), Anchoring::FollowsBoxes);
  area.Anchor(parts_.gallery, Anchoring::TakesTheRest);
  for (const RaceLinkPlace& place : kRaceLinkPlaces) {
    // Found by object name: a name in kRaceLinkPlaces has to match the one its control was given,
    // or findChild returns null.
    area.Anchor(area.findChild<QWidget*>(Utf8(place.icon)), Anchoring::Bottom);
    area.Anchor(area.findChild<QWidget*>(Utf8(place.label)), Anchoring::Bottom);
  }
  area.Anchor(area.findChild<QWidget*>(QStringLiteral("Image1")), Anchoring::BottomRight);
  area.Anchor(area.findChild<QWidget*>(QStringLiteral("Label6")), Anchoring::BottomRight);
}

void MainWindow::SetTabOrder() {
  // The buttons by the identifier list they act on, the gallery last, as it stands at the right.
  std::vector<QWidget*> chain = {parts_.fileBox,          parts_.thingList,  parts_.addButton,
                                 parts_.deleteButton,     parts_.saveButton, parts_.thing->NameEdit(),
                                 parts_.thing->TypeList()};
  // The stat editors bring their own order, which goes in whole between the type list and the
  // gallery.
  const std::vector<QWidget*> stats = parts_.thing->Stats()->TabChain();
  chain.insert(chain.end(), stats.begin(), stats.end());
  chain.push_back(parts_.gallery);
  // setTabOrder puts the second widget right after the first, so the pairs are linked from front
  // to back: a chain A, B, C takes (A, B) and then (B, C). Starting at 1 gives each step a
  // predecessor.
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::PlaceOnScreen() {
  // Taken once, before the window is resized or moved, so that the steps below all work with the
  // same screen.
  const QScreen* screen = ScreenOf(*this);
  resize(RememberedWindowSize(kWindowSizeKey, sizeHint()));
  // Before centring, because the centred position depends on the size; the call is repeated
  // afterwards, for the position the window has then.
  KeepWithinScreen(*this, screen);
  CentreOnScreen(*this, screen);
  KeepWithinScreen(*this, screen);
  // Maximised only after the normal size and place are set, as those are what the window returns
  // to when it is restored. The other state flags are kept.
  if (RememberedMaximised(kWindowSizeKey)) setWindowState(windowState() | Qt::WindowMaximized);
}

QString MainWindow::OpenFileName() { return document_.FileName(); }

// Passes straight on to the stats panel; the thing in the store is not touched.
void MainWindow::ForceEditChange() { parts_.thing->Stats()->ShowRemainder(); }

std::int32_t MainWindow::CurrentThingID() const { return parts_.thing->ThingID(); }

// Asked of the editor, not of the store, as is the thing's ID above.
std::int32_t MainWindow::CurrentImageID() const { return parts_.thing->ImageID(); }

const StatEditorsPanel& MainWindow::StatEditors() const { return *parts_.thing->Stats(); }

}  // namespace tolvek
