// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/BackgroundWork.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tolvek {
namespace {

// Threads for work started at once as well as the queued lanes: a handler waits for each of the
// former, so there are only ever a few.
constexpr int kThreads = 16;

struct QueuedWork {
  BackgroundWork::Work work;
  std::stop_source stop;
  int priority = 0;
  std::uint64_t id = 0;  // also the order of queuing
};

// What the pool's threads use: it lives while any of them does, even past the pool.
struct WorkState {
  std::mutex mutex;
  std::vector<QueuedWork> queue;
  int lanesRunning = 0;
  std::uint64_t nextId = 1;
  std::unordered_map<std::uint64_t, std::stop_source> unfinished;

  void Ended(std::uint64_t id) {
    const std::lock_guard lock(mutex);
    unfinished.erase(id);
  }
};

void RunGuarded(const BackgroundWork::Work& work, std::stop_token token) {
  try {
    work(std::move(token));
  } catch (...) {
    // Work reports its own failures; one that escapes must not end the thread.
  }
}

// A queued lane: runs queued work, the highest priority first, until none is left.
void RunLane(const std::shared_ptr<WorkState>& state) {
  for (;;) {
    QueuedWork next;
    {
      const std::lock_guard lock(state->mutex);
      if (state->queue.empty()) {
        --state->lanesRunning;
        return;
      }
      const auto best = std::min_element(state->queue.begin(), state->queue.end(), [](const auto& a, const auto& b) {
        return a.priority != b.priority ? a.priority > b.priority : a.id < b.id;
      });
      next = std::move(*best);
      state->queue.erase(best);
    }
    if (!next.stop.stop_requested()) RunGuarded(next.work, next.stop.get_token());
    next.work = nullptr;  // what it holds goes before the work counts as ended
    state->Ended(next.id);
  }
}

// The pool, a child of the application object; deliveries go to it.
class WorkPool : public QObject {
 public:
  explicit WorkPool(QObject* application) : QObject(application), pool_(new QThreadPool) {
    pool_->setMaxThreadCount(kThreads);
  }

  ~WorkPool() override;
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  std::stop_source Queue(BackgroundWork::Work work, int priority) {
    std::stop_source stop;
    bool startLane = false;
    {
      const std::lock_guard lock(state_->mutex);
      const std::uint64_t id = state_->nextId++;
      state_->unfinished.emplace(id, stop);
      state_->queue.push_back({std::move(work), stop, priority, id});
      if (state_->lanesRunning < BackgroundWork::kQueuedAtOnce) {
        ++state_->lanesRunning;
        startLane = true;
      }
    }
    if (startLane) pool_->start([state = state_] { RunLane(state); });
    return stop;
  }

  std::stop_source StartNow(BackgroundWork::Work work) {
    std::stop_source stop;
    std::uint64_t id = 0;
    {
      const std::lock_guard lock(state_->mutex);
      id = state_->nextId++;
      state_->unfinished.emplace(id, stop);
    }
    pool_->start([state = state_, work = std::move(work), stop, id]() mutable {
      RunGuarded(work, stop.get_token());
      work = nullptr;
      state->Ended(id);
    });
    return stop;
  }

  bool StopAll(std::chrono::milliseconds bound) {
    std::vector<QueuedWork> dropped;
    {
      const std::lock_guard lock(state_->mutex);
      for (auto& [id, stop] : state_->unfinished) stop.request_stop();
      dropped.swap(state_->queue);
      for (const QueuedWork& queued : dropped) state_->unfinished.erase(queued.id);
    }
    dropped.clear();
    return pool_->waitForDone(static_cast<int>(bound.count()));
  }

  int Unfinished() const {
    const std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->unfinished.size());
  }

 private:
  std::shared_ptr<WorkState> state_ = std::make_shared<WorkState>();
  QThreadPool* pool_;  // deleted only once its threads have ended: deleting it waits for them
};

// The pool deliveries go to, guarded so that a thread never posts to it while it goes.
std::mutex homeMutex;
WorkPool* home = nullptr;

WorkPool::~WorkPool() {
  {
    const std::lock_guard lock(homeMutex);
    home = nullptr;
  }
  // A thread still blocked after the wait is left to the end of the process rather than waited
  // for without end; what it uses it holds itself.
  if (StopAll(BackgroundWork::kEndWait)) delete pool_;
}

// The pool of this application, made on first use on the application's thread; none without an
// application object, or once it is ending.
WorkPool* Pool() {
  const std::lock_guard lock(homeMutex);
  if (home == nullptr && QCoreApplication::instance() != nullptr && !QCoreApplication::closingDown()) {
    home = new WorkPool(QCoreApplication::instance());
  }
  return home;
}

}  // namespace

std::stop_source BackgroundWork::Queue(Work work, int priority) {
  if (WorkPool* pool = Pool()) return pool->Queue(std::move(work), priority);
  std::stop_source none;
  none.request_stop();
  return none;
}

std::stop_source BackgroundWork::StartNow(Work work) {
  if (WorkPool* pool = Pool()) return pool->StartNow(std::move(work));
  std::stop_source none;
  none.request_stop();
  return none;
}

void BackgroundWork::Deliver(std::stop_token token, std::function<void()> deliver) {
  const std::lock_guard lock(homeMutex);
  if (home == nullptr || token.stop_requested()) return;
  QMetaObject::invokeMethod(
      home,
      [token = std::move(token), deliver = std::move(deliver)] {
        if (!token.stop_requested()) deliver();
      },
      Qt::QueuedConnection);
}

bool BackgroundWork::StopAll(std::chrono::milliseconds bound) {
  WorkPool* pool = nullptr;
  {
    const std::lock_guard lock(homeMutex);
    pool = home;
  }
  return pool == nullptr || pool->StopAll(bound);
}

int BackgroundWork::Unfinished() {
  const std::lock_guard lock(homeMutex);
  return home != nullptr ? home->Unfinished() : 0;
}

}  // namespace tolvek
