#pragma once

#include <memory>

#include "agents/staff/StaffController.h"
#include "agents/staff/cleanpoo/CleanPooStaffStateMachine.h"

class CleanPooStaffConfig;
class CleanPooTask;

namespace Tamberlin::Staff::CleanPoo {

// The cleaner: wanders between idle points until the zone hub has an
// enclosure with poo, picks the poo up and dumps it in the nearest trash bin.
class CleanPooStaffController : public StaffController {
 public:
  CleanPooStaffController();
  ~CleanPooStaffController() override;

  ::StaffType Type() const override { return ::StaffType::CleanPoo; }
  const CleanPooStaffConfig* Config() const { return config; }
  CleanPooTask* CurrentTask() const { return currentTask.get(); }
  CleanPooStaffStateType CurrentStateType() const;
  const CleanPooStaffStateMachine* StateMachine() const { return stateMachine.get(); }

  // --- For its states ---

  // Asks the hub for a task and keeps it; true when one was given.
  bool GetNewTask();
  // Clears the site's mark when the task was claimed, and forgets the task.
  void LeaveCurrentTask();
  void MoveToZooSite();

  void RequestStandbyState() override;
  void DoIdle() override;

  static void Describe(platform::Fields<CleanPooStaffController>& f);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const CleanPooStaffConfig* config = nullptr;
  std::shared_ptr<CleanPooTask> currentTask;
  std::unique_ptr<CleanPooStaffStateMachine> stateMachine;
};

}  // namespace Tamberlin::Staff::CleanPoo
