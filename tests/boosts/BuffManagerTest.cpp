// The buffs in the savanna through the real session: what may be offered
// (tutorial, staff, the free first peak hour), the offer's and the active
// period's clocks, the peak hour's extra visitors and the removal on unload;
// the weighted draw and the duration texts as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/visitor/VisitorController.h"
#include "boosts/BuffApplicationContext.h"
#include "boosts/BuffManager.h"
#include "boosts/BuffVisualItem.h"
#include "boosts/BuffVisualItemContainer.h"
#include "core/GameplayManager.h"
#include "core/IZooSite.h"
#include "data/AgentTypes.h"
#include "data/BuffConfigGroup.h"
#include "data/GameplayData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/Text.h"
#include "sites/CheckoutSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using testing_support::SaveBuilder;

// Each test launches the savanna from a small save and then drives the manager directly, spawning,
// taking or removing buffs, so that only the first test has to wait for the schedule.
class BuffManagerTest : public testing_support::ZoneFixture {
 protected:
  BuffManager& Buffs() const { return *BuffManager::Current(); }
  // The container is indexed by the numeric value of the kind. The result is null while that kind
  // is neither offered nor running, which the tests use as proof that an offer is gone.
  BuffVisualItem* Button(BuffType type) const { return Buffs().Container()->ItemAt(static_cast<int>(type)); }
  // The level of the buffs' gate and past the first offer's wait.
  bool LaunchAtBuffLevel(SaveBuilder& save) {
    save.Store();
    if (!LaunchZone(save)) return false;
    Step(1);
    return Buffs().IsWorking();
  }
  // Takes the buff by its button, as a press would (adverts are off in tests).
  void Take(BuffType type) {
    BuffVisualItem* button = Button(type);
    // A fatal assertion leaves only this helper. The test that called Take goes on, with the
    // failure recorded.
    ASSERT_NE(button, nullptr) << platform::EnumName(type) << " is not offered";
    button->OnUseClicked();
  }
  // Offers and takes back until `rounds` offers were drawn; the kinds that came.
  std::vector<BuffType> Draws(int rounds) {
    // Each offer found is noted and removed at once, so the next round starts with none standing.
    // An offer already there before the call is counted in the first round too. The list is
    // shorter than the rounds asked for when the manager declines to spawn.
    std::vector<BuffType> kinds;
    for (int i = 0; i < rounds; ++i) {
      if (!Buffs().TrySpawnRandomBuff()) break;
      for (BuffType type : {BuffType::VisitorPeakHour, BuffType::XIncome, BuffType::StaffSpeedup}) {
        if (Buffs().Instance(type) != nullptr) {
          kinds.push_back(type);
          Buffs().RemoveBuffInstance(type, false);
        }
      }
    }
    return kinds;
  }
  static bool Has(const std::vector<BuffType>& kinds, BuffType type) {
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
  }
};

// The save leaves the tutorial unfinished, which puts the manager in tutorial mode. It also has a
// feeder, so that a missing speed-up offer is due to that mode and not to a lack of staff.
TEST_F(BuffManagerTest, DuringTheTutorialOnlyAFreePeakHourIsOfferedAndTheFirstOfferEndsTutorialMode) {
  SaveBuilder save;
  save.ProgressLevel(13).Enclosure(1100, 1).StaffRoom(StaffType::Feed, 1600, 1);
  ASSERT_TRUE(LaunchAtBuffLevel(save));
  ASSERT_TRUE(Buffs().InTutorialMode());
  // The schedule's first offer comes 10 s in.
  ASSERT_TRUE(StepUntil(60 * 11, [&] { return Buffs().Instance(BuffType::VisitorPeakHour) != nullptr; }));
  EXPECT_EQ(Buffs().Instance(BuffType::XIncome), nullptr);
  EXPECT_EQ(Buffs().Instance(BuffType::StaffSpeedup), nullptr);
  BuffVisualItem* button = Button(BuffType::VisitorPeakHour);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsFree());
  EXPECT_TRUE(button->redDotIcon->activeSelf());
  EXPECT_FALSE(button->adsIcon->activeSelf());
  EXPECT_EQ(std::string(button->durationText->text()), "0m 30s");
  EXPECT_FALSE(Buffs().InTutorialMode()) << "the first offer ends tutorial mode";
  // The other kinds may come now.
  const std::vector<BuffType> later = Draws(40);
  EXPECT_TRUE(Has(later, BuffType::XIncome));
  EXPECT_TRUE(Has(later, BuffType::StaffSpeedup));
}

