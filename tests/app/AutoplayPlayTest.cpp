// The autoplay bot playing the real session: from a save at the end of the
// savanna's guided start it runs the money loop (feed, clean, sweep, buy) on
// its own, and a seed plays the same game twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/EconomyRecorder.h"
#include "app/EconomyReport.h"
#include "agents/staff/feed/FeedStaffController.h"
#include "agents/thief/ThiefController.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "data/GameplayConfig.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "data/ZoneConfig.h"
#include "data/AgentTypes.h"
#include "data/ItemType.h"
#include "items/ItemContainer.h"
#include "items/Item.h"
#include "player/PlayerController.h"
#include "player/ItemContainerInteractRegion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "player/UnlockInteractRegion.h"
#include "player/PlayerController.h"
#include "sites/FishingSite.h"
#include "sites/Site.h"
#include "sites/UnlockableWrapperSite.h"
#include "sites/ZooSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"
#include "ui/PopupGift.h"
#include "ui/PopupStaffManage.h"

namespace {

// What the bot must reach from the save, and within how many game minutes.
// Raise these as the content grows.
struct AutoplayMilestone {
  const char* name;
  int level;
  float minutes;
};
constexpr AutoplayMilestone AutoplayCiMilestone{"first sale and first unlock", 9, 10.0f};
// From a new game: the end of the savanna's guided start.
constexpr AutoplayMilestone AutoplayFreshMilestone{"the guided start finished", 8, 15.0f};

class AutoplayPlayTest : public testing_support::ZoneFixture {
 protected:
  // The savanna as its guided start leaves it: the lion with one animal, the
  // meat shelf, the level where visitors, truck and thieves have started.
  static void AfterGuidedStart(testing_support::SaveBuilder& save) {
    save.InZone(0).ProgressLevel(8).TutorialFinished().Enclosure(1100, 1).Storage(ItemType::RedMeat, 1300);
  }
  int Money() const { return Hub()->Data().Money(); }
  int Level() const { return Hub()->Data().UnlockProgressLevel; }
};

TEST_F(AutoplayPlayTest, FromTheEndOfTheGuidedStartTheBotSellsAndBuysItsNextUnlock) {
  platform::Random::InitState(1);
  testing_support::SaveBuilder save;
  AfterGuidedStart(save);
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_EQ(Money(), 0);
  ASSERT_EQ(Level(), 8);
  AutoplayBot bot(*engine, 1);

  ICheckoutSite* checkout = Hub()->CheckoutSite();
  ASSERT_NE(checkout, nullptr);
  bool paid = false;   // a visitor's money landed on the pile
  bool swept = false;  // the wallet grew
  int lastMoney = Money();
  const float start = platform::Time::time();
  const int frames = static_cast<int>(AutoplayCiMilestone.minutes * 60.0f * 60.0f);
  const bool reached = StepUntil(frames, [&] {
    paid = paid || checkout->MoneyItemContainer()->Count() > 0;
    swept = swept || Money() > lastMoney;
    lastMoney = Money();
    return Level() >= AutoplayCiMilestone.level;
  });
  EXPECT_TRUE(reached) << AutoplayCiMilestone.name << ": level " << Level() << " after "
                       << (platform::Time::time() - start) / 60.0f << " minutes, money " << Money() << ", "
                       << bot.ChoresDone() << " chores done; the bot saw:\n"
                       << bot.SpotsSummary();
  Advance(1.0f);  // the bot notices the bought offer is gone
  EXPECT_TRUE(paid) << "a visitor paid at the checkout";
  EXPECT_TRUE(swept) << "the bot swept the pile into the wallet";
  EXPECT_GE(bot.OffersBought(), 1);
  EXPECT_LT(bot.IdleSeconds(), bot.PlayedSeconds()) << "the bot did something";
}

TEST_F(AutoplayPlayTest, AThiefOnTheRunIsChasedDown) {
  platform::Random::InitState(4);
  testing_support::SaveBuilder save;
  // One lion alone: nothing for an animal thief, so a money thief comes.
  save.InZone(0).ProgressLevel(6).TutorialFinished().Enclosure(1100, 1).Money(0);
  ASSERT_TRUE(LaunchZone(save));
  ICheckoutSite* checkout = Hub()->CheckoutSite();
  ASSERT_NE(checkout, nullptr);
  checkout->AddMoney(30 * Hub()->CurrentZoneConfig()->MoneyAmountPerUnitItem, checkout->CheckoutPoint()->position());
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return checkout->MoneyItemContainer()->Count() == 30; }));
  Step(60);
  Hub()->config->ThiefSpawnDurationMinMax = {1.0f, 1.0f};
  Hub()->Data().UpdateUnlockProgress(7);  // the thieves' level starts their schedule
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return Hub()->CurrentActiveThief() != nullptr; }));
  Hub()->config->ThiefSpawnDurationMinMax = {600.0f, 600.0f};  // one thief for this test
  const platform::Ref<platform::GameObject> thiefObject(Hub()->CurrentActiveThief());
  auto* thief = thiefObject->GetComponent<Tamberlin::ThiefController>();
  ASSERT_NE(thief, nullptr);

  AutoplayBot bot(*engine, 4);
  using Phase = Tamberlin::ThiefController::Phase;
  ASSERT_TRUE(StepUntil(60 * 30, [&] {
    const Tamberlin::ThiefController* running = thiefObject ? thiefObject->GetComponent<Tamberlin::ThiefController>() : nullptr;
    return running == nullptr || running->CurrentPhase() == Phase::Caught || running->CurrentPhase() == Phase::Escaped;
  }));
  ASSERT_TRUE(thiefObject) << "the thief was still there to look at";
  EXPECT_EQ(thiefObject->GetComponent<Tamberlin::ThiefController>()->CurrentPhase(), Phase::Caught)
      << "the bot ran the thief down before it got away";
  EXPECT_EQ(bot.ThievesChased(), 1);
}

