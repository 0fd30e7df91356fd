#pragma once

#include <array>

#include "platform/anim/Pose.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Transform;

// The parts of a primitive assembly that motions move, with their rest pose.
// A pose places each bound part at rest position + offset, rest rotation ×
// offset rotation, rest scale × offset scale.
class PoseRig : public Component {
 public:
  PoseRig() { receivesUpdates = false; }

  RigProfile profile;

  // Binds `bone` to a part, taking its current local pose as the rest pose.
  void Bind(Bone bone, Transform& part);
  Transform* Part(Bone bone) const;
  void Apply(const Pose& pose);
  // Puts every part back at rest.
  void ResetToRest();

 private:
  struct Binding {
    Ref<Transform> part;
    BonePose rest;
  };
  std::array<Binding, BoneCount> bindings{};
};

}  // namespace platform
