#include "agents/CharacterModel.h"

#include "agents/CharacterAnimatorGraphs.h"
#include "agents/models/KeeperModel.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PoseRig.h"

namespace Tamberlin {

namespace {

void Attach(const std::vector<platform::Ref<platform::Transform>>& props, platform::Transform* bone) {
  if (bone == nullptr) return;
  for (const auto& prop : props) {
    if (platform::Transform* t = prop.Get()) t->SetParent(bone, false);
  }
}

}  // namespace

void CharacterModel::Awake() {
  platform::GameObject& body = target ? *target.Get() : gameObject();
  switch (kind) {
    case Kind::Keeper:
      modelRoot = &KeeperModel::Build(body);
      break;
  }
  if (body.GetComponent<platform::Animator>() == nullptr) {
    body.AddComponent<platform::Animator>(CharacterAnimatorGraphs::Humanoid());
  }
  if (const platform::PoseRig* rig = body.GetComponent<platform::PoseRig>()) {
    Attach(rightHandAttachments, rig->Part(platform::Bone::ArmRight));
    Attach(headAttachments, rig->Part(platform::Bone::Head));
  }
}

void CharacterModel::Describe(platform::Fields<CharacterModel>& f) {
  f.Add("kind", &CharacterModel::kind)
      .Add("target", &CharacterModel::target)
      .Add("rightHandAttachments", &CharacterModel::rightHandAttachments)
      .Add("headAttachments", &CharacterModel::headAttachments);
}

}  // namespace Tamberlin