TEST_F(AutoplayPlayTest, FromANewGameTheBotFinishesTheGuidedStart) {
  platform::Random::InitState(1);
  ASSERT_TRUE(LaunchZone(0));
  ASSERT_LE(Level(), 1) << "a new game, the guided start at most at its first step";
  AutoplayBot bot(*engine, 1);
  const float start = platform::Time::time();
  int highest = 0;
  const bool reached = StepUntil(static_cast<int>(AutoplayFreshMilestone.minutes * 3600.0f), [&] {
    highest = std::max(highest, Level());
    return Level() >= AutoplayFreshMilestone.level;
  });
  EXPECT_TRUE(reached) << AutoplayFreshMilestone.name << ": level " << Level() << " after "
                       << (platform::Time::time() - start) / 60.0f << " minutes, money " << Money() << ", "
                       << bot.ChoresDone() << " chores, " << bot.CashClaimed() << " cash claims; the bot saw:\n"
                       << bot.SpotsSummary();
  EXPECT_GE(bot.CashClaimed(), 1) << "the cash machine's free money was taken";
}

TEST_F(AutoplayPlayTest, WithMoneyInHandTheBotBuysTheCheapestOfferFirst) {
  platform::Random::InitState(2);
  testing_support::SaveBuilder save;
  // Three offers are up at once: the lion's second animal (150), the chicken run (200), the cheetah pen (280);
  // the keeper's first hands (100) and speed (150) levels are cheap too, so the wallet holds enough for all.
  save.InZone(0).ProgressLevel(10).TutorialFinished().Money(1000).Enclosure(1100, 1).Storage(ItemType::RedMeat, 1300);
  ASSERT_TRUE(LaunchZone(save));
  auto* lion = Find("LionEnclosure")->GetComponent<ZooSite>();
  auto* run = Find("ChickenRun")->GetComponent<Site>();
  auto* cheetah = Find("CheetahEnclosure")->GetComponent<ZooSite>();
  ASSERT_TRUE(lion != nullptr && run != nullptr && cheetah != nullptr);
  ASSERT_FALSE(run->IsRegistered());
  ASSERT_FALSE(cheetah->IsRegistered());
  AutoplayBot bot(*engine, 2);

  std::vector<std::string> bought;
  auto note = [&](bool done, const char* what) {
    if (done && std::find(bought.begin(), bought.end(), what) == bought.end()) bought.push_back(what);
  };
  EXPECT_TRUE(StepUntil(60 * 90,
                        [&] {
                          note(lion->AnimalCount() >= 2, "lion");
                          note(run->IsRegistered(), "chicken run");
                          note(cheetah->IsRegistered(), "cheetah");
                          return bought.size() == 3;
                        }))
      << "bought only " << bought.size() << "; the bot saw:\n"
      << bot.SpotsSummary();
  EXPECT_EQ(bought, (std::vector<std::string>{"lion", "chicken run", "cheetah"}));
}

