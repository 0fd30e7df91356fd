/*
 * Announces rewards with a badge and flying icons. The spawn methods look up the visuals for a
 * reward type, work out a start and a target point and hand the flight to the swarm spawner.
 * SpawnMoney2 also pays out the money as its coins arrive, whereas the other spawn methods are for
 * show and leave the balance alone. If the visual or the spawner is missing, a completion callback
 * that was passed in still runs, so a caller waiting on it can go on.
 */
#include "ui/RewardAnnouncementContainer.h"

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/FlyingObjectSwarmSpawner.h"
#include "ui/MoneyLabelContainer.h"
#include "ui/PlayScreen.h"
#include "ui/RewardAnnouncementPanel.h"
#include "util/VLVibrate.h"

void RewardAnnouncementContainer::RewardVisualItem::Describe(platform::Fields<RewardVisualItem>& f) {
  f.Add("RewardAnnouncementPanelPrefab", &RewardVisualItem::RewardAnnouncementPanelPrefab)
      .Add("FlyingObjectPrefab", &RewardVisualItem::FlyingObjectPrefab)
      .Add("FlyingObjectTargetPostionTransform", &RewardVisualItem::FlyingObjectTargetPostionTransform);
}

void RewardAnnouncementContainer::Describe(platform::Fields<RewardAnnouncementContainer>& f) {
  f.Add("rewardVisualItems", &RewardAnnouncementContainer::rewardVisualItems)
      .Add("flyingObjectSwarmSpawner", &RewardAnnouncementContainer::flyingObjectSwarmSpawner)
      .Add("spawnPositionTransform", &RewardAnnouncementContainer::spawnPositionTransform)
      .Add("announcementPanelRoot", &RewardAnnouncementContainer::announcementPanelRoot)
      .Add("announcementPanelShowTime", &RewardAnnouncementContainer::announcementPanelShowTime)
      .Add("flyingObjectSpawnDelay", &RewardAnnouncementContainer::flyingObjectSpawnDelay);
}

const RewardAnnouncementContainer::RewardVisualItem* RewardAnnouncementContainer::Visual(RewardType type) const {
  // The enum value is the list index, so rewardVisualItems must follow the order of RewardType. A
  // type beyond the end of the list gives null, which callers have to test.
  const auto index = static_cast<size_t>(type);
  return index < rewardVisualItems.size() ? &rewardVisualItems[index] : nullptr;
}

platform::Vector2 RewardAnnouncementContainer::Origin() const {
  const platform::ui::RectTransform* point = spawnPositionTransform.Get();
  // Without a spawn transform a fixed canvas point is used, so there is always a place to start
  // from.
  return point != nullptr ? FlyingObjectSwarmSpawner::CanvasPoint(*point) : platform::Vector2(270.0f, 480.0f);
}

platform::Vector2 RewardAnnouncementContainer::MoneyTarget() const {
  // Targets are tried in order: the money icon on the play screen, the transform bound for Money,
  // then the origin. In the last case coins that also start at the origin have no distance to fly.
  if (PlayScreen* screen = PlayScreen::Instance()) {
    if (MoneyLabelContainer* money = screen->MoneyLabelContainerOf()) return money->MoneyIconPosition();
  }
  const RewardVisualItem* visual = Visual(RewardType::Money);
  if (visual != nullptr && visual->FlyingObjectTargetPostionTransform) {
    return FlyingObjectSwarmSpawner::CanvasPoint(*visual->FlyingObjectTargetPostionTransform);
  }
  return Origin();
}

// Returns null if the type has no badge prefab, if no object is created, or if the object has no
// panel component. The first two leave lastAnnouncement as it was; the third sets it to null.
RewardAnnouncementPanel* RewardAnnouncementContainer::Announce(RewardType type, int amount, platform::Vector2 at) {
  const RewardVisualItem* visual = Visual(type);
  if (visual == nullptr || !visual->RewardAnnouncementPanelPrefab) return nullptr;
  platform::Transform* root = announcementPanelRoot.Get();
  // With no root bound, the badge becomes a child of this container's own transform.
  platform::GameObject* object =
      platform::Instantiate(visual->RewardAnnouncementPanelPrefab, root != nullptr ? root : &transform());
  if (object == nullptr) return nullptr;
  platform::ui::RectTransform& rect = platform::ui::RectTransform::Of(*object);
  // Both anchors go to zero before the position is set, so the point is measured from one fixed
  // corner of the parent, whatever anchors the prefab had.
  rect.SetAnchors(platform::Vector2(0.0f), platform::Vector2(0.0f));
  rect.SetAnchoredPosition(at);
  auto* badge = object->GetComponent<RewardAnnouncementPanel>();
  if (badge != nullptr) badge->Show(amount);
  lastAnnouncement = badge;
  return badge;
}

