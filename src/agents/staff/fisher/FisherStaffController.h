#pragma once

#include <memory>

#include "agents/IFisherman.h"
#include "agents/staff/StaffController.h"
#include "agents/staff/fisher/FisherStaffStateType.h"

class FisherStaffConfig;
class FishingTask;
class IFishingTaskSite;

namespace Tamberlin {
class IFishingSite;
}

namespace Tamberlin::Staff::Fisher {

class FisherStaffStateMachine;

// Takes fishing tasks from the zone hub: walks to a free pier, sits down and
// fishes until the basket is full, then gives the pier back.
class FisherStaffController : public StaffController, public IFisherman {
 public:
  FisherStaffController();
  ~FisherStaffController() override;

  ::StaffType Type() const override { return ::StaffType::Fisher; }
  const FisherStaffConfig* Config() const { return config; }

  void RequestStandbyState() override;
  void DoIdle() override;
  // Its own post when it has one, else a shared idle point.
  void MoveToIdlePoint() override;

  // --- Tasks ---
  // Asks the hub for a pier; false when none is free.
  bool GetNewTask();
  // Gets up from the pier, gives the claim back and forgets the task.
  void LeaveCurrentTask();
  FishingTask* CurrentTask() const { return currentTask.get(); }
  IFishingTaskSite* CurrentTaskSite() const;
  // The pier of the current task as a place to sit; none without a task.
  IFishingSite* CurrentFishingSite() const;

  // --- IFisherman ---
  CharacterAnimationController* AnimationController() const override {
    return StaffController::AnimationController();
  }
  void ToggleFishingMode(bool on) override;
  platform::Transform& Transform() const override { return StaffController::Transform(); }
  void OnEnterFishingSite(IFishingSite& fishingSite, InteractRegion& interactRegion) override;

  FisherStaffStateType CurrentStateType() const;
  bool IsFishingMode() const { return fishingMode; }

  static void Describe(platform::Fields<FisherStaffController>& f);

  // Shown while fishing.
  platform::Ref<platform::GameObject> fishingRodRoot;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const FisherStaffConfig* config = nullptr;
  std::shared_ptr<FishingTask> currentTask;
  std::unique_ptr<FisherStaffStateMachine> stateMachine;
  bool fishingMode = false;
};

}  // namespace Tamberlin::Staff::Fisher
