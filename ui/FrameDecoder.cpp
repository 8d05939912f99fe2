/*
 * Decodes GIF frames on a small thread pool and hands them back as queued calls on the thread the
 * pool object lives in. The cancel flag is tested before each frame is decoded and again when a
 * queued call runs, so results already waiting are dropped too.
 */
#include "ui/FrameDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImageReader>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>
#include <utility>

namespace tolvek {
namespace {

constexpr int kDecodingThreads = 2;

QThreadPool& Pool() {
  // The QPointer turns null when the application object deletes the pool, so a later call makes a
  // new one.
  static QPointer<QThreadPool> pool;
  if (!pool) {
    // Owned by the application object, whose end waits for the decoding under way.
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setMaxThreadCount(kDecodingThreads);
  }
  return *pool;
}

}  // namespace

void DecodeFramesOffThread(FrameRequest request, std::function<void(int, QImage, int)> onFrame,
                           std::function<void(int)> onEnd) {
  QThreadPool& pool = Pool();
  QObject* home = &pool;
  // Read before the request is moved into the lambda below.
  const int priority = request.priority;
  pool.start(
      [home, request = std::move(request), onFrame = std::move(onFrame), onEnd = std::move(onEnd)] {
        const auto cancelled = request.cancelled;
        auto post = [home, cancelled](std::function<void()> work) {
          QMetaObject::invokeMethod(
              home,
              [cancelled, work = std::move(work)] {
                if (!cancelled->load()) work();
              },
              Qt::QueuedConnection);
        };
        // The array borrows the bytes without copying; the request held by the lambda keeps them
        // alive. Both bytes and cancelled must be non-null, as they are dereferenced unchecked.
        QByteArray data = QByteArray::fromRawData(request.bytes->data(), static_cast<qsizetype>(request.bytes->size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        int decoded = 0;
        while (decoded < request.frames && !cancelled->load()) {
          QImage composed;
          // A failed read ends the loop early: with 10 frames asked for and 4 readable, onEnd gets
          // 4.
          if (!reader.read(&composed)) break;
          const int delay = reader.nextImageDelay();
          QImage kept = composed.copy(request.keep).convertToFormat(QImage::Format_ARGB32_Premultiplied);
          // The reader composes the next frame on the same pixels; holding them would copy them.
          composed = QImage();
          post([onFrame, index = decoded, kept = std::move(kept), delay] { onFrame(index, kept, delay); });
          ++decoded;
        }
        // Posted last to the same object, so it arrives after the frames.
        post([onEnd, decoded] { onEnd(decoded); });
      },
      priority);
}

}  // namespace tolvek
