// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFailure.h"
#include "ini/RewriteNotice.h"
#include "model/ThingStore.h"
#include "ui/BackgroundRead.h"
#include "ui/EditHistory.h"

class QWidget;

namespace tolvek {

class Boxes;

// What only the window that edits the current thing can answer: whether its editors hold edits
// that are not stored, how to settle them, and how to show another thing in them.
class ThingEditing {
 public:
  virtual ~ThingEditing() = default;
  virtual bool HasUnstoredChanges() const = 0;
  // Asks whether to store the unstored edits; false when the user cancels or the store fails.
  virtual bool SettleUnstoredChanges() = 0;
  // Shows the thing as choosing it in the identifier list does (the thing being left stored
  // first); false when the thing being left could not be stored.
  virtual bool ShowThing(const std::string& identifier) = 0;
};

// The open things file as every window sees it: the thing store and its listed things, the
// picture catalogue, the edit history, the type list, the budget total and the thing being
// edited. The windows observe its signals and change things only through it; none of them reads
// another's widgets. Texts of the file (identifiers, the budget total) are Windows-1251.
class ThingsDocument : public QObject {
  Q_OBJECT

 public:
  // Every box goes through boxes; the types and stock pictures come from the catalogue.
  ThingsDocument(Boxes& boxes, Catalogue catalogue, QObject* parent = nullptr);
  ~ThingsDocument() override;

  ThingStore& Store() { return store_; }
  EditHistory& History() { return history_; }
  Boxes& Dialogs() { return boxes_; }

  // The open things file's full name; empty while none is open.
  QString FileName();

  // The catalogue, and the one it is replaced with (found beside a things file).
  const Catalogue& PictureCatalogue() const { return catalogue_; }
  void SetCatalogue(Catalogue catalogue) { catalogue_ = std::move(catalogue); }
  // The catalogue's reads, off the GUI thread while the caller waits (the progress box shows
  // over window when one takes long); a cancelled read fails as a failed read does.
  std::vector<TypeEntry> ReadThingTypes(QWidget* window);
  std::vector<StockPicture> ReadTypePictures(QWidget* window, std::int32_t typeId);
  std::optional<std::string> ReadPictureByID(QWidget* window, std::int32_t imageId);
  // The window over which the store's reads of stock pictures show their progress box, and so
  // does a write that waits for another writer's lock on the things file (its Cancel ends the
  // wait, and the write fails as the file is busy). None: a write waits without a box.
  void SetProgressWindow(QWidget* window);

  // The types the catalogue lists, in its order.
  const std::vector<TypeEntry>& Types() const { return types_; }
  void SetTypes(std::vector<TypeEntry> types);
  // The types' names by ID (UTF-8 names of the catalogue as QString).
  QHash<std::int32_t, QString> TypeNames() const;

  // The budget total as typed (Windows-1251; empty when it cannot be).
  const std::string& BudgetTotal() const { return budgetTotal_; }
  void SetBudgetTotal(std::string text);

  // The thing being edited; empty while none is.
  const std::string& CurrentThing() const { return currentThing_; }
  void SetCurrentThing(std::string identifier);
  // The window that edits the current thing, null for none.
  void SetEditing(ThingEditing* editing) { editing_ = editing; }
  // Before a change of these things that does not come from the editing window: when the thing
  // being edited holds unstored edits, the question a switch asks; false when the user cancels
  // or storing them fails.
  bool MayChangeThings(const std::vector<std::string>& identifiers);
  // Shows the thing in the editing window; false when the thing being left could not be stored.
  bool ShowThing(const std::string& identifier);
  // The things added in the editing window (their list entries' texts) that it has not stored
  // yet: listed without a section, which every view shows as new things.
  const std::set<std::string>& AddedUnstored() const { return addedUnstored_; }
  void NoteAdded(const std::string& identifier) { addedUnstored_.insert(identifier); }
  void NoteStored(const std::string& identifier) { addedUnstored_.erase(identifier); }
  void ForgetAdded() { addedUnstored_.clear(); }
  // Where new thing IDs start (the ID rule's clock start).
  std::int32_t IdStart();
  // The window's reaction to the type a load selected (ThingStoreHooks::TypeReaction).
  void SetTypeReaction(std::function<void(std::size_t typeIndex)> reaction) { typeReaction_ = std::move(reaction); }

  // Tells every view that these things changed in the file.
  void NotifyThingsChanged(const std::vector<std::string>& identifiers);
  // Tells every view that what the editing window shows changed (a switch, a store, another
  // file): they show the file and the current thing as they now stand.
  void NotifyShownChanged();

 signals:
  void thingsChanged(const std::vector<std::string>& identifiers);
  void shownChanged();
  void typesChanged();
  void budgetTotalChanged();

 private:
  ThingStoreHooks StoreHooks();
  // A read of a copy of the catalogue, off the GUI thread while the caller waits (the progress
  // box over window when it takes long); a cancelled read fails as a failed one does.
  template <typename Read>
  auto ReadCatalogue(QWidget* window, Read read) {
    return WaitForRead(
        window, boxes_, tr("Чтение каталога…"),
        [catalogue = catalogue_, read](std::stop_token stop) { return read(catalogue.WithCancel(std::move(stop))); },
        CancelledRead(catalogue_.FileName()));
  }
  // Tells the user what an open did about a rewrite that a killed writer left unfinished.
  void ShowRewriteNotice(const ini::RewriteNotice& notice);
  // The store's lock wait while a window shows its progress: a fresh stop for each wait.
  ini::LockWait WindowLockWait();

  Boxes& boxes_;
  Catalogue catalogue_;
  ThingStore store_;
  EditHistory history_;
  std::vector<TypeEntry> types_;
  std::string budgetTotal_;
  std::string currentThing_;
  std::set<std::string> addedUnstored_;
  ThingEditing* editing_ = nullptr;
  QWidget* progressWindow_ = nullptr;
  std::stop_source lockStop_;
  QPointer<QObject> lockWait_;
  std::function<void(std::size_t)> typeReaction_;
};

}  // namespace tolvek
