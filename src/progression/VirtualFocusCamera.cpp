/*
 * Alternates between two virtual cameras: a new focus sets up the one whose turn it is, enables
 * it, disables the other and flips cameraSwitch.
 */
#include "progression/VirtualFocusCamera.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

void VirtualFocusCamera::Describe(platform::Fields<VirtualFocusCamera>& f) {
  f.Add("vCam1", &VirtualFocusCamera::vCam1)
      .Add("vCam2", &VirtualFocusCamera::vCam2)
      .Add("defaultOrthoSize", &VirtualFocusCamera::defaultOrthoSize);
}

void VirtualFocusCamera::SetFocusTarget(platform::Transform& target, float cameraOrthoSize) {
  platform::VirtualCamera* next = cameraSwitch ? vCam2.Get() : vCam1.Get();
  platform::VirtualCamera* other = cameraSwitch ? vCam1.Get() : vCam2.Get();
  // Returns before the flip, so the same camera is tried again next time.
  if (next == nullptr) {
    platform::Log::Warning("the focus camera has no virtual camera to use");
    return;
  }
  next->follow = platform::Ref<platform::Transform>(target);
  next->lens.orthographicSize = cameraOrthoSize > 0.0f ? cameraOrthoSize : defaultOrthoSize;
  // Enabled before the other goes off, so there is no moment between two focuses with neither
  // camera on.
  next->SetEnabled(true);
  if (other != nullptr) other->SetEnabled(false);
  cameraSwitch = !cameraSwitch;
}

void VirtualFocusCamera::StopFocus() {
  // cameraSwitch stays as it is, and the next focus carries on the alternation.
  StopAllRoutines();
  if (platform::VirtualCamera* a = vCam1.Get()) a->SetEnabled(false);
  if (platform::VirtualCamera* b = vCam2.Get()) b->SetEnabled(false);
}
