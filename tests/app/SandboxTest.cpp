// Play tests of the first playable slice: the sandbox scene through the real
// session, the keeper steered with a held stick.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameplayManager.h"
#include "data/SiteStateData.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/UnlockInteractRegion.h"
#include "sites/ChickenMeatProductionSite.h"
#include "sites/GrassProductionSite.h"
#include "sites/PolymorphChicken.h"
#include "sites/Site.h"
#include "sites/StarterMoneyPile.h"
#include "support/SandboxFixture.h"
#include "support/SaveBuilder.h"

namespace {

using platform::Vector3;
using Tamberlin::Data::GrassProductionSiteStateData;

// Plays the sandbox scene with a keeper who is walked onto regions, where standing still buys,
// collects or throws away. Launching may grant money, and a restart loads the scene again from the
// save, so objects fetched before it must be fetched anew. The tests wait with StepUntil for a
// state or with Stand for a time. Where the rhythm matters, they record each change through the
// everyFrame hook or inside the wait's condition and compare the sequence afterwards.
constexpr int GrassFieldID = 9100;
constexpr int EastGroundID = 9110;

class SandboxTest : public testing_support::SandboxFixture {
 protected:
  // Looked up at each call rather than stored, so the helpers go on working after a restart has
  // built a new keeper.
  PlayerController& Player() const { return *PlayerController::Current(); }
  ItemContainer& Hand() const { return *Player().HandContainer(); }
  int Money() const { return Hub()->Data().Money(); }

  // Finds a component by the scene path of its object and names the path when either is missing.
  // The reference belongs to the scene as loaded and must not be used after RestartSandbox.
  template <class T>
  T& Get(std::string_view path) const {
    platform::GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }
  bool RegionShown(std::string_view sitePath) const {
    platform::GameObject* region = Find(std::string(sitePath) + "/UnlockRegion");
    // A region can exist and still not be on offer: it may lie under a part that is switched off,
    // or be bought already and only waiting for its removal.
    return region != nullptr && region->activeInHierarchy() && !region->IsDestroyQueued();
  }

  // Walks onto the site's unlock region and stands there until it opens.
  bool BuySite(std::string_view sitePath, float maxSeconds = 10.0f) {
    Site& site = Get<Site>(sitePath);
    if (!WalkTo(PositionOf(std::string(sitePath) + "/UnlockRegion"))) return false;
    // The limit is turned into frames at 60 per second, so the default of 10 s gives 600. The
    // keeper needs enough money for the price, or the wait runs out and the result is false.
    return StepUntil(static_cast<int>(maxSeconds * 60), [&] { return site.IsRegistered(); });
  }

