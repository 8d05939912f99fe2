#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "picture/GifPicture.h"

namespace tolvek {

// An animated GIF picture control: holds a GifPicture and shows its frames in turn, each for its
// own delay, endlessly. With AutoSize on, a non-empty picture sizes the control to the GIF's
// logical screen; with Center on, the picture is centred (and cut off when larger). Clicks and
// double-clicks arrive only while the control is enabled.
class GifAnimator : public QWidget {
  Q_OBJECT

 public:
  explicit GifAnimator(QWidget* parent = nullptr);
  ~GifAnimator() override;

  // The picture operations; each change repaints the control (and sizes it with AutoSize).
  // A failed load shows what the picture object kept and lets the error through.
  void LoadFromStream(std::string_view bytes);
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
  void setTransparent(bool on);
  bool transparent() const { return transparent_; }

  // The frame being shown, counted from 0; -1 when nothing is shown.
  int CurrentFrame() const { return frames_.empty() ? -1 : current_; }
  bool IsAnimating() const { return ticking_; }

  // The delay of a frame as shown: GIF delays of 0 or 1 hundredths play as 100 ms.
  static int ShownDelayMs(int gifDelayMs);

  // Moves to the next frame, wrapping after the last; the delay until the one after it.
  int ShowNextFrame();

 signals:
  void clicked();
  void doubleClicked();

 protected:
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

  void DropDecoder();
  void PictureChanged();
  bool DecodeNextFrame();
  void UpdateTicking();

  GifPicture picture_;
  // Frames are decoded as the animation first reaches them and kept from then on.
  QByteArray data_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QImageReader> reader_;
  std::vector<Frame> frames_;
  int current_ = 0;

  bool animate_ = false;
  bool autoSize_ = true;
  bool center_ = false;
  bool transparent_ = true;
  bool shown_ = false;
  bool ticking_ = false;
  bool pressed_ = false;
};

}  // namespace tolvek
