#pragma once

#include "agents/CharacterAnimationController.h"
#include "data/AgentTypes.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/rx/Disposable.h"
#include "util/VLBehaviour.h"

class GameplayManager;
class ItemContainer;
namespace platform {
class Collider;
class GameObject;
class NavMeshAgent;
template <class T>
class Fields;
}  // namespace platform

namespace Tamberlin {

class IThiefCatcher;

// A masked thief: a staged introduction (the camera on it, the stick locked,
// nobody can touch it), the theft, then the run to an escape point. Whoever
// touches it while it runs (the keeper in thief mode, a guard) catches it and
// gets the loot back; reaching the escape point, it vanishes with the loot.
class ThiefController : public VLBehaviour {
 public:
  enum class Phase { Introduction, Escaping, Caught, Escaped };
  using AnimationType = CharacterAnimationController::AnimationType;

  static constexpr float IntroductionLockTime = 1.5f;
  static constexpr float AfterTheftWait = 0.5f;
  static constexpr float StartRunWait = 1.0f;
  static constexpr float CameraReturnWait = 1.0f;
  static constexpr float EscapeCheckInterval = 0.2f;

  platform::Ref<ItemContainer> itemContainer;
  platform::Ref<CharacterAnimationController> animationController;
  platform::Ref<platform::GameObject> sensorCollider;
  platform::Ref<platform::GameObject> vCamFollow;

  static void Describe(platform::Fields<ThiefController>& f);

  virtual ThiefType Type() const = 0;
  ItemContainer* HandContainer() const;
  Phase CurrentPhase() const { return phase; }
  bool IsCatchable() const { return phase == Phase::Escaping; }
  // Where it will be `timeSpan` seconds from now at its present pace.
  platform::Vector3 SampleFuturePosition(float timeSpan) const;
  platform::NavMeshAgent* Agent() const;
  platform::Vector3 EscapePoint() const { return escapePoint; }
  // How many catchers it has answered (only the first counts).
  int CatchCount() const { return catchCount; }

  // A catcher touched it; only the first touch of a run counts.
  void OnCatched(IThiefCatcher& thiefCatcher);

  void OnTriggerEnter(platform::Collider& other) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Where it appears and what it does before the theft; false: it gives up.
  virtual bool Begin() = 0;
  // Puts the loot in its hands; false when there was nothing to take.
  virtual bool TakeLoot() = 0;
  // After the catcher's strike: the fall, and the loot going back.
  virtual platform::Routine CaughtRoutine(platform::InterfaceRef<IThiefCatcher> catcher) = 0;
  // It got away; the loot is gone.
  virtual void OnEscaped() {}

  void StartTheft();
  GameplayManager* Hub() const;
  void PlayAnimation(AnimationType type);

  platform::Ref<platform::NavMeshAgent> agent;
  platform::Ref<GameplayManager> gameplayManager;  // weak: it may go first when the zone unloads
  Phase phase = Phase::Introduction;

 private:
  platform::Routine TheftRoutine();
  void FollowWithCamera();

  platform::RoutineHandle theftRoutine;
  platform::rx::Disposable handsSubscription;
  platform::Vector3 escapePoint{0.0f};
  platform::Vector3 cameraOffset{0.0f};
  int catchCount = 0;
  bool walking = false;
};

}  // namespace Tamberlin
