// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FrameDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <utility>

#include "ui/BackgroundWork.h"

namespace tolvek {

// Queues one job that reads the frames in order, cuts, scales and converts each, and posts it to
// onFrame, then posts the count to onEnd. The cancelled flag is looked at in two places: in the
// loop to stop decoding, and at delivery to drop what was posted before the cancelling.
void DecodeFramesOffThread(FrameRequest request, std::function<void(int, QImage, int)> onFrame,
                           std::function<void(int)> onEnd) {
  // Copied out first because request is moved into the job within the same call.
  const int priority = request.priority;
  BackgroundWork::Queue(
      [request = std::move(request), onFrame = std::move(onFrame), onEnd = std::move(onEnd)](std::stop_token stop) {
        const auto cancelled = request.cancelled;
        auto post = [&stop, cancelled](std::function<void()> work) {
          BackgroundWork::Deliver(stop, [cancelled, work = std::move(work)] {
            if (!cancelled->load()) work();
          });
        };
        // Wraps the bytes without copying them; the request held by the job keeps them alive while
        // the reader runs.
        QByteArray data = QByteArray::fromRawData(request.bytes->data(), static_cast<qsizetype>(request.bytes->size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        int decoded = 0;
        while (decoded < request.frames && !cancelled->load() && !stop.stop_requested()) {
          QImage composed;
          if (!reader.read(&composed)) break;
          const int delay = reader.nextImageDelay();
          QImage kept = composed.copy(request.keep);
          if (request.scaleTo.isValid())
            kept = kept.scaled(request.scaleTo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
          kept = kept.convertToFormat(QImage::Format_ARGB32_Premultiplied);
          // The reader composes the next frame on the same pixels; holding them would copy them.
          composed = QImage();
          post([onFrame, index = decoded, kept = std::move(kept), delay] { onFrame(index, kept, delay); });
          ++decoded;
        }
        // Posted after a cancelled loop as well, but the check in post then drops it.
        post([onEnd, decoded] { onEnd(decoded); });
      },
      priority);
}

}  // namespace tolvek
