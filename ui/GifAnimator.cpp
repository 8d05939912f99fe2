// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GifAnimator.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <utility>

#include "ui/AccessiblePictures.h"
#include "ui/AnimationClock.h"
#include "ui/FrameDecoder.h"

namespace tolvek {
namespace {
// Decodes a GIF and paints its frames, by one of two routes that both fill frames_. Each load,
// Clear and Assign runs DropDecoder, changes picture_ and then calls PictureChanged. That call
// plans and decodes a small picture at once on the window's thread; a large one waits for
// paintEvent, which asks workers for the part in view. framesToKeep_ caps frames_ on both routes,
// and current_ must stay a valid index whenever frames_ is not empty. UpdateTicking matches the
// AnimationClock to that state, and ShowNextFrame moves current_ on.
constexpr int kDefaultSide = 105;
constexpr int kShortestDelayMs = 10;
constexpr int kDelayForShortestMs = 100;
// The first frames of every large picture are decoded before the rest of any.
constexpr int kFirstFramePriority = 1;
}  // namespace

// cancelled_ is never null from here on, so DropDecoder and the destructor store into it without a
// check.
GifAnimator::GifAnimator(QWidget* parent) : QWidget(parent), cancelled_(std::make_shared<std::atomic<bool>>(false)) {
  InstallAccessiblePictures();
  resize(kDefaultSide, kDefaultSide);
  setFocusPolicy(Qt::NoFocus);
}

// Requests hold their own share of the flag, so it outlives the control; their callbacks find the
// QPointer null afterwards and do nothing.
GifAnimator::~GifAnimator() {
  cancelled_->store(true);
  if (ticking_) AnimationClock::Instance().Stop(this);
}

// Works in milliseconds: 0 and 10 become 100, while 20 stays 20. A negative delay becomes 100 too.
int GifAnimator::ShownDelayMs(int gifDelayMs) {
  return gifDelayMs <= kShortestDelayMs ? kDelayForShortestMs : gifDelayMs;
}

// The decoder goes first because data_ points into the bytes that the load replaces, and because
// DropDecoder would otherwise discard the first frame the load hands over. On failure
// PictureChanged still runs, since the old frames are gone already, and then the error goes on to
// the caller.
void GifAnimator::LoadFromStream(std::string_view bytes) {
  DropDecoder();
  try {
    picture_.LoadFromStream(bytes, KeepFirstFrame());
  } catch (...) {
    PictureChanged();
    throw;
  }
  PictureChanged();
}

void GifAnimator::LoadFromOwnedStream(std::string bytes) {
  DropDecoder();
  try {
    picture_.LoadFromOwnedStream(std::move(bytes), KeepFirstFrame());
  } catch (...) {
    PictureChanged();
    throw;
  }
  PictureChanged();
}

void GifAnimator::LoadFromFile(const std::string& fileName) {
  DropDecoder();
  try {
    picture_.LoadFromFile(fileName, KeepFirstFrame());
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

// No load runs here, so firstDecoded_ stays empty and PictureChanged has to decode a small
// picture's first frame through a reader.
void GifAnimator::Assign(GifPicture picture) {
  DropDecoder();
  picture_ = std::move(picture);
  PictureChanged();
}

GifPicture::FirstFrameSink GifAnimator::KeepFirstFrame() {
  return [this](DecodedFrame frame) { firstDecoded_ = std::move(frame); };
}

// The reader reads from buffer_, which reads from data_, which refers to the picture's bytes
// without copying them. Each must outlive the one before it.
void GifAnimator::OpenReader() {
  const std::string& bytes = picture_.Bytes();
  // The picture keeps its bytes unchanged until the next load, which drops the decoder first.
  data_ = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  buffer_ = std::make_unique<QBuffer>(&data_);
  buffer_->open(QIODevice::ReadOnly);
  reader_ = std::make_unique<QImageReader>(buffer_.get(), "gif");
}

void GifAnimator::DropDecoder() {
  firstDecoded_.reset();
  restToRead_ = false;
  cancelled_->store(true);
  // A new flag rather than the old one set back to false: requests already handed out share the
  // old one and must go on seeing it as true.
  cancelled_ = std::make_shared<std::atomic<bool>>(false);
  jobsRunning_ = 0;
  framesDecodedOffThread_ = -1;
  planned_ = false;
  refused_ = false;
  // Torn down in the reverse order of OpenReader, so that nothing is left pointing at a destroyed
  // object.
  reader_.reset();
  buffer_.reset();
  data_.clear();
  frames_.clear();
  charge_.Reset();
  framesToKeep_ = 0;
  kept_ = QRect();
  current_ = 0;
}

// For 10 frames of 100 x 100 it first asks for 100000 pixels, then for 10000. The product is
// formed in 64 bits, so many large frames do not overflow an int.
void GifAnimator::PlanFrames(std::int64_t framePixels) {
  PixelBudget& budget = PixelBudget::Process();
  const int count = picture_.FrameCount();
  if (charge_.TryTake(budget, framePixels * count)) {
    framesToKeep_ = count;
  } else if (charge_.TryTake(budget, framePixels)) {
    framesToKeep_ = 1;
  } else {
    framesToKeep_ = 0;
  }
}

void GifAnimator::PictureChanged() {
  emptyText_.clear();  // the words were about the picture that was shown
  if (!picture_.IsEmpty()) {
    quick_ = picture_.FramePixels() <= GifPicture::kQuickDecodePixels;
    // Comes before ShownSize, which compares the picture with the control's present size.
    if (autoSize_) resize(picture_.ScreenSize());
    if (quick_) {
      const QSize shown = ShownSize();
      // The charge is for the size kept, not the size decoded: a 400 x 200 picture scaled to fit
      // 100 x 100 is shown at 100 x 50 and costs 5000 pixels a frame instead of 80000.
      PlanFrames(shown == picture_.ScreenSize() ? picture_.FramePixels()
                                                : std::int64_t{shown.width()} * shown.height());
      if (framesToKeep_ > 0 && firstDecoded_ && shown == picture_.ScreenSize()) {
        // The load decoded the first frame to check it: it is shown as it came, and the reader
        // for the rest is made when the animation first moves on.
        frames_.push_back({firstDecoded_->image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                           ShownDelayMs(firstDecoded_->delayMs)});
        kept_ = QRect(QPoint(0, 0), frames_.back().image.size());
        restToRead_ = framesToKeep_ > 1;
      } else if (framesToKeep_ > 0) {
        OpenReader();
        DecodeNextFrame();
      }
    }
  }
  // Released whether it was used or not, so no second, uncharged copy of the frame stays behind.
  firstDecoded_.reset();
  UpdateTicking();
  update();
}

bool GifAnimator::DecodeNextFrame() {
  // Keeps frames_ within what PlanFrames charged.
  if (static_cast<int>(frames_.size()) >= framesToKeep_) return false;
  if (restToRead_) {
    restToRead_ = false;
    OpenReader();
    // The first frame is held already: read again only to come to the second.
    QImage first;
    // The reader only goes forward, so the first frame has to be read and thrown away to reach the
    // second.
    if (!reader_->read(&first)) reader_.reset();
  }
  if (!reader_) return false;
  QImage image;
  if (!reader_->read(&image)) {
    // Without a reader later calls return false at once, and the animation loops over the frames
    // decoded so far.
    reader_.reset();
    return false;
  }
  if (const QSize shown = ShownSize(); shown != picture_.ScreenSize() && image.size() == picture_.ScreenSize())
    image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  frames_.push_back(
      {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), ShownDelayMs(reader_->nextImageDelay())});
  kept_ = QRect(QPoint(0, 0), frames_.back().image.size());
  if (static_cast<int>(frames_.size()) >= framesToKeep_) {
    reader_.reset();
    buffer_.reset();
  }
  return true;
}

// Cuts the control's area by each ancestor up to the window, moving the ancestor's rectangle into
// this control's coordinates. A 200 x 100 control at x = 50 in a parent 100 wide gets origin -50,
// which leaves its left 50 pixels. Siblings lying on top are not taken into account.
QRect GifAnimator::VisiblePart() const {
  QRect visible = rect();
  const QWidget* widget = this;
  QPoint origin;  // of widget's parent, in this control's coordinates
  while (!widget->isWindow() && widget->parentWidget() != nullptr) {
    origin -= widget->pos();
    widget = widget->parentWidget();
    visible &= QRect(origin, widget->size());
  }
  return visible;
}

QSize GifAnimator::ShownSize() const {
  const QSize screen = picture_.ScreenSize();
  if (!scaledToFit_ || screen.isEmpty() || (screen.width() <= width() && screen.height() <= height())) return screen;
  // A very flat picture would round to nothing: 1000 x 1 into 100 x 100 gives 100 x 0, which is
  // raised to 100 x 1.
  return screen.scaled(size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QPoint GifAnimator::PictureOrigin() const {
  if (!center_) return QPoint(0, 0);
  // A small picture's frames keep the size they were decoded at, so the held frame is measured;
  // ShownSize may differ once the control is resized.
  const QSize size = quick_ && !frames_.empty() ? frames_.front().image.size() : ShownSize();
  return QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
}

void GifAnimator::PlanOffThreadFrames() {
  const QPoint origin = PictureOrigin();
  const QSize shown = ShownSize();
  const bool scaled = shown != picture_.ScreenSize();
  // Scaled down, the whole picture is decoded and kept at the size it is shown at.
  const QRect seen = scaled ? QRect(QPoint(0, 0), picture_.ScreenSize())
                            : (VisiblePart() & QRect(origin, picture_.ScreenSize())).translated(-origin);
  // Called at each paint of a large picture, so it must return early unless something outside
  // kept_ has come into view. A scaled picture is planned once per load, being kept whole.
  if (seen.isEmpty() || (planned_ && (scaled || kept_.contains(seen)))) return;
  const bool wasTicking = ticking_;
  DropDecoder();
  // Set after DropDecoder, which clears it together with kept_ and current_; the animation
  // therefore starts over at its first frame.
  planned_ = true;
  kept_ = scaled ? QRect(QPoint(0, 0), shown) : seen;
  PlanFrames(std::int64_t{kept_.width()} * kept_.height());
  if (framesToKeep_ > 0) {
    const QPointer<GifAnimator> self(this);
    const auto cancelled = cancelled_;
    auto onFrame = [self](int index, QImage frame, int delayMs) {
      if (self) self->OffThreadFrame(index, std::move(frame), delayMs);
    };
    FrameRequest first{picture_.SharedBytes(), seen, 1, cancelled, kFirstFramePriority, scaled ? shown : QSize()};
    ++jobsRunning_;
    DecodeFramesOffThread(std::move(first), onFrame, [self](int decoded) {
      if (!self) return;
      --self->jobsRunning_;
      // Not a single frame decoded: Shows now reports the placeholder, and the update paints it.
      if (decoded == 0) self->refused_ = true;
      self->update();
    });
    if (framesToKeep_ > 1) {
      FrameRequest all{picture_.SharedBytes(), seen, framesToKeep_, cancelled, 0, scaled ? shown : QSize()};
      ++jobsRunning_;
      DecodeFramesOffThread(std::move(all), onFrame, [self](int decoded) {
        if (!self) return;
        --self->jobsRunning_;
        self->framesDecodedOffThread_ = decoded;
      });
    }
  }
  // frames_ is empty now, so this stops the clock until OffThreadFrame receives the first frame.
  if (wasTicking) UpdateTicking();
}

void GifAnimator::OffThreadFrame(int index, QImage frame, int delayMs) {
  // The first frame comes twice, from its own request and from that of all frames.
  if (index != static_cast<int>(frames_.size())) return;
  frames_.push_back({std::move(frame), ShownDelayMs(delayMs)});
  if (frames_.size() == 1) {
    UpdateTicking();
    update();
  }
}

// The worker may find fewer frames than planned: with 12 to keep and 9 decoded, this turns true at
// 9, so the animation wraps instead of waiting for a tenth.
bool GifAnimator::AllFramesArrived() const {
  if (quick_) return true;
  return static_cast<int>(frames_.size()) >= framesToKeep_ ||
         (framesDecodedOffThread_ >= 0 && static_cast<int>(frames_.size()) >= framesDecodedOffThread_);
}

int GifAnimator::ShowNextFrame() {
  if (frames_.empty()) return kDelayForShortestMs;
  const auto next = static_cast<std::size_t>(current_) + 1;
  // On the first pass a small picture decodes its next frame here; later passes find it in
  // frames_.
  if (next < frames_.size() || (quick_ && DecodeNextFrame())) {
    current_ = static_cast<int>(next);
  } else if (AllFramesArrived()) {
    current_ = 0;
  }
  // Otherwise the next frame is still being decoded: the current one stays a while longer.
  update();
  return frames_[static_cast<std::size_t>(current_)].delayMs;
}

GifAnimator::Showing GifAnimator::Shows() const {
  if (picture_.IsEmpty()) return Showing::kNothing;
  // Before a large picture is planned, framesToKeep_ is 0 without the budget having refused
  // anything, hence the test of planned_.
  if (refused_ || ((quick_ || planned_) && framesToKeep_ == 0)) return Showing::kPlaceholder;
  if (framesToKeep_ == 1 && picture_.FrameCount() > 1) return Showing::kFirstFrame;
  return Showing::kAnimation;
}

QString GifAnimator::BudgetNote() const {
  switch (Shows()) {
    case Showing::kFirstFrame: return tr("Картинка слишком велика для анимации: показан только первый кадр");
    case Showing::kPlaceholder:
      return refused_ ? tr("Картинку не удалось показать: её данные повреждены")
                      : tr("Картинка слишком велика: она не показана");
    default: return {};
  }
}

void GifAnimator::UpdateTicking() {
  const bool run = animate_ && shown_ && !frames_.empty() && framesToKeep_ > 1 && picture_.FrameCount() > 1;
  if (run && !ticking_) {
    AnimationClock::Instance().Start(this, frames_[static_cast<std::size_t>(current_)].delayMs);
  } else if (!run && ticking_) {
    AnimationClock::Instance().Stop(this);
  } else if (run) {
    // Started again although it runs, because current_ may now stand at a frame with another
    // delay.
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

void GifAnimator::setScaledToFit(bool on) { scaledToFit_ = on; }

void GifAnimator::setTransparent(bool on) {
  transparent_ = on;
  update();
}

void GifAnimator::SetEmptyText(const QString& text) {
  if (text == emptyText_) return;
  emptyText_ = text;
  update();
}

bool GifAnimator::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const QString note = BudgetNote();
    if (!note.isEmpty()) {
      const QString own = toolTip();
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), own.isEmpty() ? note : own + "\n" + note, this);
      return true;
    }
  }
  return QWidget::event(event);
}

void GifAnimator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) painter.fillRect(rect(), palette().window());
  // Must come before the origin and frames_ are looked at, as it may drop every frame.
  if (!quick_ && !picture_.IsEmpty()) PlanOffThreadFrames();
  const QPoint origin = PictureOrigin();
  if (frames_.empty()) {
    if (Shows() == Showing::kPlaceholder) {
      const QRect place = QRect(origin, ShownSize()) & rect();
      painter.setPen(palette().color(QPalette::Mid));
      painter.drawRect(place.adjusted(0, 0, -1, -1));
      painter.drawLine(place.topLeft(), place.bottomRight());
      painter.drawLine(place.bottomLeft(), place.topRight());
    }
    if (picture_.IsEmpty() && !emptyText_.isEmpty()) {
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
    }
    return;
  }
  // kept_ is in picture coordinates. A 1000 x 1000 picture centred in a 200 x 100 control has its
  // origin at (-400, -450) and its kept part at (400, 450), so the image lands at (0, 0).
  painter.drawImage(origin + kept_.topLeft(), frames_[static_cast<std::size_t>(current_)].image);
}

void GifAnimator::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QWidget::mousePressEvent(event);
}

void GifAnimator::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs both the press and the release of the left button here; letting go outside the
  // control cancels it.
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

// Only the clock stops. The frames and current_ stay, so the animation resumes at the same frame
// when shown again.
void GifAnimator::hideEvent(QHideEvent* event) {
  shown_ = false;
  UpdateTicking();
  QWidget::hideEvent(event);
}

}  // namespace tolvek
