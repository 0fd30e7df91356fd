/*
 * Turns a kind into a visible character while the prefab wakes. Awake picks the body object, has
 * BuildModel choose the builder and the look for the kind, makes sure an animator with a fitting
 * graph is there, and last hangs the props on bones of the pose rig. The order matters, because
 * the bones are there only once the model is built. The work is done once, so a kind changed after
 * waking alters nothing.
 */
#include "agents/CharacterModel.h"

#include "agents/CharacterAnimatorGraphs.h"
#include "agents/models/BirdModel.h"
#include "agents/models/HumanoidModel.h"
#include "agents/models/QuadrupedModel.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PoseRig.h"

namespace Tamberlin {

namespace {

// Passing false keeps each prop's local pose, so it now counts from the bone's pivot instead of
// the old parent's. A model without that bone leaves the props under the parent they were authored
// with, and unset entries are skipped.
void Attach(const std::vector<platform::Ref<platform::Transform>>& props, platform::Transform* bone) {
  if (bone == nullptr) return;
  for (const auto& prop : props) {
    if (platform::Transform* t = prop.Get()) t->SetParent(bone, false);
  }
}

using Kind = CharacterModel::Kind;

// Returns what the chosen builder made in `body`. There is no default case, so a compiler can warn
// when a new Kind has no model; a value outside the enum leaves the switch and gets the keeper. A
// stored 402, for example, is AnimalOrange and builds the lion.
platform::GameObject& BuildModel(Kind kind, platform::GameObject& body) {
  switch (kind) {
    case Kind::Keeper:
      return HumanoidModel::Build(body, HumanoidModel::Keeper());
    case Kind::VisitorSingle:
      return HumanoidModel::Build(body, HumanoidModel::Visitor(0));
    case Kind::VisitorCouple:
      return HumanoidModel::Build(body, HumanoidModel::Visitor(1));
    case Kind::VisitorFamily:
      return HumanoidModel::Build(body, HumanoidModel::Visitor(2));
    case Kind::StaffFeed:
      return HumanoidModel::Build(body, HumanoidModel::FeedStaff());
    case Kind::StaffCleanPoo:
      return HumanoidModel::Build(body, HumanoidModel::CleanPooStaff());
    case Kind::StaffSecurity:
      return HumanoidModel::Build(body, HumanoidModel::SecurityStaff());
    case Kind::StaffCashier:
      return HumanoidModel::Build(body, HumanoidModel::CashierStaff());
    case Kind::StaffFisher:
      return HumanoidModel::Build(body, HumanoidModel::FisherStaff());
    case Kind::ThiefMoney:
      return HumanoidModel::Build(body, HumanoidModel::MoneyThief());
    case Kind::ThiefAnimal:
      return HumanoidModel::Build(body, HumanoidModel::AnimalThief());
    case Kind::AnimalPink:
      return BirdModel::Build(body, BirdModel::Flamingo());
    case Kind::AnimalGreen:
      return QuadrupedModel::Build(body, QuadrupedModel::Tortoise());
    case Kind::AnimalOrange:
      return QuadrupedModel::Build(body, QuadrupedModel::Lion());
    case Kind::AnimalCheetah:
      return QuadrupedModel::Build(body, QuadrupedModel::Cheetah());
    case Kind::AnimalBlue:
      return BirdModel::Build(body, BirdModel::Penguin());
    case Kind::AnimalFreddy:
      return QuadrupedModel::Build(body, QuadrupedModel::BrownBear());
    case Kind::AnimalChica:
      return BirdModel::Build(body, BirdModel::Ostrich());
    case Kind::AnimalBonnie:
      return QuadrupedModel::Build(body, QuadrupedModel::Hyena());
    case Kind::AnimalFoxy:
      return QuadrupedModel::Build(body, QuadrupedModel::Fennec());
    case Kind::AnimalHuggy:
      return QuadrupedModel::Build(body, QuadrupedModel::Beaver());
    case Kind::AnimalMommy:
      return QuadrupedModel::Build(body, QuadrupedModel::PolarBear());
    case Kind::AnimalKissyMissy:
      return QuadrupedModel::Build(body, QuadrupedModel::Otter());
    case Kind::AnimalSeaLion:
      return QuadrupedModel::Build(body, QuadrupedModel::SeaLion());
    case Kind::AnimalYellow:
      return QuadrupedModel::Build(body, QuadrupedModel::Giraffe());
    case Kind::AnimalBunzo:
      return QuadrupedModel::Build(body, QuadrupedModel::Hare());
  }
  // A kind read from newer data than this build knows still shows someone.
  return HumanoidModel::Build(body, HumanoidModel::Keeper());
}

}  // namespace

void CharacterModel::Awake() {
  platform::GameObject& body = target ? *target.Get() : gameObject();
  modelRoot = &BuildModel(kind, body);
  // An animator already on the body is kept, whatever graph it runs.
  if (body.GetComponent<platform::Animator>() == nullptr) {
    body.AddComponent<platform::Animator>(IsAnimal(kind) ? CharacterAnimatorGraphs::Animal()
                                                         : CharacterAnimatorGraphs::Humanoid());
  }
  // Without a rig the props stay where they were authored.
  if (const platform::PoseRig* rig = body.GetComponent<platform::PoseRig>()) {
    Attach(rightHandAttachments, rig->Part(platform::Bone::ArmRight));
    Attach(headAttachments, rig->Part(platform::Bone::Head));
  }
}

void CharacterModel::Describe(platform::Fields<CharacterModel>& f) {
  // `modelRoot` is left out because Awake makes it, so it is not authored data.
  f.Add("kind", &CharacterModel::kind)
      .Add("target", &CharacterModel::target)
      .Add("rightHandAttachments", &CharacterModel::rightHandAttachments)
      .Add("headAttachments", &CharacterModel::headAttachments);
}

}  // namespace Tamberlin
