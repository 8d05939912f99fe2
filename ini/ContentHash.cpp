// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/ContentHash.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

#include "ini/DurableFile.h"

namespace tolvek::ini {
namespace {

// Computes the 64-bit xxHash of bytes that arrive in pieces of any size. Add feeds whole 32-byte
// stripes to four lanes and keeps the rest in pending_; Value folds lanes, length and pending
// bytes into one number. HashOfOpenFile runs a file through the same steps.
constexpr std::uint64_t kPrime1 = 11400714785074694791ULL;
constexpr std::uint64_t kPrime2 = 14029467366897019727ULL;
constexpr std::uint64_t kPrime3 = 1609587929392839161ULL;
constexpr std::uint64_t kPrime4 = 9650029242287828579ULL;
constexpr std::uint64_t kPrime5 = 2870177450012600261ULL;

// Copied with memcpy because the address may be unaligned, and read as little-endian so that every
// platform gets the same hash.
std::uint64_t Load64(const unsigned char* at) {
  std::uint64_t value = 0;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

std::uint32_t Load32(const unsigned char* at) {
  std::uint32_t value = 0;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
  return value;
}

std::uint64_t Round(std::uint64_t lane, std::uint64_t input) {
  lane += input * kPrime2;
  lane = std::rotl(lane, 31);
  return lane * kPrime1;
}

std::uint64_t Merge(std::uint64_t hash, std::uint64_t lane) {
  hash ^= Round(0, lane);
  return hash * kPrime1 + kPrime4;
}

}  // namespace

void ContentHash::AddStripe(const unsigned char* stripe) {
  for (int i = 0; i < 4; ++i) lanes_[i] = Round(lanes_[i], Load64(stripe + 8 * i));
}

void ContentHash::Add(std::string_view bytes) {
  // The lanes get their start values at the first Add; Value does not look at them before 32 bytes
  // have come in.
  if (!started_) {
    lanes_[0] = kPrime1 + kPrime2;
    lanes_[1] = kPrime2;
    lanes_[2] = 0;
    lanes_[3] = 0 - kPrime1;
    started_ = true;
  }
  auto at = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  total_ += left;
  // With 20 bytes pending, adding 50 takes 12 to fill a stripe, hashes 32 more directly and leaves
  // 6 pending.
  if (pendingSize_ > 0) {
    const std::size_t taken = std::min(left, sizeof pending_ - pendingSize_);
    std::memcpy(pending_ + pendingSize_, at, taken);
    pendingSize_ += taken;
    at += taken;
    left -= taken;
    // Still short of a stripe means the input is used up; going on would reset pendingSize_ and
    // lose the bytes.
    if (pendingSize_ < sizeof pending_) return;
    AddStripe(pending_);
    pendingSize_ = 0;
  }
  for (; left >= sizeof pending_; at += sizeof pending_, left -= sizeof pending_) AddStripe(at);
  std::memcpy(pending_, at, left);
  pendingSize_ = left;
}

std::uint64_t ContentHash::Value() const {
  std::uint64_t hash = 0;
  // Asks total_, not pendingSize_: after exactly 32 bytes nothing is pending, yet the lanes count.
  if (total_ >= sizeof pending_) {
    hash = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) + std::rotl(lanes_[3], 18);
    for (const std::uint64_t lane : lanes_) hash = Merge(hash, lane);
  } else {
    hash = kPrime5;
  }
  hash += total_;
  const unsigned char* at = pending_;
  std::size_t left = pendingSize_;
  // The tail goes by eights, then one four, then single bytes: 15 bytes are 8, 4 and 3 times 1.
  for (; left >= 8; at += 8, left -= 8) hash = std::rotl(hash ^ Round(0, Load64(at)), 27) * kPrime1 + kPrime4;
  if (left >= 4) {
    hash = std::rotl(hash ^ (static_cast<std::uint64_t>(Load32(at)) * kPrime1), 23) * kPrime2 + kPrime3;
    at += 4;
    left -= 4;
  }
  for (; left > 0; ++at, --left) hash = std::rotl(hash ^ (*at * kPrime5), 11) * kPrime1;
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

bool HashOfOpenFile(int fd, std::size_t size, std::uint64_t& hash) {
  constexpr std::size_t kBuffer = std::size_t{1} << 20;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kBuffer);
  ContentHash content;
  for (std::size_t at = 0; at < size;) {
    // pread leaves the descriptor's own position alone, and the limit keeps bytes appended past
    // size out of the hash.
    const ssize_t got = ::pread(fd, buffer.get(), std::min(kBuffer, size - at), static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileSystemRefusal("read", errno);
    if (got == 0) return false;
    content.Add({buffer.get(), static_cast<std::size_t>(got)});
    at += static_cast<std::size_t>(got);
  }
  hash = content.Value();
  return true;
}

}  // namespace tolvek::ini
