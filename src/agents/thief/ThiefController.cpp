/*
 * Takes a thief from its appearance to a catch or an escape. Awake prepares the agent, camera,
 * sensor and hands; Start calls the subclass's Begin, which has to call StartTheft for anything to
 * follow. TheftRoutine then drives the introduction, the theft and the run by timed waits, with
 * phase deciding whether a touch counts. A touch during Escaping goes from OnTriggerEnter to
 * OnCatched, which ends that routine and hands over to the subclass's CaughtRoutine after the
 * catcher's strike. OnDestroy releases the camera, the subscription and the locked input.
 */
#include "agents/thief/ThiefController.h"

#include <algorithm>

#include "agents/IThiefCatcher.h"
#include "agents/NavAgentUtils.h"
#include "core/GameplayManager.h"
#include "items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace Tamberlin {

namespace {
// The thief camera keeps the zone camera's framing: centred across the
// zone, along it within the floor, looking 3.5 ahead.
constexpr float ThiefControllerCameraMinZ = -24.0f;
constexpr float ThiefControllerCameraMaxZ = 24.0f;
// Squared, so speeds are compared without a root: 0.01 stands for a speed of 0.1.
constexpr float ThiefControllerWalkingSpeedSquared = 0.01f;
constexpr float ThiefControllerAgentRadius = 0.35f;
}  // namespace

void ThiefController::Describe(platform::Fields<ThiefController>& f) {
  f.Add("itemContainer", &ThiefController::itemContainer)
      .Add("animationController", &ThiefController::animationController)
      .Add("sensorCollider", &ThiefController::sensorCollider)
      .Add("vCamFollow", &ThiefController::vCamFollow);
}

GameplayManager* ThiefController::Hub() const { return gameplayManager.Get(); }

platform::NavMeshAgent* ThiefController::Agent() const { return agent.Get(); }

ItemContainer* ThiefController::HandContainer() const { return itemContainer.Get(); }

void ThiefController::PlayAnimation(AnimationType type) {
  if (CharacterAnimationController* animation = animationController.Get()) animation->PlayAnimation(type);
}

void ThiefController::Awake() {
  agent = GetComponent<platform::NavMeshAgent>();
  if (agent.Get() == nullptr) {
    auto& created = gameObject().AddComponent<platform::NavMeshAgent>();
    created.SetRadius(ThiefControllerAgentRadius);
    created.SetStoppingDistance(0.2f);
    created.SetAcceleration(20.0f);
    created.SetAngularSpeed(720.0f);
    agent = &created;
  }
  if (platform::GameObject* cam = vCamFollow.Get()) {
    // The camera's target stays in the world while the thief runs.
    cameraOffset = cam->transform().localPosition();
    // The local position had to be read before this: once unparented, it would be the world
    // position.
    cam->transform().SetParent(nullptr, true);
    cam->SetActive(false);
  }
  if (platform::GameObject* sensor = sensorCollider.Get()) sensor->SetActive(false);
  gameplayManager = platform::Ref<GameplayManager>(GameplayManager::Instance());
  if (ItemContainer* hands = itemContainer.Get()) {
    hands->Initialize(ContainerType::Both, ::ItemType::Any);
    const platform::Ref<CharacterAnimationController> animation = animationController;
    // The callback holds the animation by Ref and not the thief itself, so it does nothing once
    // the animation is gone.
    handsSubscription = hands->ObservableState().Subscribe([animation](ItemContainer::ContainerState state) {
      if (CharacterAnimationController* a = animation.Get()) a->SetCarryState(state != ItemContainer::ContainerState::Empty);
    });
  }
  if (platform::NavMeshAgent* navAgent = agent.Get()) {
    if (GameplayManager* hub = Hub()) navAgent->SetSpeed(hub->Config().Thief.MovementSpeed);
  }
}

void ThiefController::Start() {
  if (!Begin()) platform::Destroy(gameObject());
}

void ThiefController::StartTheft() { theftRoutine = StartRoutine(TheftRoutine()); }

platform::Routine ThiefController::TheftRoutine() {
  // Input stays locked until the run begins; if the thief is destroyed sooner, OnDestroy unlocks
  // it.
  if (GameplayManager* hub = Hub()) hub->ToggleJoystickInput(false);
  if (platform::GameObject* cam = vCamFollow.Get()) {
    FollowWithCamera();
    cam->SetActive(true);
  }
  co_await platform::Wait(IntroductionLockTime);
  if (!TakeLoot()) {
    platform::Destroy(gameObject());
    co_return;
  }
  co_await platform::Wait(AfterTheftWait);
  GameplayManager* hub = Hub();
  // Without a hub the target is where the thief already stands.
  escapePoint = hub != nullptr ? hub->GetRandomThiefEscapePoint(Type()) : transform().position();
  if (platform::NavMeshAgent* navAgent = agent.Get()) navAgent->SetDestination(escapePoint);
  PlayAnimation(AnimationType::WalkRob);
  co_await platform::Wait(StartRunWait);
  if (platform::GameObject* cam = vCamFollow.Get()) cam->SetActive(false);
  co_await platform::Wait(CameraReturnWait);
  if (GameplayManager* h = Hub()) {
    h->ToggleJoystickInput(true);
    h->OnThiefAppear();
  }
  // Four waits, 1.5 + 0.5 + 1 + 1 = 4, pass before the thief can be caught. The phase changes
  // before the sensor comes on, as a touch reported earlier would be refused.
  phase = Phase::Escaping;
  if (platform::GameObject* sensor = sensorCollider.Get()) sensor->SetActive(true);
  while (true) {
    co_await platform::Wait(EscapeCheckInterval);
    const platform::NavMeshAgent* navAgent = agent.Get();
    // A missing agent counts as arrived; otherwise this loop would have no way to end.
    if (navAgent == nullptr || NavAgentUtils::IsDestinationReached(*navAgent)) break;
  }
  phase = Phase::Escaped;
  // Has to run before the destruction: a subclass can mark its loot as lost here, so that its
  // OnDestroy does not give it back.
  OnEscaped();
  platform::Destroy(gameObject());
}

