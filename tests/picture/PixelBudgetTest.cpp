// SPDX-License-Identifier: GPL-3.0-or-later
// The budget of decoded pixels: charges that fit are held until they are given back, those that
// do not fit hold nothing, and threads charging at once never take more than the limit.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "picture/PixelBudget.h"

namespace tolvek {
namespace {

// Exact fit is the boundary checked here: with 60 held of 100, 41 would make 101 and is refused,
// while 40 makes exactly 100 and is accepted. The refused charge stays empty and usable, so the
// same object can try again with a smaller amount.
TEST(PixelBudget, AChargeThatDoesNotFitHoldsNothingAndWhatIsGivenBackFitsAgain) {
  PixelBudget budget(100);
  PixelCharge a;
  PixelCharge b;
  EXPECT_TRUE(a.TryTake(budget, 60));
  EXPECT_FALSE(b.TryTake(budget, 41));
  EXPECT_EQ(b.Pixels(), 0);
  EXPECT_TRUE(b.TryTake(budget, 40));
  EXPECT_EQ(budget.Used(), 100);
  // The budget is full at this point, so even one pixel is refused, yet a charge of 0 still
  // succeeds. Each temporary ends with its own statement and leaves the 100 in use unchanged.
  EXPECT_FALSE(PixelCharge().TryTake(budget, 1));
  EXPECT_TRUE(PixelCharge().TryTake(budget, 0));
  EXPECT_FALSE(PixelCharge().TryTake(budget, -5)) << "a negative charge would enlarge the budget";
  a.Reset();
  EXPECT_EQ(budget.Used(), 40);
  EXPECT_TRUE(a.TryTake(budget, 60));
}

TEST(PixelBudget, AChargeIsGivenBackOnceWhenRetakenMovedOrDestroyed) {
  PixelBudget budget(100);
  {
    // The inner scope destroys all three charges before the last check. Only the final owner may
    // give back the 30; if a moved-from charge gave it back too, the total would not end at 0.
    PixelCharge charge;
    ASSERT_TRUE(charge.TryTake(budget, 70));
    // 70 and 90 together exceed 100, so this succeeds only because the old amount is released
    // before the new one is tried.
    EXPECT_TRUE(charge.TryTake(budget, 90)) << "retaking gives back the 70 first";
    EXPECT_EQ(budget.Used(), 90);
    EXPECT_FALSE(charge.TryTake(budget, 101));
    EXPECT_EQ(budget.Used(), 0) << "a failed retake holds nothing";
    ASSERT_TRUE(charge.TryTake(budget, 30));
    PixelCharge moved(std::move(charge));
    EXPECT_EQ(moved.Pixels(), 30);
    PixelCharge assigned;
    ASSERT_TRUE(assigned.TryTake(budget, 20));
    assigned = std::move(moved);
    EXPECT_EQ(budget.Used(), 30) << "the 20 replaced are given back";
  }
  EXPECT_EQ(budget.Used(), 0);
}

TEST(PixelBudget, ThreadsChargingAtOnceNeverExceedTheLimit) {
  PixelBudget budget(1000);
  std::atomic<int> over{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        PixelCharge charge;
        // At most three charges of 300 fit into 1000, so eight threads keep competing for room and
        // some attempts fail. A total above the limit is counted rather than asserted, and the
        // counter is atomic because the threads share it.
        if (charge.TryTake(budget, 300) && budget.Used() > budget.Limit()) ++over;
      }
    });
  }
  // Joining comes before the checks: the threads use the budget and the counter by reference, and
  // the total is 0 only once every loop's charge is destroyed.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(over.load(), 0);
  EXPECT_EQ(budget.Used(), 0);
}

TEST(PixelBudget, EveryHolderOfTheProcessChargesOneBudgetOf128MegabytesOfPixels) {
  PixelBudget& budget = PixelBudget::Process();
  EXPECT_EQ(budget.Limit() * 4, std::int64_t{128} * 1024 * 1024) << "32-bit pixels";
  // Other code in the process may already hold pixels, so the amounts are worked out from what is
  // free now instead of from the whole limit.
  const std::int64_t free = budget.Limit() - budget.Used();
  PixelCharge gallery, picture;
  ASSERT_TRUE(gallery.TryTake(PixelBudget::Process(), free - 10));
  EXPECT_FALSE(picture.TryTake(PixelBudget::Process(), 11)) << "a second holder sees the first one's charge";
  EXPECT_TRUE(picture.TryTake(PixelBudget::Process(), 10));
  gallery.Reset();
  // Limit minus free is what was in use at the start; the 10 are the charge that picture still
  // holds.
  EXPECT_EQ(PixelBudget::Process().Used(), budget.Limit() - free + 10);
}

}  // namespace
}  // namespace tolvek
