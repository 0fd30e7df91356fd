#pragma once

#include "items/ContainerMaxStateReporter.h"
#include "items/ContainerQuantityReporter.h"
#include "items/ItemContainer.h"
#include "platform/core/Math.h"

// The world labels of a container, built in code: a quantity tag ("3/5" with
// the kind's icon) and the "MAX" badge over full hands. Both face the camera
// and follow the container.
class ContainerLabels {
 public:
  static ContainerQuantityReporter& AddQuantityLabel(ItemContainer& container, const platform::Vector3& localOffset);
  static ContainerMaxStateReporter& AddFullMarker(ItemContainer& container);
};
