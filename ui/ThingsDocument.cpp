// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ThingsDocument.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <utility>

#include "ini/IniText.h"
#include "ini/RewriteNotice.h"
#include "rules/ThingIdentifiers.h"
#include "ui/Boxes.h"
#include "ui/FileNames.h"
#include "ui/RuleMessageTexts.h"
#include "ui/SystemErrorTexts.h"
#include "ui/WindowsText.h"

namespace tolvek {
namespace {

// The document that tells the user of the rewrites put right.
std::atomic<ThingsDocument*> listening{nullptr};

}  // namespace

// Members are built in the order the class declares them, so store_ gets its hooks while history_,
// the type reaction and the progress window are not yet set. The hooks capture only this and read
// those members when called, so they must not run before construction is over.
ThingsDocument::ThingsDocument(Boxes& boxes, Catalogue catalogue, QObject* parent)
    : QObject(parent),
      boxes_(boxes),
      catalogue_(std::move(catalogue)),
      store_(StoreHooks()),
      history_([this](const std::vector<SectionState>& states, const std::vector<SectionState>& expected) {
        store_.RestoreSections(states, expected);
      }) {
  // What an open found of a rewrite that a killed writer left (the window's, a command's): told,
  // by the document made last, once the handler that opened the file is done, from any thread.
  listening = this;
  // The listener captures no document. It looks up the current one at each notice, so a notice
  // that comes after the last document is gone finds null and is dropped.
  ini::SetRewriteNoticeListener([](const ini::RewriteNotice& notice) {
    const QPointer<ThingsDocument> document = listening.load();
    if (document == nullptr) return;
    // The notice is copied because the reference need not outlive this call, while the box is
    // shown later from the document's event loop. With the document as context, Qt drops the
    // queued call if the document is destroyed first.
    QMetaObject::invokeMethod(
        document, [document, notice] { document->ShowRewriteNotice(notice); }, Qt::QueuedConnection);
  });
  history_.SetOutsideChangeQuestion([this](const std::string& identifier) {
    return boxes_.outsideChangeQuestion(
        tr("Вещь «%1» изменена на диске другой программой.").arg(FromWindows1251(identifier)));
  });
}

ThingsDocument::~ThingsDocument() {
  ThingsDocument* self = this;
  // Clears the pointer only while it still names this document: if B was made after A, destroying
  // A leaves B listening. A failed exchange writes the current value into its first argument,
  // hence the local copy of this.
  listening.compare_exchange_strong(self, nullptr);
}

void ThingsDocument::ShowRewriteNotice(const ini::RewriteNotice& notice) {
  const QString file = FileNameText(notice.path);
  switch (notice.kind) {
    case ini::RewriteNotice::Kind::Completed:
      boxes_.message(tr("Запись файла «%1» была прервана, но успела закончиться: файл цел, "
                        "его резервная копия удалена.")
                         .arg(file));
      return;
    case ini::RewriteNotice::Kind::PutBack:
      boxes_.message(tr("Запись файла «%1» была прервана на середине: его прежнее содержимое "
                        "восстановлено из резервной копии, последнее сохранение в нём потеряно.")
                         .arg(file));
      return;
    case ini::RewriteNotice::Kind::Unchanged:
      boxes_.message(tr("Запись файла «%1» была прервана до того, как изменила его: файл цел, "
                        "его резервная копия удалена.")
                         .arg(file));
      return;
    // The one outcome shown as an error: the file may be damaged, so the user is given the reason
    // and the name of the backup that still holds the earlier contents.
    case ini::RewriteNotice::Kind::Kept:
      boxes_.error(tr("Запись файла «%1» была прервана, и восстановить его не удалось (%2): файл может "
                      "быть испорчен. Его прежнее содержимое сохранено в «%3»")
                       .arg(file, SystemErrorText(notice.error), FileNameText(notice.backup)));
      return;
  }
}

void ThingsDocument::SetProgressWindow(QWidget* window) {
  progressWindow_ = window;
  // Without a window the default LockWait is set, which has neither this document's stop token nor
  // its box.
  store_.SetLockWait(window != nullptr ? WindowLockWait() : ini::LockWait());
}

ini::LockWait ThingsDocument::WindowLockWait() {
  // A stop source stays stopped once a stop is requested, so reusing a cancelled one would end the
  // next wait at once. Its token is taken only after the replacement.
  lockStop_ = std::stop_source();
  ini::LockWait wait;
  wait.stop = lockStop_.get_token();
  wait.whileWaiting = [this] {
    // The first call of a wait creates the box and the later ones only step it. The null test also
    // lets a new wait make its own box after the last one finished.
    if (lockWait_ == nullptr) {
      lockWait_ =
          new SteppedWait(progressWindow_, boxes_, tr("Файл вещей занят другой программой…"), lockStop_, [this] {
            // This callback was handed to the SteppedWait itself, so the object is deleted later,
            // from the event loop, rather than under a call that may still be running in it.
            lockWait_->deleteLater();
            lockWait_ = nullptr;
            // A cancelled wait: the next write waits afresh.
            if (lockStop_.stop_requested()) store_.SetLockWait(WindowLockWait());
          });
      // Goes with the document, should it go before the wait is over.
      lockWait_->setParent(this);
    }
    // lockWait_ is declared as a pointer to QObject. The cast holds because the branch above is
    // the only place that fills it, always with a SteppedWait.
    static_cast<SteppedWait*>(lockWait_.data())->Step();
  };
  return wait;
}

ThingStoreHooks ThingsDocument::StoreHooks() {
  ThingStoreHooks hooks;
  hooks.NewThingID = [this] {
    // An ID counts as taken when a listed thing of the store has it, and what the rule has to say
    // goes to a message box.
    return NewThingID(
        CurrentLocalTime(), [this](std::int32_t id) { return store_.IsListedThingID(id); },
        [this](const RuleMessage& message) { boxes_.message(RuleMessageText(message)); });
  };
  // progressWindow_ is read at each call, so a later SetProgressWindow takes effect without
  // setting the hooks again.
  hooks.PictureByID = [this](std::int32_t imageId) { return ReadPictureByID(progressWindow_, imageId); };
  hooks.TypeReaction = [this](std::size_t typeIndex) {
    // A load may select a type before any window has set its reaction, and calling an empty
    // std::function would throw.
    if (typeReaction_) typeReaction_(typeIndex);
  };
  return hooks;
}

QString ThingsDocument::FileName() {
  const ini::IniFile* open = store_.ThingsFile();
  return open != nullptr ? FileNameText(open->FileName()) : QString();
}

std::vector<TypeEntry> ThingsDocument::ReadThingTypes(QWidget* window) {
  return ReadCatalogue(window, [](const Catalogue& catalogue) {
    std::vector<TypeEntry> types;
    catalogue.ListThingTypes(types);
    return types;
  });
}

std::vector<StockPicture> ThingsDocument::ReadTypePictures(QWidget* window, std::int32_t typeId) {
  // typeId is captured by value because the read runs on another thread, on a copy of the
  // catalogue.
  return ReadCatalogue(window, [typeId](const Catalogue& catalogue) { return catalogue.ListTypePictures(typeId); });
}

std::optional<std::string> ThingsDocument::ReadPictureByID(QWidget* window, std::int32_t imageId) {
  return ReadCatalogue(window, [imageId](const Catalogue& catalogue) { return catalogue.PictureByID(imageId); });
}

void ThingsDocument::SetTypes(std::vector<TypeEntry> types) {
  // An equal list sends no signal, so views do not rebuild for nothing. The new list is in place
  // before the signal, since slots read Types() and TypeNames().
  if (types == types_) return;
  types_ = std::move(types);
  emit typesChanged();
}

QHash<std::int32_t, QString> ThingsDocument::TypeNames() const {
  QHash<std::int32_t, QString> names;
  // The first of two entries of one ID is the one a load selects.
  for (auto type = types_.rbegin(); type != types_.rend(); ++type) {
    // insert replaces an earlier value of the same key. With entries (5, "A") and (5, "B"), the
    // backward walk inserts "B" first and "A" then overwrites it.
    names.insert(type->ID, QString::fromStdString(type->RusName));
  }
  return names;
}

void ThingsDocument::SetBudgetTotal(std::string text) {
  // The unchanged text stops here, so a view that answers the signal by setting the same text
  // again starts no loop.
  if (text == budgetTotal_) return;
  budgetTotal_ = std::move(text);
  emit budgetTotalChanged();
}

void ThingsDocument::SetCurrentThing(std::string identifier) { currentThing_ = std::move(identifier); }

bool ThingsDocument::MayChangeThings(const std::vector<std::string>& identifiers) {
  // With no current thing, no editing window or no unstored edits there is nothing to lose, and
  // the change may go ahead without a question.
  if (currentThing_.empty() || editing_ == nullptr || !editing_->HasUnstoredChanges()) return true;
  // Both sides are compared in folded form, so "Sword" and "SWORD" count as the same thing.
  const std::string current = ini::FoldCase(currentThing_);
  const bool touched = std::any_of(identifiers.begin(), identifiers.end(),
                                   [&](const std::string& identifier) { return ini::FoldCase(identifier) == current; });
  // The question is asked only when the current thing is among those to change; its answer then
  // decides. An empty list always gives true.
  return !touched || editing_->SettleUnstoredChanges();
}

bool ThingsDocument::ShowThing(const std::string& identifier) {
  // Also false when no window edits things, as nothing can then show the thing.
  return editing_ != nullptr && editing_->ShowThing(identifier);
}

std::int32_t ThingsDocument::IdStart() {
  return ThingIDStart(CurrentLocalTime(),
                      [this](const RuleMessage& message) { boxes_.message(RuleMessageText(message)); });
}

void ThingsDocument::NotifyThingsChanged(const std::vector<std::string>& identifiers) {
  emit thingsChanged(identifiers);
}

void ThingsDocument::NotifyShownChanged() { emit shownChanged(); }

}  // namespace tolvek
