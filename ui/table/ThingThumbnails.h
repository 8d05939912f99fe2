#pragma once
// The first frames of things' pictures at thumbnail size, decoded when a view first asks for
// them and kept in a small cache bounded in bytes.
#include <QCache>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "sheet/FileSnapshot.h"

namespace tolvek {

class ThingThumbnails {
 public:
  // The size of a thumbnail's longer side, in pixels.
  static constexpr int kSide = 32;
  // Pictures larger than this many pixels are not decoded for a thumbnail.
  static constexpr std::int64_t kLargestPicture = 4096 * 4096;

  // The GIF bytes of a stock picture of the catalogue, nothing when it has none; may throw.
  using StockPicture = std::function<std::optional<std::string>(std::int32_t imageId)>;

  explicit ThingThumbnails(StockPicture stockPicture, int cacheBytes = 2 * 1024 * 1024);

  // The first frame of the thing's picture (the custom one of its section when imageId is 0,
  // else the catalogue's), scaled to fit kSide; a null pixmap when there is none or it does not
  // decode. Never throws.
  QPixmap FirstFrame(const sheet::SnapshotSection& section, std::int32_t imageId);

  // Forgets every thumbnail.
  void Clear();
  // The sections shown are those of a new snapshot: what was known by their places is forgotten,
  // the thumbnails themselves (known by their bytes) are kept.
  void ForgetSections() { keys_.clear(); }
  qsizetype CachedBytes() const { return cache_.totalCost(); }

  // The first frame of GIF bytes at thumbnail size; null when they do not decode or are too large.
  static QPixmap Decode(const std::string& gif);

 private:
  StockPicture stockPicture_;
  QCache<QString, QPixmap> cache_;
  QCache<std::int32_t, QPixmap> stock_;
  struct KnownKey {
    std::size_t size;
    QString key;
  };
  std::unordered_map<const char*, KnownKey> keys_;
};

}  // namespace tolvek
