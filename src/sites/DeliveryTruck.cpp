/*
 * Drives a truck along its route as a chain of tweens and fills storages on the way. Awake finds
 * the route; Start places the truck on the first stop and hands the executor a function that
 * produces one step at a time. Unloading goes through FillStoragesAt, which also keeps the two
 * progress counters. Every way out ends in Leave, which destroys the object, and OnDestroy then
 * halts whatever is still running.
 */
#include "sites/DeliveryTruck.h"

#include <glm/geometric.hpp>

#include "core/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "sites/DeliveryTruckConfig.h"
#include "sites/StorageSite.h"
#include "util/TweenSequenceExecutor.h"

namespace {
// Below this a stop is where the truck already is: no turn, no drive.
constexpr float DeliveryTruckSameStopDistance = 1e-3f;
}  // namespace

// Defined here, where TweenSequenceExecutor is a complete type; the header only declares it, and
// the unique_ptr cannot delete an incomplete type.
DeliveryTruck::DeliveryTruck() = default;
DeliveryTruck::~DeliveryTruck() = default;

void DeliveryTruck::Describe(platform::Fields<DeliveryTruck>& f) { f.Add("truckConfig", &DeliveryTruck::truckConfig); }

void DeliveryTruck::Awake() {
  // A route set beforehand wins over the hub's.
  if (truckConfig.Get() != nullptr) return;
  if (GameplayManager* hub = GameplayManager::Instance()) {
    if (platform::GameObject* route = hub->deliveryTruckConfig.Get()) {
      truckConfig = route->GetComponent<DeliveryTruckConfig>();
    }
  }
}

void DeliveryTruck::Start() {
  GameplayManager* hub = GameplayManager::Instance();
  DeliveryTruckConfig* route = truckConfig.Get();
  if (hub == nullptr || !hub->HasStorageSite() || route == nullptr) {
    // Nothing to deliver to: a parked truck would stand in the road for ever.
    Leave();
    return;
  }
  const std::vector<platform::Transform*> stops = route->LiveStopPoints();
  if (stops.empty()) {
    platform::Log::Warning("the delivery route '" + route->gameObject().Name() + "' has no stop points");
    Leave();
    return;
  }
  platform::Transform& truck = Transform();
  truck.SetPosition(stops.front()->position());
  truck.SetRotation(stops.front()->rotation());

  // Each stop is three steps: turn, drive, unload. Steps read the stop when
  // they start, so the truck turns from wherever it really stands.
  const auto stepCount = static_cast<int>(stops.size() - 1) * 3;
  // Shared, so that copies of the function below go on counting with the same counter.
  auto step = std::make_shared<int>(0);
  const platform::Ref<DeliveryTruckConfig> routeRef(route);
  sequenceExecutor = std::make_unique<TweenSequenceExecutor>(
      [this, step, stepCount, routeRef]() -> std::optional<platform::Tween> {
        if (*step >= stepCount) return std::nullopt;
        // Step 4 gives index 4 / 3 + 1 = 2 and phase 4 % 3 = 1: the drive to stop 2.
        const int index = *step / 3 + 1;
        const int phase = (*step)++ % 3;
        DeliveryTruckConfig* config = routeRef.Get();
        const std::vector<platform::Transform*> points =
            config != nullptr ? config->LiveStopPoints() : std::vector<platform::Transform*>{};
        platform::Transform& self = Transform();
        // The stops are read anew for each step; if the route is gone or has become shorter, the
        // chain ends here instead of reading past the list.
        if (index >= static_cast<int>(points.size())) return std::nullopt;
        const platform::Vector3 target = points[static_cast<size_t>(index)]->position();
        platform::Vector3 towards = target - self.position();
        // Height is ignored for the turn, so the truck stays level; the drive still goes to the
        // stop's full position.
        towards.y = 0.0f;
        const bool moves = glm::length(towards) > DeliveryTruckSameStopDistance;
        switch (phase) {
          case 0: {
            // A direction of no length has no facing, so at the same spot the present rotation is
            // kept.
            const platform::Quaternion facing = moves ? platform::math::LookRotation(towards) : self.rotation();
            // With SetSpeedBased the last argument is a speed, not a duration: a 120 degree turn
            // at 240 takes half a second.
            return platform::Tweens::Rotate(self, facing, TurnSpeed)
                .SetSpeedBased()
                .SetEase(platform::Ease::Linear)
                .SetLink(*this);
          }
          case 1:
            return platform::Tweens::Move(self, target, DriveSpeed)
                .SetSpeedBased()
                .SetEase(platform::Ease::InOutSine)
                .SetLink(*this);
          default:
            FillStoragesAt(index);
            // An empty tween of no length: the unloading is already done, but returning nullopt
            // would mean the end of the route.
            return platform::Tweens::DelayedCall(*this, 0.0f, [] {});
        }
      },
      [this] { platform::Tweens::DelayedCall(*this, LeaveDelay, [this] { Leave(); }); });
}

void DeliveryTruck::FillStoragesAt(int stopIndex) {
  // Recorded before the route is looked up, so the stop counts as reached even when the route is
  // gone.
  reachedStop = stopIndex;
  DeliveryTruckConfig* route = truckConfig.Get();
  if (route == nullptr) return;
  for (StorageSite* storage : route->GetItemSourcesAtStopPointIndex(stopIndex)) delivered += storage->FillStorage();
}

void DeliveryTruck::Leave() { platform::Destroy(gameObject()); }

void DeliveryTruck::OnDestroy() {
  // There is no executor when Start left early. It is stopped before the tweens are killed, as its
  // functions use this truck.
  if (sequenceExecutor) sequenceExecutor->Stop();
  platform::Tweens::Kill(Transform());
}
