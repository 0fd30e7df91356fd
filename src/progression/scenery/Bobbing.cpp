/*
 * Moves the object along a sine about the local position stored on waking, so a later move is
 * overwritten by the next update.
 */
#include "progression/scenery/Bobbing.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

void Bobbing::Describe(platform::Fields<Bobbing>& f) {
  f.Add("amplitude", &Bobbing::amplitude).Add("period", &Bobbing::period).Add("phase", &Bobbing::phase);
}

void Bobbing::Awake() { rest = transform().localPosition(); }

void Bobbing::Update() {
  if (period <= 0.0f) return;
  constexpr float TwoPi = 6.2831853f;
  const float t = platform::Time::time() / period + phase;
  const float swell = std::sin(TwoPi * t);
  transform().SetLocalPosition(rest + platform::Vector3(0.0f, amplitude * swell, 0.0f));
  // The quarter-period lead makes the pitch greatest, 4 degrees, at rest height; the yaw is kept.
  transform().SetLocalEulerAngles({4.0f * std::sin(TwoPi * (t + 0.25f)), transform().localEulerAngles().y, 0.0f});
}
