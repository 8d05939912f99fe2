// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

class QWidget;

namespace tolvek {

class Boxes;

// Runs work on a thread of the windows' pool (BackgroundWork::StartNow: at once, whatever is
// queued there) while the caller waits in an event loop of its own, so that a read that takes
// long (a hung helper, a slow network share) never stalls the windows: they go on painting,
// resizing and animating, but no user input reaches them meanwhile (no mouse, key, wheel, touch,
// drop or shortcut, and closing a window is refused), so no other handler can start while the
// waiting one is unfinished. Once work has run for boxes.progressDelay(), the progress box shows
// over the window with the text. True when work ended, its exception rethrown here; false when
// the user cancelled: the token's stop is then requested, and whatever work ends with, whenever
// it does, is dropped. work must own everything it uses (it may outlive the call).
bool RunOffTheEventLoop(QWidget* window, Boxes& boxes, const QString& text, std::function<void(std::stop_token)> work);

// Whether a handler is waiting in RunOffTheEventLoop: what a timer would start must wait too.
bool WaitingForWork();

// A read run as RunOffTheEventLoop runs work, for the calling handler as if it ran on its own
// thread: read's value, or its exception; after the user cancelled, cancelled is thrown, as a
// failure of the read would be. read must own everything it uses.
template <typename Read, typename Error>
std::invoke_result_t<Read, std::stop_token> WaitForRead(QWidget* window, Boxes& boxes, const QString& text, Read read,
                                                        const Error& cancelled) {
  using Result = std::invoke_result_t<Read, std::stop_token>;
  auto answer = std::make_shared<std::optional<Result>>();
  const bool ended = RunOffTheEventLoop(window, boxes, text, [answer, read = std::move(read)](std::stop_token stop) {
    answer->emplace(read(std::move(stop)));
  });
  if (!ended) throw cancelled;
  return std::move(**answer);
}

// A wait that the window's own thread makes in short steps, such as a write waiting for another
// writer's lock on the things file: between the steps Step keeps the windows painting while no
// user input but the progress box's reaches them (as RunOffTheEventLoop does), and shows the box
// with the text once the wait has lasted boxes.progressDelay(); its Cancel asks stop to stop.
// The wait is over once Step has not been called for a moment: the box goes, and ended runs
// (from the event loop, after which the object may be deleted).
class SteppedWait : public QObject {
 public:
  SteppedWait(QWidget* window, Boxes& boxes, QString text, std::stop_source stop, std::function<void()> ended);
  ~SteppedWait() override;
  SteppedWait(const SteppedWait&) = delete;
  SteppedWait& operator=(const SteppedWait&) = delete;

  void Step();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tolvek
