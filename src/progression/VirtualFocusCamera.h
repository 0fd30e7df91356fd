#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/VirtualCamera.h"

namespace platform {
template <class T>
class Fields;
}

// Frames a point of interest with one of two virtual cameras, used by turns,
// so the view blends from one focus straight to the next instead of passing
// back through the player camera.
class VirtualFocusCamera : public platform::Component {
 public:
  platform::Ref<platform::VirtualCamera> vCam1;
  platform::Ref<platform::VirtualCamera> vCam2;
  float defaultOrthoSize = 10.0f;

  // A size of 0 or less uses defaultOrthoSize.
  void SetFocusTarget(platform::Transform& target, float cameraOrthoSize);
  void SetFocusTarget(platform::Transform& target) { SetFocusTarget(target, defaultOrthoSize); }
  // Both focus cameras off: the view blends back to the player camera.
  void StopFocus();

  // Which camera the next focus uses: false → vCam1.
  bool IsSecondCameraNext() const { return cameraSwitch; }

  static void Describe(platform::Fields<VirtualFocusCamera>& f);

 private:
  bool cameraSwitch = false;
};
