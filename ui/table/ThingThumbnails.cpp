#include "ui/table/ThingThumbnails.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <exception>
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
      Want({StockKey(imageId), imageId, std::move(snapshot), section}, row);
      return Placeholder();
    }
    if (!MayHoldCustomPicture(section.bytes)) return {};
    const QString key = CustomKey(section);
    if (const QPixmap* cached = cache_.object(key)) return *cached;
    Want({key, 0, std::move(snapshot), section}, row);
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
  StartNext();
}

void ThingThumbnails::StartNext() {
  if (underWay_ || waiting_.empty()) return;
  Wanted next = std::move(waiting_.back());
  waiting_.pop_back();
  const QString key = next.key;
  const std::int32_t imageId = next.imageId;
  std::optional<Catalogue> catalogue;
  if (imageId != 0) catalogue = catalogue_();
  underWay_ = BackgroundWork::Queue(
      [this, key, imageId, catalogue = std::move(catalogue), next = std::move(next)](std::stop_token stop) {
        Outcome outcome;
        try {
          if (catalogue) {
            const std::optional<std::string> gif = catalogue->WithCancel(stop).PictureByID(imageId);
            if (gif) outcome.frame = Decode(*gif);
          } else {
            outcome.frame = Decode(sheet::PictureOf(next.section).bytes);
          }
        } catch (const std::exception&) {
          // As every catalogue read made while a thing is shown: no message, the placeholder stays.
          outcome.failed = true;
        }
        // Delivered only while the stop is not requested: this object is still there then.
        BackgroundWork::Deliver(stop, [this, key, imageId, outcome] { Arrived(key, imageId, outcome); });
      },
      kThumbnailPriority);
}

void ThingThumbnails::Arrived(const QString& key, std::int32_t imageId, const Outcome& outcome) {
  underWay_.reset();
  if (pending_.remove(key)) {
    auto* pixmap = new QPixmap(outcome.failed ? Placeholder() : QPixmap::fromImage(outcome.frame));
    const int cost = CostOf(*pixmap);
    if (imageId != 0) {
      stock_.insert(imageId, pixmap, cost);
    } else {
      cache_.insert(key, pixmap, cost);
    }
  }
  const std::vector<int> rows = rows_.take(key);
  StartNext();
  for (const int row : rows) emit firstFrameReady(row);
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
  keys_.clear();
}

void ThingThumbnails::ForgetSections() {
  keys_.clear();
  rows_.clear();
}

}  // namespace tolvek