  // Every grass slot bought in the save, so the field grows six tufts at once.
  void BuyAllGrassSlotsInTheSave() {
    // Must run before the launch, since the field reads its slots from the save when the scene
    // loads.
    testing_support::SaveBuilder("Sandbox.json").Field(ItemType::Grass, GrassFieldID, 6).Store();
  }
};

TEST_F(SandboxTest, TheGrantedMoneyIsSavedOnceAndKeptOverARestart) {
  ASSERT_TRUE(LaunchSandbox(1500));
  EXPECT_EQ(Money(), 1500);
  auto& wallet = Get<platform::ui::Text>("WalletCanvas/Wallet/Amount");
  EXPECT_EQ(wallet.text(), "1.5K");
  ASSERT_TRUE(Hub()->Data().SubtractMoney(1000));
  // The label is read without a frame in between, so it has to change together with the money.
  EXPECT_EQ(wallet.text(), "500") << "the wallet follows the money";
  ASSERT_TRUE(RestartSandbox());
  // A grant repeated at the restart would show here as 2000.
  EXPECT_EQ(Money(), 500) << "the grant is added once, by the start that asked for it";
}

TEST_F(SandboxTest, TheKeysWalkTheKeeperAtItsSpeed) {
  ASSERT_TRUE(LaunchSandbox());
  platform::Input& input = engine->GetModule<platform::Input>();
  const Vector3 start = PlayerTransform().position();
  // The keys are held one after the other, so the way along x comes from D and the way along z
  // from W.
  input.SimulateKeyDown(platform::Key::D);
  Stand(0.5f);
  input.SimulateKeyUp(platform::Key::D);
  input.SimulateKeyDown(platform::Key::W);
  Stand(0.5f);
  input.SimulateKeyUp(platform::Key::W);
  Stand(0.5f);
  const Vector3 moved = PlayerTransform().position() - start;
  const float speed = Player().MovementSpeed();
  // Key presses ease in, so half a second of D covers less than half the speed.
  EXPECT_GT(moved.x, 0.25f * speed);
  EXPECT_LT(moved.x, 0.5f * speed + 0.01f);
  EXPECT_GT(moved.z, 0.1f * speed) << "W walks north, away from the camera";
  EXPECT_LT(moved.z, 0.5f * speed + 0.01f);
}

TEST_F(SandboxTest, TheGrassFieldFillsTheHandsOneTuftATenthOfASecondAndStopsWhenTheyAreFull) {
  BuyAllGrassSlotsInTheSave();
  ASSERT_TRUE(LaunchSandbox());
  ItemContainer& field = *Get<GrassProductionSite>("GrassField").ItemContainer();
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return field.Count() == 6; })) << "six ripe tufts";
  ASSERT_EQ(field.ItemExchangeThrottleDuration(), 0.1f);
  const int capacity = Hand().Capacity();
  // Six tufts against five places: the hands must fill up while exactly one tuft is left in the
  // field.
  ASSERT_EQ(capacity, 5);

  // Record the time of every tuft that reaches the hand, on the way in too.
  std::vector<double> takenAt;
  int last = Hand().Count();
  // The hook is set before the walk because the first tufts may be taken as soon as the keeper
  // enters the region.
  everyFrame = [&] {
    if (Hand().Count() == last) return;
    last = Hand().Count();
    takenAt.push_back(platform::Time::timeAsDouble());
  };
  ASSERT_TRUE(WalkTo(PositionOf("GrassField/Open/ContainerRegion")));
  Stand(1.5f);
  // The recording ends here, or emptying the hands into the bin would add times of its own.
  everyFrame = nullptr;
  EXPECT_EQ(Hand().Count(), capacity);
  EXPECT_EQ(field.Count(), 1) << "a full hand takes nothing more";
  ASSERT_EQ(takenAt.size(), static_cast<size_t>(capacity));
  // A transfer can only fall on a frame, and a frame lasts about 0.017 s, so the gaps may be off
  // by up to 0.02 s.
  for (size_t i = 1; i < takenAt.size(); ++i) EXPECT_NEAR(takenAt[i] - takenAt[i - 1], 0.1, 0.02) << i;

  // The trash bin swallows the whole stack.
  ASSERT_TRUE(WalkTo(PositionOf("TrashBin/SinkRegion")));
  EXPECT_TRUE(StepUntil(60 * 3, [&] { return Hand().IsEmpty(); }));
}

TEST_F(SandboxTest, PayingAPriceOfAHundredAgainstABaselineOfAThousandTakesTwentyFourSteps) {
  ASSERT_TRUE(LaunchSandbox(1000));
  ASSERT_EQ(Hub()->CurrentZoneConfig()->BaselinePrice, 1000);
  auto& region = Get<UnlockInteractRegion>("EastGround/UnlockRegion");
  ASSERT_EQ(region.PriceInMoney(), 100);
  std::vector<int> steps;
  int last = Money();
  ASSERT_TRUE(WalkTo(PositionOf("EastGround/UnlockRegion")));
  // The condition runs once per frame and notes each payment as it happens, so it serves as both
  // recorder and end of the wait.
  ASSERT_TRUE(StepUntil(60 * 5, [&] {
    if (Money() != last) {
      steps.push_back(last - Money());
      last = Money();
    }
    return Money() == 900;
  }));
  // Sixteen steps of 4 make 64, seven of 5 make 35, and a last step of 1 pays the rest: 64 + 35 +
  // 1 = 100 in 24 steps.
  std::vector<int> expected(16, 4);
  expected.insert(expected.end(), 7, 5);
  expected.push_back(1);
  EXPECT_EQ(steps, expected);
}

