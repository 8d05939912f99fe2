// The thing being edited: between the editors and Thing records, through the thing store.
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <utility>

#include "rules/ThingIdentifiers.h"
#include "ui/Boxes.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"
#include "ui/WindowsText.h"

namespace tolvek {

ThingStoreHooks TForm1::StoreHooks() {
  ThingStoreHooks hooks;
  hooks.NewThingID = [this] {
    return NewThingID(CurrentLocalTime(), Identifiers(), ThingsFile.ThingsFile(),
                      [this](const std::string& text) { boxes_.message(QString::fromStdString(text)); });
  };
  hooks.PictureByID = [this](std::int32_t imageId) { return ADOQuery1.PictureByID(imageId); };
  hooks.TypeReaction = [this](std::size_t typeIndex) {
    TypeCombo->setCurrentIndex(static_cast<int>(typeIndex));
    TypeComboChange();
  };
  return hooks;
}

std::vector<std::string> TForm1::Identifiers() const {
  std::vector<std::string> identifiers;
  identifiers.reserve(static_cast<std::size_t>(ThingCombo->count()));
  for (int i = 0; i < ThingCombo->count(); ++i) identifiers.push_back(ToWindows1251(ThingCombo->itemText(i)));
  return identifiers;
}

void TForm1::SyncTypeList() {
  std::vector<std::int32_t> typeIds;
  typeIds.reserve(static_cast<std::size_t>(TypeCombo->count()));
  for (int i = 0; i < TypeCombo->count(); ++i) typeIds.push_back(TypeCombo->itemData(i).toInt());
  ThingsFile.SetTypeList(std::move(typeIds));
}

void TForm1::EnableEditors(bool enabled) {
  NameEdit->setEnabled(enabled);
  TypeCombo->setEnabled(enabled);
  for (QLineEdit* edit : StatEdits) edit->setEnabled(enabled);
  SumStatesEdit->setEnabled(enabled);
  LastStatesEdit->setEnabled(enabled);
  ScrollBox1->setEnabled(enabled);
  Image->setEnabled(enabled);
}

void TForm1::ShowThing(LoadedThing loaded) {
  const Thing& thing = loaded.thing;
  NameEdit->setText(FromWindows1251(thing.Name));
  CurrentThingID = thing.ID;
  if (loaded.TypeIndex) TypeCombo->setCurrentIndex(static_cast<int>(*loaded.TypeIndex));
  typeNotListed_ = thing.Type;
  for (std::size_t i = 0; i < kStatCount; ++i) StatEdits[i]->setText(FromWindows1251(thing.Stats[i]));
  CurrentImageID = thing.ImageID;
  if (!loaded.PictureObtained) return;
  const bool nothingDecoded = thing.ImageID == 0 && loaded.Picture.IsEmpty() && !thing.Picture.empty();
  undecodedPicture_ = nothingDecoded ? thing.Picture : std::string();
  Image->Assign(std::move(loaded.Picture));
}

void TForm1::LoadCurrentThing() {
  SyncTypeList();
  LoadedThing loaded = ThingsFile.LoadThing(CurrentThing);
  const std::optional<std::string> typeError = loaded.TypeReactionError;
  const std::optional<std::string> pictureError = loaded.PictureError;
  ShowThing(std::move(loaded));
  if (typeError) boxes_.error(QString::fromStdString(*typeError));
  if (pictureError) boxes_.error(QString::fromStdString(*pictureError));
}

void TForm1::StoreCurrentThing() {
  Thing thing = ThingFromEditors();
  ThingsFile.StoreThing(CurrentThing, thing);
  snapshot_ = std::move(thing);
}

void TForm1::ClearEditors() {
  SyncTypeList();
  ShowThing(ThingsFile.ClearThing());
  snapshot_.reset();
}

void TForm1::TakeSnapshot() {
  try {
    snapshot_ = ThingFromEditors();
  } catch (const WindowsTextError&) {
    snapshot_.reset();
  }
}

Thing TForm1::ThingFromEditors() const {
  Thing thing;
  thing.Identifier = CurrentThing;
  thing.Name = ToWindows1251(NameEdit->text());
  thing.ID = CurrentThingID;
  // With an empty type list the thing keeps the Type it was read with.
  thing.Type = TypeCombo->currentIndex() >= 0 ? TypeCombo->currentData().toInt() : typeNotListed_;
  for (std::size_t i = 0; i < kStatCount; ++i) thing.Stats[i] = ToWindows1251(StatEdits[i]->text());
  thing.ImageID = CurrentImageID;
  const GifPicture& shown = Image->Picture();
  if (!shown.IsEmpty()) {
    thing.Picture = shown.Bytes();
  } else if (CurrentImageID == 0) {
    thing.Picture = undecodedPicture_;
  }
  return thing;
}

bool TForm1::HasUnstoredChanges() const {
  if (CurrentThing.empty()) return false;
  if (!snapshot_) return true;
  try {
    return ThingFromEditors() != *snapshot_;
  } catch (const WindowsTextError&) {
    return true;
  }
}

}  // namespace tolvek
