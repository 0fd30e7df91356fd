/*
 * Computes the built-in character motions from formulas and keeps them in a map by name. A motion
 * function takes a sample, reads the rig's sizes where it needs them, and writes offsets from the
 * rest pose into the bones it moves, leaving the others as they came in. Looping motions use sines
 * of the cycle count, so they join up from one pass to the next; one-shot motions shape a single
 * pass through a clamped count. MotionLibrary hands out pointers into the map, which is filled on
 * first use.
 */
#include "platform/anim/Motion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <initializer_list>
#include <map>

namespace platform {

namespace {

constexpr float MotionTau = glm::two_pi<float>();
constexpr float MotionPi = glm::pi<float>();

Quaternion Rot(float x, float y, float z) { return math::Euler({x, y, z}); }
// Eases between 0 and 1 with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, 0.5 gives
// 0.5. The clamp makes it hold 0 or 1 outside the range.
float Smooth(float t) {
  t = math::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}
// Rises from 0 to 1 and back over a pass, for one-shot motions.
float Envelope(float n) { return std::sin(MotionPi * math::Clamp01(n)); }

struct CurveKey {
  float at;
  float value;
};
// Smoothly interpolated keys over [0, 1].
float Keys(std::initializer_list<CurveKey> keys, float n) {
  // Needs at least one key, in rising order of `at`; outside the keys the first or last value
  // holds. In the loop n is always past prev->at, so two keys at the same point never divide by
  // zero.
  const CurveKey* prev = keys.begin();
  if (n <= prev->at) return prev->value;
  for (const CurveKey* k = keys.begin() + 1; k != keys.end(); ++k) {
    if (n <= k->at) return math::Lerp(prev->value, k->value, Smooth((n - prev->at) / (k->at - prev->at)));
    prev = k;
  }
  return prev->value;
}

const RigProfile& RigOf(const MotionSample& s) {
  static const RigProfile fallback;
  return s.rig != nullptr ? *s.rig : fallback;
}

void Still(const MotionSample&, Pose&) {}

void Idle(const MotionSample& s, Pose& pose) {
  const RigProfile& rig = RigOf(s);
  const float b = std::sin(MotionTau * s.normalizedTime);
  // The sides shrink by half of what the height gains, which keeps the volume nearly constant: at
  // b = 1 and breath 0.03 the scale is 0.985, 1.03, 0.985.
  pose[Bone::Body].scale = Vector3(1.0f - rig.breath * 0.5f * b, 1.0f + rig.breath * b, 1.0f - rig.breath * 0.5f * b);
  pose[Bone::Head].rotation = Rot(1.5f * b, 0.0f, 0.0f);
  pose[Bone::ArmLeft].rotation = Rot(0.0f, 0.0f, 2.5f + 2.0f * b);
  pose[Bone::ArmRight].rotation = Rot(0.0f, 0.0f, -2.5f - 2.0f * b);
  pose[Bone::Tail].rotation = Rot(0.0f, 10.0f * std::sin(MotionTau * s.normalizedTime * 2.0f), 0.0f);
}

void Walk(const MotionSample& s, Pose& pose) {
  const RigProfile& rig = RigOf(s);
  const float p = MotionTau * s.normalizedTime;
  const float swing = std::sin(p);
  // Twice the leg frequency gives one bob for each step: lift is 1 at p = 0 and pi, when swing is
  // 0, and 0 at pi/2, when the legs are furthest apart.
  const float lift = 0.5f * (1.0f + std::cos(2.0f * p));  // highest as the legs pass under the body
  pose[Bone::Body].position = Vector3(0.0f, rig.bobHeight * rig.size * lift, 0.0f);
  pose[Bone::Body].rotation = Rot(4.0f, 0.0f, 3.0f * swing);
  pose[Bone::Head].rotation = Rot(rig.quadruped ? 3.0f * std::sin(2.0f * p) : 0.0f, 0.0f, -2.0f * swing);
  pose[Bone::LegLeft].rotation = Rot(-swing * rig.legSwing, 0.0f, 0.0f);
  pose[Bone::LegRight].rotation = Rot(swing * rig.legSwing, 0.0f, 0.0f);
  if (rig.quadruped) {
    // Trot: diagonal legs move together.
    pose[Bone::LegBackRight].rotation = Rot(-swing * rig.legSwing, 0.0f, 0.0f);
    pose[Bone::LegBackLeft].rotation = Rot(swing * rig.legSwing, 0.0f, 0.0f);
    pose[Bone::Tail].rotation = Rot(0.0f, 14.0f * std::sin(2.0f * p), 0.0f);
  } else {
    pose[Bone::ArmLeft].rotation = Rot(swing * rig.armSwing, 0.0f, 4.0f);
    pose[Bone::ArmRight].rotation = Rot(-swing * rig.armSwing, 0.0f, -4.0f);
  }
}

// Writes the arms only, so it can be layered over a motion that moves the legs.
void Carry(const MotionSample& s, Pose& pose) {
  const float b = std::sin(MotionTau * s.normalizedTime);
  pose[Bone::ArmLeft].rotation = Rot(-78.0f + 2.0f * b, 0.0f, 14.0f);
  pose[Bone::ArmRight].rotation = Rot(-78.0f + 2.0f * b, 0.0f, -14.0f);
}

void Eat(const MotionSample& s, Pose& pose) {
  const RigProfile& rig = RigOf(s);
  // Runs 0, 1, 0 over a cycle, so the nod starts and ends at the rest pose.
  const float d = 0.5f - 0.5f * std::cos(MotionTau * s.normalizedTime);
  pose[Bone::Body].rotation = Rot((rig.quadruped ? 6.0f : 14.0f) * d, 0.0f, 0.0f);
  pose[Bone::Body].position = Vector3(0.0f, -0.04f * rig.size * d, 0.0f);
  pose[Bone::Head].rotation = Rot(32.0f * d, 0.0f, 0.0f);
  pose[Bone::Tail].rotation = Rot(0.0f, 18.0f * std::sin(MotionTau * s.normalizedTime * 2.0f), 0.0f);
}

void Spin(const MotionSample& s, Pose& pose) {
  const RigProfile& rig = RigOf(s);
  const float n = math::Clamp01(s.normalizedTime);
  const float up = Envelope(n);
  // A full 360 degrees ends facing as it began, so nothing has to turn back; halfway, at n = 0.5,
  // the body has turned 180 degrees and is at the top of its hop.
  pose[Bone::Root].rotation = Rot(0.0f, 360.0f * Smooth(n), 0.0f);
  pose[Bone::Root].position = Vector3(0.0f, rig.jumpHeight * rig.size * up, 0.0f);
  pose[Bone::ArmLeft].rotation = Rot(0.0f, 0.0f, -60.0f * up);
  pose[Bone::ArmRight].rotation = Rot(0.0f, 0.0f, 60.0f * up);
}

void Catch(const MotionSample& s, Pose& pose) {
  const float n = math::Clamp01(s.normalizedTime);
  // Wind up over the head, swing down in front, relax.
  pose[Bone::ArmRight].rotation = Rot(Keys({{0.0f, 0.0f}, {0.35f, -160.0f}, {0.6f, -35.0f}, {1.0f, 0.0f}}, n), 0.0f,
                                      Keys({{0.0f, 0.0f}, {0.35f, -10.0f}, {1.0f, 0.0f}}, n));
  pose[Bone::ArmLeft].rotation =
      Rot(Keys({{0.0f, 0.0f}, {0.35f, -40.0f}, {0.6f, -20.0f}, {1.0f, 0.0f}}, n), 0.0f, 8.0f);
  pose[Bone::Body].rotation = Rot(Keys({{0.0f, 0.0f}, {0.35f, -6.0f}, {0.55f, 16.0f}, {1.0f, 0.0f}}, n),
                                  Keys({{0.0f, 0.0f}, {0.35f, 12.0f}, {0.6f, -10.0f}, {1.0f, 0.0f}}, n), 0.0f);
}

void Angry(const MotionSample& s, Pose& pose) {
  // Four times the envelope, cut at 1, gives a quick rise, a long hold and a quick fall: full
  // strength lasts from about n = 0.08 to 0.92. The shake runs on seconds instead of cycles, so
  // its rate doesn't depend on the motion's length.
  const float env = Smooth(std::min(1.0f, 4.0f * Envelope(s.normalizedTime)));
  const float shake = std::sin(s.time * 28.0f) * 12.0f * env;
  pose[Bone::ArmLeft].rotation = Rot((-110.0f + shake) * env, 0.0f, 25.0f * env);
  pose[Bone::ArmRight].rotation = Rot((-110.0f - shake) * env, 0.0f, -25.0f * env);
  pose[Bone::Body].rotation = Rot(0.0f, 5.0f * std::sin(s.time * 18.0f) * env, 0.0f);
  pose[Bone::Head].rotation = Rot(-8.0f * env, 0.0f, 0.0f);
}

void Stomp(const MotionSample& s, Pose& pose) {
  const RigProfile& rig = RigOf(s);
  const float env = Smooth(std::min(1.0f, 4.0f * Envelope(s.normalizedTime)));
  // Two sine cycles per pass make four stamps, left and right in turn; max() lifts a leg only
  // during its own half of the wave, as at n = 0.125, where the left is at -35 degrees.
  const float p = MotionTau * 2.0f * s.normalizedTime;
  pose[Bone::LegLeft].rotation = Rot(-35.0f * std::max(0.0f, std::sin(p)) * env, 0.0f, 0.0f);
  pose[Bone::LegRight].rotation = Rot(-35.0f * std::max(0.0f, -std::sin(p)) * env, 0.0f, 0.0f);
  pose[Bone::Body].position = Vector3(0.0f, rig.bobHeight * rig.size * std::abs(std::sin(p)) * env, 0.0f);
  pose[Bone::ArmLeft].rotation = Rot(0.0f, 0.0f, -18.0f * env);
  pose[Bone::ArmRight].rotation = Rot(0.0f, 0.0f, 18.0f * env);
  pose[Bone::Head].rotation = Rot(0.0f, 12.0f * std::sin(s.time * 20.0f) * env, 0.0f);
}

void Fall(const MotionSample& s, Pose& pose) {
  const RigProfile& rig = RigOf(s);
  // Squaring makes the fall speed up: halfway through the time it has turned a quarter of the way,
  // -20.5 of -82 degrees. Past the end the clamp holds the lying pose.
  const float e = std::pow(math::Clamp01(s.normalizedTime), 2.0f);
  pose[Bone::Root].rotation = Rot(-82.0f * e, 0.0f, 0.0f);
  pose[Bone::Root].position = Vector3(0.0f, 0.12f * rig.size * e, 0.0f);
  pose[Bone::ArmLeft].rotation = Rot(-140.0f * e, 0.0f, 20.0f * e);
  pose[Bone::ArmRight].rotation = Rot(-140.0f * e, 0.0f, -20.0f * e);
  pose[Bone::LegLeft].rotation = Rot(-30.0f * e, 0.0f, 0.0f);
  pose[Bone::LegRight].rotation = Rot(-15.0f * e, 0.0f, 0.0f);
}

void FishIdle(const MotionSample& s, Pose& pose) {
  // Idle goes first, because it also writes the arms, which the lines below replace.
  Idle(s, pose);
  const float b = std::sin(MotionTau * s.normalizedTime);
  pose[Bone::ArmRight].rotation = Rot(-55.0f + 2.0f * b, 0.0f, -8.0f);
  pose[Bone::ArmLeft].rotation = Rot(-45.0f + 2.0f * b, 0.0f, 10.0f);
}

void FishReel(const MotionSample& s, Pose& pose) {
  const float p = MotionTau * s.normalizedTime;
  pose[Bone::ArmRight].rotation = Rot(-55.0f + 12.0f * std::sin(p), 0.0f, -8.0f + 10.0f * std::cos(p));
  pose[Bone::ArmLeft].rotation = Rot(-50.0f + 4.0f * std::sin(p), 0.0f, 10.0f);
  pose[Bone::Body].rotation = Rot(-6.0f, 0.0f, 0.0f);
}

void Sneak(const MotionSample& s, Pose& pose) {
  const RigProfile& rig = RigOf(s);
  const float p = MotionTau * s.normalizedTime;
  const float swing = std::sin(p);
  const float lift = 0.5f * (1.0f + std::cos(2.0f * p));
  pose[Bone::Body].position = Vector3(0.0f, rig.size * (-0.08f + 0.5f * rig.bobHeight * lift), 0.0f);
  pose[Bone::Body].rotation = Rot(20.0f, 0.0f, 0.0f);
  // Half the step frequency: the head looks to one side in one cycle and to the other in the next,
  // which needs normalizedTime to go on counting past 1.
  pose[Bone::Head].rotation = Rot(-12.0f, 8.0f * std::sin(p * 0.5f), 0.0f);
  pose[Bone::LegLeft].rotation = Rot(-swing * rig.legSwing * 0.75f, 0.0f, 0.0f);
  pose[Bone::LegRight].rotation = Rot(swing * rig.legSwing * 0.75f, 0.0f, 0.0f);
  pose[Bone::ArmLeft].rotation = Rot(-40.0f + 10.0f * swing, 0.0f, 10.0f);
  pose[Bone::ArmRight].rotation = Rot(-40.0f - 10.0f * swing, 0.0f, -10.0f);
}

void Cheer(const MotionSample& s, Pose& pose) {
  const RigProfile& rig = RigOf(s);
  const float p = MotionTau * s.normalizedTime;
  pose[Bone::ArmLeft].rotation = Rot(0.0f, 0.0f, -150.0f + 15.0f * std::sin(p));
  pose[Bone::ArmRight].rotation = Rot(0.0f, 0.0f, 150.0f - 15.0f * std::sin(p));
  pose[Bone::Root].position = Vector3(0.0f, 0.5f * rig.jumpHeight * rig.size * std::abs(std::sin(p)), 0.0f);
}

std::map<std::string, Motion, std::less<>>& RegisteredMotions() {
  // std::less<> lets Find search with a string_view without building a string. Map nodes stay put
  // as more are added, so pointers already given to states remain valid.
  static std::map<std::string, Motion, std::less<>> library = [] {
    std::map<std::string, Motion, std::less<>> m;
    auto add = [&m](const char* name, float length, bool loop, Motion::Evaluate f) {
      m[name] = Motion{name, length, loop, f};
    };
    add("Still", 1.0f, true, Still);
    add("Idle", 2.4f, true, Idle);
    add("Walk", 0.6f, true, Walk);
    add("Carry", 1.2f, true, Carry);
    add("Eat", 1.0f, true, Eat);
    add("Spin", 0.7f, false, Spin);
    add("Catch", 0.7f, false, Catch);
    add("Angry", 1.2f, false, Angry);
    add("Stomp", 1.0f, false, Stomp);
    add("Fall", 0.6f, false, Fall);
    add("FishIdle", 3.0f, true, FishIdle);
    add("FishReel", 0.5f, true, FishReel);
    add("Sneak", 0.75f, true, Sneak);
    add("Cheer", 0.8f, true, Cheer);
    return m;
  }();
  return library;
}

}  // namespace

const Motion* MotionLibrary::Find(std::string_view name) {
  auto& library = RegisteredMotions();
  auto it = library.find(name);
  return it == library.end() ? nullptr : &it->second;
}

void MotionLibrary::Register(Motion motion) {
  std::string key = motion.name;
  // A name already present is overwritten in place, so a pointer Find gave out earlier then leads
  // to the new motion.
  RegisteredMotions()[key] = std::move(motion);
}

std::vector<std::string> MotionLibrary::Names() {
  std::vector<std::string> names;
  for (const auto& [name, motion] : RegisteredMotions()) names.push_back(name);
  return names;
}

}  // namespace platform
