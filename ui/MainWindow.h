// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/Catalogue.h"
#include "model/Thing.h"
#include "model/ThingStore.h"
#include "rules/ThingTypes.h"
#include "ui/Activity.h"
#include "ui/Community.h"
#include "ui/EditCommands.h"
#include "ui/ThingsDocument.h"
#include "ui/WindowShortcuts.h"

class QAction;
class QChar;
class QComboBox;
class QLineEdit;
class QMenu;
class QMimeData;
class QToolButton;

namespace tolvek {

class Boxes;
class ControlArea;
class EditHistory;
class FilenameEdit;
class GalleryWidget;
class GifAnimator;
class GifPicture;
class StatEditorsPanel;
class ThingEditor;
class ThingListModel;
class ThingsTableWindow;
class ThingFinder;
class WindowStatusBar;

// The main window "Толвек": in its control area (ControlArea) the file box, the thing's editors,
// the budget, the thing picture, the gallery of stock pictures and the strip of links. Every
// control carries its object name, by which tests and scripts find it; the slots are the window's
// handlers. The window can be resized down to the control area's design size; it opens at the
// size it had when last closed.
class MainWindow : public QMainWindow, private EditTarget, private ThingEditing {
  Q_OBJECT

 public:
  // Where the window's size is remembered among the program's settings.
  static inline const QString kWindowSizeKey = QStringLiteral("mainWindow/size");

