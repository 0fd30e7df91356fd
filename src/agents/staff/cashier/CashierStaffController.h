#pragma once

#include <memory>

#include "agents/staff/StaffController.h"
#include "agents/staff/cashier/CashierStaffStateType.h"
#include "platform/core/InterfaceRef.h"

class CashierStaffConfig;
class ICheckoutSite;

namespace Tamberlin::Staff::Cashier {

class CashierStaffStateMachine;

// Stands at its post and sweeps the checkout's money into the wallet on its
// interval, from wherever the post is.
class CashierStaffController : public StaffController {
 public:
  CashierStaffController();
  ~CashierStaffController() override;

  ::StaffType Type() const override { return ::StaffType::Cashier; }
  const CashierStaffConfig* Config() const { return config; }
  // Seconds between two sweeps.
  float CollectionMoneyInterval() const;

  void RequestStandbyState() override;
  void DoIdle() override;
  // The post, not a shared idle point.
  void MoveToIdlePoint() override;
  // Takes all money lying at the checkout towards the chest; false without a checkout.
  bool CollectMoney();
  int SweepCount() const { return sweepCount; }

  CashierStaffStateType CurrentStateType() const;

  static void Describe(platform::Fields<CashierStaffController>& f);

  platform::Ref<platform::Transform> middleBodyPoint;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const CashierStaffConfig* config = nullptr;
  platform::InterfaceRef<ICheckoutSite> checkoutSite;
  std::unique_ptr<CashierStaffStateMachine> stateMachine;
  int sweepCount = 0;
};

}  // namespace Tamberlin::Staff::Cashier
