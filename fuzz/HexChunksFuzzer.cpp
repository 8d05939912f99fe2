// SPDX-License-Identifier: GPL-3.0-or-later
// The hex chunk codec: any text decodes as the pair rule says, any bytes survive a round trip, and
// the chunks of any picture join to the picture with the sizes the chunk rule gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "ini/HexChunks.h"

namespace tolvek::fuzz {
namespace {

int DigitValue(char c) {
  const std::string digits = "0123456789abcdef";
  const auto lower = static_cast<char>((c >= 'A' && c <= 'F') ? c - 'A' + 'a' : c);
  const auto at = digits.find(lower);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Each pair of digits of either case is a byte, a pair with any other character the byte 0, and a
// final odd character nothing.
std::string DecodedByRule(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = DigitValue(hex[i]);
    const int low = DigitValue(hex[i + 1]);
    bytes.push_back(high < 0 || low < 0 ? '\0' : static_cast<char>(high * 16 + low));
  }
  return bytes;
}

void CheckDecoding(const std::string& text, const std::string& prefix) {
  std::string out = prefix;
  const std::size_t appended = ini::AppendBytesFromHex(text, out);
  const std::string wanted = prefix + DecodedByRule(text);
  Require(out == wanted && appended == text.size() / 2,
          [&] { return "\"" + Printable(text) + "\" decodes to \"" + Printable(out.substr(prefix.size())) + "\""; });
}

void CheckRoundTrip(const std::string& bytes) {
  const std::string hex = ini::HexFromBytes(bytes);
  Require(hex.size() == 2 * bytes.size() && hex.find_first_not_of("0123456789ABCDEF") == std::string::npos,
          [&] { return "the hexadecimal text of \"" + Printable(bytes) + "\" is \"" + Printable(hex) + "\""; });
  std::string back;
  ini::AppendBytesFromHex(hex, back);
  Require(back == bytes, [&] { return "\"" + Printable(bytes) + "\" does not survive its hexadecimal text"; });
}

void CheckChunks(const std::string& picture) {
  const std::size_t count = ini::PictureChunkCount(picture.size());
  const std::size_t wanted =
      picture.empty() ? 1 : (picture.size() + ini::kPictureChunkBytes - 1) / ini::kPictureChunkBytes;
  Require(count == wanted,
          [&] { return std::to_string(picture.size()) + " bytes give " + std::to_string(count) + " chunks"; });
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view chunk = ini::PictureChunk(picture, i);
    const bool last = i + 1 == count;
    Require(last ? chunk.size() <= ini::kPictureChunkBytes && (chunk.size() > 0 || picture.empty())
                 : chunk.size() == ini::kPictureChunkBytes,
            [&] { return "chunk " + std::to_string(i) + " holds " + std::to_string(chunk.size()) + " bytes"; });
    Require(ini::PictureChunkKey(i) == "Image" + std::to_string(i),
            [&] { return "the key of chunk " + std::to_string(i); });
    joined.append(chunk);
  }
  Require(joined == picture, [] { return std::string("the chunks do not join to the picture"); });
  Require(ini::PictureChunk(picture, count).empty() && ini::PictureChunk(picture, count + 7).empty(),
          [] { return std::string("a chunk past the last holds bytes"); });
}

}  // namespace
}  // namespace tolvek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvek::fuzz;
  FuzzedDataProvider input(data, size);
  const std::string prefix = input.ConsumeRandomLengthString(8);
  const std::string rest = input.ConsumeRemainingBytesAsString();
  CheckDecoding(rest, prefix);
  CheckRoundTrip(rest);
  // Pictures of every size around the chunk boundaries come from repeating the input.
  std::string picture = rest;
  while (!picture.empty() && picture.size() < 1200) picture += rest;
  CheckChunks(rest);
  CheckChunks(picture);
  return 0;
}
