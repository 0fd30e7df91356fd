/*
 * Stores the main camera's rotation on waking and applies it to the canvas, then with `update`
 * writes that stored value again each frame, undoing turns made by a parent.
 */
#include "progression/FacingScreenCanvas.h"

#include "platform/render/Camera.h"

void FacingScreenCanvas::Awake() {
  canvasTransform = platform::Ref<platform::Transform>(transform());
  if (const platform::Camera* camera = platform::Camera::main()) cameraRotation = camera->transform().rotation();
  transform().SetRotation(cameraRotation);
  // Once disabled, the component gets no further Update calls.
  if (!update) SetEnabled(false);
}

void FacingScreenCanvas::Update() {
  if (platform::Transform* t = canvasTransform.Get()) t->SetRotation(cameraRotation);
}

void FacingScreenCanvas::Describe(platform::Fields<FacingScreenCanvas>& f) {
  f.Add("update", &FacingScreenCanvas::update);
}
