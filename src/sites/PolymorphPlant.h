#pragma once

#include <cstdint>

#include "items/PickupableItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// A plant grown at a production site: little, then fully grown, then the
// carried item. Kinds differ in how the carried item looks.
class PolymorphPlant : public VLBehaviour {
 public:
  enum class State : int32_t { Little = 0, FullyGrown = 1, Item = 2 };
  static constexpr float GrowDuration = 0.4f;

  platform::Ref<platform::Transform> graphicsTransform;
  platform::Ref<platform::GameObject> plantRoot;
  platform::Ref<platform::GameObject> itemRoot;
  platform::Vector3 littleStateScale{0.6f, 0.6f, 0.6f};
  platform::Vector3 fullyGrownStateScale{1.0f, 1.0f, 1.0f};
  platform::Vector3 itemStateScale{1.0f, 0.6f, 1.0f};

  ::PickupableItem* PickupableItem() const { return pickupableItem.Get(); }
  void ChangeState(State state);
  State CurrentState() const { return state; }

  static void Describe(platform::Fields<PolymorphPlant>& f);

 protected:
  void Awake() override;
  // Called on every change of state, before the new scale is applied.
  virtual void SwitchRoots(State /*next*/) {}
  void ShowPlant(bool shown);

 private:
  platform::Ref<::PickupableItem> pickupableItem;
  State state = State::Little;
};
