// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/things-file/ThingsFileGenerator.h"

#include <cstdio>
#include <random>
#include <stdexcept>

#include "ini/HexChunks.h"
#include "model/StatTable.h"

namespace tolvek::bench {
namespace {

// Generates a things file from one seeded random engine, gathering the text in a buffer that goes
// to disk whenever a finished thing leaves it at 4 MiB or more. Names are kept in file order for
// the caller, and bytes grows only when the buffer is flushed. Every random value comes from the
// same engine, so adding, dropping or reordering a draw changes all that follows for a given seed.
constexpr std::size_t kFlushAt = 1 << 22;

void AppendKey(std::string& out, std::string_view key, std::string_view value) {
  out.append(key).append(1, '=').append(value).append("\r\n");
}

}  // namespace

GeneratedThings GenerateThingsFile(const std::string& fileName, std::size_t things, std::uint64_t seed) {
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot create " + fileName);
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<std::size_t> pictureSize(1000, 10000);
  std::uniform_int_distribution<int> stat(0, 12);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::int32_t> id(1, 2'000'000'000);
  GeneratedThings generated;
  std::string out;
  auto flush = [&] {
    if (std::fwrite(out.data(), 1, out.size(), file) != out.size())
      throw std::runtime_error("cannot write " + fileName);
    generated.bytes += out.size();
    out.clear();
  };
  for (std::size_t t = 0; t < things; ++t) {
    char identifier[32];
    // Padded to five digits, as in thing00042; from 100000 on the names just grow longer, still
    // within the 32 characters.
    std::snprintf(identifier, sizeof identifier, "thing%05zu", t);
    generated.identifiers.emplace_back(identifier);
    out.append("[").append(identifier).append("]\r\n");
    AppendKey(out, "Name", "\xC2\xE5\xF9\xFC " + std::to_string(t));  // "Вещь N" in Windows-1251
    // Drawn independently, so two things may get the same ID.
    AppendKey(out, "ID", std::to_string(id(random)));
    AppendKey(out, "Type", std::to_string(1 + t % 10));
    for (const StatInfo& info : kStats) AppendKey(out, info.key, std::to_string(stat(random)));
    AppendKey(out, "ImageID", "0");
    std::string picture = "GIF89a";
    picture.resize(pictureSize(random));
    // Only the six signature bytes are kept; the rest is noise, not a picture that decodes.
    for (std::size_t i = 6; i < picture.size(); ++i) picture[i] = static_cast<char>(byte(random));
    const std::size_t chunks = ini::PictureChunkCount(picture.size());
    AppendKey(out, "ImageNum", std::to_string(chunks));
    for (std::size_t i = 0; i < chunks; ++i)
      AppendKey(out, ini::PictureChunkKey(i), ini::HexFromBytes(ini::PictureChunk(picture, i)));
    if (out.size() >= kFlushAt) flush();
  }
  // Writes the remainder, without which both the file and the byte count would fall short.
  flush();
  // stdio may hold back data until the close, so a full disk can first show here.
  if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + fileName);
  return generated;
}

}  // namespace tolvek::bench
