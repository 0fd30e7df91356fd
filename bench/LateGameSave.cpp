#include "LateGameSave.h"

#include "data/AgentTypes.h"
#include "data/ItemType.h"
#include "support/SaveBuilder.h"

namespace {
constexpr int LateGameSaveEnclosures[] = {1100, 1101, 1102, 1103, 1104};
constexpr int LateGameSaveStaffPerRoom = 5;
}  // namespace

bool bench::StoreLateGameSavanna(std::string& error) {
  error.clear();
  testing_support::SaveBuilder save;
  // Level 19: the savanna's last site, its security room, is bought.
  save.InZone(0).Money(20000).ProgressLevel(19).TutorialFinished();
  for (const int id : LateGameSaveEnclosures) save.Enclosure(id, 2);
  save.Storage(ItemType::RedMeat, 1300)
      .ProductionSite(ItemType::ChickenMeat, 1200)
      .TransformationSite(1400)
      .TransformationSite(1401)
      .StaffRoom(StaffType::Feed, 1600, LateGameSaveStaffPerRoom)
      .StaffRoom(StaffType::CleanPoo, 1601, LateGameSaveStaffPerRoom)
      .StaffRoom(StaffType::Security, 1602, LateGameSaveStaffPerRoom)
      .StaffRoom(StaffType::Cashier, 1603, LateGameSaveStaffPerRoom);
  save.Store();
  return true;
}
