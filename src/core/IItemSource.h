#pragma once

#include "data/ItemType.h"

class ItemContainer;
namespace platform {
class Transform;
}

// A site that staff can fetch food from: production, transformation, storage
// and fishing sites.
class IItemSource {
 public:
  virtual ~IItemSource() = default;
  virtual ::ItemType ItemType() const = 0;
  virtual ::ItemContainer* ItemContainer() const = 0;
  // Where a staff member stands to take items.
  virtual platform::Transform* FetchItemPoint() const = 0;
};
