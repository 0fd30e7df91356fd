#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "items/PickupableItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "util/TweenSequenceExecutor.h"
#include "util/VLBehaviour.h"

namespace platform {
class Animator;
template <class T>
class Fields;
}  // namespace platform

class ModelAnimator;

// One chicken of a chicken run: an egg that hatches, a chicken that wanders
// between the run's points, and, once picked up, the carried chicken meat.
// Outside a run (not initialised by a site) it is only the meat item.
class PolymorphChicken : public VLBehaviour {
 public:
  enum class State : int32_t { Egg = 0, Chicken = 1, ChickenMeat = 2 };
  using ChickenAction = std::function<void(PolymorphChicken&)>;

  static constexpr float HatchPopDuration = 0.5f;
  static constexpr float TurnSpeed = 360.0f;  // degrees per second
  static constexpr float WalkSpeed = 2.0f;    // units per second
  static constexpr float PauseBeforeEating = 1.0f;
  static constexpr float PoofDuration = 0.4f;

  float wanderCycleDuration = 4.0f;
  float eggHatchDuration = 3.0f;
  platform::Ref<ModelAnimator> animalAnimator;
  platform::Ref<platform::GameObject> eggRoot;
  platform::Ref<platform::GameObject> chickenRoot;
  platform::Ref<platform::GameObject> chickenMeatRoot;
  platform::Ref<platform::GameObject> poofFX;

  // Stores the run's values and moves the chicken under `containerRoot`.
  void Initialize(int id, platform::Transform& containerRoot, platform::Transform* eggPoint,
                  std::vector<platform::Ref<platform::Transform>> wanderPoints, ChickenAction eggHatchedAction,
                  ChickenAction pickedUpAction);

  int ID() const { return id; }
  State CurrentState() const { return state; }
  int CurrentIdlePointIndex() const { return currentIdlePointIndex; }
  ::PickupableItem* PickupableItem() const { return pickupableItem.Get(); }

  static void Describe(platform::Fields<PolymorphChicken>& f);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ChangeState(State next);
  platform::Routine Life();
  void WalkToNextPoint();
  void OnPickedUp();
  void Trigger(const char* name);

  platform::Ref<::PickupableItem> pickupableItem;
  int id = -1;
  bool initialized = false;
  State state = State::ChickenMeat;
  platform::Ref<platform::Transform> eggPoint;
  std::vector<platform::Ref<platform::Transform>> wanderPoints;
  ChickenAction eggHatchedAction;
  ChickenAction pickedUpAction;
  int currentIdlePointIndex = 0;
  std::unique_ptr<TweenSequenceExecutor> runningSequence;
  platform::rx::Disposable pickedUpSubscription;
};
