// The thing being edited: between the editors and Thing records, through the thing store.
#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "rules/ThingIdentifiers.h"
#include "ui/Boxes.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThingTexts.h"
#include "ui/WindowsText.h"

namespace tolvek {

ThingStoreHooks TForm1::StoreHooks() {
  ThingStoreHooks hooks;
  hooks.NewThingID = [this] {
    return NewThingID(
        CurrentLocalTime(), [this](std::int32_t id) { return store_.IsListedThingID(id); },
        [this](const std::string& text) { boxes_.message(QString::fromStdString(text)); });
  };
  hooks.PictureByID = [this](std::int32_t imageId) { return ReadPictureByID(imageId); };
  hooks.TypeReaction = [this](std::size_t typeIndex) {
    parts_.typeList->setCurrentIndex(static_cast<int>(typeIndex));
    TypeComboChange();
  };
  return hooks;
}

std::vector<std::string> TForm1::Identifiers() const { return store_.Listed().Identifiers(); }

void TForm1::SyncTypeList() {
  const QComboBox* list = parts_.typeList;
  std::vector<std::int32_t> typeIds;
  typeIds.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) typeIds.push_back(list->itemData(i).toInt());
  store_.SetTypeList(std::move(typeIds));
}

void TForm1::EnableEditors(bool enabled) {
  parts_.nameEdit->setEnabled(enabled);
  parts_.typeList->setEnabled(enabled);
  parts_.stats->SetEditorsEnabled(enabled);
  parts_.gallery->setEnabled(enabled);
  parts_.thingPicture->setEnabled(enabled);
}

void TForm1::ShowThing(LoadedThing loaded) {
  const Thing& thing = loaded.thing;
  parts_.nameEdit->setText(FromWindows1251(thing.Name));
  currentThingID_ = thing.ID;
  if (loaded.TypeIndex) parts_.typeList->setCurrentIndex(static_cast<int>(*loaded.TypeIndex));
  typeNotListed_ = thing.Type;
  if (loaded.UnlistedType) ShowUnlistedType(*loaded.UnlistedType);
  for (std::size_t i = 0; i < kStatCount; ++i) parts_.stats->Editor(i)->setText(FromWindows1251(thing.Stats[i]));
  // A picture the catalogue has no row for keeps its reference: a stale catalogue must not
  // turn the thing's stock picture into an empty custom one.
  currentImageID_ = loaded.ImageIDWithoutRow.value_or(thing.ImageID);
  typeShown_ = ShownType();
  parts_.gallery->MarkImage(currentImageID_);
  if (!loaded.PictureObtained) return;
  const bool nothingDecoded = thing.ImageID == 0 && loaded.Picture.IsEmpty() && !thing.Picture.empty();
  undecodedPicture_ = nothingDecoded ? thing.Picture : std::string();
  parts_.thingPicture->Assign(std::move(loaded.Picture));
  if (loaded.ImageIDWithoutRow) {
    parts_.thingPicture->SetEmptyText(PictureText({ValueState::UnknownPicture, {}, *loaded.ImageIDWithoutRow, true}));
  }
}

void TForm1::ShowUnlistedType(std::int32_t typeId) {
  QComboBox* types = parts_.typeList;
  types->addItem(UnknownTypeText(typeId), typeId);
  unlistedTypeItem_ = types->count() - 1;
  types->setCurrentIndex(unlistedTypeItem_);
  TypeComboChange();
}

void TForm1::RemoveUnlistedType() {
  if (unlistedTypeItem_ < 0) return;
  parts_.typeList->removeItem(unlistedTypeItem_);
  unlistedTypeItem_ = -1;
}

void TForm1::LoadCurrentThing() {
  RemoveUnlistedType();
  SyncTypeList();
  expectedSection_.reset();
  LoadedThing loaded = store_.LoadThing(currentThing_);
  expectedSection_ = loaded.SectionOnLoad;
  const std::optional<std::string> typeError = loaded.TypeReactionError;
  const std::optional<std::string> pictureError = loaded.PictureError;
  ShowThing(std::move(loaded));
  if (typeError) boxes_.error(QString::fromStdString(*typeError));
  if (pictureError) boxes_.error(QString::fromStdString(*pictureError));
}

void TForm1::StoreCurrentThing() {
  Thing thing = ThingFromEditors();
  expectedSection_ = store_.StoreThing(currentThing_, thing, expectedSection_);
  snapshot_ = std::move(thing);
}

void TForm1::ClearEditors() {
  expectedSection_.reset();
  RemoveUnlistedType();
  SyncTypeList();
  ShowThing(store_.ClearThing());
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
  thing.Identifier = currentThing_;
  thing.Name = ToWindows1251(parts_.nameEdit->text());
  thing.ID = currentThingID_;
  // With an empty type list the thing keeps the Type it was read with.
  const QComboBox* types = parts_.typeList;
  thing.Type = types->currentIndex() >= 0 ? types->currentData().toInt() : typeNotListed_;
  for (std::size_t i = 0; i < kStatCount; ++i) thing.Stats[i] = ToWindows1251(parts_.stats->Editor(i)->text());
  thing.ImageID = currentImageID_;
  const GifPicture& shown = parts_.thingPicture->Picture();
  if (!shown.IsEmpty()) {
    thing.Picture = shown.Bytes();
  } else if (currentImageID_ == 0) {
    thing.Picture = undecodedPicture_;
  }
  return thing;
}

bool TForm1::HasUnstoredChanges() const {
  if (currentThing_.empty()) return false;
  if (!snapshot_) return true;
  try {
    return ThingFromEditors() != *snapshot_;
  } catch (const WindowsTextError&) {
    return true;
  }
}

}  // namespace tolvek
