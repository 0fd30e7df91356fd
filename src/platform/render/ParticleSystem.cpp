/*
 * Runs a particle effect on the CPU: each frame ages and moves the live particles, drops the
 * expired ones, then emits from bursts and a steady rate. Play resets the cycle clock, the
 * emission carry and the burst index, which Simulate then advances together. Stopping only ends
 * emission, so live particles finish their lives unless they are cleared.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace platform {

void ParticleSystem::Awake() {
  // With seed 0 the sequence depends on the object's slot; a set seed repeats the same effect.
  random.seed(seed != 0 ? seed : 0x9e3779b9u ^ Slot());
  particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  if (Engine* engine = Engine::Current()) engine->GetModule<Renderer>().Add(*this);
}

void ParticleSystem::OnDisable() {
  Engine* engine = Engine::Current();
  if (Renderer* renderer = engine == nullptr ? nullptr : engine->FindModule<Renderer>()) renderer->Remove(*this);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  if (playing) return;
  // Simulate walks the bursts with one index and stops at the first that is not due, so they must
  // be in time order.
  std::stable_sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
  playing = true;
  cycleTime = 0.0f;
  emitCarry = 0.0f;
  nextBurst = 0;
}

void ParticleSystem::Stop(StopBehavior behavior) {
  playing = false;
  if (behavior == StopBehavior::StopEmittingAndClear) particles.clear();
}

void ParticleSystem::Restart() {
  particles.clear();
  playing = false;
  Play();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Pick(const Range& range) {
  std::uniform_real_distribution<float> d(0.0f, 1.0f);
  return range.min + (range.max - range.min) * d(random);
}

void ParticleSystem::EmitOne() {
  // At the cap new particles are dropped, not queued.
  if (static_cast<int>(particles.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float phi = glm::two_pi<float>() * unit(random);
  Vector3 dir(0.0f, 1.0f, 0.0f);
  Vector3 offset(0.0f);
  switch (shape) {
    case Shape::Sphere:
    case Shape::Hemisphere: {
      // A uniform height on the unit sphere spreads directions evenly over its surface; uniform
      // angles would crowd the poles.
      const float y = shape == Shape::Sphere ? unit(random) * 2.0f - 1.0f : unit(random);
      const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
      dir = Vector3(r * std::cos(phi), y, r * std::sin(phi));
      offset = dir * shapeRadius * unit(random);
      break;
    }
    case Shape::Cone: {
      const float cosMax = std::cos(glm::radians(coneAngle));
      // For 25 degrees cosMax is about 0.906, so y falls between 0.906 and 1.
      const float y = cosMax + (1.0f - cosMax) * unit(random);
      const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
      dir = Vector3(r * std::cos(phi), y, r * std::sin(phi));
      // The square root spreads the start points evenly over the disc. Sharing phi with dir makes
      // particles lean away from the axis.
      offset = Vector3(std::cos(phi), 0.0f, std::sin(phi)) * shapeRadius * std::sqrt(unit(random));
      break;
    }
    case Shape::Circle:
      dir = Vector3(std::cos(phi), 0.0f, std::sin(phi));
      offset = dir * shapeRadius;
      break;
  }
  const Transform& t = transform();
  const Quaternion rotation = t.rotation();
  Particle p;
  p.position = t.position() + rotation * offset;
  p.velocity = rotation * dir * Pick(startSpeed);
  p.color = math::Lerp(startColorA, startColorB, unit(random));
  p.age = 0.0f;
  // The floor keeps the division by lifetime in ColorOf and SizeOf away from zero.
  p.lifetime = std::max(0.01f, Pick(startLifetime));
  p.size = Pick(startSize);
  p.rotation = 360.0f * unit(random);
  p.spin = Pick(startSpin);
  particles.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  // Age and move what is alive, then emit, so new particles start at the emitter.
  const float keep = std::max(0.0f, 1.0f - drag * deltaTime);
  for (Particle& p : particles) {
    p.age += deltaTime;
    p.velocity.y -= gravity * deltaTime;
    // Drag 1 over 0.1 s keeps 0.9 of the speed; the clamp at 0 stops a long step from reversing
    // it.
    p.velocity *= keep;
    p.position += p.velocity * deltaTime;
    p.rotation += p.spin * deltaTime;
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing) return;
  float remaining = deltaTime;
  // A frame is cut at cycle ends: at 0.9 of a 1 s loop, a 0.3 s frame runs 0.1 s, then 0.2 s of
  // the next cycle.
  while (remaining > 0.0f && playing) {
    const float step = std::min(remaining, std::max(0.0f, duration - cycleTime));
    const float end = cycleTime + step;
    while (nextBurst < bursts.size() && bursts[nextBurst].time <= end) {
      Emit(bursts[nextBurst].count);
      ++nextBurst;
    }
    // At rate 10 and 0.016 s frames the carry grows by 0.16; the seventh frame reaches 1.12, emits
    // one and keeps 0.12.
    emitCarry += rateOverTime * step;
    // The small allowance keeps float steps from losing a particle now and then.
    const int whole = static_cast<int>(emitCarry + 1e-4f);
    Emit(whole);
    emitCarry -= static_cast<float>(whole);
    cycleTime = end;
    remaining -= step;
    if (cycleTime >= duration) {
      if (!looping) {
        playing = false;
        break;
      }
      cycleTime = 0.0f;
      nextBurst = 0;
      // Here step is 0, so remaining would never shrink and the loop would not end.
      if (step <= 0.0f && duration <= 0.0f) break;  // a zero-length loop emits its bursts once per frame
    }
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = math::Clamp01(p.age / p.lifetime);
  Color c = p.color;
  // Squaring holds the fade back: at half life with endAlpha 0, three quarters of the alpha is
  // left.
  c.a *= math::Lerp(1.0f, endAlpha, t * t);
  return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * math::Lerp(1.0f, endSize, math::Clamp01(p.age / p.lifetime));
}

}  // namespace platform
