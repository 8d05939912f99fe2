// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstddef>
#include <vector>

namespace tolvek {

class GifAnimator;

// One timer for every running animated picture: each tick moves on all pictures whose frame is
// due, so their repaints coalesce, and the timer sleeps until the next frame is due.
class AnimationClock : public QObject {
 public:
  // The application's clock, made on first use and owned by the application object.
  static AnimationClock& Instance();

  // Shows the animator's next frame after delayMs; replaces an earlier schedule.
  void Start(GifAnimator* animator, int delayMs);
  void Stop(GifAnimator* animator);
  std::size_t RunningCount() const { return entries_.size(); }

 private:
  explicit AnimationClock(QObject* parent);
  void Tick();
  void Rearm();

  struct Entry {
    GifAnimator* animator;
    qint64 due;  // milliseconds on elapsed_
  };
  std::vector<Entry> entries_;
  QTimer timer_;
  QElapsedTimer elapsed_;
};

}  // namespace tolvek
