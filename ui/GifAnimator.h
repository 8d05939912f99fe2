// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QString>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/GifPicture.h"
#include "picture/PixelBudget.h"

namespace tolvek {

// An animated GIF picture control: holds a GifPicture and shows its frames in turn, each for its
// own delay, endlessly. With AutoSize on, a non-empty picture sizes the control to the GIF's
// logical screen; with Center on, the picture is centred (and cut off when larger, unless
// ScaledToFit is on: then a picture larger than the control is shown scaled down to fit it, its
// sides in proportion). Clicks and double-clicks arrive only while the control is enabled.
//
// Decoded frames are kept within the process's PixelBudget, charged before they are decoded:
// the whole animation when it fits, else the first frame alone (a still picture), else none (a
// placeholder: a box with its diagonals); the tooltip then says so under the control's own.
// Frames of up to GifPicture::kQuickDecodePixels are decoded on the window's thread as the
// animation first reaches them, whole; the first is the one the picture's load decoded to check
// it (kept only once charged), so that a new picture shows at once and its other frames follow.
// Larger ones are decoded on worker threads once the
// control is painted, and only the part of them that can be seen (the control's area not cut
// off by its parents) is kept; the animation starts when the first frame arrives and waits at a
// frame whose successor has not yet arrived. A part that comes into view later has the frames
// decoded again.
class GifAnimator : public QWidget {
  Q_OBJECT

 public:
  // What the control shows of a picture.
  enum class Showing {
    kNothing,      // no picture
    kAnimation,    // every frame (one, for a still picture)
    kFirstFrame,   // the first frame only: all frames would not fit into the budget
    kPlaceholder,  // no frame: not even one fits, or Qt's decoder refused the first
  };

  explicit GifAnimator(QWidget* parent = nullptr);
  ~GifAnimator() override;

  // The picture operations; each change repaints the control (and sizes it with AutoSize).
  // A failed load shows what the picture object kept and lets the error through.
  void LoadFromStream(std::string_view bytes);
  // LoadFromStream of bytes it takes over instead of copying them.
  void LoadFromOwnedStream(std::string bytes);
  void LoadFromFile(const std::string& fileName);
  std::string SaveToStream() const { return picture_.SaveToStream(); }
  void Clear();
  void Assign(GifPicture picture);
  const GifPicture& Picture() const { return picture_; }

  void setAnimate(bool on);
  bool animate() const { return animate_; }
  void setAutoSize(bool on);
  bool autoSize() const { return autoSize_; }
  void setCenter(bool on);
  bool center() const { return center_; }
  // Set before a picture is loaded; the control's size is the box it fits into.
  void setScaledToFit(bool on);
  bool scaledToFit() const { return scaledToFit_; }
  // The size the picture is shown at: its logical screen, or that scaled down to fit.
  QSize ShownSize() const;
  void setTransparent(bool on);
  bool transparent() const { return transparent_; }
  // Words drawn in the middle while there is no picture at all (a stock picture that the
  // catalogue lacks), until the next picture is loaded or cleared; empty: nothing is drawn.
  void SetEmptyText(const QString& text);
  const QString& EmptyText() const { return emptyText_; }

  // The frame being shown, counted from 0; -1 when nothing is shown.
  int CurrentFrame() const { return frames_.empty() ? -1 : current_; }
  bool IsAnimating() const { return ticking_; }
  Showing Shows() const;
  // What the tooltip adds under the control's own: why not every frame is shown; empty otherwise.
  QString BudgetNote() const;
  // Frames are being decoded on a worker thread.
  bool IsDecoding() const { return jobsRunning_ > 0; }
  // The size of each frame kept: the logical screen, or for a large picture the part of it seen.
  QSize KeptFrameSize() const { return frames_.empty() ? QSize() : frames_.front().image.size(); }

  // The delay of a frame as shown: GIF delays of 0 or 1 hundredths play as 100 ms.
  static int ShownDelayMs(int gifDelayMs);

  // Moves to the next frame, wrapping after the last; the delay until the one after it.
  int ShowNextFrame();

 signals:
  void clicked();
  void doubleClicked();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct Frame {
    QImage image;
    int delayMs;
  };

  // What a load hands over of the first frame it decoded.
  GifPicture::FirstFrameSink KeepFirstFrame();
  void OpenReader();
  void DropDecoder();
  void PictureChanged();
  // Charges the budget for frames of framePixels each and sets how many frames are kept.
  void PlanFrames(std::int64_t framePixels);
  bool DecodeNextFrame();
  // For a large picture: the part that can be seen now; the frames decoded again when it is not
  // within the part kept.
  void PlanOffThreadFrames();
  void OffThreadFrame(int index, QImage frame, int delayMs);
  void OffThreadEnd(int decoded);
  bool AllFramesArrived() const;
  QRect VisiblePart() const;
  QPoint PictureOrigin() const;
  void UpdateTicking();

  GifPicture picture_;
  // The picture's frames are decoded here, on the window's thread.
  bool quick_ = true;
  // How many frames the budget lets the control keep (0: none); the charge for them.
  int framesToKeep_ = 0;
  PixelCharge charge_;
  // The part of the composed frames that frames_ hold, in the picture's coordinates.
  QRect kept_;
  // A large picture's frames have been planned for kept_.
  bool planned_ = false;
  bool refused_ = false;
  int jobsRunning_ = 0;
  int framesDecodedOffThread_ = -1;  // how many the worker decoded in all, once it ended
  std::shared_ptr<std::atomic<bool>> cancelled_;

  // The first frame as the load decoded it, until the picture is shown.
  std::optional<DecodedFrame> firstDecoded_;
  // The first frame came from the load: the reader for the others is still to be made.
  bool restToRead_ = false;
  // Frames are decoded as the animation first reaches them and kept from then on.
  QByteArray data_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QImageReader> reader_;
  std::vector<Frame> frames_;
  int current_ = 0;

  bool animate_ = false;
  bool autoSize_ = true;
  bool center_ = false;
  bool scaledToFit_ = false;
  bool transparent_ = true;
  QString emptyText_;
  bool shown_ = false;
  bool ticking_ = false;
  bool pressed_ = false;
};

}  // namespace tolvek
