// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/ui/InstalledTranslation.h"
#include "ui/QtBoxes.h"

namespace tolvek::test {
namespace {

// Waits for the modal box that the code under test opens, looks at it and closes it; a box that
// never appears fails the test, and one left open is closed by force.
class ModalAnswer {
 public:
  // Must be constructed before the call that opens the box: that call blocks in the box's own
  // event loop until the box is closed, and this timer, firing inside that loop, is what gets the
  // answer in. The lambda holds a pointer to this object, which therefore has to stay where it is;
  // the QTimer member already rules out copying.
  explicit ModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // Ticks before the box is up find no modal widget and simply wait for the next one. Once a
      // box has been answered, later ticks do nothing, so one object answers one box.
      if (modal == nullptr || answered_) return;
      // Set before the answer runs, so that a tick arriving while the answer lets events through
      // does not start it a second time.
      answered_ = true;
      answer_(modal);
      // A failed ASSERT inside the answer returns from the answer only and leaves the box open.
      // Closing it here lets the blocked call return, so the test goes on to report the failure.
      if (modal->isVisible()) modal->close();
    });
    poll_.start();
    // The last resort, ten seconds on, for a modal widget the poll did not close, such as a second
    // one opened after the first was answered. With poll_ as its context the shot dies with this
    // object and cannot close a box of a later test.
    QTimer::singleShot(10000, &poll_, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
  }
  // Runs at the end of the test or of the loop pass, after the box call has returned, so by then a
  // box must have been seen.
  ~ModalAnswer() { EXPECT_TRUE(answered_) << "no modal box appeared"; }

 private:
  std::function<void(QWidget*)> answer_;
  QTimer poll_;
  bool answered_ = false;
};

// The boxes are titled as the main window is, whatever the program file is called.
QString Title() { return QStringLiteral("Толвек"); }

TEST(QtBoxes, TheErrorBoxHasTheStopIconTheApplicationsTitleAndThePeriodRule) {
  QtBoxes boxes;
  ModalAnswer answer([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->windowTitle(), Title());
    // The text goes in without a full stop and is shown with one; message() below shows its text
    // unchanged.
    EXPECT_EQ(box->text(), "Unknown GIF version.");
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->button(QMessageBox::Ok)->click();
  });
  boxes.error("Unknown GIF version");
}

TEST(QtBoxes, TheMessageBoxHasNoIconAndTheApplicationsTitle) {
  QtBoxes boxes;
  ModalAnswer answer([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->windowTitle(), Title());
    EXPECT_EQ(box->text(), QStringLiteral("Идентификатор не введён"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    box->button(QMessageBox::Ok)->click();
  });
  boxes.message(QStringLiteral("Идентификатор не введён"));
}

// The button the user presses and what question() must then return.
struct QuestionCase {
  QMessageBox::StandardButton pressed;
  bool answer;
};

TEST(QtBoxes, TheQuestionBoxOffersYesAsDefaultAndNoWithoutAnIcon) {
  // Each pass makes its own boxes and its own ModalAnswer, since a ModalAnswer serves a single
  // box.
  for (const QuestionCase c : {QuestionCase{QMessageBox::Yes, true}, QuestionCase{QMessageBox::No, false}}) {
    QtBoxes boxes;
    ModalAnswer answer([&c](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Удаление"));
      EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
      box->button(c.pressed)->click();
    });
    // The click happens inside this call, which returns only once the box is closed.
    EXPECT_EQ(boxes.question(QStringLiteral("Удаление"), QStringLiteral("Вы действительно хотите удалить эту вещь?")),
              c.answer);
  }
}

TEST(QtBoxes, TheInputBoxStartsEmptyAndStopsTypingAtItsLimit) {
  QtBoxes boxes;
  ModalAnswer answer([](QWidget* w) {
    auto* dialog = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Толвек"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Введите идентификатор вещи"));
    auto* line = dialog->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "");
    // One character more than the limit of 255 given to inputText: the line edit drops the last,
    // and 255 come back.
    QTest::keyClicks(line, QString(256, u'x'));
    dialog->accept();
  });
  const std::optional<QString> typed =
      boxes.inputText(QStringLiteral("Толвек"), QStringLiteral("Введите идентификатор вещи"), 255);
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(typed->size(), 255);
}

