/*
 * Steps through GIF data block by block using only the lengths the blocks declare, so no pixel is
 * ever decompressed. A cursor holds the read position, and the walk asks it whether enough bytes
 * remain before each read or skip. What is learned goes straight into one result, and every early
 * return hands that result back as it stands, so a stream that breaks off still reports the whole
 * frames found before the break.
 */
#include "picture/GifStructure.h"

#include <algorithm>

namespace tolvek {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kScreenDescriptorSize = 7;
constexpr std::size_t kImageDescriptorSize = 9;
constexpr unsigned char kExtensionIntroducer = 0x21;
constexpr unsigned char kImageSeparator = 0x2C;
constexpr unsigned char kTrailer = 0x3B;
constexpr unsigned char kMaxLzwCodeSize = 11;

class ByteCursor {
 public:
  explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Position() const { return pos_; }
  // The subtraction cannot wrap: pos_ starts at 0 and moves only after a successful Has for the
  // same bytes, so it never passes the end. Byte, Word and Skip check nothing themselves and rely
  // on that order.
  bool Has(std::size_t count) const { return bytes_.size() - pos_ >= count; }
  unsigned char Byte(std::size_t offset) const { return static_cast<unsigned char>(bytes_[pos_ + offset]); }
  // Low byte first: 0x40 0x01 reads as 0x0140, which is 320.
  int Word(std::size_t offset) const { return Byte(offset) | (Byte(offset + 1) << 8); }
  void Skip(std::size_t count) { pos_ += count; }

  // Skips data sub-blocks up to and including the zero-length terminator; false when cut short.
  bool SkipSubBlocks() {
    for (;;) {
      if (!Has(1)) return false;
      const std::size_t length = Byte(0);
      Skip(1);
      if (length == 0) return true;
      if (!Has(length)) return false;
      Skip(length);
    }
  }

  // Skips a colour table of 2^(bits+1) entries when the flag is set; false when cut short.
  bool SkipColourTable(unsigned char packedFields) {
    if ((packedFields & 0x80) == 0) return true;
    // Three bytes per entry: low bits of 0 give 2 entries and 6 bytes, 7 gives 256 entries and 768
    // bytes.
    const std::size_t size = 3u * (std::size_t{1} << ((packedFields & 0x07) + 1));
    if (!Has(size)) return false;
    Skip(size);
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

GifStructure ReadGifStructure(std::string_view bytes, std::size_t maxFrames) {
  GifStructure result;
  ByteCursor cursor(bytes);
  if (!cursor.Has(kHeaderSize + kScreenDescriptorSize)) return result;
  cursor.Skip(kHeaderSize);
  result.screenWidth = cursor.Word(0);
  result.screenHeight = cursor.Word(2);
  const unsigned char screenFields = cursor.Byte(4);
  cursor.Skip(kScreenDescriptorSize);
  if (!cursor.SkipColourTable(screenFields)) return result;

  while (cursor.Has(1)) {
    const unsigned char introducer = cursor.Byte(0);
    cursor.Skip(1);
    if (introducer == kTrailer) {
      result.reachedTrailer = true;
      return result;
    }
    if (introducer == kExtensionIntroducer) {
      if (!cursor.Has(1)) return result;
      cursor.Skip(1);  // the extension's label
      if (!cursor.SkipSubBlocks()) return result;
      continue;
    }
    if (introducer != kImageSeparator) return result;

    if (!cursor.Has(kImageDescriptorSize)) return result;
    const int width = cursor.Word(4);
    const int height = cursor.Word(6);
    const unsigned char imageFields = cursor.Byte(8);
    cursor.Skip(kImageDescriptorSize);
    if (!cursor.SkipColourTable(imageFields)) return result;
    // LZW codes have at most 12 bits, and the first ones one bit more than the minimum code size.
    if (!cursor.Has(1) || cursor.Byte(0) > kMaxLzwCodeSize) return result;
    cursor.Skip(1);
    if (!cursor.SkipSubBlocks()) return result;

    // Tested only once a further frame has proved whole, so a stream with exactly maxFrames frames
    // still reaches its trailer without setting the flag.
    if (result.frameEnds.size() == maxFrames) {
      result.tooManyFrames = true;
      return result;
    }
    result.frameEnds.push_back(cursor.Position());
    // Widened before multiplying, because 65535 x 65535 does not fit in a 32-bit int.
    result.largestFrameArea = std::max(result.largestFrameArea, std::int64_t{width} * height);
    result.largestFrameSide = std::max({result.largestFrameSide, width, height});
  }
  // The bytes ended between two blocks without a trailer, so reachedTrailer stays false.
  return result;
}

}  // namespace tolvek