TEST_F(AutoplayPlayTest, OnTheCoastTheBotFishesForTheSeaLionsAndIsPaid) {
  platform::Random::InitState(3);
  testing_support::SaveBuilder save;
  save.InZone(2).ProgressLevel(43).TutorialFinished().FishingSite(3800).Enclosure(3100, 1);
  ASSERT_TRUE(LaunchZone(save));
  auto* pier = Find("FishingPier")->GetComponent<FishingSite>();
  auto* pen = Find("SeaLionEnclosure")->GetComponent<ZooSite>();
  ASSERT_TRUE(pier != nullptr && pen != nullptr);
  ASSERT_TRUE(pier->IsRegistered() && pen->IsRegistered());
  AutoplayBot bot(*engine, 3);

  int caught = 0;
  int fed = 0;
  int lastTrough = pen->FoodContainer()->Count();
  const int before = Money();
  EXPECT_TRUE(StepUntil(60 * 60 * 5,
                        [&] {
                          caught = std::max(caught, pier->CatchCount());
                          const int trough = pen->FoodContainer()->Count();
                          if (trough > lastTrough) fed += trough - lastTrough;
                          lastTrough = trough;
                          return caught > 0 && fed > 0 && Money() > before;
                        }))
      << "caught " << caught << ", fed " << fed << ", money " << Money() << "; the bot saw:\n"
      << bot.SpotsSummary();
}

TEST_F(AutoplayPlayTest, InTheMeadowTheBotCarriesGrassToTheTortoisesAndIsPaid) {
  platform::Random::InitState(5);
  testing_support::SaveBuilder save;
  save.InZone(1).ProgressLevel(23).TutorialFinished().Field(ItemType::Grass, 2200, 2).Enclosure(2100, 1);
  ASSERT_TRUE(LaunchZone(save));
  auto* pen = Find("TortoiseEnclosure")->GetComponent<ZooSite>();
  ASSERT_NE(pen, nullptr);
  ASSERT_TRUE(pen->IsRegistered());
  AutoplayBot bot(*engine, 5);

  int fed = 0;
  int lastTrough = pen->FoodContainer()->Count();
  const int before = Money();
  EXPECT_TRUE(StepUntil(60 * 60 * 5,
                        [&] {
                          const int trough = pen->FoodContainer()->Count();
                          if (trough > lastTrough) fed += trough - lastTrough;
                          lastTrough = trough;
                          return fed > 0 && Money() > before;
                        }))
      << "fed " << fed << ", money " << Money() << "; the bot saw:\n"
      << bot.SpotsSummary();
}

