// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtBoxes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "ui/BoxTexts.h"
#include "ui/ClassicPalette.h"
#include "ui/FileDialog.h"
#include "ui/PictureDialog.h"

namespace tolvek {
namespace {

// Box texts carry names from files and catalogues: shown as they are, never read as rich text
// (which would load what an <img> tag names); dark on light, as the window, whatever the theme.
void ShowPlainText(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  box.setPalette(ClassicPalette(ButtonFaceColour()));
}

// Serves both message() and error(). The box lives on the stack and exec() runs its own event
// loop, so the call returns only once the user has closed the box. activeWindow() is null when no
// window of the program has focus, and the box then simply has no parent.
void ShowBox(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, ProgramTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
  ShowPlainText(box);
  box.exec();
}

}  // namespace

// An empty icon slot, where error() shows the critical one; both have the program's title and a
// single OK button.
void QtBoxes::message(const QString& text) { ShowBox(QMessageBox::NoIcon, text); }

void QtBoxes::error(const QString& text) { ShowBox(QMessageBox::Critical, ErrorBoxText(text)); }

// True for Yes alone. Escape or closing the box picks No, the one button with the No role, so
// leaving the box without an answer gives false.
bool QtBoxes::question(const QString& title, const QString& text) {
  // The static QMessageBox::question always shows an icon; this box has none.
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  ShowPlainText(box);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

// Here backing out differs from No, so the caller gets three answers and must handle Cancel as its
// own case.
Answer QtBoxes::questionWithCancel(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ProgramTitle(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  QApplication::activeWindow());
  ShowPlainText(box);
  box.setDefaultButton(QMessageBox::Yes);
  // Escape and the close button count as a click on Cancel, so they reach the default branch
  // below.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

// The buttons carry the box's own captions, so the answer is found by comparing clickedButton()
// with the pointers kept from addButton(). The captions are looked up under the context "QtBoxes",
// which has to match the one in the translation files.
OutsideChangeAnswer QtBoxes::outsideChangeQuestion(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ProgramTitle(), text, QMessageBox::NoButton, QApplication::activeWindow());
  ShowPlainText(box);
  QPushButton* overwrite =
      box.addButton(QCoreApplication::translate("QtBoxes", "Перезаписать"), QMessageBox::AcceptRole);
  QPushButton* reload =
      box.addButton(QCoreApplication::translate("QtBoxes", "Загрузить с диска"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QCoreApplication::translate("QtBoxes", "Отмена"), QMessageBox::RejectRole);
  // Either of the other answers loses someone's changes: Enter and Escape lose nothing.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  // The returned value is ignored: for buttons added by caption it is opaque and does not say
  // which one was pressed.
  box.exec();
  if (box.clickedButton() == overwrite) return OutsideChangeAnswer::Overwrite;
  if (box.clickedButton() == reload) return OutsideChangeAnswer::LoadFromDisk;
  return OutsideChangeAnswer::Cancel;
}

// Works like outsideChangeQuestion(), except that Enter takes the first button, opening a things
// file, while Escape goes on without a catalogue.
MissingCatalogueAnswer QtBoxes::missingCatalogueQuestion(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ProgramTitle(), text, QMessageBox::NoButton, QApplication::activeWindow());
  ShowPlainText(box);
  QPushButton* open =
      box.addButton(QCoreApplication::translate("QtBoxes", "Открыть файл вещей…"), QMessageBox::AcceptRole);
  QPushButton* choose =
      box.addButton(QCoreApplication::translate("QtBoxes", "Выбрать каталог…"), QMessageBox::ActionRole);
  QPushButton* goOn =
      box.addButton(QCoreApplication::translate("QtBoxes", "Продолжить без каталога"), QMessageBox::RejectRole);
  box.setDefaultButton(open);
  box.setEscapeButton(goOn);
  box.exec();
  if (box.clickedButton() == open) return MissingCatalogueAnswer::OpenThingsFile;
  if (box.clickedButton() == choose) return MissingCatalogueAnswer::ChooseCatalogue;
  // Reached for the third button and for Escape, which stands for it.
  return MissingCatalogueAnswer::GoOn;
}

// An accepted empty line comes back as an empty string and a cancelled dialog as nullopt, so
// callers can tell the two apart.
std::optional<QString> QtBoxes::inputText(const QString& title, const QString& prompt, int maxLength) {
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setPalette(ClassicPalette(ButtonFaceColour()));
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  // QInputDialog has no setter for its label's text format or for a length limit, so its own child
  // widgets are looked up and changed, after the mode and label text are given and before the
  // dialog runs.
  for (auto* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  dialog.setTextValue(QString());
  if (auto* line = dialog.findChild<QLineEdit*>()) line->setMaxLength(maxLength);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

// The same steps as savePictureDialog(): what sets opening and saving apart has to come from the
// request, which RunFileDialog() receives along with the dialog.
std::optional<QString> QtBoxes::openFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), request.title, request.directory);
  return RunFileDialog(dialog, request);
}

std::optional<QString> QtBoxes::openPictureDialog(const FileDialogRequest& request) {
  return RunPictureDialog(request, QApplication::activeWindow());
}

std::optional<QString> QtBoxes::savePictureDialog(const FileDialogRequest& request) {
  QFileDialog dialog(QApplication::activeWindow(), request.title, request.directory);
  return RunFileDialog(dialog, request);
}

void QtBoxes::openUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

// Returns the dialog's own result code, QDialog::Accepted or QDialog::Rejected for a plain dialog.
// The dialog stays the caller's.
int QtBoxes::runModal(QDialog& dialog) { return dialog.exec(); }

}  // namespace tolvek
