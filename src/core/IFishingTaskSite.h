#pragma once

namespace platform {
class Transform;
}

// A fishing pier as the zone hub hands it to fisher staff: whether a fisher
// may take it, and where the fisher sits.
class IFishingTaskSite {
 public:
  virtual ~IFishingTaskSite() = default;

  // No fisher has claimed it and the basket has room.
  virtual bool IsAssignableToFisherStaff() const = 0;
  virtual platform::Transform& FisherStandPoint() const = 0;
  bool FishingTaskAssigned = false;

 protected:
  IFishingTaskSite() = default;
};
