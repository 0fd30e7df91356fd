#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/AgentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Fields.h"

namespace Tamberlin {

// Puts a character's primitive body into a prefab: when it wakes it builds the
// model of its kind under `target`, with the pose rig and the animator of
// its kind (a person's or an animal's) there, and hangs the authored props on the model's hand or head so
// they swing with it. List it before the CharacterAnimationController of the
// same object, which looks for the animator when it wakes.
class CharacterModel : public platform::Component {
 public:
  // Every character of the game. Visitor, staff, thief and animal kinds sit
  // in bands keyed by their records' types, so KindOf maps one to the other.
  enum class Kind : int32_t {
    Keeper = 0,
    VisitorSingle = 100,
    VisitorCouple,
    VisitorFamily,
    StaffFeed = 200,
    StaffCleanPoo,
    StaffSecurity,
    StaffCashier,
    StaffFisher,
    ThiefMoney = 300,
    ThiefAnimal,
    AnimalPink = 400,
    AnimalGreen,
    AnimalOrange,
    AnimalCheetah,
    AnimalBlue,
    AnimalFreddy,
    AnimalChica,
    AnimalBonnie,
    AnimalFoxy,
    AnimalHuggy,
    AnimalMommy,
    AnimalKissyMissy,
    AnimalSeaLion,
    AnimalYellow,
    AnimalBunzo,
  };
  static constexpr platform::EnumEntry<Kind> KindNames[] = {
      {Kind::Keeper, "Keeper"},
      {Kind::VisitorSingle, "VisitorSingle"},
      {Kind::VisitorCouple, "VisitorCouple"},
      {Kind::VisitorFamily, "VisitorFamily"},
      {Kind::StaffFeed, "StaffFeed"},
      {Kind::StaffCleanPoo, "StaffCleanPoo"},
      {Kind::StaffSecurity, "StaffSecurity"},
      {Kind::StaffCashier, "StaffCashier"},
      {Kind::StaffFisher, "StaffFisher"},
      {Kind::ThiefMoney, "ThiefMoney"},
      {Kind::ThiefAnimal, "ThiefAnimal"},
      {Kind::AnimalPink, "AnimalPink"},
      {Kind::AnimalGreen, "AnimalGreen"},
      {Kind::AnimalOrange, "AnimalOrange"},
      {Kind::AnimalCheetah, "AnimalCheetah"},
      {Kind::AnimalBlue, "AnimalBlue"},
      {Kind::AnimalFreddy, "AnimalFreddy"},
      {Kind::AnimalChica, "AnimalChica"},
      {Kind::AnimalBonnie, "AnimalBonnie"},
      {Kind::AnimalFoxy, "AnimalFoxy"},
      {Kind::AnimalHuggy, "AnimalHuggy"},
      {Kind::AnimalMommy, "AnimalMommy"},
      {Kind::AnimalKissyMissy, "AnimalKissyMissy"},
      {Kind::AnimalSeaLion, "AnimalSeaLion"},
      {Kind::AnimalYellow, "AnimalYellow"},
      {Kind::AnimalBunzo, "AnimalBunzo"},
  };
  friend constexpr std::span<const platform::EnumEntry<Kind>> EnumEntries(Kind) { return KindNames; }

  // Defined before its users: a constant expression cannot call a member
  // template that is only declared further down the class.
  template <class Type>
  static constexpr Kind Band(Kind first, Type type) {
    return static_cast<Kind>(static_cast<int32_t>(first) + static_cast<int32_t>(type));
  }
  static constexpr Kind KindOf(VisitorType type) { return Band(Kind::VisitorSingle, type); }
  static constexpr Kind KindOf(StaffType type) { return Band(Kind::StaffFeed, type); }
  static constexpr Kind KindOf(ThiefType type) { return Band(Kind::ThiefMoney, type); }
  static constexpr Kind KindOf(AnimalType type) { return Band(Kind::AnimalPink, type); }
  // Animals walk on the animal graph; everyone else is a person.
  static constexpr bool IsAnimal(Kind kind) { return kind >= Kind::AnimalPink; }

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

static_assert(CharacterModel::KindOf(VisitorType::Family) == CharacterModel::Kind::VisitorFamily);
static_assert(CharacterModel::KindOf(StaffType::Fisher) == CharacterModel::Kind::StaffFisher);
static_assert(CharacterModel::KindOf(ThiefType::Animal) == CharacterModel::Kind::ThiefAnimal);
static_assert(CharacterModel::KindOf(AnimalType::Bunzo) == CharacterModel::Kind::AnimalBunzo);

}  // namespace Tamberlin
