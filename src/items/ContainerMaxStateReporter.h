#pragma once

#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "platform/rx/SerialDisposable.h"
#include "util/VLBehaviour.h"

// Shows the "full" marker over a container while it is full, where the
// container says (only the hands' list layout has such a place).
class ContainerMaxStateReporter : public VLBehaviour {
 public:
  // For reporters built in code; prefabs author the two fields instead.
  void Observe(ItemContainer& container, platform::GameObject& marker);

  static void Describe(platform::Fields<ContainerMaxStateReporter>& f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void WaitForContainer();
  void OnStateChanged(ItemContainer::ContainerState state);

  platform::Ref<ItemContainer> observedItemContainer;
  platform::Ref<platform::GameObject> maxIndicatorRoot;
  platform::rx::SerialDisposable containerInitializedStateSubscription;
  platform::rx::SerialDisposable stateSubscription;
};
