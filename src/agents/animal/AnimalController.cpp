/*
 * Moves, feeds and animates an animal beside a state machine that holds its current state. The
 * Begin methods start a walk or a meal, Update steps it through its phases frame by frame, and the
 * done action reports the end. One move exists at a time: starting or stopping drops the earlier
 * one without calling its action. Initialize brings in the site, settings and points; the site
 * reference may come up empty, so the code that uses it checks first. A separate timer leaves poo
 * in the site's container.
 */
#include "agents/animal/AnimalController.h"

#include <algorithm>
#include <cmath>

#include "agents/animal/AnimalStateMachine.h"
#include "core/IZooSite.h"
#include "data/ItemCatalog.h"
#include "items/ItemContainer.h"
#include "items/PickupableItem.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

namespace Tamberlin::Animal {

namespace {
// Shorter than this, an offset has no direction to face.
constexpr float AnimalControllerMinTurnDistance = 1e-3f;

// Sorts the pair, so limits written as (30, 10) still draw between 10 and 30.
float AnimalControllerRandomIn(const platform::Vector2& minMax) {
  return platform::Random::Range(std::min(minMax.x, minMax.y), std::max(minMax.x, minMax.y));
}
}  // namespace

void AnimalController::Describe(platform::Fields<AnimalController>& f) {
  f.Add("type", &AnimalController::type)
      .Add("animalAnimator", &AnimalController::animalAnimator)
      .Add("graphicsRoot", &AnimalController::graphicsRoot)
      .Add("pooSpawnPoint", &AnimalController::pooSpawnPoint);
}

// The machine exists from the start: the enclosure subscribes to it before
// the animal wakes (its template may be made under an object still waking).
AnimalController::AnimalController()
    : stateMachine(std::make_unique<AnimalStateMachine>(*this, AnimalStateType::Idle)) {}
AnimalController::~AnimalController() = default;

void AnimalController::Awake() {
  pooItemConfig = ItemCatalog::Find(::ItemType::Poo);
  if (animalAnimator.Get() == nullptr) animalAnimator = gameObject().GetComponentInChildren<platform::Animator>();
  ResetPooTimer();
}

void AnimalController::Initialize(int animalID, IZooSite& site, const AnimalConfig& animalConfig,
                                  platform::Ref<platform::Transform> cage,
                                  std::vector<platform::Ref<platform::Transform>> idle) {
  id = animalID;
  containingZooSite = site;
  config = animalConfig;
  type = animalConfig.Type;
  // Initialize may come before Awake, so whichever runs first looks up the poo item.
  if (pooItemConfig == nullptr) pooItemConfig = ItemCatalog::Find(::ItemType::Poo);
  cagePoint = std::move(cage);
  idlePoints = std::move(idle);
  // Drawn again, because a timer set in Awake used the limits of the earlier `config`.
  ResetPooTimer();
}

void AnimalController::Start() {
  // The model may build its animator after this component woke.
  if (animalAnimator.Get() == nullptr) animalAnimator = gameObject().GetComponentInChildren<platform::Animator>();
  if (stateMachine) {
    // Every state made up front: an animal's day changes state without allocating.
    for (AnimalStateType type :
         {AnimalStateType::Idle, AnimalStateType::Eat, AnimalStateType::PreHungry, AnimalStateType::Hungry}) {
      stateMachine->Prepare(type);
    }
    stateMachine->Start();
  }
}

void AnimalController::Update() {
  // The machine goes first, so a move begun during its update takes its first step in the same
  // frame.
  if (stateMachine) stateMachine->Update();
  StepMovement(platform::Time::deltaTime());
}

// The waiting done action is dropped, not run, so nothing reports an arrival for an animal
// switched off midway.
void AnimalController::OnDisable() { StopCurrentMovement(); }

void AnimalController::OnDestroy() {
  StopCurrentMovement();
  if (stateMachine) stateMachine->Destroy();
  if (Item* food = reservedFoodItem.Get()) food->DestroyItem(false);
  reservedFoodItem.Reset();
}

IZooSite* AnimalController::ContainingZooSite() const { return containingZooSite.Get(); }

AnimalStateType AnimalController::State() const {
  return stateMachine ? stateMachine->CurrentStateType() : AnimalStateType::Idle;
}

const platform::rx::ReadOnlyReactiveProperty<AnimalStateType>& AnimalController::StateObservable() const {
  return stateMachine->StateTypeObservable();
}

platform::GameObject* AnimalController::GraphicsObject() const {
  if (platform::GameObject* root = graphicsRoot.Get()) return root;
  if (platform::Animator* animator = animalAnimator.Get()) return &animator->gameObject();
  return nullptr;
}

void AnimalController::SetVisibility(bool visible) {
  shown = visible;
  // The animal's own object is never switched off here, as that would stop this component and,
  // through OnDisable, its move.
  if (platform::GameObject* graphics = GraphicsObject(); graphics != nullptr && graphics != &gameObject())
    graphics->SetActive(visible);
}

void AnimalController::PlayAnimation(AnimalAnimationType animation) {
  lastAnimation = animation;
  platform::Animator* animator = animalAnimator.Get();
  if (animator == nullptr) return;
  const auto index = static_cast<size_t>(animation);
  if (index >= AnimationTriggers.size()) return;
  // Cleared first, so a trigger fired twice in one frame plays once.
  for (const char* trigger : AnimationTriggers) animator->ResetTrigger(trigger);
  animator->SetTrigger(AnimationTriggers[index]);
}

void AnimalController::PlayRandomIdleAnimation() {
  const int pick = platform::Random::Range(0, static_cast<int>(RandomIdleAnimations.size()));
  PlayAnimation(RandomIdleAnimations[static_cast<size_t>(pick)]);
}

bool AnimalController::IsMoving() const { return movePhase != MovePhase::None; }

// Clears the move; -1 marks a walk that is not a meal. The action is released uncalled, so code
// that still needs it must take it out first, as FinishMove does.
void AnimalController::StopCurrentMovement() {
  movePhase = MovePhase::None;
  moveTarget.Reset();
  mealEatPointIndex = -1;
  moveDoneAction = nullptr;
}

void AnimalController::StartMove(const platform::Ref<platform::Transform>& target, bool walkToCage,
                                 int mealIndex, std::function<void()> doneAction) {
  StopCurrentMovement();
  moveTarget = target;
  moveIntoCage = walkToCage;
  mealEatPointIndex = mealIndex;
  moveDoneAction = std::move(doneAction);
  EnterPhase(MovePhase::TurnToTarget);
}

// Does the one-off work of a phase: its animation and, for the timed phases, its clock, which
// StepMovement then runs down. EatPause plays nothing, so the idle pose of the turn before it goes
// on.
void AnimalController::EnterPhase(MovePhase phase) {
  movePhase = phase;
  switch (phase) {
    case MovePhase::TurnToTarget:
    case MovePhase::TurnToFacing:
      PlayAnimation(AnimalAnimationType::IdleA);
      break;
    case MovePhase::Walk:
      PlayAnimation(moveIntoCage ? AnimalAnimationType::WalkLow : AnimalAnimationType::Walk);
      break;
    case MovePhase::EatPause:
      phaseTimeLeft = EatApproachPause;
      break;
    case MovePhase::Eat:
      PlayAnimation(AnimalAnimationType::Eat);
      // A negative duration becomes 0, which ends the meal on the next step.
      phaseTimeLeft = std::max(config.EatDuration, 0.0f);
      break;
    case MovePhase::None:
      break;
  }
}

// One phase a frame at most, as the tweens it replaces did: a turn that
// ends this frame starts the walk next frame.
void AnimalController::StepMovement(float deltaTime) {
  platform::Transform& self = transform();
  const platform::Transform* target = moveTarget.Get();
  switch (movePhase) {
    case MovePhase::None:
      return;
    case MovePhase::TurnToTarget: {
      platform::Vector3 offset = target != nullptr ? target->position() - self.position() : platform::Vector3(0.0f);
      offset.y = 0.0f;
      // Standing on the target already: nothing to face (no NaN rotation).
      if (target == nullptr || glm::length(offset) < AnimalControllerMinTurnDistance) {
        EnterPhase(MovePhase::Walk);
        return;
      }
      if (TurnTowards(platform::math::LookRotation(glm::normalize(offset)), deltaTime)) EnterPhase(MovePhase::Walk);
      return;
    }
    case MovePhase::Walk: {
      // A target that is gone skips the rest of the walk; the facing phase then passes at once and
      // the move still finishes, so the done action is not lost.
      if (target == nullptr) {
        EnterPhase(MovePhase::TurnToFacing);
        return;
      }
      const platform::Vector3 goal = target->position();
      const float step = MoveSpeed * deltaTime;
      // Snaps when the goal lies within one step, so the animal cannot overshoot: with a step of
      // 0.1, a gap of 0.08 lands on the goal and a gap of 0.5 shrinks to 0.4.
      if (glm::length(goal - self.position()) <= step) {
        self.SetPosition(goal);
        EnterPhase(MovePhase::TurnToFacing);
        return;
      }
      self.SetPosition(platform::math::MoveTowards(self.position(), goal, step));
      return;
    }
    case MovePhase::TurnToFacing: {
      if (target != nullptr && !TurnTowards(target->rotation(), deltaTime)) return;
      if (mealEatPointIndex >= 0) {
        EnterPhase(MovePhase::EatPause);
      } else {
        FinishMove();
      }
      return;
    }
    case MovePhase::EatPause:
      phaseTimeLeft -= deltaTime;
      if (phaseTimeLeft <= 0.0f) EnterPhase(MovePhase::Eat);
      return;
    case MovePhase::Eat:
      phaseTimeLeft -= deltaTime;
      if (phaseTimeLeft <= 0.0f) FinishMeal();
      return;
  }
}

// Decided on the angle before the step: the pose read back from the
// transform is never exactly the one set.
bool AnimalController::TurnTowards(const platform::Quaternion& facing, float deltaTime) {
  platform::Transform& self = transform();
  const float step = TurnSpeed * deltaTime;
  // With a step of 6, an angle of 10 shrinks to 4 and the result is false; next frame 4 is within
  // the step, so the facing is set outright and the result is true.
  if (platform::math::Angle(self.rotation(), facing) <= step) {
    self.SetRotation(facing);
    return true;
  }
  self.SetRotation(platform::math::RotateTowards(self.rotation(), facing, step));
  return false;
}

// The index of the eat point is also the trough slot the food is taken from, and it must be read
// before FinishMove clears it. With no site, no trough or no food handed over, the meal still ends
// and the done action runs.
void AnimalController::FinishMeal() {
  Item* food = nullptr;
  if (IZooSite* zoo = containingZooSite.Get()) {
    if (ItemContainer* trough = zoo->FoodContainer()) trough->RemoveItemAt(mealEatPointIndex, food);
  }
  reservedFoodItem = food;
  if (food != nullptr) food->DestroyItem(true);
  reservedFoodItem.Reset();
  PlayAnimation(AnimalAnimationType::IdleA);
  FinishMove();
}

void AnimalController::FinishMove() {
  // Taken out first: the action may start the next move.
  std::function<void()> done = std::move(moveDoneAction);
  // Comes before the action; afterwards it would cancel the move the action had just begun.
  StopCurrentMovement();
  if (done) done();
}

void AnimalController::BeginMoveTo(platform::Transform& targetPoint, std::function<void()> doneAction,
                                   bool walkToCage) {
  StartMove(platform::Ref<platform::Transform>(&targetPoint), walkToCage, -1, std::move(doneAction));
}

void AnimalController::BeginMoveToCage(std::function<void()> doneAction) {
  StopCurrentMovement();
  platform::Transform* cage = cagePoint.Get();
  if (cage == nullptr) {
    // A pen without a cage point: hide where the animal stands.
    if (doneAction) doneAction();
    return;
  }
  BeginMoveTo(*cage, std::move(doneAction), true);
}

void AnimalController::BeginEat(int eatPointIndex, std::function<void()> doneAction,
                                std::function<void()> failedAction) {
  // The earlier move ends even if this meal cannot start. On failure `failedAction` runs before
  // BeginEat returns, and `doneAction` is not called.
  StopCurrentMovement();
  IZooSite* site = containingZooSite.Get();
  platform::Ref<platform::Transform> eatPoint;
  platform::Ref<platform::Transform> foodEatPoint;
  if (site == nullptr || !site->GetEatPoint(eatPointIndex, eatPoint, foodEatPoint) || eatPoint.Get() == nullptr) {
    if (failedAction) failedAction();
    return;
  }
  StartMove(eatPoint, false, eatPointIndex, std::move(doneAction));
}

void AnimalController::ResetPooTimer() { pooSpawnTimer = AnimalControllerRandomIn(config.PooReleaseDurationMinMax); }

// Only ever lengthens the wait: 3 seconds raised to 10 becomes 10, while 12 stays 12.
void AnimalController::RaisePooTimerTo(float seconds) { pooSpawnTimer = std::max(pooSpawnTimer, seconds); }

// Tests before subtracting, so poo comes on the call after the timer runs out: 0.1 with steps of
// 0.06 goes to 0.04, then -0.02, and the third call spawns. The timer starts anew even if nothing
// could be spawned, so a full container is tried again only after another whole wait.
void AnimalController::UpdatePooTimer(float deltaTime) {
  if (pooSpawnTimer <= 0.0f) {
    TrySpawnPoo();
    ResetPooTimer();
    return;
  }
  pooSpawnTimer -= deltaTime;
}

void AnimalController::TrySpawnPoo() {
  IZooSite* site = containingZooSite.Get();
  ItemContainer* poo = site != nullptr ? site->PooContainer() : nullptr;
  // Checked before the pool is touched, so no item is taken that has nowhere to go.
  if (poo == nullptr || poo->IsFull() || pooItemConfig == nullptr) return;
  const platform::Transform& spawn = pooSpawnPoint.Get() != nullptr ? *pooSpawnPoint.Get() : transform();
  // From the shared item pool: the bin gives it back, so poo costs nothing after the first few.
  Item* taken = Item::TakeFromPool(pooItemConfig->ObjectPrefab, spawn.position(), platform::math::Identity());
  auto* item = dynamic_cast<PickupableItem*>(taken);
  if (item == nullptr) {
    if (taken != nullptr) taken->DestroyItem(false);
    return;
  }
  item->SetPickupableState(true);
  // The container may still refuse; without this the item would stay in the scene outside any
  // container.
  if (!poo->AddItem(item)) item->DestroyItem(false);
}

}  // namespace Tamberlin::Animal
