#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tween.h"
#include "util/VLBehaviour.h"

// A marked patch of floor that reacts when the player walks onto it: the
// game's buttons in the world. Only the player calls OnEnter/OnExit; a region
// never asks who stepped on it.
class InteractRegion : public VLBehaviour {
 public:
  virtual void OnEnter() {}
  virtual void OnExit() {}

  // A null point keeps the previous one.
  void SetFXSpawnPoint(platform::Transform* point);
  platform::Transform* FXSpawnPoint() const { return fxSpawnPoint.Get(); }
  // An inactive region cannot be entered.
  void ToggleVisibility(bool visible);
  // Destroys the region's object (at the end of the frame).
  void Destroy();

  static void Describe(platform::Fields<InteractRegion>& f);

 protected:
  // Turns a world-space canvas to the camera, so it reads flat on screen.
  static void FaceCamera(platform::Transform* canvas);
  // The endless 1 → 1.3 breathing of a region's icon, from scale 1.
  static platform::Tween StartIconPulse(platform::Transform& icon);

  platform::Ref<platform::Transform> fxSpawnPoint;
};
