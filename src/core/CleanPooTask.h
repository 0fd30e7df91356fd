#pragma once

#include "core/IWorkTask.h"
#include "platform/core/InterfaceRef.h"

class IZooSite;

// Pick the poo up in an enclosure and take it to a trash bin.
class CleanPooTask : public IWorkTask {
 public:
  explicit CleanPooTask(IZooSite& targetZooSite);

  WorkTaskType Type() const override { return WorkTaskType::CleanPoo; }
  void ClaimTask() override;
  void LeaveTask() override;
  bool IsClaimed() const override { return taskAssigned; }

  // None once the site is gone.
  IZooSite* TargetZooSite() const;

 private:
  platform::InterfaceRef<IZooSite> targetZooSite;
  bool taskAssigned = false;
};
