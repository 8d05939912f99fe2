#pragma once
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "model/IniFile.h"
#include "model/StatTable.h"
#include "ui/Community.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace tolvek {

class BevelPanel;
class Boxes;
class ClickLabel;
class FilenameEdit;
class GifAnimator;

// The type whose things carry damage: only it enables the two damage editors.
inline constexpr std::int32_t kWeaponTypeID = 5;

// The main window "Толвек": the file box, the thing's editors, the budget, the thing picture, the
// gallery of stock pictures and the strip of links. Every control carries its object name.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Every box goes through boxes; the catalogue is read from catalogueFile (relative names are
  // taken from the current folder at each read).
  explicit TForm1(Boxes& boxes, std::string catalogueFile = "db.mdb", QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, by their object names.
  QLabel* Label1;
  FilenameEdit* FilenameEdit1;
  QLabel* Label2;
  QComboBox* ThingCombo;
  QToolButton* AddButton;
  QToolButton* DeleteButton;
  QToolButton* SaveButton;
  QLabel* Label3;
  QLineEdit* NameEdit;
  QLabel* Label4;
  QComboBox* TypeCombo;
  QLabel* Label5;
  QLineEdit* SumStatesEdit;
  QLineEdit* LastStatesEdit;
  BevelPanel* Panel1;
  GifAnimator* Image;
  // The 28 stat editors in stat order, and the two that the type switches.
  std::array<QLineEdit*, kStatCount> StatEdits{};
  QLineEdit* MinDamageEdit;
  QLineEdit* MaxDamageEdit;
  QScrollArea* ScrollBox1;
  GifAnimator* HumanPict;
  GifAnimator* GnomePict;
  GifAnimator* ElfPict;
  GifAnimator* OrcPict;
  GifAnimator* DarkPict;
  GifAnimator* RxGIFAnimator1;
  ClickLabel* HumanLabel;
  ClickLabel* GnomLabel;
  ClickLabel* ElfLabel;
  ClickLabel* OrcLabel;
  ClickLabel* DarkLabel;
  ClickLabel* HobitLabel;
  GifAnimator* Image1;
  ClickLabel* Label6;

  // The catalogue through which every read of types and stock pictures runs.
  Catalogue ADOQuery1;

  // The window's own fields.
  std::vector<GifAnimator*> GalleryTiles;       // owned by the window through ScrollBox1
  std::vector<std::int32_t> GalleryImageIDs;    // parallel to GalleryTiles
  std::int32_t CurrentImageID = 0;              // 0: the thing picture is a custom picture
  std::int32_t GalleryCount = 0;
  std::string CurrentThing;                     // Windows-1251; empty: no thing is edited
  std::int32_t CurrentThingID = 0;
  std::unique_ptr<IniFile> ThingsFile;          // null until a file is chosen

  // Where the tiles of the gallery live; positions are relative to it.
  QWidget* GalleryArea() const;
  QLineEdit* StatEditor(std::string_view editorName) const;

  // Destroys the gallery and makes count fresh, empty tiles.
  void BuildGallery(std::int32_t count);
  // Makes TypeComboChange the handler of the user's choice in the type list.
  void AttachTypeComboChange();

 public slots:
  // The damage editors and the gallery follow the selected type.
  void TypeComboChange();
  // A tile's picture becomes the thing picture; the sender is the tile.
  void ImageClick(QObject* sender);
  // Lets the user load a GIF file as the thing's own picture.
  void ImageDblClick();
  // Shows the remaining stat budget of the 28 editors.
  void ForceEditChange();

  void FilenameEdit1AfterDialog(const QString& fileName, bool accepted);
  void ThingComboChange();
  void AddButtonClick();
  void DeleteButtonClick();
  void SaveButtonClick();

  void HumanLabelClick();
  void GnomLabelClick();
  void ElfLabelClick();
  void OrcLabelClick();
  void DarkLabelClick();
  void HobitLabelClick();
  void Label6Click();

 private:
  class GalleryFiller;

  void CreateTopGroup();
  void CreateStatGrid();
  void CreateGallery();
  void CreateBottomStrip();
  void SetTabOrder();
  void OpenCommunity(Race race);
  // Runs a handler of a user event, showing an error that escapes it.
  void Guard(const std::function<void()>& handler);

  Boxes& boxes_;
  bool typeComboAttached_ = false;
  // Tiles 0 .. galleryRowsRead_-1 have their catalogue ID; a click on a later one chooses nothing.
  std::int32_t galleryRowsRead_ = 0;
};

}  // namespace tolvek
