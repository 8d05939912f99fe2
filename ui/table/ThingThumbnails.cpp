// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/ThingThumbnails.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QMetaObject>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <exception>
#include <iterator>
#include <string_view>
#include <utility>

#include "sheet/ThingPicture.h"
#include "sheet/ThingRows.h"
#include "ui/BackgroundWork.h"

namespace tolvek {
namespace {

// Below the window's own decoding of the pictures it shows.
constexpr int kThumbnailPriority = -1;

// A picture that does not decode is remembered too, at a cost that bounds how many such are kept.
int CostOf(const QPixmap& pixmap) { return std::max(256, pixmap.width() * pixmap.height() * 4); }

QString StockKey(std::int32_t imageId) { return QStringLiteral("stock ") + QString::number(imageId); }

// Whether the section may hold a custom picture: only one with an ImageNum key can.
bool MayHoldCustomPicture(std::string_view bytes) {
  constexpr std::string_view kKey = "imagenum";
  return std::search(bytes.begin(), bytes.end(), kKey.begin(), kKey.end(), [](char byte, char key) {
           return std::tolower(static_cast<unsigned char>(byte)) == key;
         }) != bytes.end();
}

}  // namespace

ThingThumbnails::ThingThumbnails(CatalogueSource catalogue, int cacheBytes, QObject* parent)
    : QObject(parent), catalogue_(std::move(catalogue)), cache_(cacheBytes), stock_(cacheBytes / 4) {}

ThingThumbnails::~ThingThumbnails() { StopReading(); }

const QPixmap& ThingThumbnails::Placeholder() {
  static const QPixmap placeholder = [] {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
    painter.drawRect(QRect(2, 2, kSide - 5, kSide - 5));
    return pixmap;
  }();
  return placeholder;
}

QImage ThingThumbnails::Decode(const std::string& gif) {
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
  return frame;
}

QString ThingThumbnails::CustomKey(const sheet::SnapshotSection& section) {
  // The section's bytes name this version of the thing: a changed picture gets a new entry.
  // The hash is worked out once per section of a snapshot, not at every paint.
  auto known = keys_.find(section.bytes.data());
  if (known == keys_.end() || known->second.size != section.bytes.size()) {
    if (keys_.size() > 4096) keys_.clear();
    const QString hashed = QString::fromLatin1(sheet::ShortHash(section.bytes)) + QString::number(section.bytes.size());
    known = keys_.insert_or_assign(section.bytes.data(), KnownKey{section.bytes.size(), hashed}).first;
  }
  return known->second.key;
}

QPixmap ThingThumbnails::FirstFrame(std::shared_ptr<const sheet::FileSnapshot> snapshot,
                                    const sheet::SnapshotSection& section, std::int32_t imageId, int row) {
  try {
    if (imageId != 0) {
      if (const QPixmap* cached = stock_.object(imageId)) return *cached;
      if (!catalogue_) return {};
      Want({StockKey(imageId), imageId, std::move(snapshot), section, std::nullopt}, row);
      return Placeholder();
    }
    const QString key = CustomKey(section);
    if (const QPixmap* cached = cache_.object(key)) return *cached;
    if (!MayHoldCustomPicture(section.bytes)) {
      cache_.insert(key, new QPixmap, CostOf(QPixmap()));
      return {};
    }
    Want({key, 0, std::move(snapshot), section, std::nullopt}, row);
    return Placeholder();
  } catch (const std::exception&) {
    return {};
  }
}

void ThingThumbnails::Want(Wanted wanted, int row) {
  std::vector<int>& rows = rows_[wanted.key];
  if (row >= 0 && std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
  if (pending_.contains(wanted.key)) {
    // Asked again while it waits: it is shown now, so it goes first.
    const auto waiting =
        std::find_if(waiting_.begin(), waiting_.end(), [&](const Wanted& other) { return other.key == wanted.key; });
    if (waiting != waiting_.end() && waiting + 1 != waiting_.end()) {
      Wanted moved = std::move(*waiting);
      waiting_.erase(waiting);
      waiting_.push_back(std::move(moved));
    }
    return;
  }
  pending_.insert(wanted.key);
  waiting_.push_back(std::move(wanted));
  if (waiting_.size() > kMostWaiting) {
    pending_.remove(waiting_.front().key);
    rows_.remove(waiting_.front().key);
    waiting_.pop_front();
  }
  // Once the paint that asked is done, so that the cells it painted go as one batch.
  if (!startScheduled_) {
    startScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          startScheduled_ = false;
          StartNext();
        },
        Qt::QueuedConnection);
  }
}

