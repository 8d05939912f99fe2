// The handlers of the editing workflow: start-up, opening a things file, switching, adding,
// deleting and saving things, and closing the window.
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>
#include <QToolButton>
#include <exception>
#include <optional>

#include "rules/ThingChecks.h"
#include "ui/Boxes.h"
#include "ui/DialogFolder.h"
#include "ui/FilenameEdit.h"
#include "ui/Guarded.h"
#include "ui/MainWindow.h"
#include "ui/NewIdentifier.h"
#include "ui/WindowsText.h"

namespace tolvek {

void TForm1::AttachFormShow() { formShowAttached_ = true; }

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!formShowAttached_ || formShown_) return;
  formShown_ = true;
  Guard([&] { FormShow(); });
}

void TForm1::FormShow() {
  std::vector<TypeEntry> types;
  try {
    catalogue_.ListThingTypes(types);
  } catch (const std::exception& error) {
    // Without the catalogue the rest of start-up still runs: the file box and the editors work,
    // and things keep the Type they were read with.
    if (!AwaitCatalogueBesideThingsFile()) boxes_.error(QString::fromUtf8(error.what()));
  }
  for (const TypeEntry& type : types) parts_.typeList->addItem(QString::fromStdString(type.RusName), type.ID);
  AttachTypeComboChange();
  parts_.fileBox->setInitialDir(DialogStartFolder(QCoreApplication::applicationDirPath()));
  EnableEditors(false);
  ClearEditors();
}

void TForm1::FilenameEdit1AfterDialog(const QString& fileName, bool accepted) {
  if (!accepted) return;
  if (!SettleUnstoredChanges()) {
    ShowOpenFileInFileBox();
    return;
  }
  currentThing_.clear();
  LookForCatalogueBeside(fileName);
  store_.OpenThingsFile(QFile::encodeName(fileName).toStdString());
  QComboBox* list = parts_.thingList;
  list->clear();
  for (const std::string& identifier : store_.ListThings()) list->addItem(FromWindows1251(identifier));
  list->setCurrentIndex(list->count() - 1);
  ThingComboChange();
  parts_.addButton->setEnabled(true);
  parts_.deleteButton->setEnabled(true);
  parts_.saveButton->setEnabled(true);
}

void TForm1::FilenameEdit1KeyPress(QChar& key) { key = QChar(0); }

void TForm1::ThingComboChange() {
  if (!currentThing_.empty()) Guarded(boxes_, [this] { StoreCurrentThing(); });
  const int selected = parts_.thingList->currentIndex();
  currentThing_ = selected >= 0 ? ToWindows1251(parts_.thingList->itemText(selected)) : std::string();
  if (!currentThing_.empty()) {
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
  QComboBox* list = parts_.thingList;
  QStringList listed;
  for (int i = 0; i < list->count(); ++i) listed.push_back(list->itemText(i));
  if (IsListedIdentifier(listed, text)) {
    boxes_.message(QStringLiteral("Такой идентификатор существует"));
    return;
  }
  if (const std::optional<QString> refusal = IdentifierRefusal(text)) {
    boxes_.message(*refusal);
    return;
  }
  list->addItem(text);
  list->setCurrentIndex(list->count() - 1);
  ThingComboChange();
}

void TForm1::DeleteButtonClick() {
  if (!boxes_.question(QStringLiteral("Удаление"), QStringLiteral("Вы действительно хотите удалить эту вещь?"))) return;
  QComboBox* list = parts_.thingList;
  const int selected = list->currentIndex();
  if (selected >= 0) {
    // Erased first: when the file cannot be written the thing stays listed and loaded.
    store_.EraseThing(ToWindows1251(list->itemText(selected)));
    list->removeItem(selected);
  }
  if (list->count() > 0) list->setCurrentIndex(0);
  currentThing_.clear();
  ThingComboChange();
}

void TForm1::SaveButtonClick() {
  if (!store_.HasThingsFile()) return;
  if (!currentThing_.empty()) StoreCurrentThing();
  store_.FlushThingsFile();
  // The checks read one version of the file; their messages wait until the reads are done.
  std::vector<QString> findings;
  store_.ReadOneView([&] {
    CheckAllThings(*store_.ThingsFile(), Identifiers(),
                   [&](const std::string& text) { findings.push_back(QString::fromStdString(text)); });
  });
  for (const QString& text : findings) boxes_.message(text);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (SettleUnstoredChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool TForm1::SettleUnstoredChanges() {
  if (!HasUnstoredChanges()) return true;
  const QString question = QStringLiteral("Сохранить изменения вещи «%1»?").arg(FromWindows1251(currentThing_));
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
    store_.FlushThingsFile();
    return true;
  } catch (const std::exception& error) {
    boxes_.error(QString::fromUtf8(error.what()));
    return false;
  }
}

void TForm1::ShowOpenFileInFileBox() {
  const QString name = OpenFileName();
  // The file box shows the chosen name once this handler has returned; put the open one back then.
  QMetaObject::invokeMethod(
      this,
      [this, name] {
        parts_.fileBox->setFileName(name);
        if (!name.isEmpty()) parts_.fileBox->setInitialDir(QFileInfo(name).absolutePath());
      },
      Qt::QueuedConnection);
}

}  // namespace tolvek
