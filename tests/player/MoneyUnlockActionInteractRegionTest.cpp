/*
 * Checks that a money unlock region shows its price in short form and that a finished hold is
 * reported without any money being taken.
 */
#include "player/MoneyUnlockActionInteractRegion.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "support/RegionFixture.h"

namespace {

class MoneyUnlockActionInteractRegionTest : public testing_support::RegionFixture {};

TEST_F(MoneyUnlockActionInteractRegionTest, ShowsThePriceAndLeavesTheMoneyToItsOwner) {
  hub.Data().AddMoney(5000);
  auto& region = Spawn<MoneyUnlockActionInteractRegion>("MoneyUnlockActionRegion");
  auto* label = region.transform().Find("Canvas/Content/Price")->gameObject().GetComponent<platform::ui::Text>();
  ASSERT_NE(label, nullptr);
  int completions = 0;
  platform::rx::Disposable d = region.HoldCompletedObservable().Subscribe([&] { ++completions; });

  region.Initialize(2500);
  EXPECT_EQ(region.PriceInMoney(), 2500);
  EXPECT_EQ(label->text(), "2.5K");
  region.OnEnter();
  Advance(region.FillTime() + 0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(hub.Data().Money(), 5000) << "the owner takes the money when the hold completes";

  // A second Initialize replaces the shown price. 750 is below a thousand and is written in full,
  // while 2500 was shortened.
  region.Initialize(750);
  EXPECT_EQ(label->text(), "750");
}

}  // namespace
