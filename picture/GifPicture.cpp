// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/GifPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "picture/GifStructure.h"

namespace tolvek {
namespace {

// Turns GIF bytes from memory or a file into a stored picture with a count of frames to show.
// Every loader ends in Load, which clears the picture, refuses by size, signature and missing
// decoder, walks the blocks, checks their cost and only then lets Qt decode a small first frame.
// Failures leave as a GifError built by the helpers here. A refused stream leaves the picture
// empty, while a damaged one is stored first and reported afterwards, so its whole frames stay
// usable. SaveToStream depends on the end offset that Load recorded.
constexpr char kTrailer = 0x3B;

GifFault Fault(GifFault::Kind kind) {
  GifFault fault;
  fault.kind = kind;
  return fault;
}

// The length test comes first, so the six indexed reads stay inside the view. Letters are folded
// by ASCII arithmetic that no locale alters: "gif89A" passes, "GIF88a" does not.
bool HasGifSignature(std::string_view bytes) {
  if (bytes.size() < 6) return false;
  auto upper = [&](std::size_t i) {
    const char c = bytes[i];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  };
  const bool gif = upper(0) == 'G' && upper(1) == 'I' && upper(2) == 'F';
  const bool version = bytes[3] == '8' && (bytes[4] == '7' || bytes[4] == '9') && upper(5) == 'A';
  return gif && version;
}

void RequireGifDecoder() {
  // Qt is asked on the first call only; the static keeps that answer for the rest of the process.
  static const bool available = QImageReader::supportedImageFormats().contains("gif");
  if (!available) throw GifError(Fault(GifFault::Kind::NoDecoder));
}

std::int64_t FramePixelsOf(const GifStructure& layout) {
  // A frame may be larger than the screen, hence the maximum of both. The first factor is widened
  // so that the product is formed in 64 bits.
  const std::int64_t screenArea = std::int64_t{layout.screenWidth} * layout.screenHeight;
  return std::max(screenArea, layout.largestFrameArea);
}

void RequireAffordable(const GifStructure& layout) {
  // A walk stopped at the frame cap describes only part of the stream, so it is refused before its
  // sizes are used.
  if (layout.tooManyFrames) {
    GifFault fault = Fault(GifFault::Kind::TooManyFrames);
    fault.limit = GifPicture::kMaxFrames;
    throw GifError(fault);
  }
  const int side = GifPicture::kMaxSide;
  if (layout.screenWidth > side || layout.screenHeight > side || layout.largestFrameSide > side) {
    GifFault fault = Fault(GifFault::Kind::TooLarge);
    fault.limit = side;
    throw GifError(fault);
  }
  // The side check above keeps a frame within 2^24 pixels, so with 4096 frames the product is at
  // most 2^36. At 4096 x 4096, 16 frames equal the limit of 2^28 and pass; a 17th is refused.
  if (FramePixelsOf(layout) * static_cast<std::int64_t>(layout.frameEnds.size()) > GifPicture::kMaxDecodedPixels) {
    GifFault fault = Fault(GifFault::Kind::TooManyPixels);
    fault.frames = static_cast<int>(layout.frameEnds.size());
    fault.width = layout.screenWidth;
    fault.height = layout.screenHeight;
    throw GifError(fault);
  }
}

GifError Damaged(int framesKept) {
  GifFault fault = Fault(GifFault::Kind::Damaged);
  fault.frames = framesKept;
  return GifError(fault);
}

GifError FileFailure(GifFault::Kind kind, const std::string& fileName, int error) {
  GifFault fault = Fault(kind);
  fault.fileName = fileName;
  fault.systemError = error;
  return GifError(fault);
}

GifError TooManyBytes() {
  GifFault fault = Fault(GifFault::Kind::TooManyBytes);
  fault.limit = GifPicture::kMaxBytes;
  return GifError(fault);
}

// Reads until the size is past the limit, so an oversized file comes back up to one chunk longer
// than allowed and Load refuses it by its size, without the rest being read.
std::string ReadFileUpTo(const std::string& fileName, std::size_t limit) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!file) throw FileFailure(GifFault::Kind::CannotOpen, fileName, errno);
  std::string data;
  char chunk[64 * 1024];
  while (data.size() <= limit) {
    const std::size_t count = std::fread(chunk, 1, sizeof chunk, file.get());
    if (count == 0) break;
    data.append(chunk, count);
  }
  // fread gives 0 both at the end of the file and on an error; only ferror tells them apart.
  if (std::ferror(file.get())) throw FileFailure(GifFault::Kind::CannotRead, fileName, errno);
  return data;
}

}  // namespace

