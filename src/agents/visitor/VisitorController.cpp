/*
 * Does the work of a visitor's tour on behalf of its states: they decide when to walk, watch, pay
 * or leave, and the methods here act on the agent, the bubble, the animations and the money. Awake
 * has to run before Start and Update, which use the state machine without checking for it.
 * ChooseNextZooSite opens a visit, FinishZooSiteVisit closes it and adds its fee, and
 * PerformCheckout turns the gathered fees into money. One visit at most is open at a time, and it
 * holds its reserved place until it is closed.
 */
#include "agents/visitor/VisitorController.h"

#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "agents/NavAgentUtils.h"
#include "agents/visitor/VisitContext.h"
#include "core/AudioAssistant.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "core/IZooSite.h"
#include "data/AgentStateData.h"
#include "data/VisitorConfigGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"

namespace Tamberlin::Visitor {

namespace {
// The square of a speed of 0.01, compared with a squared length so that no root is needed.
constexpr float VisitorControllerWalkingSpeedSquared = 0.0001f;
}  // namespace

// Defined here rather than in the header, where VisitContext is only declared: destroying the
// unique_ptr to it needs the complete type.
VisitorController::VisitorController() = default;
VisitorController::~VisitorController() = default;

void VisitorController::Describe(platform::Fields<VisitorController>& f) {
  f.Add("type", &VisitorController::type)
      .Add("graphicsRoot", &VisitorController::graphicsRoot)
      .Add("animationController", &VisitorController::animationController)
      .Add("thoughtBubbleController", &VisitorController::thoughtBubbleController)
      .Add("companionAnimationControllers", &VisitorController::companionAnimationControllers)
      .Add("agentRadius", &VisitorController::agentRadius);
}

// The fraction is dropped before the zone's multiplier applies, so the order matters. With a
// profit share of 1.5, a fee of 2.5, a ticket price of 5 and no boost, the money is 18.75, cut to
// 18; a zone multiplier of 3 makes that 54, where multiplying first would give 56.
int VisitorController::CalculateCheckoutMoney(float profitMultiplier, float accumulatedVisitFee, int baseTicketPrice,
                                              bool incomeBoostActive, float incomeBoostMultiplier,
                                              int zoneIncomeMultiplier) {
  float money = profitMultiplier * (accumulatedVisitFee * static_cast<float>(baseTicketPrice));
  if (incomeBoostActive) money *= incomeBoostMultiplier;
  // Bad data must not turn into undefined conversions: nothing is paid instead.
  if (!std::isfinite(money) || money <= 0.0f) return 0;
  constexpr float largest = 2147483520.0f;  // the largest float below 2^31
  const int truncated = static_cast<int>(std::min(money, largest));
  // Two ints multiplied as long long cannot overflow, so the clamp below sees the true product: a
  // negative multiplier pays 0 and a huge one pays the largest int.
  const long long total = static_cast<long long>(truncated) * zoneIncomeMultiplier;
  return static_cast<int>(std::clamp<long long>(total, 0, 2147483647LL));
}

void VisitorController::Awake() {
  agent = GetComponent<platform::NavMeshAgent>();
  // An agent already on the object keeps its own settings; the values below apply to one created
  // here.
  if (agent.Get() == nullptr) {
    // The template only says how big the group is; the walking is the crowd's.
    auto& created = gameObject().AddComponent<platform::NavMeshAgent>();
    created.SetRadius(agentRadius);
    created.SetStoppingDistance(0.1f);
    created.SetAcceleration(16.0f);
    created.SetAngularSpeed(540.0f);
    agent = &created;
  }
  // Hidden until Idle has chosen an enclosure and calls ShowGraphics.
  if (platform::GameObject* graphics = graphicsRoot.Get()) graphics->SetActive(false);
  GameplayManager* hub = GameplayManager::Instance();
  if (hub != nullptr) {
    visitorConfigGroup = &hub->Config().Visitor;
    config = visitorConfigGroup->GetItem(type);
    data = hub->Data().GetVisitorStateData(type);
  }
  // The visitor carries on without a record: its planned count stays 0, so Idle sends it to the
  // checkout at once, and GetCheckoutMoney gives 0.
  if (config == nullptr) {
    platform::Log::Error("the visitor '" + gameObject().Name() + "' has no record of its type " +
                         std::string(platform::EnumName(type)) + " (Visitors.json visitorConfigs)");
  }
  if (data) {
    // The callback reads the speed afresh from the shared data, so a change also reaches a visitor
    // that is already walking.
    stateSubscription = data->ObservableState().Subscribe([this] { ApplyMovementSpeed(); });
  }
  if (config != nullptr) {
    // The two bounds may be given in either order. The upper one is passed one higher so that it
    // can be drawn itself: 2 and 4 give 2, 3 or 4 visits.
    const int low = std::min(config->ZooSiteVisitCountMinMax.x, config->ZooSiteVisitCountMinMax.y);
    const int high = std::max(config->ZooSiteVisitCountMinMax.x, config->ZooSiteVisitCountMinMax.y);
    plannedZooSiteVisitCount = platform::Random::Range(low, high + 1);
  }
  stateMachine = std::make_unique<VisitorStateMachine>(*this, VisitorStateType::Idle);
  // Made now, so a visitor's first walk, watch or payment allocates nothing mid-game.
  for (const platform::EnumEntry<VisitorStateType>& entry : VisitorStateTypeNames) stateMachine->Prepare(entry.value);
  accumulatedVisitFee = 0.0f;
}

void VisitorController::Start() { stateMachine->Start(); }

void VisitorController::Update() {
  if (platform::NavMeshAgent* navAgent = agent.Get()) {
    const platform::Vector3 velocity = navAgent->velocity();
    const bool moving = glm::dot(velocity, velocity) > VisitorControllerWalkingSpeedSquared;
    // Acting on a change alone leaves other animations room: an angry one started while standing
    // is not replaced by Idle on the next update.
    if (moving != walking) {
      walking = moving;
      PlayAnimation(moving ? AnimationType::Walk : AnimationType::Idle);
    }
  }
  stateMachine->Update();
}

void VisitorController::OnDestroy() {
  // The states are torn down while the visit they look at still exists. Dropping the visit
  // afterwards frees its place without adding a fee.
  if (stateMachine) stateMachine->Destroy();
  currentVisitContext.reset();
  stateSubscription.Dispose();
}

void VisitorController::ApplyMovementSpeed() {
  if (platform::NavMeshAgent* navAgent = agent.Get(); navAgent != nullptr && data) {
    navAgent->SetSpeed(data->MovementSpeed);
  }
}

VisitorStateType VisitorController::CurrentStateType() const {
  return stateMachine ? stateMachine->CurrentStateType() : VisitorStateType::Idle;
}

platform::NavMeshAgent* VisitorController::Agent() const { return agent.Get(); }

float VisitorController::ZooSiteVisitDuration() const { return data ? data->ZooSiteVisitDuration : 0.0f; }

// Chooses and reserves in one step, so a current visit is set up only once its place is held. Idle
// takes any false as the end of the tour, whether the plan is fulfilled, no unvisited enclosure is
// offered or the reservation is refused.
bool VisitorController::ChooseNextZooSite() {
  // Enclosures that are gone stop counting towards the plan: with 3 planned and 2 visited, losing
  // one of them leaves room for two more visits.
  std::erase_if(visitedZooSites, [](const auto& ref) { return ref.Get() == nullptr; });
  if (static_cast<int>(visitedZooSites.size()) >= plannedZooSiteVisitCount) return false;
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return false;
  std::set<const IZooSite*> seen;
  for (const auto& ref : visitedZooSites) seen.insert(ref.Get());
  IZooSite* site = hub->GetRandomUnvisitedZooSite(seen);
  if (site == nullptr) return false;
  platform::Ref<platform::Transform> visitPoint;
  platform::rx::Disposable reservation;
  if (!site->ReserveVisitSlot(visitPoint, reservation)) return false;
  // Recorded after the reservation succeeds, so a refused enclosure does not count. From here on
  // it counts even if the visit later ends unearned, as long as the enclosure exists.
  visitedZooSites.emplace_back(site);
  currentVisitContext = std::make_unique<VisitContext>(*site, visitPoint, std::move(reservation));
  return true;
}

void VisitorController::MoveToZooSite() {
  platform::NavMeshAgent* navAgent = agent.Get();
  platform::Transform* point = currentVisitContext ? currentVisitContext->VisitPoint() : nullptr;
  if (navAgent != nullptr && point != nullptr) navAgent->SetDestination(point->position());
}

bool VisitorController::HasCheckout() const {
  GameplayManager* hub = GameplayManager::Instance();
  return hub != nullptr && hub->CheckoutSite() != nullptr;
}

bool VisitorController::IsWithinCheckoutReach(float reach) const {
  GameplayManager* hub = GameplayManager::Instance();
  ICheckoutSite* checkout = hub != nullptr ? hub->CheckoutSite() : nullptr;
  const platform::Transform* point = checkout != nullptr ? checkout->CheckoutPoint() : nullptr;
  // Without a checkout or its point nothing is in reach, however large the distance allowed.
  if (point == nullptr) return false;
  const platform::Vector3 offset = point->position() - Transform().position();
  // Both sides stay squared, and the height is left out: with a reach of 1.5, an offset of 1 along
  // x and 1 along z gives 2 against 2.25 and is within reach.
  return offset.x * offset.x + offset.z * offset.z <= reach * reach;
}

bool VisitorController::IsWithinGateReach(float reach) const {
  GameplayManager* hub = GameplayManager::Instance();
  const platform::Transform* gate = hub != nullptr ? hub->gatePoint.Get() : nullptr;
  if (gate == nullptr) return false;
  const platform::Vector3 offset = gate->position() - Transform().position();
  return offset.x * offset.x + offset.z * offset.z <= reach * reach;
}

void VisitorController::MoveToCheckout() {
  GameplayManager* hub = GameplayManager::Instance();
  ICheckoutSite* checkout = hub != nullptr ? hub->CheckoutSite() : nullptr;
  platform::NavMeshAgent* navAgent = agent.Get();
  if (checkout == nullptr || navAgent == nullptr) return;
  if (platform::Transform* point = checkout->CheckoutPoint()) navAgent->SetDestination(point->position());
  SetThoughtBubbleIcon(checkout->Icon());
}

void VisitorController::MoveToGate() {
  GameplayManager* hub = GameplayManager::Instance();
  platform::Transform* gate = hub != nullptr ? hub->gatePoint.Get() : nullptr;
  platform::NavMeshAgent* navAgent = agent.Get();
  if (gate != nullptr && navAgent != nullptr) navAgent->SetDestination(gate->position());
}

// Safe to repeat in effect: the first call drops the visit, so a second finds none and cannot add
// the fee twice. Fees add up over the tour, so multipliers of 1 and 1.5 leave 2.5 for the
// checkout.
void VisitorController::FinishZooSiteVisit(bool earned) {
  if (!currentVisitContext) return;
  // An enclosure that is gone adds nothing even to an earned visit, as its multiplier can no
  // longer be asked for.
  if (IZooSite* site = currentVisitContext->ZooSite(); site != nullptr && earned) {
    accumulatedVisitFee += site->GetVisitFeeMultiplier();
  }
  // Frees the visit point now, so that it is no longer held when Idle looks for the next
  // enclosure.
  currentVisitContext->Dispose();
  currentVisitContext.reset();
}

int VisitorController::GetCheckoutMoney() const {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr || config == nullptr || visitorConfigGroup == nullptr) return 0;
  const ZoneConfig* zone = hub->CurrentZoneConfig();
  // The boost and the zone's multiplier are read at the time of the call, so a boost that started
  // after the visits still raises their pay. A missing zone record counts as a multiplier of 1.
  return CalculateCheckoutMoney(config->ProfitMultiplier, accumulatedVisitFee, visitorConfigGroup->BaseTicketPrice,
                                hub->BuffXIncomeState, hub->Config().Buff.IncomeMultiplier,
                                zone != nullptr ? zone->IncomeMultipler : 1);
}

