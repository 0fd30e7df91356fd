/*
 * Carries one chicken from egg to wandering bird to picked-up meat. Awake leaves the object as
 * meat; Initialize stores the run's values, and only then does Start show the egg and launch Life.
 * Life waits out the hatching, subscribes to the pickup, tells the owner and then begins a new
 * walk on every cycle. OnPickedUp stops the walk, its tweens and the routine before it switches to
 * the meat and calls the owner back.
 */
#include "sites/PolymorphChicken.h"

#include "platform/anim/Animator.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "sites/ModelAnimator.h"
#include "util/Utils.h"

void PolymorphChicken::Describe(platform::Fields<PolymorphChicken>& f) {
  f.Add("wanderCycleDuration", &PolymorphChicken::wanderCycleDuration)
      .Add("eggHatchDuration", &PolymorphChicken::eggHatchDuration)
      .Add("animalAnimator", &PolymorphChicken::animalAnimator)
      .Add("eggRoot", &PolymorphChicken::eggRoot)
      .Add("chickenRoot", &PolymorphChicken::chickenRoot)
      .Add("chickenMeatRoot", &PolymorphChicken::chickenMeatRoot)
      .Add("pickupableItem", &PolymorphChicken::pickupableItem)
      .Add("poofFX", &PolymorphChicken::poofFX);
}

void PolymorphChicken::Awake() {
  if (!pickupableItem) pickupableItem = GetComponent<::PickupableItem>();
  // This class only ever closes the pickup, here and in OnPickedUp; opening it is left to its
  // users.
  if (::PickupableItem* item = pickupableItem.Get()) item->SetPickupableState(false);
  // Made anywhere but in a run, the object is plain chicken meat.
  ChangeState(State::ChickenMeat);
}

// Has to run before Start, which tests `initialized` and returns without it, leaving the object as
// meat with no Life routine.
void PolymorphChicken::Initialize(int chickenID, platform::Transform& containerRoot, platform::Transform* egg,
                                  std::vector<platform::Ref<platform::Transform>> points, ChickenAction hatched,
                                  ChickenAction pickedUp) {
  id = chickenID;
  eggPoint = egg;
  wanderPoints = std::move(points);
  eggHatchedAction = std::move(hatched);
  pickedUpAction = std::move(pickedUp);
  initialized = true;
  Transform().SetParent(&containerRoot, true);
}

void PolymorphChicken::Start() {
  if (!initialized) return;
  currentIdlePointIndex = 0;
  ChangeState(State::Egg);
  if (platform::Transform* point = eggPoint.Get()) {
    Transform().SetPosition(point->position());
    Transform().SetRotation(point->rotation());
  }
  StartRoutine(Life());
}

void PolymorphChicken::ChangeState(State next) {
  state = next;
  if (platform::GameObject* egg = eggRoot.Get()) egg->SetActive(next == State::Egg);
  if (platform::GameObject* chicken = chickenRoot.Get()) chicken->SetActive(next == State::Chicken);
  if (platform::GameObject* meat = chickenMeatRoot.Get()) meat->SetActive(next == State::ChickenMeat);
}

platform::Routine PolymorphChicken::Life() {
  co_await platform::Wait(eggHatchDuration);
  ChangeState(State::Chicken);
  if (platform::GameObject* chicken = chickenRoot.Get()) {
    chicken->transform().SetLocalScale(platform::Vector3(0.2f));
    platform::Tweens::Scale(chicken->transform(), 1.0f, HatchPopDuration).SetLink(*this);
  }
  if (::PickupableItem* item = pickupableItem.Get()) {
    // First lets a single pickup through, so OnPickedUp runs at most once. The subscription is
    // made before eggHatchedAction is called, so a pickup that follows from that callback is not
    // missed.
    pickedUpSubscription = item->PickedUpObservable().First().Subscribe([this] { OnPickedUp(); }).AddTo(*this);
  }
  if (eggHatchedAction) eggHatchedAction(*this);
  // The loop has no exit of its own; OnPickedUp ends it through StopAllRoutines.
  while (true) {
    WalkToNextPoint();
    co_await platform::Wait(wanderCycleDuration);
  }
}

