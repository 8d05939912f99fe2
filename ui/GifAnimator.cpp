#include "ui/GifAnimator.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "ui/AnimationClock.h"

namespace tolvek {
namespace {
constexpr int kDefaultSide = 105;
constexpr int kShortestDelayMs = 10;
constexpr int kDelayForShortestMs = 100;
}  // namespace

GifAnimator::GifAnimator(QWidget* parent) : QWidget(parent) {
  resize(kDefaultSide, kDefaultSide);
  setFocusPolicy(Qt::NoFocus);
}

GifAnimator::~GifAnimator() {
  if (ticking_) AnimationClock::Instance().Stop(this);
}

int GifAnimator::ShownDelayMs(int gifDelayMs) {
  return gifDelayMs <= kShortestDelayMs ? kDelayForShortestMs : gifDelayMs;
}

void GifAnimator::LoadFromStream(std::string_view bytes) {
  DropDecoder();
  try {
    picture_.LoadFromStream(bytes);
  } catch (...) {
    PictureChanged();
    throw;
  }
  PictureChanged();
}

void GifAnimator::LoadFromFile(const std::string& fileName) {
  DropDecoder();
  try {
    picture_.LoadFromFile(fileName);
  } catch (...) {
    PictureChanged();
    throw;
  }
  PictureChanged();
}

void GifAnimator::Clear() {
  DropDecoder();
  picture_.Clear();
  PictureChanged();
}

void GifAnimator::Assign(GifPicture picture) {
  DropDecoder();
  picture_ = std::move(picture);
  PictureChanged();
}

void GifAnimator::DropDecoder() {
  reader_.reset();
  buffer_.reset();
  data_.clear();
  frames_.clear();
  current_ = 0;
}

void GifAnimator::PictureChanged() {
  if (!picture_.IsEmpty()) {
    const std::string& bytes = picture_.Bytes();
    // The picture keeps its bytes unchanged until the next load, which drops the decoder first.
    data_ = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    buffer_ = std::make_unique<QBuffer>(&data_);
    buffer_->open(QIODevice::ReadOnly);
    reader_ = std::make_unique<QImageReader>(buffer_.get(), "gif");
    DecodeNextFrame();
    if (autoSize_) resize(picture_.ScreenSize());
  }
  UpdateTicking();
  update();
}

bool GifAnimator::DecodeNextFrame() {
  if (!reader_ || static_cast<int>(frames_.size()) >= picture_.FrameCount()) return false;
  QImage image;
  if (!reader_->read(&image)) {
    reader_.reset();
    return false;
  }
  frames_.push_back(
      {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), ShownDelayMs(reader_->nextImageDelay())});
  if (static_cast<int>(frames_.size()) >= picture_.FrameCount()) {
    reader_.reset();
    buffer_.reset();
  }
  return true;
}

int GifAnimator::ShowNextFrame() {
  if (frames_.empty()) return kDelayForShortestMs;
  const auto next = static_cast<std::size_t>(current_) + 1;
  if (next < frames_.size() || DecodeNextFrame()) {
    current_ = static_cast<int>(next);
  } else {
    current_ = 0;
  }
  update();
  return frames_[static_cast<std::size_t>(current_)].delayMs;
}

void GifAnimator::UpdateTicking() {
  const bool run = animate_ && shown_ && !frames_.empty() && picture_.FrameCount() > 1;
  if (run && !ticking_) {
    AnimationClock::Instance().Start(this, frames_[static_cast<std::size_t>(current_)].delayMs);
  } else if (!run && ticking_) {
    AnimationClock::Instance().Stop(this);
  } else if (run) {
    AnimationClock::Instance().Start(this, frames_[static_cast<std::size_t>(current_)].delayMs);
  }
  ticking_ = run;
}

void GifAnimator::setAnimate(bool on) {
  animate_ = on;
  UpdateTicking();
}

void GifAnimator::setAutoSize(bool on) {
  autoSize_ = on;
  if (autoSize_ && !picture_.IsEmpty()) resize(picture_.ScreenSize());
}

void GifAnimator::setCenter(bool on) {
  center_ = on;
  update();
}

void GifAnimator::setTransparent(bool on) {
  transparent_ = on;
  update();
}

void GifAnimator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), palette().window());
  if (frames_.empty()) return;
  const QImage& image = frames_[static_cast<std::size_t>(current_)].image;
  QPoint at(0, 0);
  if (center_) at = QPoint((width() - image.width()) / 2, (height() - image.height()) / 2);
  painter.drawImage(at, image);
}

void GifAnimator::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QWidget::mousePressEvent(event);
}

void GifAnimator::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
  QWidget::mouseReleaseEvent(event);
}

void GifAnimator::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double-click gives no click of its own.
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

void GifAnimator::showEvent(QShowEvent* event) {
  shown_ = true;
  UpdateTicking();
  QWidget::showEvent(event);
}

void GifAnimator::hideEvent(QHideEvent* event) {
  shown_ = false;
  UpdateTicking();
  QWidget::hideEvent(event);
}

}  // namespace tolvek
