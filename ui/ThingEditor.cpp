// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ThingEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <utility>

#include "picture/GifPicture.h"
#include "rules/ThingTypes.h"
#include "ui/AccessibleNames.h"
#include "ui/BevelPanel.h"
#include "ui/Controls.h"
#include "ui/GifAnimator.h"
#include "ui/PickLists.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThingTexts.h"
#include "ui/WindowsText.h"

namespace tolvek {

// Lays out the editing fields and carries a thing between its stored form, with texts in
// Windows-1251, and the controls: Show fills them, Edited reads them back. State the controls
// cannot hold lives beside them, namely the IDs, a type while the list is empty and undecoded
// picture bytes. Picture changes after loading go through SetImageID, which tells listeners and
// renews the accessible description; Show does both itself. An unlisted type is an extra entry in
// the type list, tracked by its index.
constexpr int kLabelRight = 70;

ThingEditor::ThingEditor(QWidget* window) : QWidget(window) {
  // First, so that the other fields lie above the panel, which reaches into the window's top group.
  stats_ = new StatEditorsPanel(this);

  RightAlignedLabel(this, "Label3", tr("Название:"), kLabelRight, 61);
  nameEdit_ = LineEdit(this, "NameEdit", QRect(72, 56, 114, 21), tr("Навание вещи"));
  nameEdit_->setValidator(new Windows1251Validator(nameEdit_));

  RightAlignedLabel(this, "Label4", tr("Тип:"), kLabelRight, 85);
  typeList_ = PickList(this, "TypeCombo", QRect(72, 80, 114, 21), tr("Тип вещи"), 10);

  auto* picturePanel = new BevelPanel(BevelPanel::Bevel::Raised, BevelPanel::Bevel::Lowered, this);
  picturePanel->setObjectName("Panel1");
  picturePanel->setGeometry(188, 54, 77, 77);
  picture_ = new GifAnimator(picturePanel);
  picture_->setObjectName("Image");
  picture_->setAutoSize(false);
  picture_->setCenter(true);
  picture_->setAnimate(true);
  picture_->setGeometry(1, 1, 75, 75);
  picture_->setToolTip(tr("Изображение вещи"));

  NameAfterLabel(nameEdit_, QStringLiteral("Label3"));
  NameAfterLabel(typeList_, QStringLiteral("Label4"));
  NameDroppedList(typeList_, tr("Список типов"));
  picture_->setAccessibleName(tr("Изображение вещи"));
  DescribePicture();

  // Comes last because the size is taken from the children placed so far.
  setGeometry(QRect(QPoint(0, 0), childrenRect().bottomRight()));
}

void ThingEditor::SetFieldsEnabled(bool enabled) {
  nameEdit_->setEnabled(enabled);
  typeList_->setEnabled(enabled);
  stats_->SetEditorsEnabled(enabled);
}

void ThingEditor::Show(LoadedThing loaded) {
  const Thing& thing = loaded.thing;
  nameEdit_->setText(FromWindows1251(thing.Name));
  thingId_ = thing.ID;
  if (loaded.TypeIndex) typeList_->setCurrentIndex(static_cast<int>(*loaded.TypeIndex));
  typeNotListed_ = thing.Type;
  if (loaded.UnlistedType) ShowUnlistedType(*loaded.UnlistedType);
  for (std::size_t i = 0; i < kStatCount; ++i) {
    stats_->ShowStat(i, FromWindows1251(thing.Stats[i]), loaded.MissingStats.test(i));
  }
  // A picture the catalogue has no row for keeps its reference: a stale catalogue must not
  // turn the thing's stock picture into an empty custom one.
  imageId_ = loaded.ImageIDWithoutRow.value_or(thing.ImageID);
  // Taken once the selection is settled, an unlisted entry included, so that TypeLeft reports what
  // this load left behind.
  typeShown_ = ShownType();
  emit imageIdChanged(imageId_);
  // Without a picture from the load, the old one and its undecoded bytes stay, but the ID is
  // already new, so the description is renewed all the same.
  if (!loaded.PictureObtained) {
    DescribePicture();
    return;
  }
  // Bytes are kept just for a custom picture: with ImageID 0, 40 stored bytes and no decoded
  // frame, those 40 bytes go into undecodedPicture_. Under a stock ID it is emptied.
  const bool nothingDecoded = thing.ImageID == 0 && loaded.Picture.IsEmpty() && !thing.Picture.empty();
  undecodedPicture_ = nothingDecoded ? thing.Picture : std::string();
  picture_->Assign(std::move(loaded.Picture));
  if (loaded.ImageIDWithoutRow) {
    picture_->SetEmptyText(PictureText({ValueState::UnknownPicture, {}, *loaded.ImageIDWithoutRow, true}));
  }
  DescribePicture();
}

Thing ThingEditor::Edited(const std::string& identifier) const {
  Thing thing;
  thing.Identifier = identifier;
  thing.Name = ToWindows1251(nameEdit_->text());
  thing.ID = thingId_;
  // With an empty type list the thing keeps the Type it was read with.
  thing.Type = typeList_->currentIndex() >= 0 ? typeList_->currentData().toInt() : typeNotListed_;
  for (std::size_t i = 0; i < kStatCount; ++i) thing.Stats[i] = ToWindows1251(stats_->StoredText(i));
  thing.ImageID = imageId_;
  const GifPicture& shown = picture_->Picture();
  // The picture shown wins. An empty one falls back to the undecoded bytes when the ID is 0; under
  // a stock ID the thing's Picture stays empty and the ID alone stands for it.
  if (!shown.IsEmpty()) {
    thing.Picture = shown.Bytes();
  } else if (imageId_ == 0) {
    thing.Picture = undecodedPicture_;
  }
  return thing;
}

void ThingEditor::ShowTypes(const std::vector<TypeEntry>& types) {
  // Entries are appended with the type's ID as item data, which is where ShownType, TypeIds and
  // findData look. The list is not emptied first; that is the work of ClearTypes.
  for (const TypeEntry& type : types) typeList_->addItem(QString::fromStdString(type.RusName), type.ID);
}

void ThingEditor::ClearTypes() {
  // Resets unlistedTypeItem_ to -1 before the list empties. A leftover index would point at an
  // ordinary type once the list is filled again.
  RemoveUnlistedType();
  typeList_->clear();
}

std::vector<std::int32_t> ThingEditor::TypeIds() const {
  std::vector<std::int32_t> typeIds;
  typeIds.reserve(static_cast<std::size_t>(typeList_->count()));
  // An unlisted entry still in the list is counted too.
  for (int i = 0; i < typeList_->count(); ++i) typeIds.push_back(typeList_->itemData(i).toInt());
  return typeIds;
}

void ThingEditor::ShowUnlistedType(std::int32_t typeId) {
  typeList_->addItem(UnknownTypeText(typeId), typeId);
  // The new entry is the last one: after 12 types it has index 12. One index is remembered, so an
  // earlier unlisted entry has to be removed before this is called.
  unlistedTypeItem_ = typeList_->count() - 1;
  typeList_->setCurrentIndex(unlistedTypeItem_);
  emit unlistedTypeShown();
}

void ThingEditor::RemoveUnlistedType() {
  if (unlistedTypeItem_ < 0) return;
  typeList_->removeItem(unlistedTypeItem_);
  unlistedTypeItem_ = -1;
}

bool ThingEditor::UnlistedTypeChosen() const {
  // The check for >= 0 matters when nothing is selected: currentIndex is then -1 too and would
  // equal the -1 that means no unlisted entry.
  return unlistedTypeItem_ >= 0 && typeList_->currentIndex() == unlistedTypeItem_;
}

std::int32_t ThingEditor::ShownType() const {
  return typeList_->currentIndex() >= 0 ? typeList_->currentData().toInt() : typeNotListed_;
}

bool ThingEditor::ShowType(std::int32_t typeId) {
  // An empty list still takes the type, as the thing's own, yet the answer is false because
  // nothing was selected. With a filled list an unknown ID changes nothing.
  if (typeList_->count() == 0) {
    typeNotListed_ = typeId;
    typeShown_ = typeId;
    return false;
  }
  const int index = typeList_->findData(typeId);
  if (index < 0) return false;
  typeList_->setCurrentIndex(index);
  return true;
}

bool ThingEditor::TypeCarriesDamage() const {
  if (typeList_->currentIndex() < 0) return typeNotListed_ == kWeaponTypeID;
  // An unlisted entry does not count as a weapon, even if its ID equals kWeaponTypeID; with an
  // empty list the bare ID decides.
  return !UnlistedTypeChosen() && typeList_->currentData().toInt() == kWeaponTypeID;
}

PictureState ThingEditor::ShownPicture() const { return {imageId_, picture_->Picture().Bytes(), undecodedPicture_}; }

// Puts back a state taken by ShownPicture. The ID is set last because SetImageID describes the
// picture and the undecoded bytes as they are at that moment.
void ThingEditor::ShowPicture(const PictureState& picture) {
  GifPicture shown;
  try {
    shown.LoadFromStream(picture.bytes);
  } catch (const GifError&) {
    // Shown as far as it decodes, as when it was first loaded; the bytes are kept whole.
  }
  picture_->Assign(std::move(shown));
  undecodedPicture_ = picture.undecoded;
  SetImageID(picture.imageId);
}

void ThingEditor::UseStockPicture(std::int32_t imageId, const GifPicture& picture) {
  // Set before the bytes are written, so the ID holds even if SaveToStream throws. The description
  // made here still sees the old picture, hence the second DescribePicture below.
  SetImageID(imageId);
  // A copy as the picture object writes it; a tile without a picture has nothing to write.
  picture_->LoadFromOwnedStream(picture.SaveToStream());
  DescribePicture();
}

void ThingEditor::UseCustomPicture(GifPicture picture) {
  picture_->Assign(std::move(picture));
  // Dropped so that Edited cannot store the bytes of the former picture once the ID is 0.
  undecodedPicture_.clear();
  SetImageID(0);
}

void ThingEditor::RemovePicture() {
  picture_->Clear();
  undecodedPicture_.clear();
  SetImageID(0);
}

void ThingEditor::SetImageID(std::int32_t imageId) {
  imageId_ = imageId;
  emit imageIdChanged(imageId_);
  DescribePicture();
}

void ThingEditor::DescribePicture() {
  QString description;
  if (imageId_ != 0) {
    // An empty stock picture is described as absent from the catalogue when an empty text is set,
    // as Show does for an ID without a row.
    description = picture_->Picture().IsEmpty() && !picture_->EmptyText().isEmpty()
                      ? tr("Картинка из каталога, ID %1, которой в каталоге нет").arg(imageId_)
                      : tr("Картинка из каталога, ID %1").arg(imageId_);
  } else if (!picture_->Picture().IsEmpty() || !undecodedPicture_.empty()) {
    description = tr("Своя картинка вещи");
  } else {
    description = tr("Нет картинки");
  }
  // Setting a description notifies assistive technology, so an unchanged one is not set again.
  if (picture_->accessibleDescription() != description) picture_->setAccessibleDescription(description);
}

}  // namespace tolvek