TEST(QtBoxes, ACancelledInputBoxGivesNothing) {
  QtBoxes boxes;
  ModalAnswer answer([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  // Cancelling is told apart from accepting an empty line: it gives an empty optional, not an
  // empty string.
  EXPECT_FALSE(boxes.inputText("T", "P", 255).has_value());
}

TEST(QtBoxes, TheFileDialogIsSetUpFromTheRequest) {
  QtBoxes boxes;
  FileDialogRequest request;
  request.title = "Browse";
  request.nameFilters = {QStringLiteral("Файлы вещей (*.prt)")};
  request.defaultSuffix = "prt";
  request.directory = QDir::tempPath();
  request.fileName = "new-things.prt";
  ModalAnswer answer([](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Browse");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    // The request does not set fileMustExist, so the user may name a file that does not exist yet,
    // such as new-things.prt.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog->defaultSuffix(), "prt");
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Файлы вещей (*.prt)")});
    dialog->reject();
  });
  EXPECT_FALSE(boxes.openFileDialog(request).has_value());
}

// What the user does to the open box, by mouse or by key, and the answer that must come of it.
struct CancellableCase {
  std::function<void(QMessageBox&)> answer;
  Answer expected;
};

// The key cases send the key to the box itself, not to a button: Return then presses the default
// button, here Yes, and Escape the one the box treats as its escape button, here Cancel.
TEST(QtBoxes, TheQuestionWithCancelOffersYesAsDefaultAndTakesEscapeForCancel) {
  const CancellableCase cases[] = {
      {[](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, Answer::Yes},
      {[](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, Answer::No},
      {[](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); }, Answer::Cancel},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, Answer::Cancel},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, Answer::Yes},
  };
  for (const CancellableCase& c : cases) {
    QtBoxes boxes;
    ModalAnswer answer([&c](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
      EXPECT_EQ(box->windowTitle(), Title());
      EXPECT_EQ(box->text(), QStringLiteral("Сохранить изменения вещи «меч»?"));
      EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
      c.answer(*box);
    });
    EXPECT_EQ(boxes.questionWithCancel(QStringLiteral("Сохранить изменения вещи «меч»?")), c.expected);
  }
}

struct OutsideChangeCase {
  std::function<void(QMessageBox&)> answer;
  OutsideChangeAnswer expected;
};

// Finds a button by its exact text, for boxes whose buttons carry wording of their own. The
// comparison includes any & that marks a shortcut key, so a text with one does not match a name
// without it.
QAbstractButton* ButtonWithText(QMessageBox& box, const char* text) {
  for (QAbstractButton* button : box.buttons()) {
    if (button->text() == QString::fromUtf8(text)) return button;
  }
  ADD_FAILURE() << "no button " << text;
  return nullptr;
}

// Unlike the question with Cancel, where Return means Yes, here both Return and Escape must give
// Cancel: neither overwriting nor loading may happen by a stray key.
TEST(QtBoxes, TheOutsideChangeQuestionNamesItsThreeAnswersAndLosesNothingOnEnterOrEscape) {
  const OutsideChangeCase cases[] = {
      {[](QMessageBox& box) { ButtonWithText(box, "Перезаписать")->click(); }, OutsideChangeAnswer::Overwrite},
      {[](QMessageBox& box) { ButtonWithText(box, "Загрузить с диска")->click(); }, OutsideChangeAnswer::LoadFromDisk},
      {[](QMessageBox& box) { ButtonWithText(box, "Отмена")->click(); }, OutsideChangeAnswer::Cancel},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, OutsideChangeAnswer::Cancel},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, OutsideChangeAnswer::Cancel},
  };
  const QString text = QStringLiteral("Вещь «меч» изменена на диске другой программой.");
  for (const OutsideChangeCase& c : cases) {
    QtBoxes boxes;
    ModalAnswer answer([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
      EXPECT_EQ(box->windowTitle(), Title());
      EXPECT_EQ(box->text(), text);
      // The cases find the buttons by name; the count shows that there is no fourth.
      EXPECT_EQ(box->buttons().size(), 3);
      c.answer(*box);
    });
    EXPECT_EQ(boxes.outsideChangeQuestion(text), c.expected);
  }
}

struct MissingCatalogueCase {
  std::function<void(QMessageBox&)> answer;
  MissingCatalogueAnswer expected;
};

// Return and Escape part ways here: Return takes the first offer, opening a things file, while
// Escape goes on without a catalogue.
TEST(QtBoxes, TheMissingCatalogueQuestionOffersItsThreeWaysOpeningAFileFirst) {
  const MissingCatalogueCase cases[] = {
      {[](QMessageBox& box) { ButtonWithText(box, "Открыть файл вещей…")->click(); },
       MissingCatalogueAnswer::OpenThingsFile},
      {[](QMessageBox& box) { ButtonWithText(box, "Выбрать каталог…")->click(); },
       MissingCatalogueAnswer::ChooseCatalogue},
      {[](QMessageBox& box) { ButtonWithText(box, "Продолжить без каталога")->click(); }, MissingCatalogueAnswer::GoOn},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, MissingCatalogueAnswer::GoOn},
      {[](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, MissingCatalogueAnswer::OpenThingsFile},
  };
  const QString text = QStringLiteral("Каталог картинок db.mdb не найден.");
  for (const MissingCatalogueCase& c : cases) {
    QtBoxes boxes;
    ModalAnswer answer([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
      EXPECT_EQ(box->windowTitle(), Title());
      EXPECT_EQ(box->text(), text);
      EXPECT_EQ(box->buttons().size(), 3);
      c.answer(*box);
    });
    EXPECT_EQ(boxes.missingCatalogueQuestion(text), c.expected);
  }
}

