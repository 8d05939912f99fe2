// The catalogue's reads of the window, run off the event loop: the handler that reads waits for the
// read as if it ran on the window's thread, while the window goes on painting.
#include <QString>

#include "catalogue/CatalogueFailure.h"
#include "ui/BackgroundRead.h"
#include "ui/MainWindow.h"

namespace tolvek {
namespace {

QString ReadingText() { return QStringLiteral("Чтение каталога…"); }

}  // namespace

std::vector<TypeEntry> TForm1::ReadThingTypes() {
  return WaitForRead(
      this, boxes_, ReadingText(),
      [catalogue = catalogue_](std::stop_token stop) {
        std::vector<TypeEntry> types;
        catalogue.WithCancel(std::move(stop)).ListThingTypes(types);
        return types;
      },
      CancelledRead(catalogue_.FileName()));
}

std::vector<StockPicture> TForm1::ReadTypePictures(std::int32_t typeId) {
  return WaitForRead(
      this, boxes_, ReadingText(),
      [catalogue = catalogue_, typeId](std::stop_token stop) {
        return catalogue.WithCancel(std::move(stop)).ListTypePictures(typeId);
      },
      CancelledRead(catalogue_.FileName()));
}

std::optional<std::string> TForm1::ReadPictureByID(std::int32_t imageId) {
  return WaitForRead(
      this, boxes_, ReadingText(),
      [catalogue = catalogue_, imageId](std::stop_token stop) {
        return catalogue.WithCancel(std::move(stop)).PictureByID(imageId);
      },
      CancelledRead(catalogue_.FileName()));
}

}  // namespace tolvek
