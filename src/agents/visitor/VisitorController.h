#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "agents/CharacterAnimationController.h"
#include "agents/ThoughtBubbleController.h"
#include "agents/visitor/VisitorStateMachine.h"
#include "data/AgentTypes.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "util/VLBehaviour.h"

class IZooSite;
struct VisitorConfig;
class VisitorConfigGroup;
namespace platform {
class GameObject;
class NavMeshAgent;
template <class T>
class Fields;
}  // namespace platform
namespace Tamberlin::Data {
class VisitorStateData;
}

namespace Tamberlin::Visitor {

class VisitContext;

// A visitor group (one person, a couple or a family) touring the zoo: it
// plans how many enclosures to see, watches each while it is worth watching,
// pays at the checkout for every visit it enjoyed, and walks back out of the
// gate. Nothing of it is saved.
class VisitorController : public VLBehaviour {
 public:
  using EmoteType = ThoughtBubbleController::EmoteType;
  using AnimationType = CharacterAnimationController::AnimationType;

  VisitorController();
  ~VisitorController() override;

  // What a visitor pays: the profit share of its kind × the fee it gathered ×
  // the ticket price (× the income boost while it runs), truncated, × the
  // zone's income multiplier.
  static int CalculateCheckoutMoney(float profitMultiplier, float accumulatedVisitFee, int baseTicketPrice,
                                    bool incomeBoostActive, float incomeBoostMultiplier, int zoneIncomeMultiplier);

  VisitorType Type() const { return type; }
  const VisitorConfig* Config() const { return config; }
  int PlannedZooSiteVisitCount() const { return plannedZooSiteVisitCount; }
  float AccumulatedVisitFee() const { return accumulatedVisitFee; }
  int VisitedZooSiteCount() const { return static_cast<int>(visitedZooSites.size()); }
  VisitContext* CurrentVisitContext() const { return currentVisitContext.get(); }
  VisitorStateType CurrentStateType() const;
  // Whether it stands within `reach` of the checkout's point (on the ground plane).
  bool IsWithinCheckoutReach(float reach) const;
  // Whether it stands within `reach` of the zone's gate point (on the ground plane).
  bool IsWithinGateReach(float reach) const;
  platform::NavMeshAgent* Agent() const;
  ThoughtBubbleController* ThoughtBubble() const { return thoughtBubbleController.Get(); }
  // What it paid at the checkout, once it has (0 before, or when it left unpaid).
  int PaidMoney() const { return paidMoney; }
  // How long it watches an enclosure that is worth watching (the shared visitor pace).
  float ZooSiteVisitDuration() const;

  // --- For its states ---
  bool ChooseNextZooSite();
  void MoveToZooSite();
  void MoveToCheckout();
  void MoveToGate();
  // Ends the current visit; the fee counts only when it was earned.
  void FinishZooSiteVisit(bool earned);
  int GetCheckoutMoney() const;
  // Pays at the checkout where it stands; false (and leaves unpaid) when the zone has none.
  bool PerformCheckout();
  bool HasCheckout() const;
  void SetThoughtBubbleEmote(EmoteType emote);
  void SetThoughtBubbleIcon(std::string_view emoji);
  void SetThoughtBubbleAnimalMissing();
  void PlayAnimation(AnimationType animation);
  void ShowGraphics();
  bool IsDestinationReached() const;
  void Vanish();

  static void Describe(platform::Fields<VisitorController>& f);

  // Authored on the template.
  VisitorType type = VisitorType::Single;
  platform::Ref<platform::GameObject> graphicsRoot;
  platform::Ref<CharacterAnimationController> animationController;
  platform::Ref<ThoughtBubbleController> thoughtBubbleController;
  // The others of a couple or family, who walk and sulk along.
  std::vector<platform::Ref<CharacterAnimationController>> companionAnimationControllers;
  float agentRadius = 0.35f;  // the group's width on the walkways

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyMovementSpeed();

  const VisitorConfig* config = nullptr;
  const VisitorConfigGroup* visitorConfigGroup = nullptr;
  std::shared_ptr<Data::VisitorStateData> data;
  int plannedZooSiteVisitCount = 0;
  std::unique_ptr<VisitContext> currentVisitContext;
  platform::Ref<platform::NavMeshAgent> agent;
  std::unique_ptr<VisitorStateMachine> stateMachine;
  // Identity only, never reached through: a gone enclosure drops out.
  std::vector<platform::InterfaceRef<IZooSite>> visitedZooSites;
  float accumulatedVisitFee = 0.0f;
  int paidMoney = 0;
  bool walking = false;
  platform::rx::Disposable stateSubscription;
};

}  // namespace Tamberlin::Visitor
