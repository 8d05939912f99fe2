// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QRect>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace tolvek {

// What to decode off the window's thread: the first `frames` frames of a GIF, each composed by
// Qt's reader and cut to `keep` at once, so that only the part shown is kept; and, when scaleTo
// is valid, scaled down to it.
struct FrameRequest {
  std::shared_ptr<const std::string> bytes;
  QRect keep;
  int frames = 0;
  // Set by the requester when it no longer wants the frames: the work stops before the next frame
  // and nothing more is handed back.
  std::shared_ptr<std::atomic<bool>> cancelled;
  // Requests of a higher priority start first.
  int priority = 0;
  QSize scaleTo;
};

// Decodes as queued work of the windows' pool (BackgroundWork::Queue), so that at most
// BackgroundWork::kQueuedAtOnce of Qt's frame decoders (each holding one composed frame) live at a
// time, whatever the number of requests.
// Each frame decoded, converted to premultiplied ARGB, is handed to onFrame (its index, the cut
// frame, the GIF delay in ms Qt's reader gives) and the end of the work to onEnd (how many frames
// were decoded: fewer than asked when Qt's decoder refused one), both on the thread of the
// application object and only while the request is not cancelled.
void DecodeFramesOffThread(FrameRequest request, std::function<void(int index, QImage frame, int delayMs)> onFrame,
                           std::function<void(int decoded)> onEnd);

}  // namespace tolvek
