/*
 * Blends poses bone by bone and names the bones; positions and scales blend linearly, rotations by
 * slerp.
 */
#include "platform/anim/Pose.h"

namespace platform {

const char* BoneName(Bone bone) {
  // The order must follow the Bone enum, since the value is the index; Count itself yields "?".
  static constexpr const char* Names[] = {"Root",    "Body",     "Head",        "ArmLeft",      "ArmRight",
                                          "LegLeft", "LegRight", "LegBackLeft", "LegBackRight", "Tail"};
  const auto i = static_cast<size_t>(bone);
  return i < BoneCount ? Names[i] : "?";
}

BonePose BonePose::Lerp(const BonePose& a, const BonePose& b, float t) {
  return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
          a.scale + (b.scale - a.scale) * t};
}

void Pose::Override(const Pose& layer, float weight, BoneMask mask) {
  if (weight <= 0.0f) return;
  for (size_t i = 0; i < BoneCount; ++i) {
    // Bit i stands for bone i, as in MaskOf; bones outside the mask keep their pose.
    if ((mask & (1u << i)) != 0) bones[i] = BonePose::Lerp(bones[i], layer.bones[i], weight);
  }
}

Pose Pose::Lerp(const Pose& a, const Pose& b, float t) {
  Pose out;
  for (size_t i = 0; i < BoneCount; ++i) out.bones[i] = BonePose::Lerp(a.bones[i], b.bones[i], t);
  return out;
}

}  // namespace platform