namespace {

std::optional<DecodedFrame> DecodeFirstFrame(std::string_view bytes) {
  // fromRawData copies nothing, so the viewed bytes must stay alive until the reader is done with
  // them.
  const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  DecodedFrame frame;
  if (!reader.read(&frame.image)) return std::nullopt;
  frame.delayMs = reader.nextImageDelay();
  return frame;
}

}  // namespace

bool DecodesFirstFrame(std::string_view bytes) { return DecodeFirstFrame(bytes).has_value(); }

void GifPicture::LoadFromStream(std::string_view bytes, const FirstFrameSink& firstFrame) {
  // Load tests this too, but here it saves copying an oversized view. Clear makes the outcome
  // match Load's own refusals.
  if (bytes.size() > kMaxBytes) {
    Clear();
    throw TooManyBytes();
  }
  Load(std::make_shared<const std::string>(bytes), firstFrame);
}

void GifPicture::LoadFromOwnedStream(std::string bytes, const FirstFrameSink& firstFrame) {
  Load(std::make_shared<const std::string>(std::move(bytes)), firstFrame);
}

void GifPicture::LoadFromSharedStream(std::shared_ptr<const std::string> bytes, const FirstFrameSink& firstFrame) {
  Load(std::move(bytes), firstFrame);
}

void GifPicture::Load(std::shared_ptr<const std::string> shared, const FirstFrameSink& firstFrame) {
  // The parameter holds its own reference, so the bytes survive this even when they are the ones
  // the picture was sharing.
  Clear();
  const std::string_view bytes = *shared;
  if (bytes.empty()) return;
  if (bytes.size() > kMaxBytes) throw TooManyBytes();
  if (!HasGifSignature(bytes)) throw GifError(Fault(GifFault::Kind::UnknownVersion));
  RequireGifDecoder();

  const GifStructure layout = ReadGifStructure(bytes, kMaxFrames);
  RequireAffordable(layout);

  // The frames are counted by the block walk; only the first is decoded here, the rest when
  // they are shown. A large first frame is left to whoever shows it, off the window's thread.
  const int wholeFrames = static_cast<int>(layout.frameEnds.size());
  const bool quick = FramePixelsOf(layout) <= kQuickDecodePixels;
  std::optional<DecodedFrame> first;
  // The view ends where the first whole frame ends, so nothing behind it can influence the check.
  if (wholeFrames > 0 && quick) first = DecodeFirstFrame(bytes.substr(0, layout.frameEnds.front()));
  // A large first frame is accepted untested: 600 x 600 is 360000 pixels, above 262144, so it is
  // not decoded and still counts. A small one that Qt refuses brings kept to 0, even if later
  // frames are whole.
  const bool firstDecodes = wholeFrames > 0 && (!quick || first.has_value());
  const int kept = firstDecodes ? wholeFrames : 0;
  // The sink runs before the members are set: during the call the picture still reads as empty,
  // and it stays so if the sink throws.
  if (first && firstFrame) firstFrame(std::move(*first));

  bytes_ = std::move(shared);
  frames_ = kept;
  firstChecked_ = kept > 0 && quick;
  framePixels_ = kept > 0 ? FramePixelsOf(layout) : 0;
  if (kept > 0) {
    screen_ = QSize(layout.screenWidth, layout.screenHeight);
    keptEnd_ = layout.frameEnds[static_cast<std::size_t>(kept - 1)];
  }
  // A stream that reaches its trailer without holding a frame is complete with a frame count of 0.
  complete_ = layout.reachedTrailer && kept == wholeFrames;
  // Thrown last, so that whoever catches it finds the kept frames and the bytes in place.
  if (!complete_) throw Damaged(kept);
}

void GifPicture::LoadFromFile(const std::string& fileName, const FirstFrameSink& firstFrame) {
  LoadFromOwnedStream(ReadFileUpTo(fileName, kMaxBytes), firstFrame);
}

const std::string& GifPicture::Bytes() const {
  // The function returns a reference, so a picture without bytes needs a string that outlives the
  // call.
  static const std::string kNone;
  return bytes_ ? *bytes_ : kNone;
}

std::string GifPicture::SaveToStream() const {
  if (IsEmpty()) throw GifError(Fault(GifFault::Kind::NoData));
  if (complete_) return *bytes_;
  // keptEnd_ lies just behind a frame's last data block, where a trailer may follow directly.
  std::string repaired = bytes_->substr(0, keptEnd_);
  repaired.push_back(kTrailer);
  return repaired;
}

void GifPicture::Clear() {
  bytes_.reset();
  frames_ = 0;
  framePixels_ = 0;
  firstChecked_ = false;
  screen_ = QSize();
  complete_ = true;
  keptEnd_ = 0;
}

}  // namespace tolvek
