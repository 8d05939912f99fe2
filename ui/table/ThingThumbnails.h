// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first frames of things' pictures at thumbnail size, read and decoded when a view first asks
// for them and kept in a small cache bounded in bytes. Nothing is read or decoded on the thread
// that asks (the view's, while it paints): a picture not known yet is read from the catalogue or
// decoded from its section as work of the windows' pool, one batch of pictures at a time (so a
// hung catalogue holds one thread), while the view shows a placeholder; its row is told once it
// is known.
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/Catalogue.h"
#include "sheet/FileSnapshot.h"

namespace tolvek {

class ThingThumbnails : public QObject {
  Q_OBJECT

 public:
  // The size of a thumbnail's longer side, in pixels.
  static constexpr int kSide = 32;
  // Pictures larger than this many pixels are not decoded for a thumbnail.
  static constexpr std::int64_t kLargestPicture = 4096 * 4096;
  // Pictures asked for and not started, at most: past it the one asked longest ago is forgotten
  // (it has scrolled out of sight; shown again, it is asked for again).
  static constexpr std::size_t kMostWaiting = 256;
  // Pictures read or decoded by one piece of work, in turn: about a page of the table.
  static constexpr std::size_t kBatch = 32;

  // The catalogue stock pictures come from, asked when a read starts; the read runs on a copy.
  using CatalogueSource = std::function<Catalogue()>;

  // No catalogue source: stock pictures show as none.
  explicit ThingThumbnails(CatalogueSource catalogue, int cacheBytes = 2 * 1024 * 1024, QObject* parent = nullptr);
  // Ends the read under way without waiting for it (a hung Jet reader is killed).
  ~ThingThumbnails() override;
  ThingThumbnails(const ThingThumbnails&) = delete;
  ThingThumbnails& operator=(const ThingThumbnails&) = delete;

  // The first frame of the thing's picture (the custom one of its section when imageId is 0,
  // else the catalogue's), scaled to fit kSide: a null pixmap when there is none or it does not
  // decode, Placeholder() while it is read or decoded and after its read failed. A picture not
  // known yet is asked for, and firstFrameReady(row) follows once it is known. The section is
  // one of the snapshot's. Never throws, never waits.
  QPixmap FirstFrame(std::shared_ptr<const sheet::FileSnapshot> snapshot, const sheet::SnapshotSection& section,
                     std::int32_t imageId, int row);

  // Whether the catalogue has a row with that ImageID, as far as a read of it has told: nothing
  // until one has (FirstFrame asks for it). Never reads.
  std::optional<bool> CatalogueHasRow(std::int32_t imageId) const;

  // What a cell shows for a picture not read yet, or whose read failed.
  static const QPixmap& Placeholder();

  // Forgets every thumbnail and every picture asked for; the read under way is ended.
  void Clear();
  // The sections shown are those of a new snapshot: what was known by their places (and the rows
  // waiting) is forgotten, the thumbnails themselves (known by their bytes) are kept.
  void ForgetSections();
  qsizetype CachedBytes() const { return cache_.totalCost() + stock_.totalCost(); }
  // Whether a picture is being read or decoded, or waits to be.
  bool Busy() const { return !pending_.isEmpty(); }

  // The first frame of GIF bytes at thumbnail size; null when they do not decode or are too large.
  // Safe on any thread.
  static QImage Decode(const std::string& gif);

 signals:
  // The picture the row (as FirstFrame was told it) shows is known now.
  void firstFrameReady(int row);

 private:
  struct Wanted {
    QString key;
    std::int32_t imageId = 0;
    std::shared_ptr<const sheet::FileSnapshot> snapshot;  // keeps the section's bytes
    sheet::SnapshotSection section;
    std::optional<Catalogue> catalogue;  // a stock picture's, once its read starts
  };
  struct Outcome {
    QImage frame;
    bool failed = false;
    bool notRead = false;
    bool withoutRow = false;  // the catalogue has no row with the ImageID
  };

  QString CustomKey(const sheet::SnapshotSection& section);
  void Want(Wanted wanted, int row);
  void StartNext();
  void Arrived(const QString& key, std::int32_t imageId, const Outcome& outcome);
  void StopReading();

  CatalogueSource catalogue_;
  QCache<QString, QPixmap> cache_;
  QCache<std::int32_t, QPixmap> stock_;
  // The stock ImageIDs that reads found no catalogue row for, and those they found one for.
  QSet<std::int32_t> withoutRow_;
  QSet<std::int32_t> withRow_;
  struct KnownKey {
    std::size_t size;
    QString key;
  };
  std::unordered_map<const char*, KnownKey> keys_;

  // Keys waiting or under way, the rows to tell for each, and those not started (the newest last).
  QSet<QString> pending_;
  QHash<QString, std::vector<int>> rows_;
  std::deque<Wanted> waiting_;
  std::optional<std::stop_source> underWay_;
  bool startScheduled_ = false;
};

}  // namespace tolvek
