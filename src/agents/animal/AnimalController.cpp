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
#include "platform/tween/Tweens.h"
#include "util/TweenSequenceExecutor.h"

namespace Tamberlin::Animal {

namespace {
// Shorter than this, an offset has no direction to face.
constexpr float AnimalControllerMinTurnDistance = 1e-3f;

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
  if (pooItemConfig == nullptr) pooItemConfig = ItemCatalog::Find(::ItemType::Poo);
  cagePoint = std::move(cage);
  idlePoints = std::move(idle);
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
  if (stateMachine) stateMachine->Update();
}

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

bool AnimalController::IsMoving() const { return runningSequence && runningSequence->IsRunning(); }

void AnimalController::StopCurrentMovement() {
  if (runningSequence) runningSequence->Stop();
}

void AnimalController::AppendMoveSteps(std::vector<std::function<platform::Tween()>>& steps,
                                       const platform::Ref<platform::Transform>& target, bool walkToCage) {
  steps.emplace_back([this, target] {
    PlayAnimation(AnimalAnimationType::IdleA);
    const platform::Transform* point = target.Get();
    platform::Vector3 offset = point != nullptr ? point->position() - transform().position() : platform::Vector3(0.0f);
    offset.y = 0.0f;
    // Standing on the target already: nothing to face (no NaN rotation).
    if (point == nullptr || glm::length(offset) < AnimalControllerMinTurnDistance)
      return platform::Tweens::DelayedCall(*this, 0.0f, [] {});
    return platform::Tweens::Rotate(transform(), platform::math::LookRotation(glm::normalize(offset)), TurnSpeed)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .SetLink(*this);
  });
  steps.emplace_back([this, target, walkToCage] {
    PlayAnimation(walkToCage ? AnimalAnimationType::WalkLow : AnimalAnimationType::Walk);
    const platform::Transform* point = target.Get();
    if (point == nullptr) return platform::Tweens::DelayedCall(*this, 0.0f, [] {});
    return platform::Tweens::Move(transform(), point->position(), MoveSpeed)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .SetLink(*this);
  });
  steps.emplace_back([this, target] {
    PlayAnimation(AnimalAnimationType::IdleA);
    const platform::Transform* point = target.Get();
    if (point == nullptr) return platform::Tweens::DelayedCall(*this, 0.0f, [] {});
    return platform::Tweens::Rotate(transform(), point->rotation(), TurnSpeed)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .SetLink(*this);
  });
}

void AnimalController::BeginMoveTo(platform::Transform& targetPoint, std::function<void()> doneAction,
                                   bool walkToCage) {
  StopCurrentMovement();
  std::vector<std::function<platform::Tween()>> steps;
  AppendMoveSteps(steps, platform::Ref<platform::Transform>(&targetPoint), walkToCage);
  runningSequence = std::make_unique<TweenSequenceExecutor>(std::move(steps), std::move(doneAction));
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
  StopCurrentMovement();
  IZooSite* site = containingZooSite.Get();
  platform::Ref<platform::Transform> eatPoint;
  platform::Ref<platform::Transform> foodEatPoint;
  if (site == nullptr || !site->GetEatPoint(eatPointIndex, eatPoint, foodEatPoint) || eatPoint.Get() == nullptr) {
    if (failedAction) failedAction();
    return;
  }
  std::vector<std::function<platform::Tween()>> steps;
  AppendMoveSteps(steps, eatPoint, false);
  steps.emplace_back([this] { return platform::Tweens::DelayedCall(*this, EatApproachPause, [] {}); });
  steps.emplace_back([this] {
    PlayAnimation(AnimalAnimationType::Eat);
    return platform::Tweens::DelayedCall(*this, std::max(config.EatDuration, 0.0f), [] {});
  });
  runningSequence =
      std::make_unique<TweenSequenceExecutor>(std::move(steps), [this, eatPointIndex, done = std::move(doneAction)] {
        Item* food = nullptr;
        if (IZooSite* zoo = containingZooSite.Get()) {
          if (ItemContainer* trough = zoo->FoodContainer()) trough->RemoveItemAt(eatPointIndex, food);
        }
        reservedFoodItem = food;
        if (food != nullptr) food->DestroyItem(true);
        reservedFoodItem.Reset();
        PlayAnimation(AnimalAnimationType::IdleA);
        if (done) done();
      });
}

void AnimalController::ResetPooTimer() { pooSpawnTimer = AnimalControllerRandomIn(config.PooReleaseDurationMinMax); }

void AnimalController::RaisePooTimerTo(float seconds) { pooSpawnTimer = std::max(pooSpawnTimer, seconds); }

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
  if (poo == nullptr || poo->IsFull() || pooItemConfig == nullptr) return;
  const platform::Transform& spawn = pooSpawnPoint.Get() != nullptr ? *pooSpawnPoint.Get() : transform();
  platform::GameObject* made =
      platform::Instantiate(pooItemConfig->ObjectPrefab, spawn.position(), platform::math::Identity());
  auto* item = made != nullptr ? made->GetComponent<PickupableItem>() : nullptr;
  if (item == nullptr) {
    if (made != nullptr) platform::Destroy(*made);
    return;
  }
  item->SetPickupableState(true);
  if (!poo->AddItem(item)) item->DestroyItem(false);
}

}  // namespace Tamberlin::Animal
