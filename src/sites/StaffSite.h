#pragma once

#include <memory>
#include <vector>

#include "agents/staff/IStaffSite.h"
#include "data/AgentTypes.h"
#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "sites/Site.h"

class StaffConfig;
class StaffSiteConfig;
namespace Tamberlin::Data {
class StaffSiteStateData;
}
namespace Tamberlin::Staff {
class StaffController;
}

// The room that houses the staff of one kind: whenever its record says more
// staff are hired than it has spawned, the missing ones walk out of it. It
// never removes anyone. Temporary hires are made on request and kept apart.
class StaffSite : public Site, public Tamberlin::Staff::IStaffSite {
 public:
  ::SiteType SiteType() const override { return ::SiteType::Staff; }
  const SiteConfig* Config() const override;
  Tamberlin::Data::SiteStateData* StateData() const override;
  const StaffSiteConfig* SiteConfig() const { return config; }
  Tamberlin::Data::StaffSiteStateData* StaffStateRecord() const { return stateData.get(); }

  ::StaffType StaffType() const override { return staffType; }
  int StaffGroupID() const override { return staffGroupID; }
  platform::Transform& SpawnPoint() const override;
  int StaffTempHireDuration() const override;

  // One more staff member, hired for a limited time; it starts off duty at its
  // standby point. None when the room has no staff template.
  Tamberlin::Staff::StaffController* GetTemporaryHiredStaff() override;
  // The permanent staff spawned so far (gone ones skipped).
  std::vector<Tamberlin::Staff::StaffController*> StaffControllers() const;
  std::vector<Tamberlin::Staff::StaffController*> TemporaryHiredStaffs() const;

  static void Describe(platform::Fields<StaffSite>& f);

 protected:
  void InitializeConfigAndData() override;
  void Initialize() override;
  void OnDestroy() override;

 public:
  // Authored on the template.
  ::StaffType staffType = ::StaffType::Feed;
  int staffGroupID = 0;
  platform::Ref<platform::Transform> spawnPoint;  // the room itself when unset
  // The post its staff keep when idle (the cashier by the checkout); optional.
  platform::Ref<platform::Transform> staffIdleStopPoint;

 private:
  void SpawnMissingStaff();
  Tamberlin::Staff::StaffController* SpawnStaff(bool isTemporaryHired);

  const StaffSiteConfig* config = nullptr;
  std::shared_ptr<Tamberlin::Data::StaffSiteStateData> stateData;
  const StaffConfig* staffConfig = nullptr;
  std::vector<platform::Ref<Tamberlin::Staff::StaffController>> staffControllers;
  std::vector<platform::Ref<Tamberlin::Staff::StaffController>> temporaryHiredStaffs;
  platform::rx::Disposable stateSubscription;
};
