// Play tests of the three zones through the real session: logo, loading
// screen, the zone named by the stored texts; the keeper walked with the
// shared stick steering.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/PlayerController.h"
#include "sites/StarterMoneyPile.h"
#include "ui/PlayScreen.h"
#include "support/ItemScene.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using platform::Vector3;

// One row per zone; each test below runs once for every row.
struct Zone {
  int index;
  // Turned into a GUID by SmallGuid both when the save is written and when the record is looked
  // up, so the two sides meet on the same enclosure.
  int firstEnclosureID;
  int progressLevel;  // inside the zone's own band of levels
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Zone's namespace. Without
// it a failing case would print the struct's raw bytes.
void PrintTo(const Zone& zone, std::ostream* out) { *out << "zone " << zone.index; }

const Zone Zones[] = {{0, 1100, 5}, {1, 2100, 25}, {2, 3100, 45}};

// Makes the suffix of the test name, such as Zone1. GoogleTest accepts only letters, digits and
// underscores here, and each name must be unique.
std::string ZoneName(const testing::TestParamInfo<Zone>& info) { return "Zone" + std::to_string(info.param.index); }

class ZonePlayTest : public testing_support::ZoneFixture, public testing::WithParamInterface<Zone> {
 protected:
  // Dereferences the current player unchecked, so this and Hand may be called only after a launch
  // has succeeded.
  PlayerController& Player() const { return *PlayerController::Current(); }
  ItemContainer& Hand() const { return *Player().HandContainer(); }
  int Money() const { return Hub()->Data().Money(); }

  // The floor region under a root object, where the keeper stands to use it.
  ItemContainerInteractRegion* RegionOf(std::string_view root) const {
    platform::GameObject* object = Find(root);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. The failure is recorded, null is returned, and the calling test must stop
    // on it.
    EXPECT_NE(object, nullptr) << "the zone has no " << root;
    if (object == nullptr) return nullptr;
    std::vector<ItemContainerInteractRegion*> regions;
    object->GetComponentsInChildren(regions);
    EXPECT_FALSE(regions.empty()) << root << " has no floor region";
    // With several regions under the root, the first one found is used.
    return regions.empty() ? nullptr : regions.front();
  }
};

TEST_P(ZonePlayTest, TheKeeperWalksFromItsStartToTheTrashBinAndThenSweepsUpTheMoneyPile) {
  ASSERT_TRUE(LaunchZone(GetParam().index));
  ASSERT_EQ(Hub()->ZoneID(), GetParam().index);
  ItemContainerInteractRegion* bin = RegionOf("TrashBin");
  ItemContainerInteractRegion* pileRegion = RegionOf("Checkout/MoneyPile");
  ASSERT_TRUE(bin != nullptr && pileRegion != nullptr);

  // Something to throw away, in the keeper's hands from the start.
  const Vector3 start = PlayerTransform().position();
  // The items are put straight into the hands, and two frames pass before the count is relied on.
  for (int i = 0; i < 3; ++i) Hand().AddItem(&testing_support::MakeKind(ItemType::Grass, start));
  Step(2);
  ASSERT_EQ(Hand().Count(), 3);
  // Guards the walk itself: if the bin stood beside the start, WalkTo could succeed without
  // testing the way there.
  ASSERT_GT(glm::distance(start, bin->transform().position()), 3.0f) << "the bin is a walk away";
  ASSERT_TRUE(WalkTo(bin->transform().position(), 20.0f)) << "from the start to the trash bin";
  EXPECT_TRUE(StepUntil(60 * 3, [&] { return Hand().IsEmpty(); })) << "the bin swallows the stack";

  // A few bundles on the pile, as the checkout would leave them.
  auto* purse = Find("Checkout/MoneyPile")->GetComponent<StarterMoneyPile>();
  ASSERT_NE(purse, nullptr);
  ItemContainer& pile = *pileRegion->ItemContainer();
  // Taken before the bundles are added, so that the final check measures the gain and does not
  // depend on what the zone starts with.
  const int before = Money();
  purse->AddBundles(10);
  ASSERT_EQ(pile.Count(), 10);
  // Read from the running zone's configuration, so the same sum holds in all three zones: at 5 a
  // bundle, ten bundles would have to add 50.
  const int perBundle = Hub()->CurrentZoneConfig()->MoneyAmountPerUnitItem;
  ASSERT_GT(glm::distance(bin->transform().position(), pileRegion->transform().position()), 3.0f);
  ASSERT_TRUE(WalkTo(pileRegion->transform().position(), 20.0f)) << "from the trash bin to the money pile";
  EXPECT_TRUE(StepUntil(60 * 3, [&] { return pile.IsEmpty(); }));
  EXPECT_EQ(Money(), before + 10 * perBundle) << "every bundle at the zone's worth";
}

// Follows one save both ways: the written values must show up in the session, and again after a
// relaunch has stored and reloaded them.
TEST_P(ZonePlayTest, AWrittenSaveIsWhereTheGameStarts) {
  const Zone zone = GetParam();
  // An hour in the past, so a log-out time replaced by the current time at launch would not match.
  const auto loggedOut = platform::DateTime::Now().AddSeconds(-3600.0);
  testing_support::SaveBuilder save;
  save.InZone(zone.index)
      .Money(1500)
      .ProgressLevel(zone.progressLevel)
      .TutorialFinished()
      .LoggedOutAt(loggedOut)
      .Enclosure(zone.firstEnclosureID, 1);
  ASSERT_TRUE(LaunchZone(save));

  ASSERT_EQ(Hub()->ZoneID(), zone.index) << "the session loads the saved zone";
  const Tamberlin::Data::GameplayData& data = Hub()->Data();
  EXPECT_EQ(Money(), 1500);
  EXPECT_EQ(data.UnlockProgressLevel, zone.progressLevel);
  EXPECT_TRUE(data.TutorialFinished);
  EXPECT_TRUE(data.IsZoneUnlocked(zone.index));
  auto enclosure = Hub()->Data().LoadZooSiteStateData({SmallGuid(zone.firstEnclosureID), ""}, false);
  // Fatal, because the lines below dereference the state.
  ASSERT_NE(enclosure.state, nullptr);
  EXPECT_TRUE(enclosure.state->SiteUnlockState.Unlocked);
  EXPECT_EQ(enclosure.state->AnimalCount, 1);
  // Compared as ISO text, the precision at which the time has to survive.
  EXPECT_EQ(GameManager::Instance()->data.User.LastTimeLogOut.ToIso8601(), loggedOut.ToIso8601());
  ASSERT_NE(PlayScreen::Instance(), nullptr) << "the play screen is up";
  EXPECT_EQ(PlayScreen::Instance()->moneyLabel->text(), "1.5K") << "the play screen shows the saved money";

  // What the game writes back on quitting reads the same.
  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(Hub()->ZoneID(), zone.index);
  EXPECT_EQ(Money(), 1500);
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, zone.progressLevel);
  const auto kept = Hub()->Data().LoadZooSiteStateData({SmallGuid(zone.firstEnclosureID), ""}, false);
  ASSERT_NE(kept.state, nullptr);
  EXPECT_TRUE(kept.state->SiteUnlockState.Unlocked);
}

// Two tests over three rows make six cases, named by ZoneName.
INSTANTIATE_TEST_SUITE_P(EveryZone, ZonePlayTest, testing::ValuesIn(Zones), ZoneName);

}  // namespace
