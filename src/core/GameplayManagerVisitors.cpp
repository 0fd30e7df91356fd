// The zone hub's visitor and delivery-truck schedules, and the checkout
// visitors pay at.
#include <algorithm>

#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "core/IItemSource.h"
#include "core/IRegisteredSite.h"
#include "core/IZooSite.h"
#include "data/ZoneConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/routine/Routine.h"

namespace {
// A zero period would spawn a truck every frame.
constexpr float GameplayVisitorsMinimumTruckInterval = 1.0f;

// The two ends are put in order first, so a range entered as (8, 3) draws between 3 and 8 just as
// (3, 8) does.
float GameplayVisitorsRandomBetween(const platform::Vector2& range) {
  return platform::Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}
}  // namespace

// A site that is not a checkout leaves the stored one alone, and a later checkout replaces an
// earlier one.
void GameplayManager::RegisterCheckoutSite(IRegisteredSite& site) {
  if (auto* checkout = dynamic_cast<ICheckoutSite*>(&site)) checkoutSite = checkout;
}

ICheckoutSite* GameplayManager::CheckoutSite() const { return checkoutSite.Get(); }

// The flag is set before the message is built, so repeated calls add a single warning to the log
// for this hub. Without a scene, the object's own name is used.
void GameplayManager::LogNoCheckoutOnce() {
  if (loggedNoCheckout) return;
  loggedNoCheckout = true;
  const platform::Scene* scene = gameObject().scene();
  platform::Log::Warning("the zone '" + (scene != nullptr ? scene->name() : gameObject().Name()) +
                         "' has no open checkout: visitors leave without paying");
}

void GameplayManager::StartVisitorAndTruckSchedules() {
  const auto start = [this](ProgressGate gate) {
    // The truck loop also needs a deliveryTruckConfig; without one, an open truck gate starts
    // nothing.
    if (gate == ProgressGate::Visitor) {
      StartRoutine(VisitorSpawnScheduleCoroutine());
    } else if (gate == ProgressGate::DeliveryTruck && deliveryTruckConfig.Get() != nullptr) {
      StartRoutine(DeliveryTruckScheduleCoroutine());
    }
  };
  // Gates opened while arming have been published already.
  if (IsProgressGateOpen(ProgressGate::Visitor)) start(ProgressGate::Visitor);
  if (IsProgressGateOpen(ProgressGate::DeliveryTruck)) start(ProgressGate::DeliveryTruck);
  // Subscribing after the two checks means a gate that is already open starts its loop from the
  // check, and one that opens later starts it from here. The callback captures this, so the
  // subscription is tied to the hub.
  gateOpened.Observe().Subscribe(start).AddTo(*this);
}

platform::Routine GameplayManager::VisitorSpawnScheduleCoroutine() {
  co_await platform::Wait(5.0f);
  while (true) {
    SpawnVisitor();
    // The range and the zone's speedup are read again for each visitor, so a change of
    // BuffPeakHourState affects the next wait and not the one already running.
    const platform::Vector2& range =
        BuffPeakHourState ? config->Buff.VisitorSpawnDurationMinMax : config->VisitorSpawnDurationMinMax;
    const ZoneConfig* zone = CurrentZoneConfig();
    const float speedup = zone != nullptr ? zone->VisitorSpawnSpeedup : 1.0f;
    // The speedup divides the wait: a draw of 6 seconds with a speedup of 2 waits 3 seconds.
    co_await platform::Wait(GameplayVisitorsRandomBetween(range) / speedup);
  }
}

void GameplayManager::SpawnVisitor() {
  const VisitorConfig* record = config->Visitor.GetRandomWeightedItem();
  platform::Transform* gate = gatePoint.Get();
  if (record == nullptr || gate == nullptr) {
    platform::Log::Error(record == nullptr ? "no visitor record to draw (Visitors.json visitorConfigs)"
                                           : "the zone hub has no gatePoint for visitors");
    return;
  }
  if (!record->ObjectPrefab) {
    platform::Log::Error("the visitor record " + std::string(platform::EnumName(record->Type)) +
                         " has no ObjectPrefab (Visitors.json)");
    return;
  }
  platform::GameObject* visitor = platform::Instantiate(record->ObjectPrefab);
  if (visitor == nullptr) return;
  visitor->transform().SetPosition(gate->position());
  visitor->transform().SetRotation(platform::math::Identity());
  if (auto* agent = visitor->GetComponent<platform::NavMeshAgent>()) agent->Warp(gate->position());
}

// The group is capped by the free slots, summed once before the first spawn: 5 requested with
// sites offering 2 and 1 spawns 3. A negative slot count is taken as 0 so that it cannot cancel
// another site's slots.
void GameplayManager::TrySpawnGroupOfVisitors(int visitorCount) {
  int freeSlots = 0;
  for (const auto& ref : zooSites) {
    if (const IZooSite* site = ref.Get(); site != nullptr && site->CanBeVisited())
      freeSlots += std::max(site->GetAvailableVisitSlotCount(), 0);
  }
  for (int i = std::min(visitorCount, freeSlots); i > 0; --i) SpawnVisitor();
}

platform::Routine GameplayManager::DeliveryTruckScheduleCoroutine() {
  while (true) {
    TrySpawnDeliveryTruck();
    // The first attempt comes before any wait. The interval is read each round, and a configured
    // 0.2 still waits 1 second.
    co_await platform::Wait(std::max(config->FoodDeliveryInterval, GameplayVisitorsMinimumTruckInterval));
  }
}

void GameplayManager::TrySpawnDeliveryTruck() {
  if (!HasStorageSite()) return;
  if (!deliveryTruckPrefab) {
    platform::Log::Error("the zone hub of '" + gameObject().Name() + "' has no deliveryTruckPrefab");
    return;
  }
  const int64_t frame = platform::Time::frameCount();
  // Two calls in the same frame send one truck. The frame is recorded only after Instantiate
  // succeeds, so a failed attempt does not block another one.
  if (frame == lastTruckFrame) return;
  if (platform::Instantiate(deliveryTruckPrefab) == nullptr) return;
  lastTruckFrame = frame;
  ++deliveryTrucksSent;
}

std::vector<IItemSource*> GameplayManager::GetTruckFillableStorageSites() const {
  std::vector<IItemSource*> storages;
  for (const auto& ref : itemSources) {
    IItemSource* source = ref.Get();
    // The cast goes sideways between two interfaces of the same object. It gives null for a null
    // source as well as for one that is not a registered site, so the check below covers both.
    const auto* site = dynamic_cast<const IRegisteredSite*>(source);
    if (site != nullptr && site->SiteType() == SiteType::FoodStorage) storages.push_back(source);
  }
  return storages;
}
