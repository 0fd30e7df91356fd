/*
 * Keeps a staff room's workers in step with the hired count in its saved state. Configuration and
 * state are fetched while the site is created; once it opens, a subscription to the state spawns
 * whatever staff are still missing. Temporary staff are spawned on request through the same
 * SpawnStaff, but are kept in a list of their own and do not touch the count. Both lists hold
 * references, which the public getters turn into plain pointers, leaving out staff that no longer
 * exist.
 */
#include "sites/StaffSite.h"

#include <string>

#include "agents/staff/StaffController.h"
#include "core/GameplayManager.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "data/StaffConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

void StaffSite::Describe(platform::Fields<StaffSite>& f) {
  f.Base<Site>()
      .Add("staffType", &StaffSite::staffType)
      .Add("staffGroupID", &StaffSite::staffGroupID)
      .Add("spawnPoint", &StaffSite::spawnPoint)
      .Add("staffIdleStopPoint", &StaffSite::staffIdleStopPoint);
}

const SiteConfig* StaffSite::Config() const { return config; }

Tamberlin::Data::SiteStateData* StaffSite::StateData() const { return stateData.get(); }

// Without an authored point, staff appear at the room's own position and rotation.
platform::Transform& StaffSite::SpawnPoint() const {
  if (platform::Transform* point = spawnPoint.Get()) return *point;
  return Transform();
}

int StaffSite::StaffTempHireDuration() const { return config != nullptr ? config->StaffTempHireDuration : 0; }

void StaffSite::InitializeConfigAndData() {
  GameplayManager* hub = Hub();
  if (hub == nullptr) return;
  auto loaded = hub->Data().LoadStaffSiteStateData(staffType, identifier);
  config = loaded.config;
  stateData = loaded.state;
  staffConfig = hub->Config().Staff.GetItem(staffType);
  // A missing record is logged and creation goes on. Later steps check for themselves: the hire
  // duration reads 0 without a configuration, and SpawnStaff gives nothing without a staff record.
  if (config == nullptr) {
    platform::Log::Error("the staff room '" + gameObject().Name() + "' has no configuration for its kind " +
                         std::string(platform::EnumName(staffType)) + " in zone " + std::to_string(hub->ZoneID()) +
                         " (Sites.json StaffSiteConfigsByZone)");
  }
  if (staffConfig == nullptr) {
    platform::Log::Error("the staff room '" + gameObject().Name() + "' finds no staff record of kind " +
                         std::string(platform::EnumName(staffType)) + " (Staff.json staffConfigs)");
  }
}

void StaffSite::Initialize() {
  Site::Initialize();
  if (!stateData) return;
  // Replays at once, so staff hired in an earlier session walk out now.
  stateSubscription = stateData->ObservableState().Subscribe([this] { SpawnMissingStaff(); });
}

void StaffSite::OnDestroy() {
  // The handler captures `this`, so it is ended before the base teardown.
  stateSubscription.Dispose();
  Site::OnDestroy();
}

void StaffSite::SpawnMissingStaff() {
  if (!stateData) return;
  // The saved count is the target and the list size is what has been spawned: a count of 3 with 1
  // entry spawns two more. Entries whose staff has since been destroyed still count, so those are
  // not replaced.
  while (static_cast<int>(staffControllers.size()) < stateData->StaffCount) {
    Tamberlin::Staff::StaffController* staff = SpawnStaff(false);
    // A failed spawn would leave the list size unchanged and the loop endless, so it stops until
    // the state next changes.
    if (staff == nullptr) return;
    staffControllers.emplace_back(staff);
  }
}

Tamberlin::Staff::StaffController* StaffSite::GetTemporaryHiredStaff() {
  Tamberlin::Staff::StaffController* staff = SpawnStaff(true);
  // Kept apart from the permanent list, whose size is compared with the saved count; mixed in, a
  // temporary worker would take the place of a hired one.
  if (staff != nullptr) temporaryHiredStaffs.emplace_back(staff);
  return staff;
}

Tamberlin::Staff::StaffController* StaffSite::SpawnStaff(bool isTemporaryHired) {
  if (staffConfig == nullptr || !staffConfig->ObjectPrefab) return nullptr;
  const platform::Transform& point = SpawnPoint();
  // At the scene's root, never under the room: a room not yet bought has an
  // inactive root, and staff must not vanish with it.
  platform::GameObject* made = platform::Instantiate(staffConfig->ObjectPrefab, point.position(), point.rotation());
  if (made == nullptr) return nullptr;
  auto* staff = made->GetComponent<Tamberlin::Staff::StaffController>();
  // The template must carry a controller of this room's kind. Otherwise the object just made is
  // destroyed, so no stray figure stays in the scene.
  if (staff == nullptr || staff->Type() != staffType) {
    platform::Log::Error("the staff template of kind " + std::string(platform::EnumName(staffType)) +
                         " has no staff controller of that kind (Staff.json ObjectPrefab)");
    platform::Destroy(*made);
    return nullptr;
  }
  // Set before Initialize, so the controller already has its post when it starts. Without an
  // authored post, the template's own value stays.
  if (platform::Transform* post = staffIdleStopPoint.Get()) staff->idleStopPoint = post;
  staff->Initialize(*this, isTemporaryHired);
  return staff;
}

// The list is built anew on each call and can be shorter than the saved count. Its pointers do not
// keep staff alive, so ask again rather than storing them.
std::vector<Tamberlin::Staff::StaffController*> StaffSite::StaffControllers() const {
  std::vector<Tamberlin::Staff::StaffController*> list;
  for (const auto& ref : staffControllers) {
    if (auto* staff = ref.Get()) list.push_back(staff);
  }
  return list;
}

std::vector<Tamberlin::Staff::StaffController*> StaffSite::TemporaryHiredStaffs() const {
  std::vector<Tamberlin::Staff::StaffController*> list;
  for (const auto& ref : temporaryHiredStaffs) {
    if (auto* staff = ref.Get()) list.push_back(staff);
  }
  return list;
}
