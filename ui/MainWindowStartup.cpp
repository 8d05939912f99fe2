// Start-up, closing, and the window's helpers of the workflow.
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <exception>
#include <vector>

#include "ui/Boxes.h"
#include "ui/FilenameEdit.h"
#include "ui/MainWindow.h"
#include "ui/WindowsText.h"

namespace tolvek {

void TForm1::CreateWorkflowHelpers() {
  auto* validator = new Windows1251Validator(this);
  NameEdit->setValidator(validator);
  for (QLineEdit* edit : StatEdits) edit->setValidator(validator);

  // Typed characters and dropped files are the window's to handle, not the line edits'.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
  setAcceptDrops(true);

  auto* save = new QShortcut(QKeySequence::Save, this);
  connect(save, &QShortcut::activated, this, [this] {
    if (SaveButton->isEnabled()) Guard([&] { SaveButtonClick(); });
  });
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, FilenameEdit1, &FilenameEdit::OpenDialog);

  budgetPalette_ = LastStatesEdit->palette();
  connect(LastStatesEdit, &QLineEdit::textChanged, this, [this] { ShowBudgetSign(); });
}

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
    ADOQuery1.ListThingTypes(types);
  } catch (const std::exception& error) {
    // Without the catalogue the rest of start-up still runs: the file box and the editors work,
    // and things keep the Type they were read with.
    boxes_.error(QString::fromUtf8(error.what()));
  }
  for (const TypeEntry& type : types) TypeCombo->addItem(QString::fromStdString(type.RusName), type.ID);
  AttachTypeComboChange();
  FilenameEdit1->setInitialDir(QCoreApplication::applicationDirPath());
  EnableEditors(false);
  ClearEditors();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (SettleUnstoredChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TForm1::FilenameEdit1KeyPress(QChar& key) { key = QChar(0); }

void TForm1::ShowBudgetSign() {
  QPalette palette = budgetPalette_;
  if (LastStatesEdit->text().startsWith(u'-')) palette.setColor(QPalette::Text, Qt::red);
  LastStatesEdit->setPalette(palette);
}

}  // namespace tolvek
