// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/RewriteNotice.h"

#include <cstring>
#include <mutex>

namespace tolvek::ini {
namespace {

// Words a notice in English and passes notices on to one listener for the whole process, guarded
// by a mutex. Setting a listener replaces the one before.
std::mutex listenerMutex;
std::function<void(const RewriteNotice&)> currentListener;

}  // namespace

std::string EnglishText(const RewriteNotice& notice) {
  const std::string start = notice.path + ": a save into it was cut short";
  switch (notice.kind) {
    case RewriteNotice::Kind::Completed:
      return start + " after it had written the whole file; its backup " + notice.backup + " is removed";
    case RewriteNotice::Kind::PutBack:
      return start + " half way; the file as it was before that save is put back from " + notice.backup;
    case RewriteNotice::Kind::Unchanged:
      return start + " before it changed the file; its backup " + notice.backup + " is removed";
    case RewriteNotice::Kind::Kept:
      return start + " and the file may be torn, but it cannot be put back (" + std::strerror(notice.error) +
             "); the file as it was before that save is in " + notice.backup;
  }
  // Reached only with a kind outside the enum.
  return start;
}

void SetRewriteNoticeListener(std::function<void(const RewriteNotice&)> listener) {
  const std::lock_guard<std::mutex> guard(listenerMutex);
  currentListener = std::move(listener);
}

void TellRewriteNoticeListener(const RewriteNotice& notice) {
  std::function<void(const RewriteNotice&)> listener;
  {
    const std::lock_guard<std::mutex> guard(listenerMutex);
    // The copy is called after the mutex is let go, so a listener may itself set another without a
    // deadlock. It also means that a listener just replaced can still get a call, and that two
    // threads can be in it at once.
    listener = currentListener;
  }
  if (listener) listener(notice);
}

}  // namespace tolvek::ini
