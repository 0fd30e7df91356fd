/*
 * Exercises a single item outside containers: being destroyed with and without a vanish, being
 * hidden, and changing parent. The tests advance the scene by counted frames and watch the item
 * through a Ref, which turns false once the object is gone. Vanishing is a tween that destroys at
 * its end, so hiding an item, which stops its tweens, also cancels the destruction.
 */
#include "items/Item.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "support/ItemScene.h"

using platform::Ref;
using platform::Vector3;
using testing_support::MakeItem;
using testing_support::MakeKind;

namespace {

class ItemBasics : public testing_support::ItemScene {};

TEST_F(ItemBasics, DestroyWithoutVanishGoesThisFrame) {
  Item& item = MakeKind(ItemType::Grass);
  // A plain reference would dangle after the destruction, while a Ref can still be asked.
  const Ref<Item> ref(item);
  item.DestroyItem(false);
  EXPECT_TRUE(item.IsDestroying());
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(ItemBasics, VanishShrinksForHalfASecondThenDestroys) {
  Item& item = MakeKind(ItemType::Grass);
  const Ref<Item> ref(item);
  item.DestroyItem(true);
  // The frames add up to the half second: 15 here, 14 more with the item still alive, then one
  // last, 30 in all at 60 frames a second.
  Step(15);
  ASSERT_TRUE(ref);
  const float halfway = item.Transform().localScale().x;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  Step(14);
  ASSERT_TRUE(ref);
  // A vanishing item does not report IsDestroying; that begins when the tween finishes.
  EXPECT_FALSE(item.IsDestroying());
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(ItemBasics, AHiddenVanishNeverDestroys) {
  Item& item = MakeKind(ItemType::Poo);
  const Ref<Item> ref(item);
  item.DestroyItem(true);
  Step(10);
  item.SetVisibility(false);
  EXPECT_FALSE(platform::Tweens::IsTweening(item.Transform()));
  item.SetVisibility(true);
  // Sixty frames are twice the length of a whole vanish, so a tween that had merely been paused
  // would have finished by now.
  Step(60);
  EXPECT_TRUE(ref);
  EXPECT_FALSE(item.IsDestroying());
}

TEST_F(ItemBasics, HidingStopsEveryTweenOnTheItem) {
  Item& item = MakeKind(ItemType::Fish);
  platform::Tweens::Move(item.Transform(), Vector3(5.0f), 1.0f);
  platform::Tweens::Scale(item.Transform(), 2.0f, 1.0f);
  item.SetVisibility(false);
  EXPECT_FALSE(platform::Tweens::IsTweening(item.Transform()));
  EXPECT_FALSE(item.gameObject().activeSelf());
  item.SetVisibility(true);
  EXPECT_TRUE(item.gameObject().activeSelf());
}

TEST_F(ItemBasics, ReparentingKeepsTheWorldPoseUnlessReset) {
  platform::Transform& parent = Create("parent").transform();
  // The parent is both moved and turned, so an item that kept its local numbers instead of its
  // world pose would end up somewhere else and fail the check.
  parent.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
  parent.SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  Item& kept = MakeKind(ItemType::Sushi, Vector3(1.0f, 2.0f, 3.0f));
  kept.SetParentTransform(&parent, false);
  EXPECT_EQ(kept.Transform().parent(), &parent);
  EXPECT_NEAR(glm::distance(kept.Transform().position(), Vector3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);

  Item& reset = MakeKind(ItemType::Sushi, Vector3(1.0f, 2.0f, 3.0f));
  reset.SetParentTransform(&parent, true);
  EXPECT_EQ(reset.Transform().localPosition(), Vector3(0.0f));
  EXPECT_NEAR(glm::distance(reset.Transform().position(), Vector3(10.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
  EXPECT_LT(platform::math::Angle(reset.Transform().localRotation(), platform::math::Identity()), 0.01f);
}

}  // namespace
