/*
 * Runs a cashier by joining the shared staff behaviour to a state machine that starts in Idle. The
 * lifecycle methods call the base and the machine in a fixed order, and the duty methods update
 * the base's flags before they change state. Sweeping goes through CollectMoney, which hands the
 * checkout a transform to send the money to.
 */
#include "agents/staff/cashier/CashierStaffController.h"

#include <algorithm>

#include "agents/staff/cashier/CashierStaffStateMachine.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "data/StaffConfig.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

namespace Tamberlin::Staff::Cashier {

namespace {
// A zero interval in the configuration must not sweep every frame.
constexpr float CashierShortestSweepInterval = 0.1f;
// Used only when there is no cashier record.
constexpr float CashierDefaultSweepInterval = 20.0f;
}  // namespace

CashierStaffController::CashierStaffController()
    : stateMachine(std::make_unique<CashierStaffStateMachine>(*this, CashierStaffStateType::Idle)) {}

// Defined here because the header only declares the state machine, and unique_ptr needs the full
// type to delete it.
CashierStaffController::~CashierStaffController() = default;

void CashierStaffController::Describe(platform::Fields<CashierStaffController>& f) {
  f.Base<StaffController>().Add("middleBodyPoint", &CashierStaffController::middleBodyPoint);
}

void CashierStaffController::Awake() {
  // The base must run first: it finds the staffConfig that the cast below reads. A missing record,
  // or one of another kind, leaves config null.
  StaffController::Awake();
  config = dynamic_cast<const CashierStaffConfig*>(staffConfig);
  if (GameplayManager* hub = GameplayManager::Instance()) checkoutSite = hub->CheckoutSite();
  stateMachine->Prepare(CashierStaffStateType::Standby);
  stateMachine->Prepare(CashierStaffStateType::Idle);
}

void CashierStaffController::Start() { stateMachine->Start(); }

void CashierStaffController::Update() {
  // The base goes first, so a hire that runs out this frame has asked for standby before the
  // machine updates.
  StaffController::Update();
  stateMachine->Update();
}

void CashierStaffController::OnDestroy() {
  stateMachine->Destroy();
  StaffController::OnDestroy();
}

float CashierStaffController::CollectionMoneyInterval() const {
  const float interval = config != nullptr ? config->CollectionMoneyInterval : CashierDefaultSweepInterval;
  // An interval of 0 becomes 0.1, while 5 stays 5.
  return std::max(interval, CashierShortestSweepInterval);
}

CashierStaffStateType CashierStaffController::CurrentStateType() const { return stateMachine->CurrentStateType(); }

void CashierStaffController::RequestStandbyState() {
  StaffController::RequestStandbyState();
  // Entering Idle again lets a waiting cashier act on the request at once. In another state, or
  // before the machine has started, only the flag is set.
  if (stateMachine->CurrentState() != nullptr && CurrentStateType() == CashierStaffStateType::Idle)
    stateMachine->ChangeState(CashierStaffStateType::Idle);
}

void CashierStaffController::DoIdle() {
  // The flag is cleared and the component enabled before Idle is entered.
  StaffController::DoIdle();
  if (stateMachine->CurrentState() != nullptr) stateMachine->ChangeState(CashierStaffStateType::Idle);
}

void CashierStaffController::MoveToIdlePoint() {
  if (platform::Transform* post = IdleStopPoint()) {
    MoveToPointAndRotate(*post);
    return;
  }
  StaffController::MoveToIdlePoint();
}

bool CashierStaffController::CollectMoney() {
  // The checkout may open after the cashier arrived.
  if (!checkoutSite) {
    if (GameplayManager* hub = GameplayManager::Instance()) checkoutSite = hub->CheckoutSite();
  }
  ICheckoutSite* checkout = checkoutSite.Get();
  if (checkout == nullptr) return false;
  platform::Transform* chest = middleBodyPoint.Get();
  checkout->CollectMoney(chest != nullptr ? *chest : Transform());
  // Counts calls that reached a checkout, whether or not money lay there.
  ++sweepCount;
  return true;
}

}  // namespace Tamberlin::Staff::Cashier