  // Every box goes through boxes; the catalogue is read from catalogueFile (relative names are
  // taken from the current folder at each read) with catalogueOptions, whichever file it is. With
  // the bare name "db.mdb", the default, a current folder without it makes the window look for
  // db.mdb beside the things files opened.
  explicit MainWindow(Boxes& boxes, std::string catalogueFile = "db.mdb", CatalogueReadOptions catalogueOptions = {},
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // The identifier of the thing being edited (Windows-1251); empty while no thing is.
  const std::string& CurrentThing() const { return document_.CurrentThing(); }
  // The numeric ID of the thing being edited.
  std::int32_t CurrentThingID() const;
  // The catalogue ID of the thing picture; 0 for a custom picture (or none).
  std::int32_t CurrentImageID() const;
  bool HasThingsFile() const { return store_.HasThingsFile(); }
  // The name of the open things file; empty while none is open.
  QString OpenFileName();
  const GalleryWidget& Gallery() const { return *parts_.gallery; }
  const StatEditorsPanel& StatEditors() const;
  // The edit history of the open file, which every window that changes the file shares; it
  // starts empty with each file opened.
  EditHistory& History();
  // The context menu of the thing picture, and the popup that finds a thing by its Name.
  QMenu& PictureMenu() const { return *pictureMenu_; }
  ThingFinder& Finder() const { return *finder_; }

  // Makes TypeComboChange the handler of the user's choice in the type list.
  void AttachTypeComboChange();
  // Makes FormShow the handler of the window's first show (the program's window does this). It
  // runs once the window has appeared, from the event loop, so that the window paints while the
  // catalogue is read.
  void AttachFormShow();
  // Runs FormShow now when the first show has left it waiting for the event loop; what must come
  // after it (the things file of the command line) calls this first.
  void FinishStartUp();

  // Switches the 34 controls of the editor set, in their order, and nothing else.
  void EnableEditors(bool enabled);
  // The thing in the editors, texts in Windows-1251; throws WindowsTextError for a text that
  // Windows-1251 cannot hold.
  Thing ThingFromEditors() const;
  // Whether the editors differ from the thing as it was last loaded or stored.
  bool HasUnstoredChanges() const override;
  // Checks every listed thing of the open file and shows what the checks find (Вид → Проверка).
  void ShowProblems();
  // Lists the window's keys (Справка → Клавиши).
  void ShowKeys();
  // Shows the things table beside the window (Ctrl+T, "Таблица вещей…" in the identifier list's
  // context menu), made on first use; null until then.
  void OpenThingsTable();
  ThingsTableWindow* ThingsTable() const;

 public slots:
  // The damage editors and the gallery follow the selected type.
  void TypeComboChange();
  // A tile's picture becomes the thing picture; the sender is the tile.
  void ImageClick(QObject* sender);
  // Lets the user load a GIF file as the thing's own picture.
  void ImageDblClick();
  // Shows the remaining stat budget of the 28 editors (each of them does this on every change).
  void ForceEditChange();

  // Start-up: the type list, its handler, the file box's folder, the editors cleared and off.
  void FormShow();
  void FilenameEdit1AfterDialog(const QString& fileName, bool accepted);
  // Saves the open file under a name the user chooses: a copy of it as it is on disk, which the
  // window then works on, with the thing being edited and its edits stored into the copy alone.
  void SaveAsClick();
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
  // The controls the window works with after building them, named by what they are; the
  // comments give their object names.
  struct Parts {
    ControlArea* area = nullptr;          // ControlArea, the parent of every control below
    FilenameEdit* fileBox = nullptr;      // FilenameEdit1
    QComboBox* thingList = nullptr;       // ThingCombo
    QToolButton* addButton = nullptr;     // AddButton
    QToolButton* deleteButton = nullptr;  // DeleteButton
    QToolButton* saveButton = nullptr;    // SaveButton
    // NameEdit, TypeCombo, the stat editors with SumStatesEdit and LastStatesEdit, Image in Panel1
    ThingEditor* thing = nullptr;
    GalleryWidget* gallery = nullptr;   // ScrollBox1
    WindowStatusBar* status = nullptr;  // StatusBar, below the control area
  };

  // Construction.
  void CreateTopGroup();
  void CreateBottomStrip();
  // How the controls follow the control area's size.
  void AnchorControls();
  void SetTabOrder();
  // Opens at the size last closed with, on the screen and centred on it.
  void PlaceOnScreen();
  void CreateDesktopConveniences();
  // The menu bar, with a menu entry for each of the window's commands; and one such entry, whose
  // keys are the command's and whose run is guarded.
  void CreateMenus();
  QAction* MenuCommand(QMenu* menu, const char* objectName, const QString& text, WindowCommand command,
                       const std::function<void()>& run);
  // The problems the checks find in the listed things of the open file, worded as they show them,
  // in list order; the status bar shows how many.
  std::vector<QString> CheckThings();
  // Runs a handler of a user event, showing an error that escapes it.
  void Guard(Activity doing, const std::function<void()>& handler);

  // The catalogue's types become the type list's entries (and the document's).
  void ShowThingTypes(const std::vector<TypeEntry>& types);

  // The thing's type and picture.
  void UseStockPicture(std::int32_t imageId, const GifPicture& picture);
  // Reads a GIF file into the thing picture, which becomes a custom picture.
  void LoadPictureFile(const QString& fileName);

  // Between the editors and the thing store.
  std::vector<std::string> Identifiers() const;
  // The store selects from the type list's entries as they stand; a Type that the type list
  // lacks is shown as an entry of its own, "Тип <ID>", while the thing that has it is loaded, so
  // that the thing keeps it unless the user picks another type.
  void SyncTypeList();
  void LoadCurrentThing();
  void StoreCurrentThing();
  void ClearEditors();
  void TakeSnapshot();

  // The workflow's own steps.
  // How a store of the thing being edited ended: only after Stored may the caller go on. Failed:
  // the error box was shown; LoadedFromDisk: the edits were dropped for the section on disk,
  // which the editors now show; Kept: the user kept the edits unstored.
  enum class StoreOutcome { Stored, Failed, LoadedFromDisk, Kept };
  // Stores the editors into the thing's section. A failure is shown in an error box; a section
  // that another program changed since it was loaded or stored is the user's to decide
  // (overwrite it, load it instead of the edits, or keep the edits for now).
  StoreOutcome StoreEdits();
  // Whether moving on to another thing stores this one first: it was edited, or it was added in
  // this window and has no section yet. A listed thing without a section that was not added here
  // (its section erased with the first of two of one name, or by another program) is not.
  bool SwitchStores() const;
  // Stores the thing being left where a switch must, then loads the selected one. False when the
  // store did not go through: the thing being edited stays, with its edits, and selected.
  bool SwitchToSelectedThing(std::optional<StoredEdit>& stored);
  void SelectCurrentThingInList();
  void ReloadCurrentThing();
  // Asks whether to store the unstored changes of the thing being edited; false when the user
  // cancels or the store fails, so that the caller keeps everything as it is.
  bool SettleUnstoredChanges() override;
  // ThingEditing: the thing chosen in another view, as if chosen in the identifier list.
  bool ShowThing(const std::string& identifier) override;
  // Another view changed these things in the file: the list gains or loses them, and the thing
  // being edited shows what was stored, unless it holds edits of its own.
  void OtherViewChangedThings(const std::vector<std::string>& identifiers);
  // The file box goes on showing the open file after a dialog whose file was not taken.
  void KeepOpenFileInFileBox();
  // Makes the file the open one: nothing of the thing being edited is stored, the list, the
  // history and the problem count start afresh, and the three buttons are on. Selects nothing.
  // read: the file's bytes when the caller has read them already.
  void MakeOpenFile(const QString& fileName, ini::FileContent read = {});
  // The file box shows that file as after its dialog, and its dialog starts in its folder.
  void ShowInFileBox(const QString& fileName);
  // Opens the things file as its dialog does when it is accepted with that name.
  void OpenThingsFile(const QString& fileName);
  // The file goes first among the recent files, in the menu and on the desktop.
  void NoteRecent(const QString& fileName);
  void FillRecentMenu();

  // The links of the bottom strip.
  void OpenCommunity(Race race);

  // The catalogue beside a things file, for a window whose catalogue is the current folder's
  // db.mdb. Called when start-up could not read the types: true when that is because the current
  // folder has no db.mdb, when the error waits for the first things file to be opened.
  bool AwaitCatalogueBesideThingsFile();
  // Before a things file is opened: while no catalogue has been found, the db.mdb beside it
  // becomes the catalogue (types listed, gallery, stock pictures) from then on.
  void LookForCatalogueBeside(const QString& thingsFile);
  // A catalogue found nowhere: the one chosen at an earlier start, else a box that names the
  // folders looked in and offers to open a things file (whose folder's catalogue is then read) or
  // to choose a catalogue; shown once.
  void ReportMissingCatalogue();
  // The dialog that chooses a catalogue file; the one chosen and read is remembered.
  void ChooseCatalogue();
  // The catalogue becomes the window's: its types listed, the thing shown shown again. False,
  // after the error box, when its types cannot be read.
  bool UseCatalogue(const QString& fileName);
  // The folder the file box's dialog starts in, and remembering the last one chosen.
  void RememberDialogFolders();

  // Dropped files: what a drag carries when it is one local file the window takes.
  enum class DroppedFile { None, Things, Picture };
  static DroppedFile KindOfDrop(const QMimeData* data, QString* fileName = nullptr);
  bool AcceptsDropAt(DroppedFile kind, QPoint position) const;
  void DropFile(DroppedFile kind, const QString& fileName);
  // Hands a drag over a line edit that carries a file to the window; false for other drags.
  bool TakeDropOnEditor(QLineEdit* edit, QDropEvent* drop);

  // The things table, a window of its own over the same document; made on first use.
  void CreateTableConveniences();
  void DropThingsTable();
  // What the other views show follows what this window's handlers did.
  void ShowChangesInOtherViews();
  // Keys and the thing picture's menu (each of their controls names its keys in its tooltip), and
  // the finder of things by their Name.
  void CreateShortcuts();
  void CreatePictureMenu();
  void ShowPictureMenu(QPoint where);
  void LoadPictureFromDialog();
  void SavePictureAs();
  void RemovePicture();
  void OpenFinder();
  void PickFoundThing(const std::string& identifier);

  // The edit history.
  void CreateHistory();
  void Undo();
  void Redo();
  void RecordEditorText(QLineEdit* edit, const QString& text);
  void RecordTypeChoice();
  void RecordPicture(const QString& text, PictureState before);
  void RecordSave(std::optional<StoredEdit> stored);
  // StoreEdits, and what it changed in the file when it stored.
  StoreOutcome StoreEditsRecorded(std::optional<StoredEdit>& stored);
  // Erases the section that the listed thing at that place of the list shows (the first of its
  // name; its entry stays); what that changed.
  StoredEdit EraseRecorded(std::size_t listed);
  void SectionsRestored(const std::vector<std::string>& identifiers);
  // The undo and redo keys and the editors' own undo in their context menu go to the history.
  bool TakeHistoryKeys(QLineEdit* edit, QEvent* event);
  int ListedItem(const std::string& identifier) const;
  // Loads the selected thing (or clears the editors when none is), storing nothing.
  void ShowSelectedThing();
  // EditTarget.
  void GoToThing(const std::string& identifier) override;
  void GoToFirstThing() override;
  void SetEditorText(const QString& editorName, const QString& text) override;
  void SetThingType(std::int32_t typeId) override;
  void SetThingPicture(const PictureState& picture) override;
  void RestoreSections(const std::vector<SectionState>& states, const std::vector<SectionState>& expected) override;
  void ShowWithEdits(const std::string& identifier, const std::optional<ShownThing>& shown) override;
  void MarkStored(const std::optional<std::string>& section, const Thing& stored) override;
  void InsertListedThing(int index, const std::string& identifier) override;
  void RemoveListedThing(const std::string& identifier) override;

  Boxes& boxes_;
  // The store (the open things file and the moves of things between it and the editors; it holds
  // no file until one is chosen, and flushes the open one when another is chosen or the window
  // goes), the catalogue, the history and the thing being edited.
  std::unique_ptr<ThingsDocument> ownedDocument_;
  ThingsDocument& document_;
  ThingStore& store_;
  Parts parts_;
  // The rows of the identifier list, over the store's listed things.
  ThingListModel* thingRows_ = nullptr;

  // The item of the identifier list that is the thing being edited; -1 while none is.
  int currentItem_ = -1;
  // The section of the thing being edited as it was loaded or last stored, byte for byte: what a
  // store expects to find on disk. Nothing while the thing has no section (just added).
  std::optional<ini::SectionBytes> expectedSection_;

  bool typeComboAttached_ = false;
  bool formShowAttached_ = false;
  bool formShown_ = false;
  bool startUpWaiting_ = false;
  // The thing as last loaded or stored, taken from the editors; what unstored changes differ from.
  std::optional<Thing> snapshot_;
  // A catalogue is still looked for beside the things files opened; the folders looked in so far.
  bool catalogueWanted_ = false;
  bool catalogueReported_ = false;
  QStringList catalogueFoldersLookedIn_;

  EditHistory* history_ = nullptr;
  QPointer<ThingsTableWindow> table_;
  // An undo or redo is running; the window's own restores of sections are running.
  bool applyingHistory_ = false;
  bool restoringOwnSections_ = false;
  // Each recorded editor's text now and before its last change, so that a user's edit knows what
  // it replaced.
  struct EditorTexts {
    QString current;
    QString previous;
  };
  std::unordered_map<const QLineEdit*, EditorTexts> editorTexts_;
  QMenu* pictureMenu_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  ThingFinder* finder_ = nullptr;
};

}  // namespace tolvek
