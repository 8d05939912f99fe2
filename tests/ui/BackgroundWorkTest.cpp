// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' one pool of background threads: queued work runs a few at a time, the highest
// priority first, while work a handler waits for starts at once whatever is queued; a stop drops
// what has not started and its deliveries, and the end of the application waits for the rest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "ui/BackgroundWork.h"

namespace tolvek::test {
namespace {

// Work that holds its thread until it is let go or its stop is requested, as a hung read does.
class Gate {
 public:
  BackgroundWork::Work Holding(int label) {
    return [this, label](std::stop_token stop) {
      std::unique_lock lock(mutex_);
      started_.push_back(label);
      changed_.notify_all();
      changed_.wait(lock, stop, [this] { return open_; });
      if (stop.stop_requested()) ++stopped_;
    };
  }
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  std::vector<int> Started() {
    const std::lock_guard lock(mutex_);
    return started_;
  }
  int Stopped() {
    const std::lock_guard lock(mutex_);
    return stopped_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::vector<int> started_;
  bool open_ = false;
  int stopped_ = 0;
};

bool Eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

TEST(BackgroundWork, QueuedWorkRunsAFewAtATimeByPriorityAndWaitedWorkStartsAtOnce) {
  Gate gate;
  for (int label = 1; label <= BackgroundWork::kQueuedAtOnce; ++label) BackgroundWork::Queue(gate.Holding(label));
  ASSERT_TRUE(Eventually([&] { return gate.Started().size() == BackgroundWork::kQueuedAtOnce; }));
  BackgroundWork::Queue(gate.Holding(10), 0);
  BackgroundWork::Queue(gate.Holding(20), 5);
  std::atomic<bool> waitedRan = false;
  BackgroundWork::StartNow([&](std::stop_token) { waitedRan = true; });
  EXPECT_TRUE(Eventually([&] { return waitedRan.load(); })) << "not held behind the queued work";
  EXPECT_EQ(gate.Started().size(), BackgroundWork::kQueuedAtOnce) << "no more queued work at once";

  gate.Open();
  ASSERT_TRUE(Eventually([&] { return BackgroundWork::Unfinished() == 0; }));
  const std::vector<int> started = gate.Started();
  ASSERT_EQ(started.size(), BackgroundWork::kQueuedAtOnce + 2);
  EXPECT_EQ(started[BackgroundWork::kQueuedAtOnce], 20) << "the higher priority first";
  EXPECT_EQ(started[BackgroundWork::kQueuedAtOnce + 1], 10);
}

TEST(BackgroundWork, AStopDropsWorkNotStartedAndDeliveriesNotYetMade) {
  Gate gate;
  std::vector<std::stop_source> holding;
  for (int label = 1; label <= BackgroundWork::kQueuedAtOnce; ++label)
    holding.push_back(BackgroundWork::Queue(gate.Holding(label)));
  ASSERT_TRUE(Eventually([&] { return gate.Started().size() == BackgroundWork::kQueuedAtOnce; }));
  bool queuedRan = false;
  BackgroundWork::Queue([&](std::stop_token) { queuedRan = true; }).request_stop();

  int delivered = 0;
  std::atomic<bool> posted = false;
  std::stop_source delivering = BackgroundWork::StartNow([&](std::stop_token stop) {
    BackgroundWork::Deliver(stop, [&] { ++delivered; });
    posted = true;
  });
  // Waited for without the event loop, which would take the delivery.
  while (!posted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  delivering.request_stop();
  for (std::stop_source& source : holding) source.request_stop();

  ASSERT_TRUE(Eventually([&] { return BackgroundWork::Unfinished() == 0; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(gate.Stopped(), BackgroundWork::kQueuedAtOnce) << "the holding work saw its stop";
  EXPECT_FALSE(queuedRan);
  EXPECT_EQ(delivered, 0);
}

TEST(BackgroundWork, TheEndStopsEveryPieceOfWorkAndWaitsForIt) {
  Gate gate;
  for (int label = 1; label <= BackgroundWork::kQueuedAtOnce + 3; ++label) BackgroundWork::Queue(gate.Holding(label));
  BackgroundWork::StartNow(gate.Holding(100));
  ASSERT_TRUE(Eventually([&] { return gate.Started().size() == BackgroundWork::kQueuedAtOnce + 1; }));

  EXPECT_TRUE(BackgroundWork::StopAll());
  EXPECT_EQ(BackgroundWork::Unfinished(), 0);
  EXPECT_EQ(gate.Stopped(), BackgroundWork::kQueuedAtOnce + 1);
  EXPECT_EQ(gate.Started().size(), BackgroundWork::kQueuedAtOnce + 1) << "what waited never started";

  // The pool goes on taking work.
  std::atomic<bool> ran = false;
  BackgroundWork::Queue([&](std::stop_token) { ran = true; });
  EXPECT_TRUE(Eventually([&] { return ran.load(); }));
}

}  // namespace
}  // namespace tolvek::test
