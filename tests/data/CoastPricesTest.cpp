// The coast's shipped prices: what a player pays to open each level from the
// first purchase after the intro to the last piece of land.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GameplayConfig.h"
#include "platform/data/ContentLibrary.h"

namespace {

constexpr int CoastPricesZone = 2;
constexpr int CoastPricesFirstBought = 43;  // 40-42 are handed out by the intro
constexpr int CoastPricesLast = 59;
constexpr int CoastPricesBaselineLevel = 56;

const GameplayConfig& CoastPricesShipped() {
  static const std::shared_ptr<GameplayConfig> config = [] {
    platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
    std::string error;
    auto loaded = GameplayConfig::Load(error);
    EXPECT_NE(loaded, nullptr) << error;
    return loaded ? loaded : std::make_shared<GameplayConfig>();
  }();
  return *config;
}

// The money that opens `level` on the coast: an enclosure with its first
// animal, a field with its first slot, a second animal, a room, a machine, land.
int CoastPricesOfLevel(const GameplayConfig& config, int level) {
  const SiteConfigGroup& sites = config.Site;
  for (const ProgressUnlockEntry& e : config.ProgressUnlockConfig.ProgressUnlockEntries) {
    const ProgressUnlockInfo& info = e.ProgressUnlockInfo;
    const int id = e.ID.Value.Value();
    if (!info.CanUpdateProgress || info.RequiredProgressLevel != level || id < 3000 || id >= 4000) continue;
    if (const ZooSiteConfig* zoo = sites.GetZooSiteConfig(id)) return zoo->UnlockCost + zoo->AnimalUnlockInfos.at(0).Price;
    for (const ZooSiteConfig& zoo : sites.zooSiteConfigs) {
      const auto& gates = zoo.AnimalProgressUnlockIDs;
      for (size_t i = 0; i < gates.size(); ++i) {
        if (gates[i].Value.Value() != id) continue;
        EXPECT_FALSE(zoo.AnimalUnlockInfos.at(i).UseAds) << id << ": a level the player can pay for";
        return zoo.AnimalUnlockInfos.at(i).Price;
      }
    }
    const ZoneConfig& zone = config.ZoneConfigs.at(CoastPricesZone);
    for (size_t room = 0; room < zone.StaffSiteIDs.size(); ++room) {
      if (zone.StaffSiteIDs[room].Value.Value() != id) continue;
      // The rooms' identifiers follow the staff kinds: feed, clean-poo, security, cashier, fisher.
      const auto& rooms = sites.StaffSiteConfigsByZone.at(CoastPricesZone).StaffSiteConfigs;
      return rooms.at(static_cast<size_t>(id - 3600)).UnlockCost;
    }
    if (const auto* field =
            dynamic_cast<const SeaweedProductionSiteConfig*>(sites.GetProductionSiteConfig(ItemType::SeaWeed, id)))
      return field->UnlockCost + field->GrassSlotUnlockCosts.at(0);
    if (const TransformationSiteConfig* machine = sites.GetTransformationSiteConfig(id)) return machine->UnlockCost;
    if (id >= 3700 && id < 3800) return sites.GetUnlockableWrapperSiteConfig()->UnlockCostOf(id);
    ADD_FAILURE() << "no price found for " << id << " at level " << level;
  }
  return 0;
}

TEST(CoastPrices, EachLevelCostsAboutAThirdMoreThanTheOneBeforeWithTheZonesBaselineOnItsLevel) {
  const GameplayConfig& config = CoastPricesShipped();
  int previous = CoastPricesOfLevel(config, CoastPricesFirstBought);
  ASSERT_GT(previous, 0);
  for (int level = CoastPricesFirstBought + 1; level <= CoastPricesLast; ++level) {
    const int price = CoastPricesOfLevel(config, level);
    const float step = static_cast<float>(price) / static_cast<float>(previous);
    EXPECT_TRUE(step > 1.25f && step < 1.45f) << "level " << level << ": " << previous << " -> " << price;
    previous = price;
  }
  const float baseline = static_cast<float>(config.ZoneConfigs.at(CoastPricesZone).BaselinePrice);
  EXPECT_NEAR(static_cast<float>(CoastPricesOfLevel(config, CoastPricesBaselineLevel)), baseline, baseline * 0.05f);
}

TEST(CoastPrices, TheStaffRoomsSellTheirKind) {
  // The price lookup above reads rooms by identifier order; a reordered table would price the wrong room.
  const auto& rooms = CoastPricesShipped().Site.StaffSiteConfigsByZone.at(CoastPricesZone).StaffSiteConfigs;
  ASSERT_EQ(rooms.size(), 5u);
  const StaffType kinds[] = {StaffType::Feed, StaffType::CleanPoo, StaffType::Security, StaffType::Cashier,
                             StaffType::Fisher};
  for (size_t i = 0; i < rooms.size(); ++i) EXPECT_EQ(rooms[i].StaffType, kinds[i]) << "room " << 3600 + i;
}

}  // namespace
