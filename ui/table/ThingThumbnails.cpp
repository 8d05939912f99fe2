#include "ui/table/ThingThumbnails.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <exception>

#include "sheet/ThingPicture.h"
#include "sheet/ThingRows.h"

namespace tolvek {
namespace {

// A picture that does not decode is remembered too, at a cost that bounds how many such are kept.
int CostOf(const QPixmap& pixmap) { return std::max(256, pixmap.width() * pixmap.height() * 4); }

}  // namespace

ThingThumbnails::ThingThumbnails(StockPicture stockPicture, int cacheBytes)
    : stockPicture_(std::move(stockPicture)), cache_(cacheBytes), stock_(cacheBytes / 4) {}

QPixmap ThingThumbnails::Decode(const std::string& gif) {
  if (gif.empty()) return {};
  QByteArray bytes = QByteArray::fromRawData(gif.data(), static_cast<qsizetype>(gif.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  const QSize size = reader.size();
  if (!size.isValid() || static_cast<std::int64_t>(size.width()) * size.height() > kLargestPicture) return {};
  QImage frame;
  if (!reader.read(&frame) || frame.isNull()) return {};
  if (frame.width() > kSide || frame.height() > kSide)
    frame = frame.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return QPixmap::fromImage(frame);
}

QPixmap ThingThumbnails::FirstFrame(const sheet::SnapshotSection& section, std::int32_t imageId) {
  try {
    if (imageId != 0) {
      if (const QPixmap* cached = stock_.object(imageId)) return *cached;
      std::optional<std::string> gif = stockPicture_ ? stockPicture_(imageId) : std::nullopt;
      auto* pixmap = new QPixmap(gif ? Decode(*gif) : QPixmap());
      const QPixmap shown = *pixmap;
      stock_.insert(imageId, pixmap, CostOf(shown));
      return shown;
    }
    // The section's bytes name this version of the thing: a changed picture gets a new entry.
    // The hash is worked out once per section of a snapshot, not at every paint.
    auto known = keys_.find(section.bytes.data());
    if (known == keys_.end() || known->second.size != section.bytes.size()) {
      if (keys_.size() > 4096) keys_.clear();
      const QString hashed =
          QString::fromLatin1(sheet::ShortHash(section.bytes)) + QString::number(section.bytes.size());
      known = keys_.insert_or_assign(section.bytes.data(), KnownKey{section.bytes.size(), hashed}).first;
    }
    const QString key = known->second.key;
    if (const QPixmap* cached = cache_.object(key)) return *cached;
    auto* pixmap = new QPixmap(Decode(sheet::PictureOf(section).bytes));
    const QPixmap shown = *pixmap;
    cache_.insert(key, pixmap, CostOf(shown));
    return shown;
  } catch (const std::exception&) {
    return {};
  }
}

void ThingThumbnails::Clear() {
  cache_.clear();
  stock_.clear();
  keys_.clear();
}

}  // namespace tolvek
