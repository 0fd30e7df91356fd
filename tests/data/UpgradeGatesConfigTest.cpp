// The shipped upgrade tables name a progress gate for every level they sell,
// in the band of levels of the zone that sells them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GameplayConfig.h"
#include "data/StaffConfigGroup.h"
#include "platform/data/ContentLibrary.h"

namespace {

const GameplayConfig& ShippedGates() {
  static const std::shared_ptr<GameplayConfig> config = [] {
    platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
    std::string error;
    auto loaded = GameplayConfig::Load(error);
    EXPECT_NE(loaded, nullptr) << error;
    return loaded ? loaded : std::make_shared<GameplayConfig>();
  }();
  return *config;
}

// Every level after the first has a gate that exists, the gates never go
// down, and they lie in [lowest, highest].
void ExpectGatedLevels(const GameplayConfig& config, const UpgradeConfig& table, int lowest, int highest,
                       const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(static_cast<int>(table.upgradeUnlockIDs.size()), table.EntryCount() - 1);
  int previous = lowest;
  for (const UniqueGuidRef& id : table.upgradeUnlockIDs) {
    const int value = id.Value.Value();
    ASSERT_NE(value, 0);
    const ProgressUnlockInfo info = config.ProgressUnlockConfig.GetProgressUnlockInfo(value);
    EXPECT_GE(info.RequiredProgressLevel, previous) << value;
    EXPECT_LE(info.RequiredProgressLevel, highest) << value;
    EXPECT_GT(info.RequiredProgressLevel, 0) << value << " has no progress entry";
    EXPECT_FALSE(info.CanUpdateProgress) << value << ": buying an upgrade must not move the tutorial chain";
    previous = info.RequiredProgressLevel;
  }
}

TEST(UpgradeGatesConfig, TheKeepersHandsAreGatedInTheSavannaBand) {
  const GameplayConfig& config = ShippedGates();
  ExpectGatedLevels(config, config.Player.HandCapacityUpgradeConfig, 10, 20, "keeper hands");
}

TEST(UpgradeGatesConfig, EachZonesStaffUpgradesAreGatedFromItsFeedRoomWithinItsBand) {
  const GameplayConfig& config = ShippedGates();
  // The feed room's level opens the zone's staff upgrades.
  const int feedRoom[] = {13, 23, 43};
  const int bandEnd[] = {20, 40, 60};
  ASSERT_EQ(config.Staff.UpgradeConfigsByZone.size(), 3u);
  for (size_t zone = 0; zone < 3; ++zone) {
    const StaffUpgradeConfigEntry& tables = config.Staff.UpgradeConfigsByZone[zone];
    const std::string name = "zone " + std::to_string(zone);
    ExpectGatedLevels(config, tables.HandCapacityUpgradeConfig, feedRoom[zone], bandEnd[zone], name + " hands");
    ExpectGatedLevels(config, tables.MovementSpeedUpgradeConfig, feedRoom[zone], bandEnd[zone], name + " speed");
  }
}

}  // namespace
