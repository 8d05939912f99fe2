// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one pool of threads on which the windows do their background work: catalogue reads, the
// decoding of large pictures, the things table's thumbnails. No thread of it outlives the
// application object: when that ends, every piece of work is told to stop and is waited for.
#include <chrono>
#include <functional>
#include <stop_token>

namespace tolvek {

class BackgroundWork {
 public:
  // A piece of work: it owns everything it uses (it may outlive whoever started it) and ends
  // soon once a stop is requested through its token, as the catalogue's reads do.
  using Work = std::function<void(std::stop_token)>;

  // How many queued pieces run at a time: the decoders and readers that hold large pictures are
  // bounded by it, whatever the number of requests.
  static constexpr int kQueuedAtOnce = 2;
  // How long the end of the application waits for work told to stop.
  static constexpr std::chrono::milliseconds kEndWait{5000};

  // Runs work after what is queued before it at the same or a higher priority, at most
  // kQueuedAtOnce at a time. The source cancels it: work not started yet never starts.
  static std::stop_source Queue(Work work, int priority = 0);
  // Runs work on a thread at once, whatever is queued: for work a handler waits for.
  static std::stop_source StartNow(Work work);
  // Runs deliver on the application's thread soon after, unless a stop was requested through
  // the token by then (looked at there, so a requester that stops on that thread is never
  // called after). May be called on any thread; dropped once the application is ending.
  static void Deliver(std::stop_token token, std::function<void()> deliver);

  // Requests the stop of every piece of work, queued or running, drops what has not started and
  // waits at most bound for the rest; true when all of it ended. The application's end does this.
  static bool StopAll(std::chrono::milliseconds bound = kEndWait);
  // Pieces of work started or queued and not ended yet.
  static int Unfinished();
};

}  // namespace tolvek