void RewardAnnouncementContainer::SpawnAnnouncement(RewardType rewardType, int rewardAmount, bool isBigAmount,
                                                    std::function<void()> doneCallback) {
  // Worked out once and captured by value, so badge and icons share a starting point even if the
  // transform moves during the delay.
  const platform::Vector2 origin = Origin();
  Announce(rewardType, rewardAmount, origin);
  // The icon count depends on the flag alone, not on rewardAmount.
  const int icons = isBigAmount ? 16 : 8;
  // The lambda is mutable because it moves the callback on to the spawner; in a const lambda
  // std::move would only make a copy.
  platform::Tweens::DelayedCall(*this, flyingObjectSpawnDelay, [this, rewardType, icons, origin,
                                                                done = std::move(doneCallback)]() mutable {
    // Looked up after the delay, so no pointer into the visuals list or to the spawner has to stay
    // valid while waiting.
    const RewardVisualItem* visual = Visual(rewardType);
    FlyingObjectSwarmSpawner* spawner = flyingObjectSwarmSpawner.Get();
    if (visual == nullptr || spawner == nullptr) {
      if (done) done();
      return;
    }
    // Money flies to its label; other types get the origin as both start and target.
    const platform::Vector2 target = rewardType == RewardType::Money ? MoneyTarget() : origin;
    spawner->SpawnSwarm(visual->FlyingObjectPrefab, icons, origin, target, std::move(done));
  });
}

void RewardAnnouncementContainer::SpawnMoney2(int value, std::optional<platform::Vector2> screenPosition,
                                              std::function<void()> doneAction) {
  // A given position is used as it is, with no conversion, so it must be in the same canvas space
  // as Origin().
  const platform::Vector2 origin = screenPosition.value_or(Origin());
  Announce(RewardType::Money, value, origin);
  const RewardVisualItem* visual = Visual(RewardType::Money);
  FlyingObjectSwarmSpawner* spawner = flyingObjectSwarmSpawner.Get();
  // Runs with the share of money to add. It captures nothing and finds the hub and the play screen
  // anew on each call, so it does not depend on this container. The money is added before the
  // label pulses.
  const auto arrive = [](int share) {
    if (GameplayManager* hub = GameplayManager::Instance()) hub->Data().AddMoney(share);
    if (PlayScreen* screen = PlayScreen::Instance()) {
      if (MoneyLabelContainer* money = screen->MoneyLabelContainerOf()) money->Pulse();
    }
    VLVibrate::Haptic(VlHapticTypes::LightImpact);
  };
  if (visual == nullptr || spawner == nullptr) {
    // No coins to show: the money still arrives, in one go.
    arrive(value);
    if (doneAction) doneAction();
    return;
  }
  // The value is split over ten coins, with arrive called for the shares; an even split of 100
  // would be 10 a coin. Nothing here adds a remainder, so the full payment rests on the shares
  // summing to value.
  spawner->SpawnSwarm2(value, visual->FlyingObjectPrefab, origin, 10, arrive, MoneyTarget(), 0.03f,
                       std::move(doneAction));
}

void RewardAnnouncementContainer::SpawnMoneyShow(int coins, std::optional<platform::Vector2> screenPosition) {
  const RewardVisualItem* visual = Visual(RewardType::Money);
  FlyingObjectSwarmSpawner* spawner = flyingObjectSwarmSpawner.Get();
  if (visual == nullptr || spawner == nullptr) return;
  // The value passed is 0 and the arrival callback ignores its share, so coins fly and the label
  // pulses without any money being added.
  spawner->SpawnSwarm2(
      0, visual->FlyingObjectPrefab, screenPosition.value_or(Origin()), coins,
      [](int) {
        if (PlayScreen* screen = PlayScreen::Instance()) {
          if (MoneyLabelContainer* money = screen->MoneyLabelContainerOf()) money->Pulse();
        }
      },
      MoneyTarget(), 0.05f, {});
}

void RewardAnnouncementContainer::SpawnSingleFlyingObject(RewardType rewardType, platform::ui::RectTransform& start,
                                                          platform::ui::RectTransform& target,
                                                          std::function<void()> doneCallback) {
  const RewardVisualItem* visual = Visual(rewardType);
  FlyingObjectSwarmSpawner* spawner = flyingObjectSwarmSpawner.Get();
  if (visual == nullptr || spawner == nullptr) {
    if (doneCallback) doneCallback();
    return;
  }
  // Both ends are turned into canvas points at the time of the call, so later movement of either
  // transform does not change the flight.
  spawner->SpawnSingleObject(visual->FlyingObjectPrefab, FlyingObjectSwarmSpawner::CanvasPoint(start),
                             FlyingObjectSwarmSpawner::CanvasPoint(target), std::move(doneCallback));
}

// Gives the badge of the latest announcement that got as far as creating its object.
RewardAnnouncementPanel* RewardAnnouncementContainer::LastAnnouncement() const { return lastAnnouncement.Get(); }