TEST_F(BuffManagerTest, TakingAPaidBuffUsesTheFreeOfferUpAndThePeakHourThenWantsAnAdvert) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 1);
  ASSERT_TRUE(LaunchAtBuffLevel(save));
  // The second argument makes the offer free, as the check on the button below confirms. Both
  // offers stand side by side before one is taken.
  Buffs().SpawnBuff(BuffType::VisitorPeakHour, true);
  Buffs().SpawnBuff(BuffType::XIncome, false);
  ASSERT_TRUE(Button(BuffType::VisitorPeakHour)->IsFree());
  // Taking the income buff sets the saved flag, and the peak hour offer already on screen must
  // change with it, without being spawned again.
  Take(BuffType::XIncome);
  EXPECT_TRUE(Hub()->BuffXIncomeState);
  EXPECT_TRUE(Hub()->Data().BuffFreeOfferUsed);
  EXPECT_FALSE(Button(BuffType::VisitorPeakHour)->IsFree()) << "now it wants an advert";
  EXPECT_TRUE(Button(BuffType::VisitorPeakHour)->adsIcon->activeSelf());
  // Separates the two kinds of state: the used-up free offer belongs to the saved data and comes
  // back, while the running buff belongs to the session and does not.
  ASSERT_TRUE(Relaunch());
  EXPECT_TRUE(Hub()->Data().BuffFreeOfferUsed) << "saved";
  EXPECT_FALSE(Hub()->BuffXIncomeState) << "buffs do not outlive the zone";
}

TEST_F(BuffManagerTest, WithoutStaffASpeedUpIsNeverOffered) {
  SaveBuilder save;
  save.ProgressLevel(14).TutorialFinished().Enclosure(1100, 1);
  ASSERT_TRUE(LaunchAtBuffLevel(save));
  // Makes sure the save really has no staff, since that is the one condition under test.
  ASSERT_EQ(Hub()->GetStaffCount(), 0);
  const std::vector<BuffType> kinds = Draws(60);
  // All 60 rounds must have drawn something. If the draws had stopped early, the missing speed-up
  // would prove little.
  ASSERT_EQ(kinds.size(), 60u);
  EXPECT_FALSE(Has(kinds, BuffType::StaffSpeedup));
  EXPECT_TRUE(Has(kinds, BuffType::VisitorPeakHour));
  EXPECT_TRUE(Has(kinds, BuffType::XIncome));
}

