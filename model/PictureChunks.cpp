// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PictureChunks.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "ini/Cp1251.h"
#include "ini/HexChunks.h"
#include "model/ThingKeys.h"

namespace tolvek {
namespace {

constexpr std::string_view kChunkPrefix = "Image";
constexpr std::size_t kReservedBytes = 64u << 20;

bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (ini::Cp1251Lower(static_cast<unsigned char>(text[i])) !=
        ini::Cp1251Lower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::int32_t> PictureChunkIndex(std::string_view key) {
  if (!StartsWithCaseless(key, kChunkPrefix)) return std::nullopt;
  const std::string_view digits = key.substr(kChunkPrefix.size());
  if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

namespace {

// The chunks found by key lookups, as ReadBinaryStream reads each: for sections whose chunk keys
// do not stand in order.
std::string ReadChunksByLookup(ini::IniFile& file, std::string_view section, std::int32_t count) {
  std::vector<std::int32_t> present;
  for (const std::string& key : file.ReadKeys(section)) {
    const auto index = PictureChunkIndex(key);
    if (index && *index < count) present.push_back(*index);
  }
  std::sort(present.begin(), present.end());
  present.erase(std::unique(present.begin(), present.end()), present.end());
  std::vector<std::string> keys;
  keys.reserve(present.size());
  for (const std::int32_t index : present) keys.push_back(ini::PictureChunkKey(static_cast<std::size_t>(index)));
  const std::vector<std::string_view> keyViews(keys.begin(), keys.end());
  std::string bytes;
  bytes.reserve(present.size() * ini::kPictureChunkBytes);
  file.ReadValues(section, keyViews.data(), keyViews.size(), [&](std::size_t, std::optional<std::string_view> hex) {
    if (hex) ini::AppendBytesFromHex(*hex, bytes);
  });
  return bytes;
}

}  // namespace

std::string ReadPictureChunks(ini::IniFile& file, std::string_view section) {
  const std::int32_t count = file.ReadInteger(section, kImageNumKey, 0);
  if (count <= 0) return {};
  std::string bytes;
  // Reserved, not touched: a huge ImageNum costs no memory for chunks that do not exist.
  bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(count) * ini::kPictureChunkBytes, kReservedBytes));
  bool inOrder = true;
  std::int32_t next = 0;  // the chunk whose key line should come next
  // One walk of the section's lines, each chunk decoded straight into the bytes as it comes, for
  // the store writes Image0, Image1, ... in order. A chunk after a gap may stand later still: such
  // sections are read by lookups instead.
  file.ForEachKey(section, [&](std::string_view key, std::string_view value) {
    const auto index = PictureChunkIndex(key);
    if (!index || *index >= count || *index < next) return true;  // a later copy of a chunk counts for nothing
    if (*index > next) {
      inOrder = false;
      return false;
    }
    ini::AppendBytesFromHex(value, bytes);
    ++next;
    return true;
  });
  if (!inOrder) return ReadChunksByLookup(file, section, count);
  return bytes;
}

std::string JoinPictureChunks(std::span<const KeyValue> keys, std::int32_t count) {
  if (count <= 0) return {};
  std::vector<std::pair<std::int32_t, std::string_view>> chunks;
  for (const KeyValue& key : keys) {
    const auto index = PictureChunkIndex(key.name);
    if (index && *index < count) chunks.emplace_back(*index, key.value);
  }
  // The first of each name only: "Image1" and "IMAGE1" are one name, so the indexes are unique.
  std::sort(chunks.begin(), chunks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t hexSize = 0;
  for (const auto& chunk : chunks) hexSize += chunk.second.size();
  std::string bytes;
  bytes.reserve(hexSize / 2);
  for (const auto& chunk : chunks) ini::AppendBytesFromHex(chunk.second, bytes);
  return bytes;
}

void WritePictureChunks(ini::IniFile& file, std::string_view section, std::string_view bytes) {
  const std::size_t count = ini::PictureChunkCount(bytes.size());
  file.WriteInteger(section, kImageNumKey, static_cast<std::int32_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    file.WriteBinaryStream(section, ini::PictureChunkKey(i), ini::PictureChunk(bytes, i));
  }
}

}  // namespace tolvek