TEST_F(AutoplayPlayTest, OnceTheMeadowIsBoughtTheBotDrivesThere) {
  platform::Random::InitState(6);
  testing_support::SaveBuilder save;
  save.InZone(0).UnlockZone(1).ProgressLevel(21).TutorialFinished().Enclosure(1100, 1).Storage(ItemType::RedMeat, 1300);
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_EQ(Hub()->ZoneID(), 0);
  AutoplayBot bot(*engine, 6);
  EXPECT_TRUE(StepUntil(60 * 120, [&] { return Hub() != nullptr && Hub()->ZoneID() == 1; })) << "the bot saw:\n"
                                                                                             << bot.SpotsSummary();
  EXPECT_EQ(bot.Trips(), 1);
  // It plays on there.
  ASSERT_TRUE(StepUntilZonePlayable(1));
  const int chores = bot.ChoresDone();
  Advance(30.0f);
  EXPECT_GT(bot.ChoresDone(), chores) << "the bot works in the meadow too";
}

TEST_F(AutoplayPlayTest, AGiftThatIsDueIsOpenedAndTaken) {
  platform::Random::InitState(4);
  testing_support::SaveBuilder save;
  // No visitors yet at this level: the only money is the gift's.
  save.InZone(0).ProgressLevel(2).TutorialFinished().Enclosure(1100, 0);
  save.Gameplay().GiftCountdownTimer = 3;
  ASSERT_TRUE(LaunchZone(save));
  AutoplayBot bot(*engine, 4);
  const int before = Money();
  EXPECT_TRUE(StepUntil(60 * 60, [&] { return bot.GiftsClaimed() > 0 && Money() > before; }))
      << "gifts " << bot.GiftsClaimed() << ", money " << Money() << ", popup " << (PopupGift::Instance() != nullptr)
      << ", timer " << Hub()->Data().GiftCountdownTimer;
  EXPECT_EQ(Hub()->Data().GiftClaimedCount, 1);
}

TEST_F(AutoplayPlayTest, WithTheFeedersRoomBuiltTheBotHiresAFeederThroughTheStaffPopup) {
  platform::Random::InitState(8);
  testing_support::SaveBuilder save;
  // The feeders' room stands empty; the cleaners' room is not built, so its
  // hire row (cheaper or not) would send nobody to work and is left alone.
  AfterGuidedStart(save);
  save.ProgressLevel(14).Money(2000).StaffRoom(StaffType::Feed, 1600, 0);
  ASSERT_TRUE(LaunchZone(save));
  auto feeders = Hub()->Data().LoadStaffSiteStateData(StaffType::Feed, {SmallGuid(1600), ""});
  auto cleaners = Hub()->Data().LoadStaffSiteStateData(StaffType::CleanPoo, {SmallGuid(1601), ""});
  ASSERT_TRUE(feeders.state && cleaners.state && feeders.config != nullptr);
  const auto* cleanersConfig = cleaners.config;
  ASSERT_NE(cleanersConfig, nullptr);
  ASSERT_LE(cleanersConfig->StaffHireCosts.at(0), Money()) << "a cleaner would be affordable";
  AutoplayBot bot(*engine, 8);
  bool popupSeen = false;
  EXPECT_TRUE(StepUntil(60 * 90, [&] {
    popupSeen = popupSeen || PopupStaffManage::Instance() != nullptr;
    return feeders.state->StaffCount >= 1;
  })) << "the bot saw:\n"
      << bot.SpotsSummary();
  EXPECT_TRUE(popupSeen) << "hired through the staff popup";
  Advance(60.0f);  // time to come back for more
  EXPECT_EQ(bot.StaffHired(), feeders.state->StaffCount);
  EXPECT_EQ(cleaners.state->StaffCount, 0) << "no hire for a room that is not built";
  EXPECT_EQ(PopupStaffManage::Instance(), nullptr) << "the popup is closed again";
  EXPECT_NE(platform::FindObjectOfType<Tamberlin::Staff::Feed::FeedStaffController>(), nullptr)
      << "the feeder is at work";
}

