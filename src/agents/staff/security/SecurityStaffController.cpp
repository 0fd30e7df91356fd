/*
 * Drives a guard's state machine and carries out its chasing, striking and money gathering. The
 * machine is made in Awake, started in Start and ticked in Update, and CatchThiefState steers only
 * while IsFollowingThief is set. A catch ends the chase first, then runs as a coroutine that
 * turns, strikes and calls the caller's action.
 */
#include "agents/staff/security/SecurityStaffController.h"

#include <cmath>

#include "core/AudioAssistant.h"
#include "core/GameplayManager.h"
#include "data/StaffConfig.h"
#include "items/Item.h"
#include "items/MoneyItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/tween/Tweens.h"

namespace Tamberlin::Staff::Security {

SecurityStaffController::SecurityStaffController() = default;
SecurityStaffController::~SecurityStaffController() = default;

void SecurityStaffController::Describe(platform::Fields<SecurityStaffController>& f) {
  f.Base<StaffController>()
      .Add("middleBodyPoint", &SecurityStaffController::middleBodyPoint)
      .Add("weaponRoot", &SecurityStaffController::weaponRoot)
      .Add("poofFXObject", &SecurityStaffController::poofFXObject)
      .Add("hitFXImpactPoint", &SecurityStaffController::hitFXImpactPoint)
      .Add("hitFXObject", &SecurityStaffController::hitFXObject);
}

void SecurityStaffController::Awake() {
  StaffController::Awake();
  config = dynamic_cast<const SecurityStaffConfig*>(staffConfig);
  if (platform::NavMeshAgent* navAgent = agent.Get()) {
    if (config != nullptr) navAgent->SetSpeed(config->MovementSpeed);
    navAgent->SetAvoidancePriority(AvoidancePriority);
  }
  stateMachine = std::make_unique<SecurityStaffStateMachine>(*this, SecurityStaffStateType::Idle);
  // Counts from 0 to CatchThief, so that must remain the last enumerator and the values must have
  // no gaps.
  for (int type = 0; type <= static_cast<int>(SecurityStaffStateType::CatchThief); ++type)
    stateMachine->Prepare(static_cast<SecurityStaffStateType>(type));
  if (platform::GameObject* weapon = weaponRoot.Get()) weapon->SetActive(true);
  if (platform::GameObject* hit = hitFXObject.Get()) hit->SetActive(false);
}

void SecurityStaffController::Start() { stateMachine->Start(); }

void SecurityStaffController::Update() {
  StaffController::Update();
  stateMachine->Update();
}

void SecurityStaffController::OnDestroy() {
  if (stateMachine) stateMachine->Destroy();
  platform::Tweens::KillOwnedBy(*this);
  StaffController::OnDestroy();
}

SecurityStaffStateType SecurityStaffController::CurrentStateType() const {
  // Before Awake there is no machine, so this answers with the state it will start in.
  return stateMachine ? stateMachine->CurrentStateType() : SecurityStaffStateType::Idle;
}

void SecurityStaffController::ToggleFollowingThief(bool following) {
  IsFollowingThief = following;
  if (following) return;
  if (platform::NavMeshAgent* navAgent = agent.Get()) {
    navAgent->ResetPath();
    navAgent->SetStopped(true);
    // Ends with the agent released, so the next destination is followed without a further call.
    navAgent->SetStopped(false);
  }
}

void SecurityStaffController::RequestStandbyState() {
  StaffController::RequestStandbyState();
  // Steering stops at once even in CatchThief, but that state lasts until the thief is gone; only
  // then does Idle see the request.
  ToggleFollowingThief(false);
  if (stateMachine && stateMachine->CurrentState() != nullptr &&
      stateMachine->CurrentStateType() == SecurityStaffStateType::Idle)
    stateMachine->ChangeState(SecurityStaffStateType::Idle);
}

void SecurityStaffController::DoIdle() {
  StaffController::DoIdle();
  if (stateMachine && stateMachine->CurrentState() != nullptr) stateMachine->ChangeState(SecurityStaffStateType::Idle);
}

void SecurityStaffController::CollectMoneyItems(std::span<Item* const> moneyItems) {
  platform::Transform* chest = middleBodyPoint.Get();
  if (chest == nullptr) chest = &transform();
  for (Item* item : moneyItems) {
    if (item == nullptr) continue;
    const auto* bundle = dynamic_cast<const MoneyItem*>(item);
    // Read now: the bundle's amount is cleared when it goes back to its pool.
    const int amount = bundle != nullptr ? bundle->HoldingAmount : 1;
    // The random delay spreads the departures, so a pile does not fly as one.
    const ItemMoveOption option{.Duration = CollectFlightDuration,
                                .Delay = platform::Random::Range(0.0f, CollectMaxDelay),
                                .Jump = true,
                                .DestroyAfterMove = true};
    // The money is added on arrival. The callback holds only the amount, so it depends on neither
    // the guard nor the item.
    item->MoveTo(*chest, option, [amount] {
      if (GameplayManager* hub = GameplayManager::Instance()) hub->Data().AddMoney(amount);
    });
  }
}

void SecurityStaffController::PlayCatchThiefAnimation(platform::Transform& thiefPoint,
                                                      std::function<void()> doneAction) {
  ToggleFollowingThief(false);
  // A new catch replaces one still running, whose doneAction is then not called.
  if (catchRoutine) StopRoutine(catchRoutine);
  catchRoutine = StartRoutine(CatchRoutine(platform::Ref<platform::Transform>(&thiefPoint), std::move(doneAction)));
}

platform::Routine SecurityStaffController::CatchRoutine(platform::Ref<platform::Transform> thiefPoint,
                                                        std::function<void()> doneAction) {
  PlayAnimation(AnimationType::Idle);
  if (const platform::Transform* target = thiefPoint.Get()) {
    platform::Vector3 toward = target->position() - transform().position();
    // Height is dropped so that the guard turns without tilting.
    toward.y = 0.0f;
    // Compares the squared length, so a thief within 0.001 units gives no usable direction and the
    // turn is skipped.
    if (glm::dot(toward, toward) > 1e-6f) {
      const platform::Quaternion facing = platform::math::LookRotation(glm::normalize(toward));
      // Angle over speed gives the time: an angle of 90 at a speed of 360 takes 0.25 s. A guard
      // already facing the thief gets 0 and strikes without waiting.
      const float turn = platform::math::Angle(transform().rotation(), facing) / CatchTurnSpeed;
      if (turn > 0.0f) {
        platform::Tweens::Rotate(transform(), facing, turn).SetEase(platform::Ease::Linear).SetLink(*this);
        co_await platform::Wait(turn);
      }
    }
  }
  PlayAnimation(AnimationType::Catch);
  co_await platform::Wait(CatchStrikeDuration);
  if (platform::GameObject* hit = hitFXObject.Get()) {
    if (const platform::Transform* impact = hitFXImpactPoint.Get()) hit->transform().SetPosition(impact->position());
    // Switched off first so that switching on is a real change, even if the last catch left the
    // effect active.
    hit->SetActive(false);
    hit->SetActive(true);
  }
  if (AudioAssistant* audio = AudioAssistant::Instance()) audio->Shot(SoundType::Whack);
  // Cleared before doneAction: if that action starts another catch, PlayCatchThiefAnimation would
  // otherwise stop the routine that is still running it.
  catchRoutine = {};
  if (doneAction) doneAction();
}

}  // namespace Tamberlin::Staff::Security
