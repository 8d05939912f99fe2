// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QObject;
class QWidget;

namespace tolvek {

// What an open-file dialog is asked to show.
struct FileDialogRequest {
  QString title;
  QStringList nameFilters;  // e.g. "Файлы вещей (*.prt)"
  QString selectedFilter;   // one of nameFilters; empty for the first
  QString defaultSuffix;    // without the dot
  QString directory;        // the folder it opens in
  QString fileName;         // the name filled in, without folder
  bool fileMustExist = false;
  // A dialog that asks where to save (and whether to replace a file that is there).
  bool forSaving = false;
};

// The answer to a question that can also be cancelled.
enum class Answer { Yes, No, Cancel };

// What to do with the edits of a thing that another program changed on disk meanwhile: store
// them over the disk's section, drop them for the section on disk, or neither for now.
enum class OutsideChangeAnswer { Overwrite, LoadFromDisk, Cancel };

// What to do when no picture catalogue was found at start: open a things file (whose folder's
// catalogue is then read), choose a catalogue file, or go on without one.
enum class MissingCatalogueAnswer { OpenThingsFile, ChooseCatalogue, GoOn };

// Every box and dialog that the window shows, so that a test can answer them without a person.
class Boxes {
 public:
  virtual ~Boxes() = default;
  // No icon, one OK button, the program's title (ProgramTitle).
  virtual void message(const QString& text) = 0;
  // Yes and No, Yes the default, no icon; true for Yes.
  virtual bool question(const QString& title, const QString& text) = 0;
  // Yes, No and Cancel, Yes the default, Escape for Cancel, no icon, the program's title (ProgramTitle).
  virtual Answer questionWithCancel(const QString& text) = 0;
  // "Перезаписать", "Загрузить с диска" and "Отмена" (the default, and Escape), no icon, the
  // program's title (ProgramTitle).
  virtual OutsideChangeAnswer outsideChangeQuestion(const QString& text) = 0;
  // Stop icon, one OK button, the program's title (ProgramTitle), the period rule.
  virtual void error(const QString& text) = 0;
  // "Открыть файл вещей…" (the default), "Выбрать каталог…" and "Продолжить без каталога"
  // (Escape), no icon, the program's title (ProgramTitle).
  virtual MissingCatalogueAnswer missingCatalogueQuestion(const QString& text) = 0;
  // A one-line prompt that starts empty; nothing when cancelled.
  virtual std::optional<QString> inputText(const QString& title, const QString& prompt, int maxLength) = 0;
  // The chosen file's full name; nothing when cancelled.
  virtual std::optional<QString> openFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> openPictureDialog(const FileDialogRequest& request) = 0;
  // Where to save a picture; the chosen file's full name, nothing when cancelled.
  virtual std::optional<QString> savePictureDialog(const FileDialogRequest& request) = 0;
  // Hands the address to the user's browser; failures pass unnoticed.
  virtual void openUrl(const QString& url) = 0;
  // Shows a dialog of the program modally; its result.
  virtual int runModal(QDialog& dialog) = 0;

  // How long a read runs before its progress box shows: 300 ms.
  virtual std::chrono::milliseconds progressDelay() const;
  // Shows the progress box of a read that takes long over the window, until the answer is
  // destroyed: application modal, the text, a busy bar and "Отмена"; cancel runs once when the
  // user presses it, presses Escape or closes the box. It returns at once (the caller's event loop
  // runs the box). By default the box of ui/ProgressBox.
  virtual std::unique_ptr<QObject> progressBox(QWidget* window, const QString& text, std::function<void()> cancel);
};

}  // namespace tolvek
