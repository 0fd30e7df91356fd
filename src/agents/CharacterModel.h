#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Fields.h"

namespace Tamberlin {

// Puts a character's primitive body into a prefab: when it wakes it builds the
// model of its kind under `target`, with the pose rig and the humanoid
// animator there, and hangs the authored props on the model's hand or head so
// they swing with it. List it before the CharacterAnimationController of the
// same object, which looks for the animator when it wakes.
class CharacterModel : public platform::Component {
 public:
  enum class Kind : int32_t { Keeper = 0 };
  static constexpr platform::EnumEntry<Kind> KindNames[] = {{Kind::Keeper, "Keeper"}};
  friend constexpr std::span<const platform::EnumEntry<Kind>> EnumEntries(Kind) { return KindNames; }

  CharacterModel() { receivesUpdates = false; }

  // The built model's root, none before waking.
  platform::GameObject* ModelRoot() const { return modelRoot.Get(); }

  static void Describe(platform::Fields<CharacterModel>& f);

 protected:
  void Awake() override;

 private:
  Kind kind = Kind::Keeper;
  platform::Ref<platform::GameObject> target;  // own object when unset
  // Keep their authored local pose, taken relative to the arm's or head's pivot.
  std::vector<platform::Ref<platform::Transform>> rightHandAttachments;
  std::vector<platform::Ref<platform::Transform>> headAttachments;
  platform::Ref<platform::GameObject> modelRoot;
};

}  // namespace Tamberlin
