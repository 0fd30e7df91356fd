#pragma once

#include "data/ProgressUnlockConfig.h"
#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "util/VLBehaviour.h"

class UpgradeConfig;
class UnlockInteractRegion;
namespace platform {
class GameObject;
template <class T>
class Fields;
}  // namespace platform
namespace Tamberlin::Data {
struct UpgradeState;
}

// A floor patch that sells the next level of one upgrade table. It stays
// hidden until the unlock progress reaches the next level's requirement, is
// paid in part like an unlock region (the remaining price is kept in the
// saved upgrade state) and removes itself once the table's last level is
// bought.
class UpgradeRegion : public VLBehaviour {
 public:
  platform::Ref<UnlockInteractRegion> unlockInteractRegion;
  // What the region sells, shown with the price while it sells; optional.
  platform::Ref<platform::GameObject> labelRoot;

  static void Describe(platform::Fields<UpgradeRegion>& f);

  // The table and the saved state it sells; none when the zone lacks them.
  virtual const UpgradeConfig* GetUpgradeConfig() const = 0;
  virtual Tamberlin::Data::UpgradeState* GetUpgradeState() const = 0;
  // A further level exists in the table.
  virtual bool CanUpgrade() const;
  // The requirement of the next level; level 0 when the table names none.
  virtual ProgressUnlockInfo GetUpgradeProgressUnlockInfo() const;
  // Selling now: the gate passed and the price region shows.
  bool IsSelling() const { return selling; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  virtual void CheckUpgradeState();
  // The level is bought: each kind raises its level, then the base saves and
  // sells the next level.
  virtual void OnUpgradePurchased();

 private:
  void OnGatePassed();
  void ShowLabel(bool visible);

  platform::rx::Disposable purchaseStateSubscription;
  platform::rx::Disposable progressUnlockSubscription;
  bool selling = false;
};
