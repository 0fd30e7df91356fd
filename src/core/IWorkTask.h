#pragma once

#include "core/WorkTaskType.h"

// A chore the zone hub hands to one staff member. A task is created unclaimed;
// claiming it marks its site so the hub offers the site to nobody else until
// the task is left.
class IWorkTask {
 public:
  virtual ~IWorkTask() = default;
  virtual WorkTaskType Type() const = 0;
  virtual void ClaimTask() = 0;
  // Clears the site's mark, but only when this task set it.
  virtual void LeaveTask() = 0;
  virtual bool IsClaimed() const = 0;

 protected:
  IWorkTask() = default;
};
