/*
 * Marks an enclosure's feeding as taken or free on both the task and the site, and looks the site
 * and food source up afresh on each use, since either may be gone.
 */
#include "core/FeedTask.h"

#include "core/IItemSource.h"
#include "core/IZooSite.h"

FeedTask::FeedTask(IZooSite& targetZooSite, IItemSource& foodSource)
    : targetZooSite(targetZooSite), foodSource(foodSource) {}

void FeedTask::ClaimTask() {
  if (IZooSite* site = targetZooSite.Get()) site->FeedTaskAssigned = true;
  taskAssigned = true;
}

void FeedTask::LeaveTask() {
  // Without this, an unclaimed task could clear another task's mark on the site.
  if (!taskAssigned) return;
  if (IZooSite* site = targetZooSite.Get()) site->FeedTaskAssigned = false;
  taskAssigned = false;
}

::ItemType FeedTask::FoodType() const {
  const IZooSite* site = targetZooSite.Get();
  return site != nullptr ? site->FoodType() : ::ItemType::Any;
}

IZooSite* FeedTask::TargetZooSite() const { return targetZooSite.Get(); }

IItemSource* FeedTask::FoodSource() const { return foodSource.Get(); }
