#pragma once

#include "core/IWorkTask.h"
#include "platform/core/InterfaceRef.h"

class IFishingTaskSite;

// Sit at a fishing pier and fill its basket.
class FishingTask : public IWorkTask {
 public:
  explicit FishingTask(IFishingTaskSite& targetFishingSite);

  WorkTaskType Type() const override { return WorkTaskType::Fish; }
  void ClaimTask() override;
  void LeaveTask() override;
  bool IsClaimed() const override { return taskAssigned; }

  // None once the site is gone.
  IFishingTaskSite* TargetFishingSite() const;

 private:
  platform::InterfaceRef<IFishingTaskSite> targetFishingSite;
  bool taskAssigned = false;
};
