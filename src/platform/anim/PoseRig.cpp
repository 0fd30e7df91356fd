/*
 * Remembers the rest pose of each bound part and places the parts at rest plus a pose's offsets.
 */
#include "platform/anim/PoseRig.h"

#include "platform/core/Transform.h"

namespace platform {

void PoseRig::Bind(Bone bone, Transform& part) {
  Binding& b = bindings[static_cast<size_t>(bone)];
  b.part = Ref<Transform>(part);
  b.rest = {part.localPosition(), part.localRotation(), part.localScale()};
}

Transform* PoseRig::Part(Bone bone) const { return bindings[static_cast<size_t>(bone)].part.Get(); }

void PoseRig::Apply(const Pose& pose) {
  for (size_t i = 0; i < BoneCount; ++i) {
    Transform* part = bindings[i].part.Get();
    if (part == nullptr) continue;
    // Offsets are added to the stored rest pose, not to the current one, so applying every frame
    // doesn't accumulate; bones without a part are skipped.
    const BonePose& rest = bindings[i].rest;
    const BonePose& offset = pose.bones[i];
    part->SetLocalPosition(rest.position + offset.position);
    part->SetLocalRotation(rest.rotation * offset.rotation);
    part->SetLocalScale(rest.scale * offset.scale);
  }
}

void PoseRig::ResetToRest() { Apply(Pose{}); }

}  // namespace platform