TEST_F(AutoplayPlayTest, AKeeperLeftOutOfTheTroughsRegionByAChaseStepsOffAndBackOnToFeed) {
  platform::Random::InitState(9);
  testing_support::SaveBuilder save;
  AfterGuidedStart(save);
  ASSERT_TRUE(LaunchZone(save));
  PlayerController* keeper = PlayerController::Current();
  ItemContainer& hand = *keeper->HandContainer();
  ASSERT_TRUE(WalkTo(PositionOf("MeatStorage/Open/ContainerRegion"), 25.0f));
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return hand.Count() >= 2; })) << "steaks from the shelf";
  auto* lion = Find("LionEnclosure")->GetComponent<ZooSite>();
  ItemContainer& trough = *lion->FoodContainer();
  trough.SetCapacity(trough.Count(), false);  // full for now: nothing goes in on the way
  // A chase starts on the way and ends where the keeper stands, on the trough's
  // region, while the trough is full; then it has room again.
  keeper->ToggleThiefMode(true);
  ASSERT_TRUE(WalkTo(PositionOf("LionEnclosure/Open/TroughRegion"), 25.0f, 0.1f));
  keeper->ToggleThiefMode(false);
  const int before = trough.Count();
  trough.SetCapacity(trough.Count() + 1, true);
  AutoplayBot bot(*engine, 9);
  EXPECT_TRUE(StepUntil(60 * 12, [&] { return trough.Count() > before; }))
      << "the steaks stay in the hands; the bot saw:\n"
      << bot.SpotsSummary();
}

TEST_F(AutoplayPlayTest, TheSameSeedPlaysTheSameGame) {
  auto play = [this](uint32_t seed) {
    platform::Random::InitState(seed);
    testing_support::SaveBuilder save;
    AfterGuidedStart(save);
    EXPECT_TRUE(LaunchZone(save));
    auto bot = std::make_unique<AutoplayBot>(*engine, seed);
    auto recorder = std::make_unique<EconomyRecorder>(*engine, *bot, 0.0);
    Advance(180.0f);
    recorder->Finish();
    EconomyReport report;
    report.samples = recorder->Samples();
    report.milestones = recorder->Milestones();
    report.seed = seed;
    recorder.reset();
    bot.reset();
    return report.Csv() + report.Table();
  };
  const std::string first = play(7);
  RestartEngine();
  const std::string second = play(7);
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("\n| 8 |"), std::string::npos) << first;
}


// A thief chase that ends while the keeper stands at a trough leaves it in
// the region without an exchange: only walking out and in again starts one.
// The bot, finding that its delivery moved nothing, steps off and comes back.
TEST_F(AutoplayPlayTest, ADeliveryThatMovesNothingStepsOffAndComesBack) {
  platform::Random::InitState(5);
  testing_support::SaveBuilder save;
  AfterGuidedStart(save);
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_FALSE(Hub()->AllZooSites().empty());
  ItemContainer* trough = Hub()->AllZooSites().front()->FoodContainer();
  ASSERT_NE(trough, nullptr);
  ItemContainerInteractRegion* troughRegion = nullptr;
  ItemContainerInteractRegion* shelfRegion = nullptr;
  for (ItemContainerInteractRegion* region : platform::FindObjectsOfType<ItemContainerInteractRegion>()) {
    ItemContainer* container = region->ItemContainer();
    if (container == trough) troughRegion = region;
    if (container != nullptr && container->Type() == ContainerType::Source && container->ItemType() == ItemType::RedMeat)
      shelfRegion = region;
  }
  ASSERT_NE(troughRegion, nullptr);
  ASSERT_NE(shelfRegion, nullptr);
  ItemContainer* shelf = shelfRegion->ItemContainer();
  ASSERT_TRUE(StepUntil(60 * 60, [&] { return shelf->Count() >= trough->Capacity() + 3; })) << "the truck fills the shelf";
  // The trough full, straight from the shelf.
  while (!trough->IsFull()) {
    Item* meat = nullptr;
    ASSERT_TRUE(shelf->RemoveItem(meat));
    ASSERT_NE(meat, nullptr);
    ASSERT_TRUE(trough->AddItem(meat));
  }
  ASSERT_TRUE(WalkTo(shelfRegion->transform().position(), 20.0f, 0.2f));
  Stand(2.0f);
  ItemContainer* hands = PlayerController::Current()->HandContainer();
  ASSERT_GT(hands->Count(), 0) << "meat in the hands";
  ASSERT_TRUE(WalkTo(troughRegion->transform().position(), 20.0f, 0.2f));
  Stand(1.0f);
  const int carried = hands->Count();
  ASSERT_GT(carried, 0) << "the full trough took nothing";
  // A chase begins and ends where it stands; then the animals eat up.
  PlayerController::Current()->ToggleThiefMode(true);
  Step(2);
  PlayerController::Current()->ToggleThiefMode(false);
  while (!trough->IsEmpty()) {
    Item* eaten = nullptr;
    ASSERT_TRUE(trough->RemoveItem(eaten));
    if (eaten != nullptr) eaten->DestroyItem(false);
  }
  Step(2);
  AutoplayBot bot(*engine, 5);
  EXPECT_TRUE(StepUntil(60 * 60, [&] { return trough->Count() > 0; }))
      << "the bot delivered within a minute; it saw:\n" << bot.SpotsSummary();
}

