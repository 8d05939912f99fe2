// SPDX-License-Identifier: GPL-3.0-or-later
// The things table's Export in the real file dialog of the program, offscreen: a dialog that
// saves (not one that opens), and that asks before it replaces a file that is there; a No keeps
// the file as it was, a Yes replaces it with the table.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "tests/ui/InstalledTranslation.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/QtBoxes.h"
#include "ui/QtTranslation.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

const std::string kOldTable = "an old table\n";

// What the user does in the dialog and the question over it: types the name, presses Enter, and
// answers the question (if one comes) with the button given, then leaves the dialog with Escape
// when it is still open.
struct DialogRun {
  QMessageBox::StandardButton answer = QMessageBox::No;
  // Seen on the way.
  bool saving = false;
  QString acceptText = {};
  QString question = {};
};

// The poll that does it, while it lives.
std::unique_ptr<QTimer> DriveDialog(DialogRun& run, const QString& typedName) {
  auto poll = std::make_unique<QTimer>();
  poll->setInterval(20);
  int step = 0;
  QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [&run, typedName, step]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog != nullptr && step == 0) {
      step = 1;
      run.saving = dialog->acceptMode() == QFileDialog::AcceptSave;
      if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
          if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) run.acceptText = button->text();
        }
      }
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setText(typedName);
      // Enter runs the question's own event loop: pressed from the queue, not from this poll.
      QMetaObject::invokeMethod(
          name, [name] { QTest::keyClick(name, Qt::Key_Return); }, Qt::QueuedConnection);
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && step == 1) {
      step = 2;
      run.question = box->text();
      box->button(run.answer)->click();
      return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog != nullptr && step == 2) {
      step = 3;
      dialog->reject();
    }
  });
  poll->start();
  return poll;
}

TEST(TableExportDialogTest, TheDialogSavesAndAsksBeforeReplacingAFile) {
  InstalledTranslation qtInRussian(InstallQtTranslation(QLocale(QStringLiteral("ru_RU")), nullptr));
  ASSERT_TRUE(qtInRussian.Installed()) << "Qt's Russian translation is missing (qt6-translations-l10n)";
  struct Case {
    QMessageBox::StandardButton answer;
    bool replaced;
  };
  for (const Case c : {Case{QMessageBox::No, false}, Case{QMessageBox::Yes, true}}) {
    SCOPED_TRACE(c.replaced ? "Yes" : "No");
    WorkflowWindow window;
    window.WriteFile("things.prt", Sections({{.identifier = "sword", .stats = {{"Force", "4"}}}}));
    window.WriteFile("big.csv", kOldTable);
    window.Open("things.prt");
    window.form->OpenThingsTable();
    window.boxes.onFileDialog = [](const FileDialogRequest& request) { return QtBoxes().openFileDialog(request); };
    DialogRun run{.answer = c.answer};
    const auto user = DriveDialog(run, QStringLiteral("big.csv"));
    window.form->ThingsTable()->ExportTable();

    EXPECT_TRUE(run.saving) << "an open dialog";
    EXPECT_EQ(run.acceptText.remove(u'&').toStdString(), "Сохранить");
    EXPECT_TRUE(run.question.contains(QStringLiteral("big.csv"))) << run.question.toStdString();
    EXPECT_TRUE(run.question.contains(QStringLiteral("заменить"), Qt::CaseInsensitive)) << run.question.toStdString();
    const std::string table = window.FileBytes("big.csv").value_or("");
    if (c.replaced) {
      EXPECT_NE(table.find("sword"), std::string::npos) << table;
    } else {
      EXPECT_EQ(table, kOldTable);
    }
  }
}

}  // namespace
}  // namespace tolvek::test
