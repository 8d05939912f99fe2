// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "model/Thing.h"
#include "model/ThingStore.h"
#include "ui/EditCommands.h"

class QComboBox;
class QLineEdit;

namespace tolvek {

class GifAnimator;
class GifPicture;
class StatEditorsPanel;

// The fields of the thing being edited, at their places in the main window: its name
// (NameEdit), its type (TypeCombo), the 28 stats with the budget (the stat editors' panel) and
// its picture (Image in Panel1); what they show of a loaded thing, and the Thing they give back.
// Besides the controls it keeps what they cannot show: the thing's ID, the catalogue ID of its
// picture, a Type the type list lacks and custom picture bytes of which no frame decoded.
//
// Like the stat editors' panel it covers the window from its top left corner, draws nothing and
// takes no input of its own: the window keeps it below its other controls.
class ThingEditor : public QWidget {
  Q_OBJECT

 public:
  explicit ThingEditor(QWidget* window);

  QLineEdit* NameEdit() const { return nameEdit_; }
  QComboBox* TypeList() const { return typeList_; }
  StatEditorsPanel* Stats() const { return stats_; }
  GifAnimator* Picture() const { return picture_; }

  // Switches the name, the type and the stat editors with the budget, in that order (the picture,
  // which follows the gallery in the editor set, is the window's to switch).
  void SetFieldsEnabled(bool enabled);

  // Shows a loaded or cleared thing. A Type the type list lacks (UnlistedType) is shown as an
  // entry of its own, and the type reaction runs for it; a picture the catalogue has no row for
  // keeps its reference; when the catalogue could not be read the picture shown stays. A stat the
  // section lacks shows as missing (StatEditorsPanel::ShowStat).
  void Show(LoadedThing loaded);
  // The thing in the fields under that identifier, texts in Windows-1251, a stat shown as missing
  // as "0"; throws WindowsTextError for a text that Windows-1251 cannot hold.
  Thing Edited(const std::string& identifier) const;

  std::int32_t ThingID() const { return thingId_; }
  void SetThingID(std::int32_t id) { thingId_ = id; }
  // The catalogue ID of the picture shown; 0 for a custom picture (or none).
  std::int32_t ImageID() const { return imageId_; }
  const std::string& UndecodedPicture() const { return undecodedPicture_; }

  // The type list: the catalogue's types, their IDs in list order (what loads select from).
  void ShowTypes(const std::vector<TypeEntry>& types);
  void ClearTypes();
  std::vector<std::int32_t> TypeIds() const;
  // The entry "Тип N" of a Type the catalogue does not list; -1 while none is shown.
  void ShowUnlistedType(std::int32_t typeId);
  void RemoveUnlistedType();
  bool UnlistedTypeChosen() const;
  // The type shown (with an empty list, the thing's own Type).
  std::int32_t ShownType() const;
  // Shows that type: selected in the list, or kept as the thing's own while the list is empty;
  // false when the list has no such entry.
  bool ShowType(std::int32_t typeId);
  // Whether the type shown is the one whose things carry damage.
  bool TypeCarriesDamage() const;
  // The type shown after the last load or type reaction: what a user's choice leaves.
  std::int32_t TypeLeft() const { return typeShown_; }
  void NoteTypeShown(std::int32_t typeId) { typeShown_ = typeId; }

  // The picture: as shown, and each way of changing it.
  PictureState ShownPicture() const;
  void ShowPicture(const PictureState& picture);
  // A stock picture of the catalogue; throws when its bytes cannot be written as GIF (the ID is
  // taken all the same).
  void UseStockPicture(std::int32_t imageId, const GifPicture& picture);
  void UseCustomPicture(GifPicture picture);
  void RemovePicture();

 signals:
  // The catalogue ID of the picture changed: the gallery marks its tile.
  void imageIdChanged(std::int32_t imageId);
  // A Type the catalogue does not list was shown: the window reacts as to a choice of type.
  void unlistedTypeShown();

 private:
  void SetImageID(std::int32_t imageId);
  // What a screen reader says of the thing picture: a stock picture with its catalogue ID, the
  // thing's own picture, or none.
  void DescribePicture();

  QLineEdit* nameEdit_ = nullptr;
  QComboBox* typeList_ = nullptr;
  StatEditorsPanel* stats_ = nullptr;
  GifAnimator* picture_ = nullptr;

  std::int32_t thingId_ = 0;
  std::int32_t imageId_ = 0;
  // The thing's Type while the type list is empty and cannot show it.
  std::int32_t typeNotListed_ = 0;
  int unlistedTypeItem_ = -1;
  std::int32_t typeShown_ = 0;
  // The custom picture's bytes as loaded when not one frame of them decoded: stored back as they
  // were while the picture stays empty, instead of being lost.
  std::string undecodedPicture_;
};

}  // namespace tolvek
