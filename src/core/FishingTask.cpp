/*
 * Marks a fishing site as taken or free on both the task and the site, skipping a site that is
 * gone.
 */
#include "core/FishingTask.h"

#include "core/IFishingTaskSite.h"

FishingTask::FishingTask(IFishingTaskSite& targetFishingSite) : targetFishingSite(targetFishingSite) {}

void FishingTask::ClaimTask() {
  if (IFishingTaskSite* site = targetFishingSite.Get()) site->FishingTaskAssigned = true;
  taskAssigned = true;
}

void FishingTask::LeaveTask() {
  // Leaving twice, or without a claim, must not free a site held by another task.
  if (!taskAssigned) return;
  if (IFishingTaskSite* site = targetFishingSite.Get()) site->FishingTaskAssigned = false;
  taskAssigned = false;
}

IFishingTaskSite* FishingTask::TargetFishingSite() const { return targetFishingSite.Get(); }
