#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/AnimalConfigGroup.h"
#include "data/BuffConfigGroup.h"
#include "data/CharacterAccessoriesConfigGroup.h"
#include "data/IncomeConfig.h"
#include "data/ItemConfigGroup.h"
#include "data/PlayerConfig.h"
#include "data/ProgressUnlockConfig.h"
#include "data/SiteConfigGroup.h"
#include "data/StaffConfigGroup.h"
#include "data/ThiefConfig.h"
#include "data/VisitorConfigGroup.h"
#include "data/ZoneConfig.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

// The root of the gameplay configuration, read-only during play. Authored in
// data/config/Gameplay.json; its groups may live in files of their own.
class GameplayConfig {
 public:
  ItemConfigGroup Item;
  AnimalConfigGroup Animal;
  VisitorConfigGroup Visitor;
  StaffConfigGroup Staff;
  SiteConfigGroup Site;
  PlayerConfig Player;
  ThiefConfig Thief;
  BuffConfigGroup Buff;
  ::ProgressUnlockConfig ProgressUnlockConfig;
  OfflineIncomeConfig OfflineIncome;
  IdleIncomeConfig IdleIncome;
  int GiftWaitTime = 600;  // seconds until the gift can be claimed
  int GiftBaseRewardAmount = 500;
  int GiftExtraRewardAmount = 200;  // added per gift already claimed
  int MaxGiftRewardAmount = 5000;   // cap before the zone multiplier
  int ATMBaseRewardAmount = 300;
  int ATMZooCountExtraRewardAmount = 200;
  int ATMTutorialRewardAmount = 100;
  std::vector<ZoneConfig> ZoneConfigs;  // indexed by zone number
  CharacterAccessoriesConfigGroup CharacterAccessories;
  float FoodDeliveryInterval = 30.0f;
  platform::Vector2 VisitorSpawnDurationMinMax{30.0f, 35.0f};
  platform::Vector2 ThiefSpawnDurationMinMax{60.0f, 70.0f};
  int TutorialInitialMoney = 30;
  int ThiefSpawnRequiredProgressLevel = 7;
  int VisitorSpawnRequiredProgressLevel = 6;
  int PopupRatingFirstTimeShowRequiredProgressLevel = 9;
  int DeliveryTruckSpawnRequiredProgressLevel = 6;

  // Builds the lookups: items, then the visitor draw, then progress unlocks.
  // False with the first data error ("field Item.itemConfigs[2] repeats ...")
  // when one cannot be built; the others are built all the same.
  bool Initialize(std::string& error);

  // Reads config/<name> (Gameplay.json by default) and initialises it; none,
  // with the message naming file and field, when the data is bad.
  static std::shared_ptr<GameplayConfig> Load(std::string& error, std::string_view name = "Gameplay.json");

  // The zone record, or none for a zone number without one.
  const ZoneConfig* GetZoneConfig(int zoneIndex) const;

  static void Describe(platform::Fields<GameplayConfig>& f);
};

namespace platform {

// A zone scene names its configuration file ("Gameplay.json"). The start-up
// has already read and checked that file (GameplayConfig::Load), so the scene
// gets a copy of that record instead of reading every file again; a file the
// start-up did not read is read as any record is.
template <>
struct FieldCodec<std::shared_ptr<GameplayConfig>> {
  static bool Read(std::shared_ptr<GameplayConfig>& out, const Json& j, ReadContext& ctx);
  static Json Write(const std::shared_ptr<GameplayConfig>& v);
};

}  // namespace platform
