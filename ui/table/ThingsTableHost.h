#pragma once
// What the things table window asks of the window that holds the open things file (the main
// window): the store, the history, the boxes, and the thing being edited there.
#include <QHash>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"

namespace tolvek {

class Boxes;
class EditHistory;
class ThingStore;

class ThingsTableHost {
 public:
  virtual ~ThingsTableHost() = default;

  virtual ThingStore& Store() = 0;
  // The edit history of the open file, shared with the main window.
  virtual EditHistory& History() = 0;
  virtual Boxes& Dialogs() = 0;
  // The open things file's full name; empty while none is open.
  virtual QString OpenFileName() = 0;
  // The thing being edited (Windows-1251); empty while none is.
  virtual std::string EditedThing() = 0;
  // The catalogue's type names by ID.
  virtual QHash<std::int32_t, QString> TypeNames() = 0;
  // The budget total's text (Windows-1251).
  virtual std::string BudgetText() = 0;
  // The catalogue stock pictures come from, to be read off the window's thread.
  virtual Catalogue PictureCatalogue() = 0;
  // Where new thing IDs start (the ID rule's clock start).
  virtual std::int32_t IdStart() = 0;
  // Before the table changes these things: when the one being edited holds unstored edits, the
  // question a switch asks; false when the user cancels or storing them fails.
  virtual bool MayChangeThings(const std::vector<std::string>& identifiers) = 0;
  // After the table (or an undo) changed these things: the main window shows them as stored now.
  virtual void ThingsChanged(const std::vector<std::string>& identifiers) = 0;
  // Shows the thing in the main window as choosing it in the identifier list does; false when
  // the thing being left could not be stored.
  virtual bool ShowInMainWindow(const std::string& identifier) = 0;
};

}  // namespace tolvek
