/*
 * On starting, raises the upper corner of the camera's follow area and leaves the lower corner
 * alone.
 */
#include "progression/FollowAreaGrowth.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "progression/CameraController.h"

void FollowAreaGrowth::Describe(platform::Fields<FollowAreaGrowth>& f) {
  f.Add("followAreaMax", &FollowAreaGrowth::followAreaMax);
}

void FollowAreaGrowth::Start() {
  CameraController* camera = CameraController::Instance();
  if (camera == nullptr) {
    platform::Log::Warning("the ground '" + gameObject().Name() + "' opened with no follow camera to widen");
    return;
  }
  // Each axis is raised by itself: an area max of (10, 4) and a wish for (8, 9) give (10, 9).
  camera->followAreaMax.x = std::max(camera->followAreaMax.x, followAreaMax.x);
  camera->followAreaMax.y = std::max(camera->followAreaMax.y, followAreaMax.y);
  // Stays false when no camera was found.
  applied = true;
}
