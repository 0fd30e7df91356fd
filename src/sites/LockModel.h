#pragma once

#include "platform/tween/Tween.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// The padlock floating over a locked site: it turns about its up axis and
// shrinks away when the site opens.
class LockModel : public VLBehaviour {
 public:
  bool autoRotate = true;
  float rotateSpeed = 1.0f;  // turns per second

  // After `delay` seconds shrinks to nothing and deactivates; only while active.
  void Vanish(float delay);

  static void Describe(platform::Fields<LockModel>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void KillTweens();

  platform::Tween spin;
  platform::Tween vanish;
};