// Goes through ModelAnimator::Animator(), which makes the animator when first asked for, so the
// order of waking does not matter. Without a model the chicken still moves, just without
// animation.
void PolymorphChicken::Trigger(const char* name) {
  ModelAnimator* model = animalAnimator.Get();
  platform::Animator* animator = model != nullptr ? model->Animator() : nullptr;
  if (animator == nullptr) return;
  animator->ResetTrigger(name);
  animator->SetTrigger(name);
}

void PolymorphChicken::WalkToNextPoint() {
  // Cycles follow a fixed clock, not the end of a walk. At 2 units per second a point 10 units
  // away takes 5 seconds, longer than the default cycle of 4, so the old sequence may still be
  // under way when it is dropped here.
  runningSequence.reset();
  const int count = static_cast<int>(wanderPoints.size());
  if (count == 0) return;
  // With two or more points the chicken never picks the one it is at.
  const int step = count > 1 ? Utils::GetRandomValueBetweenInclusive(0, count - 2) + 1 : 0;
  // With 4 points the step is 1 to 3: from index 2 a step of 3 gives 5 % 4 = 1, and no step leads
  // back to 2. With one point the step is 0.
  currentIdlePointIndex = (currentIdlePointIndex + step) % count;
  const platform::Ref<platform::Transform> target = wanderPoints[static_cast<size_t>(currentIdlePointIndex)];
  if (!target) return;
  platform::Transform& self = Transform();
  std::vector<TweenSequenceExecutor::Step> steps;
  steps.emplace_back([this, &self, target] {
    Trigger("Idle A");
    platform::Vector3 point = target->position();
    // Aiming at the chicken's own height keeps the turn level when the point lies higher or lower.
    point.y = self.position().y;
    return platform::Tweens::LookAt(self, point, TurnSpeed).SetSpeedBased().SetLink(*this);
  });
  steps.emplace_back([this, &self, target] {
    Trigger("Walk");
    return platform::Tweens::Move(self, target->position(), WalkSpeed)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .SetLink(*this);
  });
  steps.emplace_back([this, &self, target] {
    Trigger("Idle A");
    return platform::Tweens::Rotate(self, target->rotation(), TurnSpeed).SetSpeedBased().SetLink(*this);
  });
  // An empty call that only fills time, so that "Eat" follows the turn after a pause.
  steps.emplace_back([this] { return platform::Tweens::DelayedCall(*this, PauseBeforeEating, [] {}); });
  runningSequence = std::make_unique<TweenSequenceExecutor>(std::move(steps), [this] { Trigger("Eat"); });
}

void PolymorphChicken::OnPickedUp() {
  runningSequence.reset();
  // Must come before the puff's DelayedCall below, which belongs to the same component and would
  // be killed along with the rest.
  platform::Tweens::KillOwnedBy(*this);
  StopAllRoutines();
  if (::PickupableItem* item = pickupableItem.Get()) item->SetPickupableState(false);
  if (platform::GameObject* poof = poofFX.Get()) {
    // Switching off first makes the activation count even if the effect was left active.
    poof->SetActive(false);
    poof->SetActive(true);
    // A puff, not a cloud that follows the meat around.
    const platform::Ref<platform::GameObject> puff(poof);
    platform::Tweens::DelayedCall(*this, PoofDuration, [puff] {
      if (platform::GameObject* p = puff.Get()) p->SetActive(false);
    });
  }
  ChangeState(State::ChickenMeat);
  // The hatching pop may have been cut off partway, so the full scale is put back.
  if (platform::GameObject* chicken = chickenRoot.Get()) chicken->transform().SetLocalScale(platform::Vector3(1.0f));
  if (pickedUpAction) pickedUpAction(*this);
}

void PolymorphChicken::OnDestroy() {
  runningSequence.reset();
  VLBehaviour::OnDestroy();
}
