// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: every command of the window by its name, with its keys, and in Russian with
// mnemonics that answer from either layout of the keyboard.
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <functional>

#include "ui/Boxes.h"
#include "ui/ClassicPalette.h"
#include "ui/FilenameEdit.h"
#include "ui/KeysBox.h"
#include "ui/LayoutMnemonics.h"
#include "ui/MainWindow.h"
#include "ui/WindowShortcuts.h"

namespace tolvek {
namespace {

// Keeps an action as enabled as the control that does the same, so that its keys and its menu
// entry are off while the control is.
class EnabledFollower : public QObject {
 public:
  // The action is the parent, so the follower dies with it; callers create one with new and keep
  // no pointer. The control's present state is copied here because the filter hears only later
  // changes.
  EnabledFollower(QAction* action, QWidget* control) : QObject(action), action_(action) {
    control->installEventFilter(this);
    action_->setEnabled(control->isEnabled());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt sends EnabledChange after the state has changed, also when a parent widget is switched,
    // so isEnabled() already gives the new value. The cast holds because the constructor installs
    // the filter on a QWidget.
    if (event->type() == QEvent::EnabledChange) action_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
    // False passes the event on, so the control still handles it itself.
    return false;
  }

 private:
  QAction* action_;
};

// What the window was doing when a menu command failed, for its error box.
Activity ActivityOf(WindowCommand command) {
  // There is no default, so a compiler can warn when a new command lacks a case. Commands that
  // break out get RunProgram below the switch.
  switch (command) {
    case WindowCommand::Undo: return Activity::UndoEdit;
    case WindowCommand::Redo: return Activity::RedoEdit;
    case WindowCommand::AddThing: return Activity::AddThing;
    case WindowCommand::DeleteThing: return Activity::DeleteThing;
    case WindowCommand::Save:
    case WindowCommand::SaveAs: return Activity::SaveThings;
    case WindowCommand::OpenFile: return Activity::OpenThingsFile;
    case WindowCommand::LoadPicture: return Activity::ChoosePicture;
    case WindowCommand::FindThing: return Activity::FindThing;
    case WindowCommand::ThingsTable: return Activity::OpenTable;
    case WindowCommand::ShowProblems: return Activity::SaveThings;
    case WindowCommand::CloseWindow:
    case WindowCommand::ShowKeys:
    case WindowCommand::Copy:
    case WindowCommand::Paste: break;
  }
  return Activity::RunProgram;
}

}  // namespace

QAction* MainWindow::MenuCommand(QMenu* menu, const char* objectName, const QString& text, WindowCommand command,
                                 const std::function<void()>& run) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcuts(KeysOf(command));
  action->setShortcutContext(Qt::WindowShortcut);
  // Both are copied into the lambda: run is a reference to a std::function that may be a temporary
  // made from the caller's lambda, gone long before the action is triggered.
  connect(action, &QAction::triggered, this, [this, run, command] { Guard(ActivityOf(command), run); });
  return action;
}

// Needs the buttons in parts_ and the Undo and Redo actions to exist already, since it connects to
// the first and looks up the second by name.
void MainWindow::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu");
  bar->setPalette(ClassicPalette(ButtonFaceColour()));
  bar->setAutoFillBackground(true);
  const auto menu = [bar](const char* objectName, const QString& title) {
    QMenu* added = bar->addMenu(title);
    added->setObjectName(QString::fromLatin1(objectName));
    added->setPalette(ClassicPalette(ButtonFaceColour()));
    return added;
  };
  // A command a button of the window gives is the button's click, and is on while the button is.
  const auto click = [](QToolButton* button) { return [button] { button->click(); }; };

  QMenu* file = menu("FileMenu", tr("&Файл"));
  MenuCommand(file, "OpenAction", tr("&Открыть…"), WindowCommand::OpenFile, [this] { parts_.fileBox->OpenDialog(); });
  recentMenu_ = file->addMenu(tr("&Недавние"));
  recentMenu_->setObjectName("RecentMenu");
  recentMenu_->setPalette(ClassicPalette(ButtonFaceColour()));
  // Filled as it opens, from the settings as they stand then.
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  // Going through the button gives the menu the button's own path, and click() does nothing while
  // the button is disabled.
  QAction* save = MenuCommand(file, "SaveAction", tr("&Сохранить"), WindowCommand::Save, click(parts_.saveButton));
  new EnabledFollower(save, parts_.saveButton);
  QAction* saveAs =
      MenuCommand(file, "SaveAsAction", tr("Сохранить &как…"), WindowCommand::SaveAs, [this] { SaveAsClick(); });
  // Save As is not a button's click, so it goes by the Save button's state, as do Find and the
  // check below.
  new EnabledFollower(saveAs, parts_.saveButton);
  file->addSeparator();
  MenuCommand(file, "CloseAction", tr("&Закрыть"), WindowCommand::CloseWindow, [this] { close(); });

  QMenu* edit = menu("EditMenu", tr("&Правка"));
  // The existing action itself goes into the menu, so its text, keys and enabled state are shared,
  // not copied. findChild gives null when no child has the name, so the names here must match
  // those the actions were given.
  edit->addAction(findChild<QAction*>(QStringLiteral("UndoAction")));
  edit->addAction(findChild<QAction*>(QStringLiteral("RedoAction")));
  edit->addSeparator();
  QAction* add =
      MenuCommand(edit, "AddAction", tr("&Добавить вещь…"), WindowCommand::AddThing, click(parts_.addButton));
  new EnabledFollower(add, parts_.addButton);
  QAction* remove =
      MenuCommand(edit, "DeleteAction", tr("&Удалить вещь"), WindowCommand::DeleteThing, click(parts_.deleteButton));
  new EnabledFollower(remove, parts_.deleteButton);
  QAction* find =
      MenuCommand(edit, "FindAction", tr("&Найти вещь…"), WindowCommand::FindThing, [this] { OpenFinder(); });
  new EnabledFollower(find, parts_.saveButton);

  QMenu* view = menu("ViewMenu", tr("&Вид"));
  MenuCommand(view, "ThingsTableAction", tr("&Таблица вещей"), WindowCommand::ThingsTable,
              [this] { OpenThingsTable(); });
  QAction* problems =
      MenuCommand(view, "ProblemsAction", tr("&Проверка"), WindowCommand::ShowProblems, [this] { ShowProblems(); });
  new EnabledFollower(problems, parts_.saveButton);

  QMenu* help = menu("HelpMenu", tr("&Справка"));
  MenuCommand(help, "KeysAction", tr("&Клавиши"), WindowCommand::ShowKeys, [this] { ShowKeys(); });
  QAction* about = help->addAction(tr("&О программе"));
  about->setObjectName("AboutAction");
  // Made without MenuCommand, as no WindowCommand stands for it: it gets no keys and names its
  // activity itself.
  connect(about, &QAction::triggered, this, [this] { Guard(Activity::OpenLink, [&] { Label6Click(); }); });

  // The Recent menu is still empty at this point; its entries are added each time it opens.
  AnswerMnemonicsFromLatinLayout(*bar);
}

void MainWindow::ShowProblems() {
  if (!store_.HasThingsFile()) return;
  // One message call for each text, so an empty result from CheckThings shows nothing at all.
  for (const QString& text : CheckThings()) boxes_.message(text);
}

void MainWindow::ShowKeys() {
  KeysBox keys(this);
  boxes_.runModal(keys);
}

}  // namespace tolvek