void ThingThumbnails::StartNext() {
  if (underWay_ || waiting_.empty()) return;
  // The last asked for, in the order they were asked for.
  const std::size_t count = std::min(kBatch, waiting_.size());
  std::vector<Wanted> batch(std::make_move_iterator(waiting_.end() - static_cast<std::ptrdiff_t>(count)),
                            std::make_move_iterator(waiting_.end()));
  waiting_.resize(waiting_.size() - count);
  for (Wanted& wanted : batch) {
    if (wanted.imageId != 0) wanted.catalogue = catalogue_();
  }
  underWay_ = BackgroundWork::Queue(
      [this, batch = std::move(batch)](std::stop_token stop) {
        bool catalogueFailed = false;
        for (const Wanted& wanted : batch) {
          if (stop.stop_requested()) break;
          Outcome outcome;
          try {
            if (wanted.catalogue && catalogueFailed) {
              // A catalogue that failed one read (hung, say) is not read again for the rest of the
              // batch: those pictures are asked for again when their cells next paint.
              outcome.notRead = true;
            } else if (wanted.catalogue) {
              const std::optional<std::string> gif = wanted.catalogue->WithCancel(stop).PictureByID(wanted.imageId);
              if (gif) outcome.frame = Decode(*gif);
              outcome.withoutRow = !gif;
            } else {
              outcome.frame = Decode(sheet::PictureOf(wanted.section).bytes);
            }
          } catch (const std::exception&) {
            // As every catalogue read made while a thing is shown: no message, the placeholder stays.
            outcome.failed = true;
            catalogueFailed = catalogueFailed || wanted.catalogue.has_value();
          }
          // Delivered only while the stop is not requested: this object is still there then.
          BackgroundWork::Deliver(
              stop, [this, key = wanted.key, imageId = wanted.imageId, outcome] { Arrived(key, imageId, outcome); });
        }
        BackgroundWork::Deliver(stop, [this] {
          underWay_.reset();
          StartNext();
        });
      },
      kThumbnailPriority);
}

void ThingThumbnails::Arrived(const QString& key, std::int32_t imageId, const Outcome& outcome) {
  if (outcome.notRead) {
    pending_.remove(key);
    rows_.remove(key);
    return;
  }
  if (imageId != 0 && !outcome.failed) (outcome.withoutRow ? withoutRow_ : withRow_).insert(imageId);
  if (pending_.remove(key)) {
    auto* pixmap = new QPixmap(outcome.failed ? Placeholder() : QPixmap::fromImage(outcome.frame));
    const int cost = CostOf(*pixmap);
    if (imageId != 0) {
      stock_.insert(imageId, pixmap, cost);
    } else {
      cache_.insert(key, pixmap, cost);
    }
  }
  for (const int row : rows_.take(key)) emit firstFrameReady(row);
}

std::optional<bool> ThingThumbnails::CatalogueHasRow(std::int32_t imageId) const {
  if (withoutRow_.contains(imageId)) return false;
  if (withRow_.contains(imageId)) return true;
  return std::nullopt;
}

void ThingThumbnails::StopReading() {
  if (underWay_) underWay_->request_stop();
  underWay_.reset();
  waiting_.clear();
  pending_.clear();
  rows_.clear();
}

void ThingThumbnails::Clear() {
  StopReading();
  cache_.clear();
  stock_.clear();
  withoutRow_.clear();
  withRow_.clear();
  keys_.clear();
}

void ThingThumbnails::ForgetSections() {
  keys_.clear();
  rows_.clear();
}

}  // namespace tolvek
