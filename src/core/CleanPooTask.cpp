/*
 * Marks an enclosure's poo job as taken or free on both the task and the site, skipping a site
 * that is gone.
 */
#include "core/CleanPooTask.h"

#include "core/IZooSite.h"

CleanPooTask::CleanPooTask(IZooSite& targetZooSite) : targetZooSite(targetZooSite) {}

void CleanPooTask::ClaimTask() {
  if (IZooSite* site = targetZooSite.Get()) site->CleanPooTaskAssigned = true;
  taskAssigned = true;
}

void CleanPooTask::LeaveTask() {
  // A task that holds no claim must not clear one made by another.
  if (!taskAssigned) return;
  if (IZooSite* site = targetZooSite.Get()) site->CleanPooTaskAssigned = false;
  taskAssigned = false;
}

IZooSite* CleanPooTask::TargetZooSite() const { return targetZooSite.Get(); }
