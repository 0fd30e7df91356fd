/*
 * Places the arrow from the time since it was shown instead of adding a step per frame, so its
 * motion does not depend on the frame rate.
 */
#include "progression/TargetIndicator.h"

#include <cmath>
#include <numbers>

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

void TargetIndicator::Describe(platform::Fields<TargetIndicator>& f) {
  f.Add("arrow", &TargetIndicator::arrow)
      .Add("hoverHeight", &TargetIndicator::hoverHeight)
      .Add("bobAmplitude", &TargetIndicator::bobAmplitude)
      .Add("bobPeriod", &TargetIndicator::bobPeriod)
      .Add("turnSpeed", &TargetIndicator::turnSpeed);
}

void TargetIndicator::OnEnable() {
  // Each showing starts at the top of its bob, so it reads at once.
  shownAt = platform::Time::time();
  Pose();
}

void TargetIndicator::Update() { Pose(); }

float TargetIndicator::CurrentTipHeight() const {
  const float elapsed = platform::Time::time() - shownAt;
  // The floor keeps a zero or negative period from dividing by zero or running the bob backwards.
  const float period = bobPeriod > 0.01f ? bobPeriod : 0.01f;
  const float phase = 2.0f * std::numbers::pi_v<float> * elapsed / period;
  // With 2.2 and 0.35 the tip starts at 2.9, reaches 2.2 after half a period and then rises again.
  return hoverHeight + bobAmplitude * (1.0f + std::cos(phase));
}

void TargetIndicator::Pose() {
  platform::Transform* t = arrow.Get();
  if (t == nullptr) return;
  const float elapsed = platform::Time::time() - shownAt;
  t->SetLocalPosition({0.0f, CurrentTipHeight(), 0.0f});
  // At 90 degrees per second, 4.5 s give 405, which wraps to 45.
  t->SetLocalRotation(platform::math::Euler({0.0f, std::fmod(elapsed * turnSpeed, 360.0f), 0.0f}));
}
