#pragma once

class ItemContainer;
namespace platform {
class Transform;
}

// A trash bin as staff find it through the zone hub.
class ITrashBinSite {
 public:
  virtual ~ITrashBinSite() = default;

  virtual ItemContainer* TrashContainer() const = 0;
  // Where staff stand to discard.
  virtual platform::Transform& AgentStopPoint() const = 0;

 protected:
  ITrashBinSite() = default;
};
