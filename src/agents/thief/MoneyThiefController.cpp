/*
 * Carries bundles from the checkout's pile through a theft and, on a catch, to the catcher or the
 * wallet. TakeLoot moves them from the pile into the thief's hands and remembers the money among
 * them in stolenBundles. CaughtRoutine empties the hands onto the ground, waits, and passes on
 * what is still there. Bundles are held by Ref across frames, since they can go meanwhile, and
 * turned into plain pointers only for the hand-over.
 */
#include "agents/thief/MoneyThiefController.h"

#include <vector>

#include "agents/IThiefCatcher.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "items/ItemContainer.h"
#include "items/MoneyItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"
#include "util/MoneyUtils.h"

namespace Tamberlin {

void MoneyThiefController::Describe(platform::Fields<MoneyThiefController>& f) { f.Base<ThiefController>(); }

// Bundles that no longer exist are skipped, and the sum saturates instead of overflowing.
int MoneyThiefController::StolenValue() const {
  int total = 0;
  for (const platform::Ref<MoneyItem>& bundle : stolenBundles) {
    if (const MoneyItem* b = bundle.Get()) total = MoneyUtils::AddSaturated(total, b->HoldingAmount);
  }
  return total;
}

// Counts what the hands hold, not stolenBundles, so an item that is not money counts too.
int MoneyThiefController::StolenBundleCount() const {
  const ItemContainer* hands = itemContainer.Get();
  return hands != nullptr ? hands->Count() : 0;
}

void MoneyThiefController::Awake() {
  ThiefController::Awake();
  // Room for a full haul while the thief is being made, not mid-chase.
  stolenBundles.reserve(MaxStolenBundles);
  splashedBundles.reserve(MaxStolenBundles);
  collectedBundles.reserve(MaxStolenBundles);
}

bool MoneyThiefController::Begin() {
  GameplayManager* hub = Hub();
  ICheckoutSite* checkout = hub != nullptr ? hub->CheckoutSite() : nullptr;
  platform::Transform* point = checkout != nullptr ? checkout->CheckoutPoint() : nullptr;
  if (point == nullptr) return false;
  if (platform::NavMeshAgent* navAgent = agent.Get()) navAgent->Warp(point->position());
  transform().SetPosition(point->position());
  transform().SetRotation(point->rotation());
  StartTheft();
  return true;
}

bool MoneyThiefController::TakeLoot() {
  GameplayManager* hub = Hub();
  ICheckoutSite* checkout = hub != nullptr ? hub->CheckoutSite() : nullptr;
  ItemContainer* pile = checkout != nullptr ? checkout->MoneyItemContainer() : nullptr;
  ItemContainer* hands = itemContainer.Get();
  if (pile == nullptr || hands == nullptr) return false;
  int taken = 0;
  Item* item = nullptr;
  // The order of the tests matters: RemoveItem comes last, so nothing is pulled off the pile once
  // 20 are taken or the hands are full.
  while (taken < MaxStolenBundles && !hands->IsFull() && pile->RemoveItem(item)) {
    // A bundle already gone from the pile's view carries nothing to steal.
    if (item == nullptr) continue;
    // Already off the pile, a refused item would belong to neither container, so it is destroyed
    // and not counted.
    if (!hands->AddItem(item, ItemMoveOption::Default)) {
      item->DestroyItem(false);
      continue;
    }
    if (auto* bundle = dynamic_cast<MoneyItem*>(item)) stolenBundles.emplace_back(bundle);
    ++taken;
  }
  return taken > 0;
}

platform::Routine MoneyThiefController::CaughtRoutine(platform::InterfaceRef<IThiefCatcher> catcher) {
  if (CharacterAnimationController* animation = animationController.Get()) {
    animation->SetCarryState(false);
    animation->PlayAnimation(AnimationType::Fall);
  }
  // From here StolenValue is 0, though the hands are emptied only below.
  stolenBundles.clear();
  std::vector<platform::Ref<Item>>& splashed = splashedBundles;
  splashed.clear();
  if (ItemContainer* hands = itemContainer.Get()) {
    const platform::Vector3 at = transform().position();
    Item* item = nullptr;
    while (hands->RemoveItem(item)) {
      if (item == nullptr) continue;
      const platform::Vector2 offset = platform::Random::insideUnitCircle() * SplashRadius;
      // The circle's y becomes the world's z: from (10, 0, 4) an offset of (0.6, -0.9) lands at
      // (10.6, 0.3, 3.1), within 1.5 of the thief on the ground plane.
      const platform::Vector3 to{at.x + offset.x, SplashHeight, at.z + offset.y};
      const platform::Quaternion turn = platform::math::Euler({0.0f, platform::Random::Range(0.0f, 180.0f), 0.0f});
      item->MoveToFixed(to, turn, ItemMoveOption{.Duration = SplashFlight, .Delay = 0.0f, .Jump = true});
      splashed.emplace_back(item);
    }
  }
  // The flight takes 0.3 of this 1.3, so the bundles lie still for about 1.0 before they are
  // collected.
  co_await platform::Wait(CollectDelay);
  std::vector<Item*>& live = collectedBundles;
  live.clear();
  for (const platform::Ref<Item>& note : splashed) {
    if (Item* item = note.Get()) live.push_back(item);
  }
  if (IThiefCatcher* who = catcher.Get()) {
    // The list is cleared right after this call, so the catcher must not keep the span.
    who->CollectMoneyItems(live);
  } else {
    // The catcher went meanwhile: the money still goes to the wallet.
    int total = 0;
    for (Item* item : live) {
      if (auto* bundle = dynamic_cast<MoneyItem*>(item)) total = MoneyUtils::AddSaturated(total, bundle->HoldingAmount);
      item->DestroyItem(false);
    }
    if (GameplayManager* hub = Hub(); hub != nullptr && total > 0) hub->Data().AddMoney(total);
  }
  // Plain pointers live for this frame only.
  live.clear();
  splashed.clear();
  platform::Destroy(gameObject());
}

}  // namespace Tamberlin
