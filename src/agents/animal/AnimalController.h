#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "data/AnimalConfigGroup.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/EnumNames.h"
#include "platform/rx/ReactiveProperty.h"

class IZooSite;
class Item;
struct ItemConfig;
namespace platform {
class Animator;
class Tween;
class GameObject;
class Transform;
template <class T>
class Fields;
}  // namespace platform

namespace Tamberlin::Animal {

enum class AnimalStateType : int32_t { Idle = 0, Eat = 1, PreHungry = 2, Hungry = 3 };
inline constexpr platform::EnumEntry<AnimalStateType> AnimalStateTypeNames[] = {
    {AnimalStateType::Idle, "Idle"},
    {AnimalStateType::Eat, "Eat"},
    {AnimalStateType::PreHungry, "PreHungry"},
    {AnimalStateType::Hungry, "Hungry"},
};
constexpr std::span<const platform::EnumEntry<AnimalStateType>> EnumEntries(AnimalStateType) {
  return AnimalStateTypeNames;
}

// What the animal's animator plays; each fires the trigger of the same index
// in AnimalController::AnimationTriggers.
enum class AnimalAnimationType : int32_t { IdleA = 0, IdleB = 1, IdleC = 2, Walk = 3, Eat = 4, Spin = 5, WalkLow = 6 };

class AnimalStateMachine;

// One animal in its enclosure. It wanders between the pen's idle points until
// its stamina runs out, then eats from the trough or, with the trough empty,
// walks into its cage and hides until food comes. It drops poo on a timer
// while idle or eating. No navigation mesh: every move is a straight line.
class AnimalController : public platform::Component {
 public:
  static constexpr float MoveSpeed = 2.0f;    // units per second
  static constexpr float TurnSpeed = 360.0f;  // degrees per second
  static constexpr float EatApproachPause = 0.7f;
  static constexpr float PooPauseAfterHunger = 2.5f;
  static constexpr std::array<const char*, 7> AnimationTriggers = {"Idle A", "Idle B", "Idle C",  "Walk",
                                                                   "Eat",    "Spin",   "Walk Low"};
  static constexpr std::array<AnimalAnimationType, 4> RandomIdleAnimations = {
      AnimalAnimationType::IdleA, AnimalAnimationType::IdleB, AnimalAnimationType::IdleC, AnimalAnimationType::Spin};

  AnimalController();
  ~AnimalController() override;

  // Right after the enclosure made the animal: its place and its record.
  void Initialize(int id, IZooSite& containingZooSite, const AnimalConfig& animalConfig,
                  platform::Ref<platform::Transform> cagePoint,
                  std::vector<platform::Ref<platform::Transform>> idlePoints);

  ::AnimalType Type() const { return type; }
  const AnimalConfig& Config() const { return config; }
  int ID() const { return id; }
  IZooSite* ContainingZooSite() const;
  platform::Transform* CagePoint() const { return cagePoint.Get(); }
  const std::vector<platform::Ref<platform::Transform>>& IdlePoints() const { return idlePoints; }

  AnimalStateType State() const;
  const platform::rx::ReadOnlyReactiveProperty<AnimalStateType>& StateObservable() const;
  // A hungry animal hides in its cage.
  bool IsVisibleToVisitor() const { return State() != AnimalStateType::Hungry; }
  void SetVisibility(bool visible);
  bool IsShown() const { return shown; }

  // Turn to the target, walk to it, turn to its facing; then `doneAction`.
  void BeginMoveTo(platform::Transform& targetPoint, std::function<void()> doneAction, bool walkToCage);
  void BeginMoveToCage(std::function<void()> doneAction);
  // Walk to the eat point of the trough slot, eat, take the food; then
  // `doneAction`. When the enclosure has no such eat point, `failedAction`
  // runs at once instead.
  void BeginEat(int eatPointIndex, std::function<void()> doneAction, std::function<void()> failedAction);
  // Ends the running move or meal; its done action never runs.
  void StopCurrentMovement();
  bool IsMoving() const;
  void PlayAnimation(AnimalAnimationType type);
  void PlayRandomIdleAnimation();
  AnimalAnimationType LastAnimation() const { return lastAnimation; }

  // The poo timer, run by the idle and eat states.
  void UpdatePooTimer(float deltaTime);
  void ResetPooTimer();
  // Coming out of the cage: no poo for a moment.
  void RaisePooTimerTo(float seconds);
  float PooTimer() const { return pooSpawnTimer; }

  static void Describe(platform::Fields<AnimalController>& f);

  // Authored on the template.
  ::AnimalType type = ::AnimalType::Orange;
  platform::Ref<platform::Animator> animalAnimator;
  platform::Ref<platform::GameObject> graphicsRoot;  // hidden in the cage; the animator's object when unset
  platform::Ref<platform::Transform> pooSpawnPoint;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A move or meal runs as phases stepped each frame: nothing is made per
  // move, so an animal's day allocates nothing.
  enum class MovePhase : uint8_t { None, TurnToTarget, Walk, TurnToFacing, EatPause, Eat };

  void TrySpawnPoo();
  void StartMove(const platform::Ref<platform::Transform>& target, bool walkToCage, int mealEatPointIndex,
                 std::function<void()> doneAction);
  void EnterPhase(MovePhase phase);
  void StepMovement(float deltaTime);
  // True once facing `facing`.
  bool TurnTowards(const platform::Quaternion& facing, float deltaTime);
  void FinishMeal();
  void FinishMove();
  platform::GameObject* GraphicsObject() const;

  AnimalConfig config;
  int id = 0;
  platform::InterfaceRef<IZooSite> containingZooSite;
  platform::Ref<platform::Transform> cagePoint;
  std::vector<platform::Ref<platform::Transform>> idlePoints;
  const ItemConfig* pooItemConfig = nullptr;
  std::unique_ptr<AnimalStateMachine> stateMachine;
  MovePhase movePhase = MovePhase::None;
  platform::Ref<platform::Transform> moveTarget;
  bool moveIntoCage = false;
  int mealEatPointIndex = -1;  // a meal follows the walk when >= 0
  float phaseTimeLeft = 0.0f;
  std::function<void()> moveDoneAction;
  platform::Ref<Item> reservedFoodItem;
  float pooSpawnTimer = 0.0f;
  bool shown = true;
  AnimalAnimationType lastAnimation = AnimalAnimationType::IdleA;
};

}  // namespace Tamberlin::Animal