bool VisitorController::PerformCheckout() {
  GameplayManager* hub = GameplayManager::Instance();
  ICheckoutSite* checkout = hub != nullptr ? hub->CheckoutSite() : nullptr;
  if (checkout == nullptr) {
    if (hub != nullptr) hub->LogNoCheckoutOnce();
    return false;
  }
  // The gathered fee is not cleared here, so a second call would pay again; a visitor's payment
  // must be made once. An amount of 0 also goes through and returns true.
  paidMoney = GetCheckoutMoney();
  checkout->AddMoney(paidMoney, Transform().position());
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->Shot(SoundType::CashRegister);
  return true;
}

void VisitorController::SetThoughtBubbleEmote(EmoteType emote) {
  if (ThoughtBubbleController* bubble = thoughtBubbleController.Get()) {
    bubble->SetEmoteIcon(emote);
    bubble->SetVisibility(true);
  }
}

void VisitorController::SetThoughtBubbleIcon(std::string_view emoji) {
  if (ThoughtBubbleController* bubble = thoughtBubbleController.Get()) {
    bubble->SetIcon(emoji);
    bubble->SetVisibility(true);
  }
}

void VisitorController::SetThoughtBubbleAnimalMissing() {
  ThoughtBubbleController* bubble = thoughtBubbleController.Get();
  if (bubble == nullptr || !currentVisitContext) return;
  // The visit keeps its first icon, so this shows the same animal as the bubble on the walk.
  bubble->SetIconWithQuestionMark(currentVisitContext->GetVisitingAnimalIcon());
}

void VisitorController::PlayAnimation(AnimationType animation) {
  if (CharacterAnimationController* animator = animationController.Get()) animator->PlayAnimation(animation);
  // Companions have no agent handling here: they follow the leader's animation, and empty
  // references are skipped.
  for (const auto& companion : companionAnimationControllers) {
    if (CharacterAnimationController* animator = companion.Get()) animator->PlayAnimation(animation);
  }
}

void VisitorController::ShowGraphics() {
  if (platform::GameObject* graphics = graphicsRoot.Get()) graphics->SetActive(true);
}

bool VisitorController::IsDestinationReached() const {
  const platform::NavMeshAgent* navAgent = agent.Get();
  // Without an agent the destination never counts as reached.
  return navAgent != nullptr && NavAgentUtils::IsDestinationReached(*navAgent);
}

void VisitorController::Vanish() {
  // LeaveState may ask on more than one update, and an object already marked as destroyed must not
  // be destroyed again.
  if (!gameObject().IsDestroyed()) platform::Destroy(gameObject());
}

}  // namespace Tamberlin::Visitor