TEST_F(SandboxTest, APartlyPaidSiteKeepsItsRemainingPriceOverARestart) {
  ASSERT_TRUE(LaunchSandbox(30));
  // A pointer, so that it can be set to the new region after the restart.
  auto* region = &Get<UnlockInteractRegion>("EastGround/UnlockRegion");
  ASSERT_TRUE(WalkTo(PositionOf("EastGround/UnlockRegion")));
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return Money() == 0; }));
  // The keeper stays on with no money left, which must neither lower the price further nor open
  // the site: 100 - 30 = 70 remain.
  Stand(0.5f);
  EXPECT_EQ(region->PriceInMoney(), 70);
  EXPECT_FALSE(Get<Site>("EastGround").IsRegistered());

  ASSERT_TRUE(RestartSandbox());
  region = &Get<UnlockInteractRegion>("EastGround/UnlockRegion");
  EXPECT_EQ(region->PriceInMoney(), 70);
  EXPECT_EQ(Get<Site>("EastGround").StateData()->SiteUnlockState.UnlockPrice, 70);
  EXPECT_EQ(Money(), 0);
}

TEST_F(SandboxTest, TheSitesOpenInTheirChainAndRaiseTheProgressLevel) {
  ASSERT_TRUE(LaunchSandbox(1000));
  Step(2);
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 0);
  EXPECT_TRUE(RegionShown("EastGround"));
  EXPECT_FALSE(RegionShown("EastGround/Open/ChickenRun")) << "the run waits for level 1";
  EXPECT_FALSE(RegionShown("Grove")) << "the grove waits for level 2";

  // Locked ground is not walkable: the keeper stops at the edge of the yard.
  const Vector3 onTheNewGround = PositionOf("EastGround") + Vector3(0.0f, 0.0f, -1.9f);
  // The walk is expected to fail within its 3 s. The same goal is reached after the purchase,
  // which shows that the lock stopped the keeper and not the path.
  EXPECT_FALSE(WalkTo(onTheNewGround, 3.0f));
  EXPECT_LT(PlayerTransform().position().z, 0.1f);

  ASSERT_TRUE(BuySite("EastGround"));
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 1);
  EXPECT_TRUE(WalkTo(onTheNewGround, 5.0f)) << "the opened ground is walkable";
  // The next region does not appear in the same frame as the purchase, so it is given up to 6 s.
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return RegionShown("EastGround/Open/ChickenRun"); }));
  EXPECT_FALSE(RegionShown("Grove"));

  ASSERT_TRUE(BuySite("EastGround/Open/ChickenRun"));
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 2);
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return RegionShown("Grove"); }));

  ASSERT_TRUE(BuySite("Grove"));
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 3);
  EXPECT_EQ(Money(), 1000 - 100 - 150 - 100);

  ASSERT_TRUE(RestartSandbox());
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 3);
  for (const char* site : {"EastGround", "EastGround/Open/ChickenRun", "Grove"}) {
    // Sites already bought must open from the save alone, with no region left that could charge
    // for them again.
    EXPECT_TRUE(Get<Site>(site).IsRegistered()) << site << " opens at load";
    EXPECT_FALSE(RegionShown(site)) << site;
  }
}