// The last of the coast with every room built and nobody hired: the hires,
// the staff upgrades and the seaweed slots are all on sale and cheaper than
// the promenade, and chores come without end. Once the wallet covers the
// promenade the bot goes and buys it, in the middle of what it was doing,
// instead of spending the money on one extra after another.
TEST_F(AutoplayPlayTest, AWalletThatCoversTheDearestSiteBuysItBeforeTheCheaperExtrasAndFurtherChores) {
  for (const uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    if (seed > 1) RestartEngine();
    platform::Random::InitState(seed);
    testing_support::SaveBuilder save;
    save.InZone(2).ProgressLevel(59).TutorialFinished();
    for (int zone = 0; zone <= 2; ++zone) save.UnlockZone(zone);
    for (int pen = 3100; pen <= 3104; ++pen) save.Enclosure(pen, 2);
    save.FishingSite(3800).Field(ItemType::SeaWeed, 3200, 1).TransformationSite(3400);
    save.StaffRoom(StaffType::Feed, 3600, 0)
        .StaffRoom(StaffType::CleanPoo, 3601, 0)
        .StaffRoom(StaffType::Security, 3602, 0)
        .StaffRoom(StaffType::Cashier, 3603, 0)
        .StaffRoom(StaffType::Fisher, 3604, 0);
    ASSERT_TRUE(LaunchZone(save));
    auto* ground = Find("Ground1")->GetComponent<UnlockableWrapperSite>();
    ASSERT_NE(ground, nullptr);
    UnlockInteractRegion* offer = ground->unlockInteractRegion.Get();
    ASSERT_NE(offer, nullptr);
    AutoplayBot bot(*engine, seed);
    // Visitors pay, the bot feeds and sweeps, but no promenade yet.
    Advance(20.0f);
    ASSERT_TRUE(offer->gameObject().activeInHierarchy());
    const int price = offer->PriceInMoney();
    ASSERT_GT(price, Money() * 4) << "the chores alone do not pay for the promenade here";
    ASSERT_FALSE(ground->IsRegistered());

    Hub()->Data().AddMoney(price);
    const int choresBefore = bot.ChoresDone();
    const int hiredBefore = bot.StaffHired();
    EXPECT_TRUE(StepUntil(60 * 45, [&] { return ground->IsRegistered(); }))
        << "the wallet held " << Money() << " against " << offer->PriceInMoney() << "; hired "
        << bot.StaffHired() - hiredBefore << ", chore " << AutoplayBot::ChoreName(bot.CurrentChore());
    EXPECT_EQ(bot.StaffHired(), hiredBefore) << "no hire before the promenade";
    EXPECT_LE(bot.ChoresDone() - choresBefore, 3) << "at most the carry in hand and the purchase itself";
  }
}

}  // namespace
