/*
 * Lets an animal wander on three countdowns: stamina, whose end leaves the state for the trough or
 * the cage; the wander pause, which starts a walk to another idle point; and the idle variant,
 * which plays a random animation. The controller does the walking, and its done callback clears
 * the flag that holds the variant countdown still.
 */
#include "agents/animal/IdleState.h"

#include <algorithm>

#include "core/IZooSite.h"
#include "items/ItemContainer.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Tamberlin::Animal {

namespace {
// Sorts the pair first, so a config entry of (5, 2) still draws between 2 and 5.
float IdleStateRandomIn(const platform::Vector2& minMax) {
  return platform::Random::Range(std::min(minMax.x, minMax.y), std::max(minMax.x, minMax.y));
}
}  // namespace

IdleState::IdleState(AnimalMachineBase& machine) : AnimalStateBase(machine), config(machine.Context().Config()) {}

int IdleState::NextIdlePointIndex(int current, int count) {
  if (count <= 0) return -1;
  if (count == 1) return 0;
  const int r = platform::Random::Range(0, count - 1);  // [0, count - 2]
  // With count 4 and current 2, r is 0 to 2 and the result 3, 0 or 1, never 2. The double modulo
  // first brings a negative `current` into range.
  return ((current % count + count) % count + r + 1) % count;
}

void IdleState::OnEnter() {
  staminaTimer = config.StaminaDuration;
  currentIdlePointIndex = 0;
  isMoving = false;
  // Zero makes the first update with stamina left choose a walk at once; idleVariantTimer is not
  // reset and carries over.
  wanderIdleTimer = 0.0f;
}

void IdleState::Update() {
  AnimalController& animal = Context();
  const float deltaTime = platform::Time::deltaTime();
  if (staminaTimer <= 0.0f) {
    const IZooSite* site = animal.ContainingZooSite();
    const ItemContainer* trough = site != nullptr ? site->FoodContainer() : nullptr;
    const bool hasFood = trough != nullptr && trough->State() != ItemContainer::ContainerState::Empty;
    ChangeState(hasFood ? AnimalStateType::Eat : AnimalStateType::PreHungry);
    return;
  }
  staminaTimer -= deltaTime;
  if (wanderIdleTimer <= 0.0f) {
    MoveToRandomIdlePoint();
    wanderIdleTimer = IdleStateRandomIn(config.WanderIdleDurationMinMax);
  } else {
    wanderIdleTimer -= deltaTime;
  }
  if (idleVariantTimer <= 0.0f) {
    animal.PlayRandomIdleAnimation();
    idleVariantTimer = IdleStateRandomIn(config.IdleVariantDurationMinMax);
  } else if (!isMoving) {
    idleVariantTimer -= deltaTime;
  }
  animal.UpdatePooTimer(deltaTime);
}

void IdleState::MoveToRandomIdlePoint() {
  AnimalController& animal = Context();
  const auto& points = animal.IdlePoints();
  // No idle point: the animal stands where it is.
  const int next = NextIdlePointIndex(currentIdlePointIndex, static_cast<int>(points.size()));
  if (next < 0) return;
  platform::Transform* target = points[static_cast<size_t>(next)].Get();
  if (target == nullptr) return;
  currentIdlePointIndex = next;
  isMoving = true;
  // The state lives as long as the machine inside the animal, and the move
  // dies with the animal: `this` cannot dangle.
  animal.BeginMoveTo(
      *target,
      [this] {
        isMoving = false;
        idleVariantTimer = IdleStateRandomIn(config.IdleVariantDurationMinMax);
      },
      false);
}

void IdleState::OnExit() {
  // Cleared by hand, since a stopped move never runs its done action.
  isMoving = false;
  Context().StopCurrentMovement();
}

}  // namespace Tamberlin::Animal
