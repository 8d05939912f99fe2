// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PixelBudget.h"

#include <utility>

namespace tolvek {

// Counts pixels against a fixed limit under a mutex, with PixelCharge as the movable holder of a
// share. TryTake charges and remembers the budget; Reset, also run by move assignment and the
// destructor, releases the share once.
PixelBudget& PixelBudget::Process() {
  static PixelBudget budget(kProcessPixels);
  return budget;
}

bool PixelBudget::TryCharge(std::int64_t pixels) {
  if (pixels < 0) return false;
  const std::lock_guard lock(mutex_);
  // Comparing with the rest avoids a sum that could overflow. With a limit of 100 and 90 used, 10
  // fits and 11 does not.
  if (pixels > limit_ - used_) return false;
  used_ += pixels;
  return true;
}

void PixelBudget::Release(std::int64_t pixels) {
  const std::lock_guard lock(mutex_);
  used_ -= pixels;
}

std::int64_t PixelBudget::Used() const {
  const std::lock_guard lock(mutex_);
  return used_;
}

// The source is left without a budget, so its destructor releases nothing.
PixelCharge::PixelCharge(PixelCharge&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), pixels_(std::exchange(other.pixels_, 0)) {}

PixelCharge& PixelCharge::operator=(PixelCharge&& other) noexcept {
  if (this != &other) {
    Reset();
    budget_ = std::exchange(other.budget_, nullptr);
    pixels_ = std::exchange(other.pixels_, 0);
  }
  return *this;
}

bool PixelCharge::TryTake(PixelBudget& budget, std::int64_t pixels) {
  Reset();
  if (!budget.TryCharge(pixels)) return false;
  budget_ = &budget;
  pixels_ = pixels;
  return true;
}

void PixelCharge::Reset() {
  if (budget_ != nullptr) budget_->Release(pixels_);
  budget_ = nullptr;
  pixels_ = 0;
}

}  // namespace tolvek
