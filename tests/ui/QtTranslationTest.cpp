// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own buttons and dialogs in the user's language: under a Russian locale the program's
// translation loading makes them Russian, and a locale Qt has no translation for leaves English.
// The program's own texts are Russian unless the user's first language with a translation of them
// comes before Russian.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

#include "tests/ui/InstalledTranslation.h"
#include "ui/BoxTexts.h"
#include "ui/QtTranslation.h"

namespace tolvek::test {
namespace {

// Qt's translation of the locale for the life of a test.
class Translated : public InstalledTranslation {
 public:
  explicit Translated(const char* locale) : InstalledTranslation(InstallQtTranslation(QLocale(locale), nullptr)) {}
};

QString ButtonText(QMessageBox& box, QMessageBox::StandardButton which) {
  return box.button(which)->text().remove(u'&');
}

TEST(QtTranslation, QtsButtonsAndTheFileDialogAreRussianUnderARussianLocale) {
  Translated russian("ru_RU");
  ASSERT_TRUE(russian.Installed()) << "Qt's Russian translation is missing (Debian package qt6-translations-l10n)";
  QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(ButtonText(box, QMessageBox::Yes), QStringLiteral("Да"));
  EXPECT_EQ(ButtonText(box, QMessageBox::No), QStringLiteral("Нет"));
  EXPECT_EQ(ButtonText(box, QMessageBox::Cancel), QStringLiteral("Отмена"));

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) labels.push_back(label->text());
  }
  ASSERT_FALSE(labels.isEmpty());
  for (const QString& text : labels) {
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]")))) << text.toStdString();
  }
}

TEST(QtTranslation, ALocaleWithoutATranslationLeavesQtEnglish) {
  Translated none("en_US");
  EXPECT_FALSE(none.Installed());
  QMessageBox box(QMessageBox::NoIcon, "t", "x", QMessageBox::Yes);
  EXPECT_EQ(ButtonText(box, QMessageBox::Yes), QStringLiteral("Yes"));
}

struct ProgramLanguageCase {
  QStringList uiLanguages;
  const char* title;
};

TEST(QtTranslation, TheProgramSpeaksTheFirstOfTheUsersLanguagesThatIsRussianOrTranslated) {
  const ProgramLanguageCase cases[] = {
      {{"en-Latn-US", "en-US", "en"}, "Tolvek"},
      {{"en-GB"}, "Tolvek"},
      {{"de-DE", "de", "en"}, "Tolvek"},
      {{"ru-RU", "ru"}, "Толвек"},
      {{"ru", "en"}, "Толвек"},
      {{"de-DE", "de"}, "Толвек"},
      {{"C"}, "Толвек"},
      {{}, "Толвек"},
  };
  for (const ProgramLanguageCase& c : cases) {
    InstalledTranslation program(InstallProgramTranslation(c.uiLanguages, nullptr));
    EXPECT_EQ(program.Installed(), QString::fromUtf8(c.title) != QStringLiteral("Толвек"))
        << c.uiLanguages.join(',').toStdString();
    EXPECT_EQ(ProgramTitle(), QString::fromUtf8(c.title)) << c.uiLanguages.join(',').toStdString();
  }
}

TEST(QtTranslation, TheLocaleChoosesTheProgramsTranslationAsMainDoes) {
  {
    InstalledTranslation english(InstallProgramTranslation(QLocale("en_US"), nullptr));
    EXPECT_EQ(ProgramTitle(), QStringLiteral("Tolvek"));
  }
  InstalledTranslation russian(InstallProgramTranslation(QLocale("ru_RU"), nullptr));
  EXPECT_FALSE(russian.Installed());
  EXPECT_EQ(ProgramTitle(), QStringLiteral("Толвек"));
}

}  // namespace
}  // namespace tolvek::test