// Covers both clocks in turn: first an offer left to run out, then a second one taken late in its
// life, so that a mix-up of the two clocks would show.
TEST_F(BuffManagerTest, AnOfferExpiresUntakenAndATakenBuffCountsDownFromItsFullLengthThenEnds) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 1);
  ASSERT_TRUE(LaunchAtBuffLevel(save));
  const BuffConfig& income = *Hub()->Config().Buff.GetItem(BuffType::XIncome);
  // The frame counts below are worked out from these two lengths, so a change in the configuration
  // fails here first, with a clear cause.
  ASSERT_FLOAT_EQ(income.ExpireDuration, 60.0f);
  ASSERT_FLOAT_EQ(income.Duration, 30.0f);

  Buffs().SpawnBuff(BuffType::XIncome, false);
  Step(60 * 59);
  EXPECT_NE(Buffs().Instance(BuffType::XIncome), nullptr) << "still waiting at 59 s";
  // 61 s after the spawn, just past the 60 s limit.
  Step(60 * 2);
  EXPECT_EQ(Buffs().Instance(BuffType::XIncome), nullptr) << "gone after a minute";
  EXPECT_EQ(Button(BuffType::XIncome), nullptr);
  EXPECT_FALSE(Hub()->BuffXIncomeState) << "never applied";

  Buffs().SpawnBuff(BuffType::XIncome, false);
  // Only 10 s of the offer's minute are left when it is taken, which makes the later check on the
  // offer's clock meaningful.
  Step(60 * 50);
  Take(BuffType::XIncome);
  BuffVisualItem* button = Button(BuffType::XIncome);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsApplied());
  EXPECT_TRUE(button->appliedLayer->activeSelf());
  EXPECT_FALSE(button->idleLayer->activeSelf());
  // The label must be filled when the buff is taken, with no frame stepped in between.
  EXPECT_EQ(std::string(button->remainingTimeLabel->text()), "00:30") << "at once";
  auto* checkout = dynamic_cast<CheckoutSite*>(Hub()->CheckoutSite());
  ASSERT_NE(checkout, nullptr);
  EXPECT_TRUE(checkout->xIncomeFX->activeSelf()) << "the gold ring at the checkout";
  Step(60 * 3 + 45);  // 3.75 s in: the last update was at 3.5 s
  // At 3.5 s there are 26.5 s left, and the fraction is dropped: 00:26.
  EXPECT_EQ(std::string(button->remainingTimeLabel->text()), "00:26") << "counted down on the half seconds";
  // Now 22.75 s into the buff and 72.75 s after the offer. Had the offer's 60 s clock kept
  // running, the buff would be gone.
  Step(60 * 19);
  EXPECT_NE(Buffs().Instance(BuffType::XIncome), nullptr) << "the offer's clock stopped when it was taken";
  // 30.75 s after taking, just past the full 30 s.
  Step(60 * 8);
  EXPECT_EQ(Buffs().Instance(BuffType::XIncome), nullptr) << "over after its 30 s";
  EXPECT_FALSE(Hub()->BuffXIncomeState);
  EXPECT_FALSE(checkout->xIncomeFX->activeSelf());
}

// Peak hour visitors need free visit slots, so all but one are reserved by hand to make the
// expected number of groups exact.
TEST_F(BuffManagerTest, APeakHourWithOneFreeVisitSlotSendsExactlyOneGroup) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 1);
  ASSERT_TRUE(LaunchAtBuffLevel(save));
  IZooSite* lions = Hub()->AllZooSites().front();
  std::vector<platform::rx::Disposable> held;
  while (Hub()->GetTotalAvailableVisitSlotCount() > 1) {
    platform::Ref<platform::Transform> point;
    platform::rx::Disposable reservation;
    // Fatal, so the loop also ends when the enclosure has no slot left to give while the total is
    // still above one.
    ASSERT_TRUE(lions->ReserveVisitSlot(point, reservation));
    // The handle is kept beyond this pass of the loop, so that the reservation can be given back
    // explicitly at the end.
    held.push_back(std::move(reservation));
  }
  ASSERT_EQ(Hub()->GetTotalAvailableVisitSlotCount(), 1);
  // Visitors may already be walking about, so only the increase is checked. One controller stands
  // for one group.
  const size_t before = platform::FindObjectsOfType<Tamberlin::Visitor::VisitorController>().size();
  Buffs().SpawnBuff(BuffType::VisitorPeakHour, false);
  Take(BuffType::VisitorPeakHour);
  EXPECT_TRUE(Hub()->BuffPeakHourState);
  Step(2);
  EXPECT_EQ(platform::FindObjectsOfType<Tamberlin::Visitor::VisitorController>().size(), before + 1);
  for (platform::rx::Disposable& d : held) d.Dispose();
}