// A call that opens one box, its result ignored, and the button texts that box must show.
struct EnglishBoxCase {
  std::function<void(QtBoxes&)> show;
  QStringList buttons;  // sorted, without the & of their keys
};

TEST(QtBoxes, UnderAnEnglishLocaleTheBoxesAreTitledTolvekAndTheirOwnButtonsAreEnglish) {
  // Declared before the boxes and kept to the end of the test, so that every case below runs under
  // the English locale.
  ProgramInLocale english("en_US");
  const EnglishBoxCase cases[] = {
      {[](QtBoxes& boxes) { boxes.error("Unknown GIF version"); }, {"OK"}},
      {[](QtBoxes& boxes) { boxes.message("x"); }, {"OK"}},
      {[](QtBoxes& boxes) { boxes.questionWithCancel("x"); }, {"Cancel", "No", "Yes"}},
      {[](QtBoxes& boxes) { boxes.outsideChangeQuestion("x"); }, {"Cancel", "Load from disk", "Overwrite"}},
      {[](QtBoxes& boxes) { boxes.missingCatalogueQuestion("x"); },
       {"Choose a catalogue…", "Go on without a catalogue", "Open a things file…"}},
  };
  for (const EnglishBoxCase& c : cases) {
    QtBoxes boxes;
    ModalAnswer answer([&c](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), "Tolvek");
      QStringList buttons;
      // text() returns a copy, so removing the & leaves the button itself as it was.
      for (const QAbstractButton* button : box->buttons()) buttons.push_back(button->text().remove(u'&'));
      // The order of buttons in a box depends on the platform's layout, so both lists are compared
      // sorted; the expected ones must be written in that order, as in Cancel, Load from disk,
      // Overwrite.
      buttons.sort();
      EXPECT_EQ(buttons, c.buttons);
      // Closes every kind of box the same way, whichever buttons it has.
      box->reject();
    });
    c.show(boxes);
  }
}

// Names come from files: a thing named like an HTML tag must read as those characters, and an
// <img> must never make the box open what it names.
TEST(QtBoxes, EveryBoxShowsTextFromFilesAsPlainText) {
  // Holds tags that Qt would take for rich text if a label were left to guess the format.
  const QString hostile = QStringLiteral("<img src=\"no-such-picture.gif\"><b>меч</b>");
  const std::function<void(QtBoxes&)> shows[] = {
      [&](QtBoxes& boxes) { boxes.message(hostile); },
      [&](QtBoxes& boxes) { boxes.error(hostile); },
      [&](QtBoxes& boxes) { boxes.question("T", hostile); },
      [&](QtBoxes& boxes) { boxes.questionWithCancel(hostile); },
      [&](QtBoxes& boxes) { boxes.outsideChangeQuestion(hostile); },
      [&](QtBoxes& boxes) { boxes.missingCatalogueQuestion(hostile); },
      [&](QtBoxes& boxes) { boxes.inputText("T", hostile, 10); },
  };
  for (const auto& show : shows) {
    QtBoxes boxes;
    ModalAnswer answer([&](QWidget* w) {
      bool shown = false;
      // Message boxes and the input box both show their text in a QLabel, so one search serves all
      // seven calls; labels without the tag, such as one for an icon, are passed over.
      for (auto* label : w->findChildren<QLabel*>()) {
        if (!label->text().contains(QStringLiteral("<img"))) continue;
        shown = true;
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        // A prefix and not the whole text, because error() adds a full stop at the end.
        EXPECT_TRUE(label->text().startsWith(hostile)) << label->text().toStdString();
      }
      // Without this check, a box in which no label held the text would pass, as the loop would
      // have compared nothing.
      EXPECT_TRUE(shown) << "the text is not shown as it stands";
      // QDialog is the common base of the message boxes and the input dialog, so this cast fits
      // both.
      qobject_cast<QDialog*>(w)->reject();
    });
    show(boxes);
  }
}

}  // namespace
}  // namespace tolvek::test
