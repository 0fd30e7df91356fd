#pragma once

#include "data/AgentTypes.h"

namespace platform {
class Transform;
}

namespace Tamberlin::Staff {

class StaffController;

// The staff room as the staff it spawns see it. The room is a site, above the
// agents, so staff reach it only through this face.
class IStaffSite {
 public:
  virtual ~IStaffSite() = default;

  virtual ::StaffType StaffType() const = 0;
  virtual int StaffGroupID() const = 0;
  // Where its staff appear.
  virtual platform::Transform& SpawnPoint() const = 0;
  // Seconds of one temporary hire.
  virtual int StaffTempHireDuration() const = 0;
  // One more staff member for a limited time, off duty at first; none when
  // the room cannot make one. The hire region asks for it.
  virtual StaffController* GetTemporaryHiredStaff() = 0;

 protected:
  IStaffSite() = default;
};

}  // namespace Tamberlin::Staff
