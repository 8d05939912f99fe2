// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "picture/GifError.h"

namespace tolvek {

// The picture object behind the thing picture and the gallery tiles. It keeps the bytes it was
// loaded from and hands exactly those back, which is lossless.
//
// Complete means: every block from the header to the trailer (0x3B) is whole, and Qt's decoder
// decodes the first frame (for a frame of more than kQuickDecodePixels: that it will be asked to
// when the frame is shown, see FirstFrameChecked). Frames are counted by walking the blocks, without decoding them: a
// later frame whose blocks are whole but whose image data Qt's decoder refuses counts as a frame,
// its bytes are kept, and whoever shows the frames (ui/GifAnimator) stops at it. Qt's decoder
// takes a stream cut short inside a frame for a good one, so only whole frames are counted.
// Whether Qt's decoder reads the first frame of these GIF bytes, which are lent to it, not copied.
bool DecodesFirstFrame(std::string_view bytes);

// A frame as Qt's decoder gives it, and how long it is to be shown (the reader's delay before
// the next frame, in milliseconds).
struct DecodedFrame {
  QImage image;
  int delayMs = 0;
};

class GifPicture {
 public:
  // What a hostile stream may cost; a stream over any of them is refused with a GifError and
  // leaves the picture empty.
  static constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;
  static constexpr std::size_t kMaxFrames = 4096;
  static constexpr int kMaxSide = 4096;
  // Frames times the larger of the screen and the largest frame: what composing them costs.
  static constexpr std::int64_t kMaxDecodedPixels = std::int64_t{1} << 28;
  // A frame of up to this many pixels decodes in a few milliseconds (512 x 512); a larger one
  // takes up to a quarter of a second (4096 x 4096), too long for the window's thread.
  static constexpr std::int64_t kQuickDecodePixels = std::int64_t{512} * 512;

  // Told, during a load, of the first frame that the load decoded to check it: so that whoever
  // shows the picture need not decode it again. Called at most once, for a picture that keeps
  // that frame.
  using FirstFrameSink = std::function<void(DecodedFrame frame)>;

  // Replaces the picture. No bytes give an empty picture. Bytes that do not begin with "GIF" and
  // "87a" or "89a" (letters in either case) raise "Unknown GIF version" and leave it empty;
  // damaged blocks raise "GIF data is damaged after frame N" (or "... before its first frame",
  // also when Qt's decoder refuses the first frame) and keep the N whole frames before them, and
  // the bytes. Costs the block walk and the first frame's decoding, whatever the frame count; a
  // frame of more than kQuickDecodePixels is not decoded here (FirstFrameChecked is false).
  void LoadFromStream(std::string_view bytes, const FirstFrameSink& firstFrame = {});
  // LoadFromStream of bytes it takes over instead of copying them.
  void LoadFromOwnedStream(std::string bytes, const FirstFrameSink& firstFrame = {});
  // LoadFromStream of bytes it shares (they never change), kept by the picture unless it is left
  // empty.
  void LoadFromSharedStream(std::shared_ptr<const std::string> bytes, const FirstFrameSink& firstFrame = {});
  // Reads the file and loads it as LoadFromStream; a zero-byte file gives an empty picture. A
  // file that cannot be opened or read raises an error naming it and leaves the picture as it was.
  void LoadFromFile(const std::string& fileName, const FirstFrameSink& firstFrame = {});
  // The bytes to store; "No GIF Data to write" when the picture has no frame. A complete picture
  // gives back exactly the bytes it was loaded from; a damaged one gives its whole frames closed
  // with a trailer, a complete stream that loads back to the same frames.
  std::string SaveToStream() const;
  void Clear();

  int FrameCount() const { return frames_; }
  bool IsEmpty() const { return FrameCount() == 0; }
  // The logical screen size of the GIF header; empty for an empty picture.
  QSize ScreenSize() const { return screen_; }
  // The bytes it was loaded from, also when they did not decode completely.
  const std::string& Bytes() const;
  // The same bytes, shared (copies of a picture share them; they never change): what a decoder
  // on another thread holds on to.
  std::shared_ptr<const std::string> SharedBytes() const { return bytes_; }
  // The pixels one composed frame takes: the larger of the logical screen and the largest frame.
  std::int64_t FramePixels() const { return framePixels_; }
  // Whether Qt's decoder decoded the first frame at load; false for an empty picture and for a
  // frame of more than kQuickDecodePixels, which whoever shows it decodes (and may find refused).
  bool FirstFrameChecked() const { return firstChecked_; }
  // True when every frame up to the trailer decoded, and for no bytes at all; false for a picture
  // damaged before its first frame.
  bool IsComplete() const { return complete_; }

 private:
  void Load(std::shared_ptr<const std::string> bytes, const FirstFrameSink& firstFrame);

  std::shared_ptr<const std::string> bytes_;
  int frames_ = 0;
  std::int64_t framePixels_ = 0;
  bool firstChecked_ = false;
  QSize screen_;
  bool complete_ = true;
  // One past the image data of the last frame kept.
  std::size_t keptEnd_ = 0;
};

}  // namespace tolvek
