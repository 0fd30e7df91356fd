#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
template <class T>
class Fields;
}  // namespace platform

// The guide's pointer: an arrow that hovers over the spot to walk to, bobbing
// and turning slowly so it catches the eye. It only moves while shown.
class TargetIndicator : public platform::Component {
 public:
  platform::Ref<platform::Transform> arrow;
  float hoverHeight = 2.2f;  // the arrow's tip above the pointed-at spot
  float bobAmplitude = 0.35f;
  float bobPeriod = 0.9f;   // seconds, down and up again
  float turnSpeed = 90.0f;  // degrees per second about the vertical

  // The arrow's tip height above the spot now (it bobs between hover and hover + 2 × amplitude).
  float CurrentTipHeight() const;

  static void Describe(platform::Fields<TargetIndicator>& f);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Pose();
  float shownAt = 0.0f;
};