void ThiefController::Update() {
  if (platform::GameObject* cam = vCamFollow.Get(); cam != nullptr && cam->activeSelf()) FollowWithCamera();
  const platform::NavMeshAgent* navAgent = agent.Get();
  CharacterAnimationController* animation = animationController.Get();
  if (navAgent == nullptr || animation == nullptr) return;
  const platform::Vector3 v = navAgent->velocity();
  const bool nowWalking = phase != Phase::Caught && (v.x * v.x + v.z * v.z) > ThiefControllerWalkingSpeedSquared;
  if (nowWalking != walking) {
    walking = nowWalking;
    animation->SetWalking(walking);
  }
}

void ThiefController::FollowWithCamera() {
  platform::GameObject* cam = vCamFollow.Get();
  if (cam == nullptr) return;
  const platform::Vector3 at = transform().position();
  // Only z is followed and x stays 0: a thief at z 30 puts the target at z 24 plus the offset.
  const platform::Vector3 followed{0.0f, 0.0f, std::clamp(at.z, ThiefControllerCameraMinZ, ThiefControllerCameraMaxZ)};
  cam->transform().SetPosition(followed + cameraOffset);
}

platform::Vector3 ThiefController::SampleFuturePosition(float timeSpan) const {
  const platform::NavMeshAgent* navAgent = agent.Get();
  const platform::Vector3 at = transform().position();
  // A straight line at the desired velocity, with no regard for turns: 3 per second over 0.5 gives
  // 1.5 ahead.
  return navAgent != nullptr ? at + navAgent->desiredVelocity() * timeSpan : at;
}

void ThiefController::OnTriggerEnter(platform::Collider& other) {
  if (!IsCatchable()) return;
  platform::GameObject& touched = other.gameObject();
  platform::GameObject& body = other.attachedBody();
  // Either object may carry the tag, the collider touched or the body it belongs to.
  const bool tagged = touched.CompareTag("Player") || touched.CompareTag("SecurityStaff") ||
                      body.CompareTag("Player") || body.CompareTag("SecurityStaff");
  if (!tagged) return;
  IThiefCatcher* catcher = body.GetComponent<IThiefCatcher>();
  if (catcher == nullptr) catcher = touched.GetComponentInParent<IThiefCatcher>();
  if (catcher != nullptr) OnCatched(*catcher);
}

void ThiefController::OnCatched(IThiefCatcher& thiefCatcher) {
  // Two catchers reaching it in the same pass: the first one has it.
  if (phase != Phase::Escaping) return;
  phase = Phase::Caught;
  ++catchCount;
  if (platform::NavMeshAgent* navAgent = agent.Get()) {
    navAgent->ResetPath();
    navAgent->SetStopped(true);
  }
  // Ends TheftRoutine, which could otherwise still declare an escape. CaughtRoutine starts later,
  // in the callback, so this does not stop it.
  StopAllRoutines();
  if (platform::GameObject* sensor = sensorCollider.Get()) sensor->SetActive(false);
  const platform::Ref<ThiefController> self(this);
  const platform::InterfaceRef<IThiefCatcher> catcher(thiefCatcher);
  // Thief and catcher may both be gone when the strike ends, so Refs are captured, and a thief
  // being destroyed starts nothing.
  thiefCatcher.PlayCatchThiefAnimation(transform(), [self, catcher] {
    if (ThiefController* thief = self.Get(); thief != nullptr && !thief->IsDestroying()) {
      thief->StartRoutine(thief->CaughtRoutine(catcher));
    }
  });
}

void ThiefController::OnDestroy() {
  StopAllRoutines();
  handsSubscription.Dispose();
  // Unparented in Awake, the camera target would otherwise outlive the thief.
  if (platform::GameObject* cam = vCamFollow.Get()) platform::Destroy(*cam);
  // The hub may already be gone when the zone unloads.
  if (GameplayManager* hub = Hub()) {
    hub->OnThiefDestroyed();
    hub->ToggleJoystickInput(true);
  }
}

}  // namespace Tamberlin
