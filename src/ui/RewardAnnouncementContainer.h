#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "ui/RewardType.h"
#include "util/VLBehaviour.h"

namespace platform {
class Transform;
template <class T>
class Fields;
namespace ui {
class RectTransform;
}
}  // namespace platform

class FlyingObjectSwarmSpawner;
class RewardAnnouncementPanel;

// Where rewards are announced, on the notification overlay: a badge with the
// amount and a swarm of icons flying to the counter.
class RewardAnnouncementContainer : public VLBehaviour {
 public:
  struct RewardVisualItem {
    platform::Prefab RewardAnnouncementPanelPrefab;
    platform::Prefab FlyingObjectPrefab;
    platform::Ref<platform::ui::RectTransform> FlyingObjectTargetPostionTransform;
    static void Describe(platform::Fields<RewardVisualItem>& f);
  };
  // The context of money flights: none is needed.
  struct Empty {};

  std::vector<RewardVisualItem> rewardVisualItems;  // by RewardType
  platform::Ref<FlyingObjectSwarmSpawner> flyingObjectSwarmSpawner;
  platform::Ref<platform::ui::RectTransform> spawnPositionTransform;
  platform::Ref<platform::Transform> announcementPanelRoot;
  float announcementPanelShowTime = 2.0f;
  float flyingObjectSpawnDelay = 1.0f;

  static void Describe(platform::Fields<RewardAnnouncementContainer>& f);

  // A badge, then a swarm of 8 icons (16 for a big amount); credits nothing.
  void SpawnAnnouncement(RewardType rewardType, int rewardAmount, bool isBigAmount, std::function<void()> doneCallback);
  // A badge and ten coins that credit `value` to the saved money as they arrive.
  void SpawnMoney2(int value, std::optional<platform::Vector2> screenPosition, std::function<void()> doneAction);
  void SpawnSingleFlyingObject(RewardType rewardType, platform::ui::RectTransform& start,
                               platform::ui::RectTransform& target, std::function<void()> doneCallback);
  // Coins without a badge that credit nothing: the counter's show for money
  // already credited.
  void SpawnMoneyShow(int coins, std::optional<platform::Vector2> screenPosition);

  RewardAnnouncementPanel* LastAnnouncement() const;

 private:
  const RewardVisualItem* Visual(RewardType type) const;
  platform::Vector2 Origin() const;
  platform::Vector2 MoneyTarget() const;
  RewardAnnouncementPanel* Announce(RewardType type, int amount, platform::Vector2 at);

  platform::Ref<RewardAnnouncementPanel> lastAnnouncement;
};
