#pragma once

#include "core/GameplayManager.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/rx/SerialDisposable.h"
#include "util/UniqueGuidRef.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
class Transform;
template <class T>
class Fields;
}  // namespace platform

class ActionInteractRegion;

// The way out of a zone: a gate with a car. While the next zone cannot be
// bought the gate shows nothing; once the zone's progress allows it, a floor
// region sells the next zone (with a one-off camera glide to the gate); once
// bought, holding the drive region puts the keeper in the car, which pulls
// away, and the next zone loads. A gate can also lead back to the zone before.
class GotoZoneRegion : public VLBehaviour {
 public:
  enum class State { Hidden, Purchasable, Drivable };

  UniqueGuidRef nextZoneProgressUnlockIDRef;  // names the zone the gate sells; the hub tracks its level
  GameplayManager::GameplayScene previousGameplayScene = GameplayManager::GameplayScene::None;
  GameplayManager::GameplayScene nextGameplayScene = GameplayManager::GameplayScene::None;
  bool hasNextZooLink = true;
  bool hasPreviousZooLink = false;
  platform::Ref<platform::GameObject> graphicsRoot;
  platform::Ref<ActionInteractRegion> previousZoneActionInteractRegion;
  platform::Ref<ActionInteractRegion> nextZoneActionInteractRegion;
  // A money-unlock region: its hold buys the next zone when the wallet holds the price.
  platform::Ref<ActionInteractRegion> nextZoneUnlockInteractRegion;
  platform::Ref<platform::Transform> carTransform;
  platform::Ref<platform::Transform> carDestinationPoint;
  platform::Ref<platform::Transform> cameraFocusPoint;
  float cameraFocusOrthoSize = 9.0f;

  static constexpr float DriveStartDelay = 0.5f;
  static constexpr float DriveDuration = 2.0f;

  static void Describe(platform::Fields<GotoZoneRegion>& f);

  GotoZoneRegion() { receivesUpdates = false; }

  void GoToZone(GameplayManager::GameplayScene zone);
  // Where the guide's pointer shows this gate: the drive region, else the gate.
  platform::Transform& GetTargetIndicatorShowPoint() const;
  State CurrentState() const { return state; }
  bool IsDriving() const { return driving; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnNextZoneUnlocked();
  void OnNextZoneProgressUnlocked();
  void TryBuyNextZone();
  int NextZonePrice() const;
  platform::Routine FocusOnGateWhenSeen();

  platform::rx::SerialDisposable progressUnlockSubscription;
  platform::rx::SerialDisposable unlockedSubscription;
  platform::rx::SerialDisposable holdSubscription;
  State state = State::Hidden;
  bool driving = false;
};
