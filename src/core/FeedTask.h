#pragma once

#include "core/IWorkTask.h"
#include "data/ItemType.h"
#include "platform/core/InterfaceRef.h"

class IItemSource;
class IZooSite;

// Carry food from a source to an enclosure whose trough ran dry.
class FeedTask : public IWorkTask {
 public:
  FeedTask(IZooSite& targetZooSite, IItemSource& foodSource);

  WorkTaskType Type() const override { return WorkTaskType::Feed; }
  void ClaimTask() override;
  void LeaveTask() override;
  bool IsClaimed() const override { return taskAssigned; }

  // None once the site is gone.
  IZooSite* TargetZooSite() const;
  IItemSource* FoodSource() const;
  // The enclosure's food; Any once the enclosure is gone.
  ::ItemType FoodType() const;

 private:
  platform::InterfaceRef<IZooSite> targetZooSite;
  platform::InterfaceRef<IItemSource> foodSource;
  bool taskAssigned = false;
};
