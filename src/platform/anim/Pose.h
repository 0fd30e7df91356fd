#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

// The named parts a procedural motion moves. A biped uses the arms and the
// front legs; a four-legged animal adds the back legs (its front legs are
// LegLeft/LegRight) and may have a tail.
enum class Bone : uint8_t {
  Root,
  Body,
  Head,
  ArmLeft,
  ArmRight,
  LegLeft,
  LegRight,
  LegBackLeft,
  LegBackRight,
  Tail,
  Count
};
inline constexpr size_t BoneCount = static_cast<size_t>(Bone::Count);

using BoneMask = uint32_t;
constexpr BoneMask MaskOf(Bone b) { return 1u << static_cast<uint32_t>(b); }
inline constexpr BoneMask AllBones = (1u << BoneCount) - 1u;
inline constexpr BoneMask ArmBones = MaskOf(Bone::ArmLeft) | MaskOf(Bone::ArmRight);

const char* BoneName(Bone bone);

// Offset of one bone from its rest pose: added position, then rotation and
// scale applied on top of the rest.
struct BonePose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};

  static BonePose Lerp(const BonePose& a, const BonePose& b, float t);
};

struct Pose {
  std::array<BonePose, BoneCount> bones{};

  BonePose& operator[](Bone b) { return bones[static_cast<size_t>(b)]; }
  const BonePose& operator[](Bone b) const { return bones[static_cast<size_t>(b)]; }
  // Replaces the masked bones by `layer`, by `weight`.
  void Override(const Pose& layer, float weight, BoneMask mask);
  static Pose Lerp(const Pose& a, const Pose& b, float t);
};

// How big the motions of a rig are, in its own units.
struct RigProfile {
  float size = 1.0f;         // scales every move measured in units
  float bobHeight = 0.05f;   // walk bounce
  float legSwing = 30.0f;    // degrees
  float armSwing = 26.0f;    // degrees
  float breath = 0.03f;      // relative swell of the body when idle
  float jumpHeight = 0.25f;  // spin hop
  bool quadruped = false;
};

}  // namespace platform
