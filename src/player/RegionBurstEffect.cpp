/*
 * Builds a confetti particle system in code on its own object, fires it once and destroys that
 * object after a fixed delay. The count and the two colours are described fields; the other
 * settings are fixed in Start.
 */
#include "player/RegionBurstEffect.h"

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"

void RegionBurstEffect::Start() {
  // Built here rather than authored: the particle system has no file form.
  auto& burst = gameObject().AddComponent<platform::ParticleSystem>();
  burst.looping = false;
  burst.duration = 0.2f;
  burst.bursts = {{0.0f, count}};
  burst.shape = platform::ParticleSystem::Shape::Cone;
  burst.coneAngle = 50.0f;
  burst.shapeRadius = 0.3f;
  burst.startSpeed = {5.0f, 8.0f};
  burst.startLifetime = {0.8f, 1.3f};
  burst.startSize = {0.14f, 0.26f};
  burst.startColorA = colorA;
  burst.startColorB = colorB;
  burst.gravity = 9.0f;
  burst.drag = 1.2f;
  burst.endAlpha = 0.0f;
  burst.endSize = 0.6f;
  burst.Restart();
  // All particles leave at time 0 and live at most 1.3 s, so the 1.6 s delay outlasts the last
  // one.
  platform::Tweens::DelayedCall(*this, Lifetime, [this] { platform::Destroy(gameObject()); });
}

void RegionBurstEffect::Describe(platform::Fields<RegionBurstEffect>& f) {
  f.Add("count", &RegionBurstEffect::count)
      .Add("colorA", &RegionBurstEffect::colorA)
      .Add("colorB", &RegionBurstEffect::colorB);
}