TEST_F(BuffManagerTest, UnloadingPublishesTheRemovalOfAnActiveBuffAndQuittingMidBuffIsSafe) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 1);
  ASSERT_TRUE(LaunchAtBuffLevel(save));
  Buffs().SpawnBuff(BuffType::XIncome, false);
  Take(BuffType::XIncome);
  ASSERT_TRUE(Hub()->BuffXIncomeState);
  std::vector<BuffInfo> published;
  // Subscribed after the buff was taken, so the list should hold the removal alone. The callback
  // writes to a local vector, and the subscription is disposed of before the session is
  // relaunched.
  auto seen = Buffs().BuffInfoObservable().Subscribe([&](const BuffInfo& info) { published.push_back(info); });
  // Destroying the manager's object stands in for the unload. The hub stays alive, so its flag can
  // still be read afterwards.
  platform::Destroy(Buffs().gameObject());
  Step(2);
  EXPECT_FALSE(Hub()->BuffXIncomeState) << "cleared through the removal";
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published.front(), BuffInfo::Removed(BuffType::XIncome));
  seen.Dispose();

  // Quitting with a buff running: the hub and the manager go in whatever
  // order the scene takes them, and nothing touches a record that is gone.
  ASSERT_TRUE(Relaunch());
  Buffs().SpawnBuff(BuffType::VisitorPeakHour, false);
  Take(BuffType::VisitorPeakHour);
  ASSERT_TRUE(Hub()->BuffPeakHourState);
  ASSERT_TRUE(Relaunch());
  // The new session must start with the flag down, although the old one ended in the middle of the
  // buff.
  EXPECT_FALSE(Hub()->BuffPeakHourState);
}

// A point on the line of summed weights and the kind expected there.
struct DrawCase {
  float r;
  BuffType pick;
};

class BuffWeightedDrawTest : public testing::TestWithParam<DrawCase> {};

// Laid end to end, the weights 1 and 3 give income the stretch from 0 up to 1 and staff the
// stretch from 1 to 4. So 0.99 picks income, and exactly 1 already belongs to staff. The order of
// the candidates matters, since it decides where each stretch lies and which one is the fallback.
TEST_P(BuffWeightedDrawTest, WalksTheWeightsAndFallsBackToTheLastCandidate) {
  BuffConfig income;
  income.Type = BuffType::XIncome;
  income.SpawnProbability = 1.0f;
  BuffConfig staff;
  staff.Type = BuffType::StaffSpeedup;
  staff.SpawnProbability = 3.0f;
  const std::vector<const BuffConfig*> candidates{&income, &staff};
  const BuffConfig* pick = BuffManager::DrawWeighted(candidates, GetParam().r);
  ASSERT_NE(pick, nullptr);
  EXPECT_EQ(pick->Type, GetParam().pick);
}

INSTANTIATE_TEST_SUITE_P(Weights, BuffWeightedDrawTest,
                         testing::Values(DrawCase{0.0f, BuffType::XIncome}, DrawCase{0.99f, BuffType::XIncome},
                                         DrawCase{1.0f, BuffType::StaffSpeedup},
                                         DrawCase{3.9f, BuffType::StaffSpeedup},
                                         // the top of the range: no peak hour, which is no candidate here
                                         DrawCase{4.0f, BuffType::StaffSpeedup}));

// With no last candidate to fall back on the draw gives null, so a caller has to check the result.
TEST(BuffWeightedDraw, NoCandidateDrawsNothing) { EXPECT_EQ(BuffManager::DrawWeighted({}, 0.0f), nullptr); }

// One length with its two texts: the spoken form on an offer and the clock form while a buff runs.
struct DurationCase {
  float seconds;
  const char* humanised;
  const char* remaining;
};

class BuffDurationTextTest : public testing::TestWithParam<DurationCase> {};

TEST_P(BuffDurationTextTest, ReadsAsPeopleSayIt) {
  EXPECT_EQ(BuffVisualItem::HumanizeDuration(GetParam().seconds), GetParam().humanised);
  EXPECT_EQ(BuffVisualItem::FormatRemaining(GetParam().seconds), GetParam().remaining);
}

// Whole minutes drop the seconds and take a plural from two on, while anything else keeps both
// parts, even with 0 minutes. Fractions are cut off, so 27.4 reads as 27, and a negative time
// reads as zero in both forms.
INSTANTIATE_TEST_SUITE_P(Durations, BuffDurationTextTest,
                         testing::Values(DurationCase{90.0f, "1m 30s", "01:30"}, DurationCase{30.0f, "0m 30s", "00:30"},
                                         DurationCase{60.0f, "1 min", "01:00"}, DurationCase{120.0f, "2 mins", "02:00"},
                                         DurationCase{27.4f, "0m 27s", "00:27"}, DurationCase{-3.0f, "0 min", "00:00"}));

}  // namespace
