/*
 * Copies the main camera's orthographic size to the second camera once in Awake, then every frame
 * while the component is enabled. Update switches the component off as soon as the brain reports
 * no blend, and the brain's camera-activated signal switches it on again for the next one.
 */
#include "progression/SecondaryVirtualCameraSync.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"

void SecondaryVirtualCameraSync::Describe(platform::Fields<SecondaryVirtualCameraSync>& f) {
  f.Add("secondaryCamera", &SecondaryVirtualCameraSync::secondaryCamera);
}

void SecondaryVirtualCameraSync::Awake() {
  // Both are looked up on this same object. Without a brain no subscription is made, so nothing
  // here wakes the component after the first copy.
  brain = platform::Ref<platform::CameraBrain>(GetComponent<platform::CameraBrain>());
  primaryCamera = platform::Ref<platform::Camera>(GetComponent<platform::Camera>());
  if (const platform::CameraBrain* b = brain.Get()) {
    // Setting the serial subscription ends a previous one.
    subscription.Set(b->CameraActivatedObservable().Subscribe([this] { SetEnabled(true); }).AddTo(*this));
  }
  CopyZoom();
  SetEnabled(false);
}

void SecondaryVirtualCameraSync::Update() {
  // Copy before checking, so the zoom of the blend's last frame is kept too.
  CopyZoom();
  const platform::CameraBrain* b = brain.Get();
  if (b == nullptr || !b->IsBlending()) SetEnabled(false);
}

void SecondaryVirtualCameraSync::CopyZoom() {
  const platform::Camera* primary = primaryCamera.Get();
  platform::Camera* secondary = secondaryCamera.Get();
  if (primary != nullptr && secondary != nullptr) secondary->orthographicSize = primary->orthographicSize;
}
