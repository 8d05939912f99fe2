#pragma once
#include <QPalette>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "model/StatTable.h"
#include "model/Thing.h"
#include "model/ThingStore.h"
#include "ui/Community.h"

class QChar;
class QComboBox;
class QMimeData;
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
  // The open things file and the moves of things between it and the editors; it holds no file
  // until one is chosen, and flushes the open one when another is chosen or the window goes.
  ThingStore ThingsFile;

  // Where the tiles of the gallery live; positions are relative to it.
  QWidget* GalleryArea() const;
  QLineEdit* StatEditor(std::string_view editorName) const;

  // Destroys the gallery and makes count fresh, empty tiles.
  void BuildGallery(std::int32_t count);
  // Makes TypeComboChange the handler of the user's choice in the type list.
  void AttachTypeComboChange();
  // Makes FormShow the handler of the window's first show (the program's window does this).
  void AttachFormShow();

  // Switches the 34 controls of the editor set, in their order, and nothing else.
  void EnableEditors(bool enabled);
  // The thing in the editors, texts in Windows-1251; throws WindowsTextError for a text that
  // Windows-1251 cannot hold.
  Thing ThingFromEditors() const;
  // Whether the editors differ from the thing as it was last loaded or stored.
  bool HasUnstoredChanges() const;

 public slots:
  // The damage editors and the gallery follow the selected type.
  void TypeComboChange();
  // A tile's picture becomes the thing picture; the sender is the tile.
  void ImageClick(QObject* sender);
  // Lets the user load a GIF file as the thing's own picture.
  void ImageDblClick();
  // Shows the remaining stat budget of the 28 editors.
  void ForceEditChange();

  // Start-up: the type list, its handler, the file box's folder, the editors cleared and off.
  void FormShow();
  void FilenameEdit1AfterDialog(const QString& fileName, bool accepted);
  // Every character typed into the file box is discarded.
  void FilenameEdit1KeyPress(QChar& key);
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

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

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
  // Reads a GIF file into the thing picture, which becomes a custom picture.
  void LoadPictureFile(const QString& fileName);

  // The workflow's parts.
  ThingStoreHooks StoreHooks();
  void CreateWorkflowHelpers();
  std::vector<std::string> Identifiers() const;
  void SyncTypeList();
  void ShowThing(LoadedThing loaded);
  void LoadCurrentThing();
  void StoreCurrentThing();
  void ClearEditors();
  void TakeSnapshot();
  // Asks whether to store the unstored changes of the thing being edited; false when the user
  // cancels or the store fails, so that the caller keeps everything as it is.
  bool SettleUnstoredChanges();
  void ShowOpenFileInFileBox();
  void ShowBudgetSign();
  // What a drag carries when it is one local file the window takes: a things file or a GIF.
  enum class DroppedFile { None, ThingsFile, Picture };
  static DroppedFile KindOfDrop(const QMimeData* data, QString* fileName = nullptr);
  bool AcceptsDropAt(DroppedFile kind, QPoint position) const;
  void DropFile(DroppedFile kind, const QString& fileName);
  // Hands a drag over a line edit that carries a file to the window; false for other drags.
  bool TakeDropOnEditor(QLineEdit* edit, QDropEvent* drop);

  Boxes& boxes_;
  bool typeComboAttached_ = false;
  // Tiles 0 .. galleryRowsRead_-1 have their catalogue ID; a click on a later one chooses nothing.
  std::int32_t galleryRowsRead_ = 0;

  bool formShowAttached_ = false;
  bool formShown_ = false;
  // The thing as last loaded or stored, taken from the editors; what unstored changes differ from.
  std::optional<Thing> snapshot_;
  // The thing's Type while the type list is empty and cannot show it.
  std::int32_t typeNotListed_ = 0;
  // The custom picture's bytes as loaded when not one frame of them decoded: stored back as they
  // were while the thing picture stays empty, instead of being lost.
  std::string undecodedPicture_;
  QPalette budgetPalette_;
};

}  // namespace tolvek
