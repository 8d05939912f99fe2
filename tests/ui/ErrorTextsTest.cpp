// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of error the core and the window raise, with every argument it can carry, is worded
// in Russian: the text is not empty, holds no English, and names the file it is about.
#include <gtest/gtest.h>

#include <QString>
#include <cerrno>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/CatalogueError.h"
#include "ini/DurableFile.h"
#include "ini/IniErrors.h"
#include "model/ThingStore.h"
#include "picture/GifError.h"
#include "sheet/EditPlan.h"
#include "sheet/Refusal.h"
#include "sheet/TextTable.h"
#include "tests/ui/EnglishIn.h"
#include "ui/ErrorTexts.h"
#include "ui/WindowErrors.h"
#include "ui/WindowsText.h"
#include "ui/table/ThingsTableEdits.h"

namespace tolvek::test {
namespace {

// Makes a sample of each error kind the program's layers raise, words it through ErrorText and
// checks the wording. The builders FileErrors, PictureErrors, CatalogueErrors, TableErrors and
// OtherErrors return lists of Worded, filled through Add, and the first test runs them one layer
// at a time. EnglishIn takes the strings of kData out of a text before it looks for Latin words,
// so data that a new sample puts into an error belongs in kData too. The second test hands
// ErrorText exception pointers instead, once for each Activity.
const std::string kFile = "/data/мои вещи/things.prt";
// What the errors below name: data, not words of the window.
const QStringList kData = {QString::fromStdString(kFile),
                           "ArtImages",
                           "Image",
                           "db.mdb-wal",
                           "/opt/reader",
                           "sword",
                           "Forse",
                           "Force",
                           "ImageID",
                           "Identifier"};

struct Worded {
  std::string what;  // the error, for the failure message
  QString text;      // as the window words it
  bool namesFile;    // the text must name kFile
};

// Words the error on the spot, so that a temporary will do: only the strings outlive the call. The
// activity is SaveThings for all these samples; the others are the second test's business.
void Add(std::vector<Worded>& all, const std::exception& error, bool namesFile = false) {
  all.push_back({error.what(), ErrorText(error, Activity::SaveThings), namesFile});
}

std::vector<Worded> FileErrors() {
  std::vector<Worded> all;
  using Step = ini::WriteCause::Step;
  // Four steps by four codes give 16 samples. The code 0 carries no system error, and EPROTO is
  // not one that writing a file usually gives, so the wording has to manage without a familiar
  // cause.
  for (const Step step : {Step::Write, Step::Open, Step::Read, Step::Backup}) {
    for (const int error : {0, EACCES, ENOSPC, EPROTO}) Add(all, ini::WriteError(kFile, {step, error}), true);
  }
  // A locked file is worded with and without the third member. Neither sample sets namesFile, so
  // these texts are not required to hold the path.
  Add(all, ini::WriteError(kFile, {Step::Locked, 0}));
  Add(all, ini::WriteError(kFile, {Step::Locked, 0, 4242}));
  using Read = ini::ReadCause::Kind;
  // Only the System kind carries an errno; for the others the kind itself is the whole cause.
  for (const Read kind : {Read::System, Read::Folder, Read::Pipe, Read::Device, Read::Socket, Read::NotRegularFile}) {
    Add(all, ini::ReadError(kFile, {kind, kind == Read::System ? ELOOP : 0}), true);
  }
  using Part = ini::EntryProblem::Part;
  using Kind = ini::EntryProblem::Kind;
  // Parts and kinds are crossed without a filter, so ErrorText has to word whatever pair it gets.
  // The inner loop ends at the enumerator it names: a kind added after that one is covered only
  // once the bound moves to it.
  for (const Part part : {Part::Section, Part::Key, Part::Value, Part::TextBeforeSections}) {
    for (int kind = 0; kind <= static_cast<int>(Kind::OtherSectionLine); ++kind) {
      Add(all, ini::InvalidEntryError({part, static_cast<Kind>(kind), "sword"}));
    }
  }
  Add(all, ini::FileSystemRefusal("write", EIO));
  return all;
}

std::vector<Worded> PictureErrors() {
  std::vector<Worded> all;
  // The fields are filled alike for each kind, whether its text uses them or not, so a text that
  // starts to use another field still finds a value there.
  for (int kind = 0; kind <= static_cast<int>(GifFault::Kind::CannotRead); ++kind) {
    GifFault fault;
    fault.kind = static_cast<GifFault::Kind>(kind);
    fault.limit = 4096;
    fault.frames = 17;
    fault.width = fault.height = 4096;
    fault.fileName = kFile;
    fault.systemError = ENOENT;
    // Only a failure to open or read concerns the file itself. The other kinds are about the
    // picture's contents, and their texts need not name a file.
    const bool file = fault.kind == GifFault::Kind::CannotOpen || fault.kind == GifFault::Kind::CannotRead;
    Add(all, GifError(fault), file);
  }
  return all;
}

std::vector<Worded> CatalogueErrors() {
  std::vector<Worded> all;
  for (int kind = 0; kind <= static_cast<int>(CatalogueFaultKind::WriteFailed); ++kind) {
    CatalogueFault fault;
    fault.kind = static_cast<CatalogueFaultKind>(kind);
    fault.fileName = kFile;
    // Five Latin words that are not in kData: a text that passed the tool's own message on to the
    // user would leave them for EnglishIn to report.
    fault.cause = "the English of the tools";
    fault.table = "ArtImages";
    fault.column = "Image";
    // Both values are in kData, so a text may quote the path whichever kind it words.
    fault.path = fault.kind == CatalogueFaultKind::PendingChanges ? "db.mdb-wal" : "/opt/reader";
    fault.systemError = EACCES;
    fault.limit = 60000;
    Add(all, CatalogueError(fault), true);
  }
  return all;
}

std::vector<Worded> TableErrors() {
  std::vector<Worded> all;
  std::vector<sheet::Refusal> refusals;
  for (int kind = 0; kind <= static_cast<int>(sheet::Refusal::Kind::NoIdentifier); ++kind) {
    sheet::Refusal refusal =
        sheet::MakeRefusal({3, 5}, "Force", static_cast<sheet::Refusal::Kind>(kind), "the English of the tools");
    refusal.text = "Forse";
    refusal.nearest = "Force";
    refusal.number = 42;
    refusal.problem = sheet::TextProblem::TooLong;
    // A refusal can carry another exception. A default GifError fills the place, so a kind that
    // words its cause has one to word.
    refusal.cause = std::make_exception_ptr(GifError(GifFault{}));
    refusals.push_back(refusal);
    // Each kind is worded alone here, and kept as well for the long list below.
    Add(all, sheet::RefusedEdits({refusal}));
  }
  // The kind stays BadValue while the text problem varies; these refusals go into the list that is
  // worded as one error.
  for (int problem = 0; problem <= static_cast<int>(sheet::TextProblem::KeyCharacters); ++problem) {
    sheet::Refusal refusal = sheet::MakeRefusal({3, 5}, "Force", sheet::Refusal::Kind::BadValue, "English");
    refusal.problem = static_cast<sheet::TextProblem>(problem);
    refusals.push_back(refusal);
  }
  // More than the box lists.
  refusals.resize(30, refusals.front());
  // The list has exactly 30 refusals by now: resize fills it up with copies of the first, and
  // would cut a longer one.
  Add(all, sheet::RefusedEdits(refusals));
  for (int problem = 0; problem <= static_cast<int>(sheet::TableSyntax::TextAfterTable); ++problem) {
    Add(all, sheet::TableSyntaxError({3, 5}, static_cast<sheet::TableSyntax>(problem), "Force", 2, 3));
  }
  Add(all, sheet::StalePlanError(kFile), true);
  return all;
}

std::vector<Worded> OtherErrors() {
  std::vector<Worded> all;
  for (const auto kind :
       {ThingStoreError::Kind::NoFileOpen, ThingStoreError::Kind::HooksMissing, ThingStoreError::Kind::TooManyThings}) {
    Add(all, ThingStoreError(kind));
  }
  Add(all, ThingChangedOnDiskError("sword", std::nullopt));
  Add(all, ListIndexError(-1));
  // The snowman has no code in Windows-1251, so it is a character this error can be about.
  Add(all, WindowsTextError(U'☃'));
  // Two directions by six errors give 12 samples, among them pairs such as Read with WriteError,
  // which have to be worded as well.
  for (const auto direction : {UserFileError::Direction::Read, UserFileError::Direction::Write}) {
    for (const auto error :
         {QFileDevice::OpenError, QFileDevice::WriteError, QFileDevice::ReadError, QFileDevice::ResourceError,
          QFileDevice::PermissionsError, QFileDevice::UnspecifiedError}) {
      Add(all, UserFileError(QString::fromStdString(kFile), direction, error), true);
    }
  }
  return all;
}

TEST(ErrorTexts, WordEveryKindInRussianNamingItsFile) {
  // The table holds the builders, not their results, so each runs inside the loop, under the trace
  // that names its layer.
  const struct {
    const char* layer;
    std::function<std::vector<Worded>()> errors;
  } layers[] = {
      {"things file", FileErrors}, {"pictures", PictureErrors}, {"catalogue", CatalogueErrors},
      {"tables", TableErrors},     {"the rest", OtherErrors},
  };
  for (const auto& layer : layers) {
    SCOPED_TRACE(layer.layer);
    for (const Worded& worded : layer.errors()) {
      EXPECT_FALSE(worded.text.isEmpty()) << worded.what;
      // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
      // the English words found.
      EXPECT_EQ(EnglishIn(worded.text, kData), std::vector<std::string>{})
          << worded.what << "\nworded as: " << worded.text.toStdString();
      if (worded.namesFile) {
        EXPECT_TRUE(worded.text.contains(QString::fromStdString(kFile))) << worded.text.toStdString();
      }
    }
  }
}

// A failure the window did not foresee says what it was doing: each activity in its own words.
TEST(ErrorTexts, AnUnforeseenFailureSaysWhatWasBeingDoneAndWhatItMeansForTheFile) {
  // Memory running out, an exception with an English message, and a thrown int, which is no
  // std::exception and so has no what() to draw on.
  const std::exception_ptr failures[] = {std::make_exception_ptr(std::bad_alloc()),
                                         std::make_exception_ptr(std::runtime_error("Something broke in there")),
                                         std::make_exception_ptr(42)};
  for (const std::exception_ptr& failure : failures) {
    // A new list for each failure: the texts must differ between activities, not between failures.
    QStringList texts;
    for (int doing = 0; doing <= static_cast<int>(Activity::ImportTable); ++doing) {
      const QString text = ErrorText(failure, static_cast<Activity>(doing));
      EXPECT_TRUE(text.startsWith(QStringLiteral("Не удалось "))) << text.toStdString();
      // Both spellings count, as the words may open a sentence or stand inside one.
      EXPECT_TRUE(text.contains(QStringLiteral("Файл вещей")) || text.contains(QStringLiteral("файл вещей")))
          << text.toStdString();
      // No data is passed here, so the English of the runtime_error must not show through.
      EXPECT_EQ(EnglishIn(text), std::vector<std::string>{}) << text.toStdString();
      EXPECT_FALSE(texts.contains(text)) << "two activities say the same: " << text.toStdString();
      texts.push_back(text);
    }
  }
  // One text is pinned whole: what was being done, the cause, and the state of the file, in that
  // order.
  EXPECT_EQ(ErrorText(std::make_exception_ptr(std::bad_alloc()), Activity::StoreThing),
            QStringLiteral("Не удалось сохранить вещь: не хватило памяти. Файл вещей не изменён."));
}

}  // namespace
}  // namespace tolvek::test
