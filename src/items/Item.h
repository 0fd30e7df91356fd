#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "data/ItemType.h"
#include "items/ItemMoveOption.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "util/VLBehaviour.h"

// One physical unit in the world: a tuft of grass, a fish, a bundle of
// banknotes, a dropping. Items decide nothing themselves; containers, sites
// and characters move, hide, show and destroy them.
//
// An item has at most one flight at a time. Starting a flight stops the one in
// progress where it is, and the stopped flight's callback never runs.
class Item : public VLBehaviour {
 public:
  static constexpr float VanishDuration = 0.5f;
  // The shared pool that money bundles come from and go back to.
  static constexpr std::string_view PoolName = "Item";

  // The kind is set on the template and never changes at run time.
  explicit Item(ItemType type = ItemType::Any) : type(type) {}
  ~Item() override;

  ItemType Type() const { return type; }
  bool IsPooled() const { return isPooled; }
  // Whether the object came from the pool "Item" and must go back to it.
  void Initialize(bool isPooled);
  // An item of `prefab` from the pool "Item", already marked as pooled; none
  // when the prefab has no Item or cannot be built.
  static Item* TakeFromPool(const platform::Prefab& prefab, const platform::Vector3& position,
                            const platform::Quaternion& rotation, platform::Transform* parent = nullptr);

  // Reparents keeping the world pose; with `resetItemTransform` the item then
  // sits at the parent's origin, unrotated.
  void SetParentTransform(platform::Transform* parent, bool resetItemTransform);
  // Shows or hides the whole object. A hidden item stays alive and counted.
  void SetVisibility(bool visible);

  // Shrinks the item to nothing first when `useVanishAnimation`, then destroys
  // it or gives it back to its pool.
  void DestroyItem(bool useVanishAnimation);
  virtual void DestroyItemCore();

  // Flies to `target` (which may move meanwhile) and lands attached to it.
  void MoveTo(platform::Transform& target, const ItemMoveOption& option, std::function<void()> done = {});
  // Flies to a fixed world pose.
  void MoveToFixed(const platform::Vector3& position, const platform::Quaternion& rotation,
                   const ItemMoveOption& option, std::function<void()> done = {});
  bool IsMoving() const { return IsRoutineRunning(moveRoutine); }

  static void Describe(platform::Fields<Item>& f);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct FlightTarget {
    platform::Ref<platform::Transform> follow;  // null for a fixed pose
    bool attach = false;                        // MoveTo: land parented to `follow`
    platform::Vector3 position{0.0f};           // the fixed pose, or the last seen pose of `follow`
    platform::Quaternion rotation = platform::math::Identity();
  };

  void StartFlight(FlightTarget target, const ItemMoveOption& option, std::function<void()> done);
  platform::Routine Flight(FlightTarget target, ItemMoveOption option, std::function<void()> done, uint32_t serial);
  void Land(FlightTarget& target);
  // Runs after landing; false when the callback replaced this flight.
  bool FinishFlight(const ItemMoveOption& option, const std::function<void()>& done, uint32_t serial);
  void StopMove();

  ItemType type;
  bool isPooled = false;
  platform::RoutineHandle moveRoutine;
  uint32_t flightSerial = 0;  // names the latest flight, so a replaced one knows it

  // Kept by ItemLedger: whether a container has the item, and since when it is loose.
  friend class ItemLedger;
  enum class LedgerState : uint8_t { Free, Held, Loose };
  LedgerState ledgerState = LedgerState::Free;
  int32_t ledgerSlot = -1;
  double ledgerSince = 0.0;
};
