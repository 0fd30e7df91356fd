#pragma once

#include <memory>

#include "agents/staff/StaffController.h"
#include "agents/staff/feed/FeedStaffStateMachine.h"

class FeedStaffConfig;
class FeedTask;

namespace Tamberlin::Staff::Feed {

// The feeder: waits at an idle point until the zone hub has an enclosure to
// feed, fetches as much of its food as the hands hold, fills the trough's
// free places and throws what is left into the nearest trash bin.
class FeedStaffController : public StaffController {
 public:
  FeedStaffController();
  ~FeedStaffController() override;

  ::StaffType Type() const override { return ::StaffType::Feed; }
  const FeedStaffConfig* Config() const { return config; }
  FeedTask* CurrentTask() const { return currentTask.get(); }
  FeedStaffStateType CurrentStateType() const;
  const FeedStaffStateMachine* StateMachine() const { return stateMachine.get(); }

  // --- For its states ---

  // Asks the hub for a task and keeps it; true when one was given.
  bool GetNewTask();
  // Clears the site's mark when the task was claimed, and forgets the task.
  void LeaveCurrentTask();
  void MoveToFoodStorageSite();
  void MoveToZooSite();

  void RequestStandbyState() override;
  void DoIdle() override;

  static void Describe(platform::Fields<FeedStaffController>& f);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const FeedStaffConfig* config = nullptr;
  std::shared_ptr<FeedTask> currentTask;
  std::unique_ptr<FeedStaffStateMachine> stateMachine;
};

}  // namespace Tamberlin::Staff::Feed
