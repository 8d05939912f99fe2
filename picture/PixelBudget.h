// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <mutex>

namespace tolvek {

// A budget of decoded pixels shared by everything that keeps decoded frames (the gallery tiles,
// the thing picture, the picture dialog's preview): each holder charges what it keeps before it
// decodes and gives it back when it lets the frames go. Thread-safe.
class PixelBudget {
 public:
  // The process's budget: 32 Mi pixels, 128 MB of 32-bit pixels. A hundred tiles of 30 x 30 and
  // 8 frames keep 0.7 Mi; eight tiles cut to the gallery box with 16 frames each keep 14 Mi.
  static constexpr std::int64_t kProcessPixels = std::int64_t{32} << 20;

  // The one budget of this process, of kProcessPixels.
  static PixelBudget& Process();

  explicit PixelBudget(std::int64_t limit) : limit_(limit) {}
  PixelBudget(const PixelBudget&) = delete;
  PixelBudget& operator=(const PixelBudget&) = delete;

  // Charges pixels (0 or more) when they fit into what is left, and says whether they did;
  // nothing is charged when they do not.
  bool TryCharge(std::int64_t pixels);
  // Gives back pixels charged before.
  void Release(std::int64_t pixels);
  std::int64_t Used() const;
  std::int64_t Limit() const { return limit_; }

 private:
  const std::int64_t limit_;
  mutable std::mutex mutex_;
  std::int64_t used_ = 0;
};

// Pixels held on a budget, given back when the charge is reset, replaced or destroyed.
class PixelCharge {
 public:
  PixelCharge() = default;
  PixelCharge(PixelCharge&& other) noexcept;
  PixelCharge& operator=(PixelCharge&& other) noexcept;
  PixelCharge(const PixelCharge&) = delete;
  PixelCharge& operator=(const PixelCharge&) = delete;
  ~PixelCharge() { Reset(); }

  // Gives back what is held, then charges pixels on budget; false (and nothing held) when they
  // do not fit.
  bool TryTake(PixelBudget& budget, std::int64_t pixels);
  void Reset();
  std::int64_t Pixels() const { return pixels_; }

 private:
  PixelBudget* budget_ = nullptr;
  std::int64_t pixels_ = 0;
};

}  // namespace tolvek
