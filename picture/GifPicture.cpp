#include "picture/GifPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "picture/GifStructure.h"

namespace tolvek {
namespace {

constexpr char kTrailer = 0x3B;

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
  static const bool available = QImageReader::supportedImageFormats().contains("gif");
  if (!available) throw GifError("The GIF decoder is not available: Qt's gif image plugin was not found");
}

std::int64_t FramePixelsOf(const GifStructure& layout) {
  const std::int64_t screenArea = std::int64_t{layout.screenWidth} * layout.screenHeight;
  return std::max(screenArea, layout.largestFrameArea);
}

void RequireAffordable(const GifStructure& layout) {
  if (layout.tooManyFrames) {
    throw GifError("The GIF has more than " + std::to_string(GifPicture::kMaxFrames) + " frames");
  }
  const int side = GifPicture::kMaxSide;
  if (layout.screenWidth > side || layout.screenHeight > side || layout.largestFrameSide > side) {
    throw GifError("The GIF is larger than " + std::to_string(side) + "x" + std::to_string(side) + " pixels");
  }
  if (FramePixelsOf(layout) * static_cast<std::int64_t>(layout.frameEnds.size()) > GifPicture::kMaxDecodedPixels) {
    throw GifError("The GIF animation is too large to decode: " + std::to_string(layout.frameEnds.size()) +
                   " frames of " + std::to_string(layout.screenWidth) + "x" + std::to_string(layout.screenHeight) +
                   " pixels");
  }
}

std::string DamageMessage(int framesKept) {
  if (framesKept == 0) return "GIF data is damaged before its first frame";
  return "GIF data is damaged after frame " + std::to_string(framesKept);
}

std::string ReadFileUpTo(const std::string& fileName, std::size_t limit) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!file) throw GifError("Cannot open file \"" + fileName + "\": " + std::strerror(errno));
  std::string data;
  char chunk[64 * 1024];
  while (data.size() <= limit) {
    const std::size_t count = std::fread(chunk, 1, sizeof chunk, file.get());
    if (count == 0) break;
    data.append(chunk, count);
  }
  if (std::ferror(file.get())) throw GifError("Cannot read file \"" + fileName + "\": " + std::strerror(errno));
  return data;
}

}  // namespace

bool DecodesFirstFrame(std::string_view bytes) {
  const QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  QImage frame;
  return reader.read(&frame);
}

void GifPicture::LoadFromStream(std::string_view bytes) {
  if (bytes.size() > kMaxBytes) {
    Clear();
    throw GifError("The GIF is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MB");
  }
  Load(std::make_shared<const std::string>(bytes));
}

void GifPicture::LoadFromOwnedStream(std::string bytes) { Load(std::make_shared<const std::string>(std::move(bytes))); }

void GifPicture::LoadFromSharedStream(std::shared_ptr<const std::string> bytes) { Load(std::move(bytes)); }

void GifPicture::Load(std::shared_ptr<const std::string> shared) {
  Clear();
  const std::string_view bytes = *shared;
  if (bytes.empty()) return;
  if (bytes.size() > kMaxBytes) {
    throw GifError("The GIF is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MB");
  }
  if (!HasGifSignature(bytes)) throw GifError("Unknown GIF version");
  RequireGifDecoder();

  const GifStructure layout = ReadGifStructure(bytes, kMaxFrames);
  RequireAffordable(layout);

  // The frames are counted by the block walk; only the first is decoded here, the rest when
  // they are shown. A large first frame is left to whoever shows it, off the window's thread.
  const int wholeFrames = static_cast<int>(layout.frameEnds.size());
  const bool quick = FramePixelsOf(layout) <= kQuickDecodePixels;
  const bool firstDecodes = wholeFrames > 0 && (!quick || DecodesFirstFrame(bytes.substr(0, layout.frameEnds.front())));
  const int kept = firstDecodes ? wholeFrames : 0;

  bytes_ = std::move(shared);
  frames_ = kept;
  firstChecked_ = kept > 0 && quick;
  framePixels_ = kept > 0 ? FramePixelsOf(layout) : 0;
  if (kept > 0) {
    screen_ = QSize(layout.screenWidth, layout.screenHeight);
    keptEnd_ = layout.frameEnds[static_cast<std::size_t>(kept - 1)];
  }
  complete_ = layout.reachedTrailer && kept == wholeFrames;
  if (!complete_) throw GifError(DamageMessage(kept));
}

void GifPicture::LoadFromFile(const std::string& fileName) { LoadFromOwnedStream(ReadFileUpTo(fileName, kMaxBytes)); }

const std::string& GifPicture::Bytes() const {
  static const std::string kNone;
  return bytes_ ? *bytes_ : kNone;
}

std::string GifPicture::SaveToStream() const {
  if (IsEmpty()) throw GifError("No GIF Data to write");
  if (complete_) return *bytes_;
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
