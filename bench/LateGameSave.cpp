/*
 * Builds two late-game saves with SaveBuilder, the savanna as zone 0 and the coast as zone 2. Each
 * function clears the error text, sets the zone, money, level and finished tutorial, then adds
 * enclosures, sites and staff rooms. Store comes last, once the builder holds everything.
 */
#include "LateGameSave.h"

#include "data/AgentTypes.h"
#include "data/ItemType.h"
#include "support/SaveBuilder.h"

namespace {
constexpr int LateGameSaveEnclosures[] = {1100, 1101, 1102, 1103, 1104};
// Shared by both saves: four rooms make 20 staff on the savanna, five make 25 on the coast.
constexpr int LateGameSaveStaffPerRoom = 5;
// The leading digit of an id is the zone index plus one: 3100 belongs to zone 2, as 1100 does to
// zone 0.
constexpr int LateGameSaveCoastEnclosures[] = {3100, 3101, 3102, 3103, 3104};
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

bool bench::StoreLateGameCoast(std::string& error) {
  error.clear();
  testing_support::SaveBuilder save;
  // Level 60: the coast's last piece of ground is bought.
  save.InZone(2).Money(20000).ProgressLevel(60).TutorialFinished();
  // Unlocks the two earlier zones as well as the coast itself.
  for (int zone = 0; zone <= 2; ++zone) save.UnlockZone(zone);
  for (const int id : LateGameSaveCoastEnclosures) save.Enclosure(id, 2);
  save.FishingSite(3800)
      .Field(ItemType::SeaWeed, 3200, 3)
      .TransformationSite(3400)
      .Ground(3701)
      .StaffRoom(StaffType::Feed, 3600, LateGameSaveStaffPerRoom)
      .StaffRoom(StaffType::CleanPoo, 3601, LateGameSaveStaffPerRoom)
      .StaffRoom(StaffType::Security, 3602, LateGameSaveStaffPerRoom)
      .StaffRoom(StaffType::Cashier, 3603, LateGameSaveStaffPerRoom)
      .StaffRoom(StaffType::Fisher, 3604, LateGameSaveStaffPerRoom);
  save.Store();
  return true;
}