TEST_F(SandboxTest, TheChickenRunLaysItsEggsFromTheHighestFreeNumberDown) {
  ASSERT_TRUE(LaunchSandbox(1000));
  ASSERT_TRUE(BuySite("EastGround"));
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return RegionShown("EastGround/Open/ChickenRun"); }));
  // Afterwards, step back: the run's own region is next to the one paid,
  // and hands that stood in it would take the chickens as they hatch.
  const Vector3 away = PositionOf("EastGround/Open/ChickenRun/UnlockRegion") + Vector3(-3.0f, 0.0f, -3.0f);
  ASSERT_TRUE(BuySite("EastGround/Open/ChickenRun"));
  auto& run = Get<ChickenMeatProductionSite>("EastGround/Open/ChickenRun");
  const auto chickenIDs = [&] {
    std::vector<PolymorphChicken*> chickens;
    Find("EastGround/Open/ChickenRun/Open/Chickens")->GetComponentsInChildren(chickens);
    std::vector<int> ids;
    for (PolymorphChicken* chicken : chickens) ids.push_back(chicken->ID());
    return ids;
  };
  EXPECT_EQ(chickenIDs(), std::vector<int>({3})) << "the first egg at once, with the highest number";
  // Taken right after the purchase, when the first egg is laid, as the start of the rhythm.
  const double laid = platform::Time::timeAsDouble();
  ASSERT_TRUE(WalkTo(away, 3.0f));
  const float interval = run.ProductionInterval();
  // Waits for the rest of the interval only, since the walk has used up a part of it. With an
  // interval of 10 s and a walk of 2 s this would be 8.05 s, the 0.05 s putting the check just
  // after the laying.
  Advance(static_cast<float>(laid + interval - platform::Time::timeAsDouble()) + 0.05f);
  EXPECT_EQ(chickenIDs(), std::vector<int>({3, 2}));
  Advance(interval * 2);
  EXPECT_EQ(chickenIDs(), std::vector<int>({3, 2, 1, 0}));
  // One more interval passes with the numbers 3 to 0 all taken, so a fifth egg would show in the
  // count.
  Advance(interval);
  EXPECT_EQ(run.ChickenCount(), 4) << "a full run lays no more";
}

TEST_F(SandboxTest, ASixtyBundlePileIsSweptInChunksCreditedAsTheyLeaveThePile) {
  ASSERT_TRUE(LaunchSandbox());
  auto& purse = Get<StarterMoneyPile>("TipJar");
  ItemContainer& pile = *purse.Pile();
  ASSERT_EQ(pile.Count(), 40);
  purse.AddBundles(20);
  ASSERT_EQ(pile.Count(), 60);

  struct Credit {
    int amount;
    int leftInPile;
    double at;
  };
  std::vector<Credit> credits;
  int last = Money();
  everyFrame = [&] {
    if (Money() == last) return;
    // The pile is counted in the same frame as the money, which ties each credit to the bundles
    // that have left by then.
    credits.push_back({Money() - last, pile.Count(), platform::Time::timeAsDouble()});
    last = Money();
  };
  ASSERT_TRUE(WalkTo(PositionOf("TipJar/Region")));
  Stand(2.0f);
  everyFrame = nullptr;
  EXPECT_TRUE(pile.IsEmpty());
  EXPECT_EQ(Money(), 60);
  ASSERT_EQ(credits.size(), 12u);
  for (size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(credits[i].amount, 5) << i;
    // The first credit leaves 55 bundles and the eleventh leaves 55 - 50 = 5, which the last one
    // takes.
    EXPECT_EQ(credits[i].leftInPile, 55 - 5 * static_cast<int>(i)) << "credited as the bundles leave, chunk " << i;
    if (i > 0) {
      // The first credit has none before it to measure from, and the last is left out because it
      // comes when the pile runs out.
      EXPECT_NEAR(credits[i].at - credits[i - 1].at, 0.1, 0.02) << i;
    }
  }
  EXPECT_EQ(credits[11].amount, 5) << "the last five, short of a chunk of ten, when the pile runs out";
  EXPECT_EQ(credits[11].leftInPile, 0);
}

}  // namespace
