// The handlers of the editing workflow: opening a things file, switching, adding, deleting and
// saving things.
#include "ui/MainWindow.h"

namespace tolvek {

void TForm1::FilenameEdit1AfterDialog(const QString&, bool) {}

void TForm1::ThingComboChange() {}

void TForm1::AddButtonClick() {}

void TForm1::DeleteButtonClick() {}

void TForm1::SaveButtonClick() {}

}  // namespace tolvek
