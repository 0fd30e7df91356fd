/*
 * Follows a money bundle through pooling. Taking a bundle from the pool and destroying it returns
 * the same object for reuse with its amount and scale reset, while a bundle made directly is
 * really destroyed. The fixture writes its own small prefab into a temporary folder and points the
 * content library there, so the tests do not depend on the shipped data.
 */
#include "items/MoneyItem.h"

#include <gtest/gtest.h>

#include "items/ItemComponents.h"
#include "platform/core/Engine.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/ObjectPool.h"
#include "support/ItemScene.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using platform::Ref;
using platform::Vector3;

namespace {

class MoneyItemTest : public testing_support::ItemScene {
 protected:
  // The order matters: the component type must be registered and the file written under the new
  // root before the prefab is loaded by name.
  void SetUp() override {
    RegisterItemComponents(platform::ComponentRegistry::Instance());
    content.Write("prefabs/Bundle.json", R"({"name": "Bundle", "components": [{"type": "MoneyItem"}]})");
    platform::ContentLibrary::SetRoot(content.path());
    bundle = platform::Prefab::Load("Bundle");
  }
  // The content root is set through a static call and would outlast this test, so it is put back
  // to the project's data before the temporary folder goes.
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }
  MoneyItem* Take() {
    return dynamic_cast<MoneyItem*>(Item::TakeFromPool(bundle, Vector3(1.0f, 0.0f, 0.0f), platform::math::Identity()));
  }
  testing_support::TempFolder content;
  platform::Prefab bundle;
};

TEST_F(MoneyItemTest, APooledBundleComesBackEmptyAndWhole) {
  MoneyItem* first = Take();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsPooled());
  first->HoldingAmount = 40;
  first->DestroyItem(true);
  Step(15);                   // half vanished...
  // Destroying again in the middle of the vanish returns the bundle to the pool at once, with no
  // further frame needed. CountInactive is 1 below, so the two calls put it back a single time.
  first->DestroyItem(false);  // ...and cashed in at once
  EXPECT_EQ(first->HoldingAmount, 0);
  EXPECT_FALSE(first->gameObject().activeInHierarchy());
  EXPECT_EQ(platform::ObjectPools::Get(Item::PoolName).CountInactive(), 1u);
  Step();
  MoneyItem* again = Take();
  ASSERT_EQ(again, first) << "the pool hands the same object out again";
  EXPECT_EQ(again->HoldingAmount, 0);
  // The bundle went back partly shrunk, so a full scale here shows that it is restored by the time
  // it is taken again.
  EXPECT_EQ(again->Transform().localScale(), Vector3(1.0f));
  EXPECT_TRUE(again->gameObject().activeInHierarchy());
}

TEST_F(MoneyItemTest, AVanishedPooledBundleGoesBackToThePool) {
  const Ref<MoneyItem> money(Take());
  money->DestroyItem(true);
  // A vanish takes 30 frames; one more makes sure it has ended.
  Step(31);
  ASSERT_TRUE(money) << "pooled, not destroyed";
  EXPECT_FALSE(money->gameObject().activeInHierarchy());
  EXPECT_EQ(platform::ObjectPools::Get(Item::PoolName).CountInactive(), 1u);
}

TEST_F(MoneyItemTest, ABundleMadeDirectlyIsDestroyedAndItsAmountCleared) {
  MoneyItem& money = testing_support::MakeItem<MoneyItem>();
  const Ref<MoneyItem> ref(money);
  money.HoldingAmount = 12;
  money.DestroyItem(false);
  // The amount is read before the Step, while the object still exists; afterwards only the Ref may
  // be used.
  EXPECT_EQ(money.HoldingAmount, 0);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(MoneyItemTest, APrefabWithoutAnItemIsNotTaken) {
  // A valid prefab with no components: it loads, but has no Item to hand out, so the call returns
  // null and logs one error.
  content.Write("prefabs/Rock.json", R"({"name": "Rock"})");
  testing_support::LogCapture log;
  EXPECT_EQ(Item::TakeFromPool(platform::Prefab::Load("Rock"), Vector3(0.0f), platform::math::Identity()), nullptr);
  EXPECT_EQ(log.Count(platform::Log::Level::Error, "prefab 'Rock' has no Item to take from the pool"), 1u);
}

}  // namespace
