#pragma once

#include <functional>
#include <memory>
#include <span>

#include "agents/IThiefCatcher.h"
#include "agents/staff/StaffController.h"
#include "agents/staff/security/SecurityStaffStateMachine.h"
#include "platform/routine/Routine.h"

class SecurityStaffConfig;

namespace Tamberlin::Staff::Security {

// The guard: patrols the idle points, and while a thief is about runs it
// down and strikes it with the baton. Its own pace always: staff upgrades and
// the staff speed-up leave it alone.
class SecurityStaffController : public StaffController, public IThiefCatcher {
 public:
  static constexpr int AvoidancePriority = 5;
  static constexpr float CatchTurnSpeed = 360.0f;  // degrees per second
  static constexpr float CatchStrikeDuration = 0.7f;
  static constexpr float CollectFlightDuration = 0.5f;
  static constexpr float CollectMaxDelay = 0.2f;

  SecurityStaffController();
  ~SecurityStaffController() override;

  ::StaffType Type() const override { return ::StaffType::Security; }
  const SecurityStaffConfig* Config() const { return config; }
  SecurityStaffStateType CurrentStateType() const;
  const SecurityStaffStateMachine* StateMachine() const { return stateMachine.get(); }

  bool IsFollowingThief = false;
  void ToggleFollowingThief(bool following);

  void RequestStandbyState() override;
  void DoIdle() override;

  // --- As a catcher ---
  platform::Transform* MiddleBodyPoint() const override { return middleBodyPoint.Get(); }
  void CollectMoneyItems(std::span<Item* const> moneyItems) override;
  void PlayCatchThiefAnimation(platform::Transform& thiefPoint, std::function<void()> doneAction) override;

  static void Describe(platform::Fields<SecurityStaffController>& f);

  // Authored on the template.
  platform::Ref<platform::Transform> middleBodyPoint;
  platform::Ref<platform::GameObject> weaponRoot;
  platform::Ref<platform::GameObject> poofFXObject;
  platform::Ref<platform::Transform> hitFXImpactPoint;
  platform::Ref<platform::GameObject> hitFXObject;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Upgrades and the speed-up are not for guards.
  void OnStateDataChanged() override {}

 private:
  platform::Routine CatchRoutine(platform::Ref<platform::Transform> thiefPoint, std::function<void()> doneAction);

  const SecurityStaffConfig* config = nullptr;
  std::unique_ptr<SecurityStaffStateMachine> stateMachine;
  platform::RoutineHandle catchRoutine;
};

}  // namespace Tamberlin::Staff::Security
