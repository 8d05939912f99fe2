// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AnimationClock.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

#include "ui/GifAnimator.h"

namespace tolvek {
namespace {
// Frames due this close together are shown in the same tick.
constexpr qint64 kSlackMs = 8;
}  // namespace

AnimationClock& AnimationClock::Instance() {
  // The guarded pointer turns null when the application object deletes the clock, so a later call
  // makes a new one instead of using a dead one.
  static QPointer<AnimationClock> instance;
  if (!instance) instance = new AnimationClock(QCoreApplication::instance());
  return *instance;
}

AnimationClock::AnimationClock(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &AnimationClock::Tick);
  elapsed_.start();
}

void AnimationClock::Start(GifAnimator* animator, int delayMs) {
  const qint64 due = elapsed_.elapsed() + delayMs;
  // An animator has at most one entry, so starting it again only moves its due time.
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [animator](const Entry& e) { return e.animator == animator; });
  if (it == entries_.end()) {
    entries_.push_back({animator, due});
  } else {
    it->due = due;
  }
  Rearm();
}

// Entries hold bare pointers, so an animator must be stopped before it is destroyed. If others
// remain, the timer may wake early, and Tick then just rearms it.
void AnimationClock::Stop(GifAnimator* animator) {
  std::erase_if(entries_, [animator](const Entry& e) { return e.animator == animator; });
  if (entries_.empty()) timer_.stop();
}

void AnimationClock::Tick() {
  const qint64 now = elapsed_.elapsed();
  for (Entry& e : entries_) {
    if (e.due > now + kSlackMs) continue;
    const int delay = e.animator->ShowNextFrame();
    // A clock that fell behind (a busy event loop) does not try to catch up frame by frame.
    e.due += delay;
    // With a delay of 40, a frame due at 100 and shown at 105 is next due at 140, which keeps the
    // rhythm. Shown at 150, it is next due at 190.
    if (e.due <= now) e.due = now + delay;
  }
  Rearm();
}

void AnimationClock::Rearm() {
  if (entries_.empty()) {
    timer_.stop();
    return;
  }
  qint64 next = entries_.front().due;
  for (const Entry& e : entries_) next = std::min(next, e.due);
  const qint64 wait = std::max<qint64>(0, next - elapsed_.elapsed());
  // The cap, about twelve days, keeps the wait within int; waking early only rearms.
  timer_.start(static_cast<int>(std::min<qint64>(wait, 1 << 30)));
}

}  // namespace tolvek
