// The handlers of the editing workflow: opening a things file, switching, adding, deleting and
// saving things.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <exception>
#include <optional>

#include "rules/ThingChecks.h"
#include "ui/Boxes.h"
#include "ui/FilenameEdit.h"
#include "ui/Guarded.h"
#include "ui/MainWindow.h"
#include "ui/NewIdentifier.h"
#include "ui/WindowsText.h"

namespace tolvek {

void TForm1::FilenameEdit1AfterDialog(const QString& fileName, bool accepted) {
  if (!accepted) return;
  if (!SettleUnstoredChanges()) {
    ShowOpenFileInFileBox();
    return;
  }
  CurrentThing.clear();
  ThingsFile.OpenThingsFile(QFile::encodeName(fileName).toStdString());
  ThingCombo->clear();
  for (const std::string& identifier : ThingsFile.ListThings()) ThingCombo->addItem(FromWindows1251(identifier));
  ThingCombo->setCurrentIndex(ThingCombo->count() - 1);
  ThingComboChange();
  AddButton->setEnabled(true);
  DeleteButton->setEnabled(true);
  SaveButton->setEnabled(true);
}

void TForm1::ThingComboChange() {
  if (!CurrentThing.empty()) Guarded(boxes_, [this] { StoreCurrentThing(); });
  const int selected = ThingCombo->currentIndex();
  CurrentThing = selected >= 0 ? ToWindows1251(ThingCombo->itemText(selected)) : std::string();
  if (!CurrentThing.empty()) {
    Guarded(boxes_, [this] { LoadCurrentThing(); });
    EnableEditors(true);
    TakeSnapshot();
  } else {
    ClearEditors();
    EnableEditors(false);
  }
}

void TForm1::AddButtonClick() {
  const QString text =
      boxes_.inputText(QStringLiteral("Толвек"), QStringLiteral("Введите идентификатор вещи"), kIdentifierMaxLength)
          .value_or(QString());
  if (text.isEmpty()) {
    boxes_.message(QStringLiteral("Идентификатор не введён"));
    return;
  }
  QStringList listed;
  for (int i = 0; i < ThingCombo->count(); ++i) listed.push_back(ThingCombo->itemText(i));
  if (IsListedIdentifier(listed, text)) {
    boxes_.message(QStringLiteral("Такой идентификатор существует"));
    return;
  }
  if (const std::optional<QString> refusal = IdentifierRefusal(text)) {
    boxes_.message(*refusal);
    return;
  }
  ThingCombo->addItem(text);
  ThingCombo->setCurrentIndex(ThingCombo->count() - 1);
  ThingComboChange();
}

void TForm1::DeleteButtonClick() {
  if (!boxes_.question(QStringLiteral("Удаление"), QStringLiteral("Вы действительно хотите удалить эту вещь?"))) return;
  const int selected = ThingCombo->currentIndex();
  if (selected >= 0) {
    // Erased first: when the file cannot be written the thing stays listed and loaded.
    ThingsFile.EraseThing(ToWindows1251(ThingCombo->itemText(selected)));
    ThingCombo->removeItem(selected);
  }
  if (ThingCombo->count() > 0) ThingCombo->setCurrentIndex(0);
  CurrentThing.clear();
  ThingComboChange();
}

void TForm1::SaveButtonClick() {
  if (!ThingsFile.HasThingsFile()) return;
  if (!CurrentThing.empty()) StoreCurrentThing();
  ThingsFile.FlushThingsFile();
  // The checks read one version of the file; their messages wait until the reads are done.
  std::vector<QString> findings;
  ThingsFile.ReadOneView([&] {
    CheckAllThings(*ThingsFile.ThingsFile(), Identifiers(),
                   [&](const std::string& text) { findings.push_back(QString::fromStdString(text)); });
  });
  for (const QString& text : findings) boxes_.message(text);
}

bool TForm1::SettleUnstoredChanges() {
  if (!HasUnstoredChanges()) return true;
  const QString question = QStringLiteral("Сохранить изменения вещи «%1»?").arg(FromWindows1251(CurrentThing));
  switch (boxes_.questionWithCancel(question)) {
    case Answer::No:
      return true;
    case Answer::Cancel:
      return false;
    case Answer::Yes:
      break;
  }
  try {
    StoreCurrentThing();
    ThingsFile.FlushThingsFile();
    return true;
  } catch (const std::exception& error) {
    boxes_.error(QString::fromUtf8(error.what()));
    return false;
  }
}

void TForm1::ShowOpenFileInFileBox() {
  const ini::IniFile* open = ThingsFile.ThingsFile();
  const QString name = open != nullptr ? QFile::decodeName(open->FileName().c_str()) : QString();
  // The file box shows the chosen name once this handler has returned; put the open one back then.
  QMetaObject::invokeMethod(
      this,
      [this, name] {
        FilenameEdit1->setFileName(name);
        if (!name.isEmpty()) FilenameEdit1->setInitialDir(QFileInfo(name).absolutePath());
      },
      Qt::QueuedConnection);
}

}  // namespace tolvek
