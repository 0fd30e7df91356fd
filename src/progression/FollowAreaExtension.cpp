#include "progression/FollowAreaExtension.h"

#include <algorithm>

#include "platform/data/Fields.h"
#include "progression/CameraController.h"

void FollowAreaExtension::Describe(platform::Fields<FollowAreaExtension>& f) {
  f.Add("areaMin", &FollowAreaExtension::areaMin).Add("areaMax", &FollowAreaExtension::areaMax);
}

// On enabling, so the camera widens the moment the land shows; on starting
// too, for land already open when the zone loads (the camera may wake later).
void FollowAreaExtension::OnEnable() { Apply(); }
void FollowAreaExtension::Start() { Apply(); }

void FollowAreaExtension::Apply() const {
  CameraController* camera = CameraController::Instance();
  if (camera == nullptr || !camera->limitFollowArea) return;
  camera->followAreaMin = glm::min(camera->followAreaMin, areaMin);
  camera->followAreaMax = glm::max(camera->followAreaMax, areaMax);
}
