// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BackgroundRead.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "ui/BackgroundWork.h"
#include "ui/Boxes.h"

namespace tolvek {
namespace {

int waiting = 0;

// Work that ends within a few milliseconds is waited for without the event loop, which would only
// repaint what is about to change.
constexpr std::chrono::milliseconds kQuietWait{10};

// What the worker and the waiting handler share; the worker keeps it after a cancel.
struct Shared {
  std::mutex mutex;
  std::condition_variable endedChange;
  // Told when the work has ended, while the handler waits in it.
  QEventLoop* waiter = nullptr;
  bool ended = false;
  std::exception_ptr error;
};

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close: return true;
    default: return false;
  }
}

// Keeps the user's input from every window of the application but the progress box while it
// lives; paint, resize, timer and the other events pass.
class InputBlock : public QObject {
 public:
  InputBlock() { qApp->installEventFilter(this); }
  ~InputBlock() override { qApp->removeEventFilter(this); }
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

  void LetThrough(QObject* box) { box_ = box; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!IsUserInput(event->type()) || IsInBox(receiver)) return false;
    // A close event that is let go unhandled would still close: it is refused instead.
    event->ignore();
    return true;
  }

 private:
  bool IsInBox(const QObject* receiver) const {
    const QObject* box = box_.data();
    if (box == nullptr) return false;
    const auto* boxWidget = qobject_cast<const QWidget*>(box);
    const QWindow* boxWindow = boxWidget != nullptr ? boxWidget->windowHandle() : nullptr;
    for (const QObject* o = receiver; o != nullptr; o = o->parent()) {
      if (o == box || (boxWindow != nullptr && o == boxWindow)) return true;
    }
    return false;
  }

  QPointer<QObject> box_;
};

}  // namespace

bool WaitingForWork() { return waiting > 0; }

bool RunOffTheEventLoop(QWidget* window, Boxes& boxes, const QString& text, std::function<void(std::stop_token)> work) {
  auto shared = std::make_shared<Shared>();
  std::stop_source stop = BackgroundWork::StartNow([shared, work = std::move(work)](std::stop_token token) {
    std::exception_ptr error;
    try {
      work(std::move(token));
    } catch (...) {
      error = std::current_exception();
    }
    const std::lock_guard lock(shared->mutex);
    shared->ended = true;
    shared->error = error;
    shared->endedChange.notify_all();
    if (shared->waiter != nullptr) QMetaObject::invokeMethod(shared->waiter, &QEventLoop::quit, Qt::QueuedConnection);
  });

  QEventLoop loop;
  bool endedAtOnce = false;
  {
    std::unique_lock lock(shared->mutex);
    endedAtOnce = shared->endedChange.wait_for(lock, kQuietWait, [&] { return shared->ended; });
    if (!endedAtOnce) shared->waiter = &loop;
  }
  if (endedAtOnce) {
    if (shared->error) std::rethrow_exception(shared->error);
    return true;
  }

  InputBlock block;
  ++waiting;
  std::unique_ptr<QObject> box;
  QTimer progress;
  progress.setSingleShot(true);
  progress.setTimerType(Qt::PreciseTimer);
  QObject::connect(&progress, &QTimer::timeout, &loop, [&] {
    box = boxes.progressBox(window, text, [&loop] { loop.quit(); });
    block.LetThrough(box.get());
  });
  progress.start(boxes.progressDelay());
  // A quit the worker posted before the loop ran is carried out once it runs.
  loop.exec();
  --waiting;
  progress.stop();
  box.reset();

  const std::lock_guard lock(shared->mutex);
  shared->waiter = nullptr;
  if (!shared->ended) {
    // Cancelled (or every event loop told to end): the work's outcome is dropped.
    stop.request_stop();
    return false;
  }
  if (shared->error) std::rethrow_exception(shared->error);
  return true;
}

struct SteppedWait::Parts {
  Parts(QWidget* over, Boxes& shownBy, QString shownText, std::stop_source stopping, std::function<void()> onEnd)
      : window(over), boxes(shownBy), text(std::move(shownText)), stop(std::move(stopping)), ended(std::move(onEnd)) {}

  QWidget* window;
  Boxes& boxes;
  QString text;
  std::stop_source stop;
  std::function<void()> ended;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastStep = start;
  InputBlock block;
  std::unique_ptr<QObject> box;
  QTimer watch;
};

SteppedWait::SteppedWait(QWidget* window, Boxes& boxes, QString text, std::stop_source stop,
                         std::function<void()> ended)
    : parts_(std::make_unique<Parts>(window, boxes, std::move(text), std::move(stop), std::move(ended))) {
  ++waiting;
  // Steps come every few milliseconds while the wait goes on; a pause of a tenth of a second
  // means it is over (the lock was taken, or the wait gave up).
  parts_->watch.setInterval(50);
  QObject::connect(&parts_->watch, &QTimer::timeout, this, [this] {
    if (std::chrono::steady_clock::now() - parts_->lastStep < std::chrono::milliseconds(100)) return;
    parts_->watch.stop();
    parts_->box.reset();
    if (parts_->ended) parts_->ended();
  });
  parts_->watch.start();
}

SteppedWait::~SteppedWait() { --waiting; }

void SteppedWait::Step() {
  Parts& parts = *parts_;
  parts.lastStep = std::chrono::steady_clock::now();
  if (parts.box == nullptr && parts.lastStep - parts.start >= parts.boxes.progressDelay()) {
    parts.box =
        parts.boxes.progressBox(parts.window, parts.text, [stop = parts.stop]() mutable { stop.request_stop(); });
    parts.block.LetThrough(parts.box.get());
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace tolvek
