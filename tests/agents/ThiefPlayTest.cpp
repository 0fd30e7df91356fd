// Thieves in the real zones through the real session: the money thief's
// introduction, theft and catch by the keeper, bundles returned at their
// value, and the spawn gate.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "agents/staff/security/CatchThiefState.h"
#include "agents/staff/security/SecurityStaffController.h"
#include "agents/thief/AnimalThiefController.h"
#include "agents/thief/MoneyThiefController.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "core/IFocusGuide.h"
#include "core/IZooSite.h"
#include "data/AgentTypes.h"
#include "data/BuffType.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "player/PlayerController.h"
#include "sites/StaffSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using testing_support::SaveBuilder;
using Tamberlin::AnimalThiefController;
using Tamberlin::MoneyThiefController;
using Tamberlin::ThiefController;
using Phase = ThiefController::Phase;

// The helpers look things up through Hub() on each call instead of keeping pointers, because the
// thief appears and is destroyed within a single test.
class ThiefPlayTest : public testing_support::ZoneFixture {
 protected:
  int Money() const { return Hub()->Data().Money(); }
  ItemContainer& Pile() const { return *Hub()->CheckoutSite()->MoneyItemContainer(); }
  // Null when no thief is about. The pointer dies with the thief's object after a catch or an
  // escape, so a test that steps past either one watches a Ref instead.
  ThiefController* Thief() const {
    platform::GameObject* thief = Hub()->CurrentActiveThief();
    return thief != nullptr ? thief->GetComponent<ThiefController>() : nullptr;
  }
  // Lays `bundles` bundles on the checkout's pile and waits for them to land.
  void FillPile(int bundles) {
    const platform::Vector3 above = Hub()->CheckoutSite()->CheckoutPoint()->position();
    const int before = Pile().Count();
    const ZoneConfig* zone = Hub()->CurrentZoneConfig();
    // AddMoney takes an amount and not a number of bundles: 6 bundles in a zone of 10000 a bundle
    // are passed as 60000.
    Hub()->CheckoutSite()->AddMoney(bundles * zone->MoneyAmountPerUnitItem, above);
    // Counted against the earlier content, so the pile may be filled more than once. A failed
    // ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(StepUntil(60 * 5, [&] { return Pile().Count() == before + bundles; })) << Pile().Count();
    Step(60);
  }
  // Null when there is no main camera or it carries no brain, so a comparison with an expected
  // camera fails instead of crashing.
  platform::VirtualCamera* LiveCamera() const {
    platform::Camera* camera = platform::Camera::main();
    auto* brain = camera != nullptr ? camera->gameObject().GetComponent<platform::CameraBrain>() : nullptr;
    return brain != nullptr ? brain->ActiveVirtualCamera() : nullptr;
  }
  // Chases the thief until it is caught; false when it got away.
  bool ChaseThief(float maxSeconds) {
    ThiefController* first = Thief();
    if (first == nullptr) return false;
    // The thief may be destroyed while the keeper walks, so from here on the loop and the hook go
    // through the Ref.
    const platform::Ref<ThiefController> thief(first);
    bool caught = false;
    // The catch is looked for from this per-frame hook because it can happen in the middle of a
    // walk, between two rounds of the loop below.
    everyFrame = [&] {
      if (const ThiefController* t = thief.Get(); t != nullptr && t->CatchCount() > 0) caught = true;
    };
    // 20 seconds make 80 rounds. Each round aims at the thief's position of that moment, so the
    // keeper corrects its course four times a second.
    const int rounds = static_cast<int>(maxSeconds / 0.25f);
    for (int i = 0; i < rounds && !caught && thief.Get() != nullptr; ++i) {
      WalkTo(thief->transform().position(), 0.25f, 0.2f);
    }
    // The hook captures locals of this function by reference and must be cleared before they go
    // out of scope.
    everyFrame = nullptr;
    return caught;
  }
};

TEST_F(ThiefPlayTest, AMoneyThiefTakesTwentyOfThirtyBundlesHoldsTheStickAndTheKeeperGetsExactlyThemBack) {
  SaveBuilder save;
  // One lion alone: nothing for an animal thief, so the money thief it is.
  save.ProgressLevel(6).TutorialFinished().Enclosure(1100, 1).Store();
  ASSERT_TRUE(LaunchZone(save));
  FillPile(30);
  // Equal bounds turn the random wait into a fixed two seconds. They are set while the level is
  // still 6, before the next line starts the schedule, so its first wait already uses them.
  Hub()->config->ThiefSpawnDurationMinMax = {2.0f, 2.0f};
  Hub()->Data().UpdateUnlockProgress(7);  // the thieves' level
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return Thief() != nullptr; })) << "the short period brought a thief";
  auto* thief = dynamic_cast<MoneyThiefController*>(Thief());
  ASSERT_NE(thief, nullptr);
  Hub()->config->ThiefSpawnDurationMinMax = {600.0f, 600.0f};  // no second one during this test
  // Tells when the object is destroyed. The plain thief pointer may be used only as long as this
  // Ref is not null.
  const platform::Ref<platform::GameObject> thiefObject(&thief->gameObject());
  EXPECT_EQ(thief->CurrentPhase(), Phase::Introduction);
  EXPECT_FALSE(Hub()->TrySpawnThief()) << "no second thief while one is about";

  // The introduction: the camera on the thief, the stick locked, nobody can touch it.
  Step(30);
  platform::VirtualCamera* thiefCam = thief->vCamFollow->GetComponent<platform::VirtualCamera>();
  EXPECT_EQ(LiveCamera(), thiefCam) << "the camera follows the thief";
  EXPECT_FALSE(Hub()->IsJoystickInputOn());
  // The attempted walk must time out and leave the keeper where it was. Its 1.5 s also carry the
  // introduction on, so about 2.5 s have passed when the theft is checked.
  const platform::Vector3 keeperAt = PlayerTransform().position();
  EXPECT_FALSE(WalkTo(thief->transform().position(), 1.5f)) << "the stick does nothing";
  EXPECT_LT(glm::distance(PlayerTransform().position(), keeperAt), 0.01f);
  Step(30);
  // Twenty is the most it takes here: of 30 bundles it leaves 10, while the coast test's pile of 6
  // is emptied.
  EXPECT_EQ(thief->StolenBundleCount(), 20);
  EXPECT_EQ(Pile().Count(), 10) << "ten are left on the pile";
  // Kept in a local because the thief no longer exists when the wallet is compared at the end.
  const int stolen = thief->StolenValue();
  EXPECT_EQ(stolen, 20 * Hub()->CurrentZoneConfig()->MoneyAmountPerUnitItem) << "twenty full bundles";

  ASSERT_TRUE(StepUntil(60 * 3, [&] { return thief->CurrentPhase() == Phase::Escaping; }));
  EXPECT_TRUE(Hub()->IsJoystickInputOn());
  EXPECT_TRUE(PlayerController::Current()->IsInThiefMode());
  EXPECT_NE(LiveCamera(), thiefCam) << "the camera is back on the keeper";

  // Taken after the theft and before the chase, so the difference at the end is what the catch
  // brings in.
  const int before = Money();
  ASSERT_TRUE(ChaseThief(20.0f)) << "the keeper catches it";
  // Read before waiting for the object to go: a caught thief stays around while it falls.
  EXPECT_EQ(thief->CatchCount(), 1);
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return thiefObject.Get() == nullptr; })) << "it falls and is gone";
  // Gives the returned money time to reach the wallet after the thief has gone.
  Stand(1.5f);
  EXPECT_EQ(Money(), before + stolen) << "exactly what it stole comes back";
  EXPECT_EQ(Hub()->CurrentActiveThief(), nullptr);
  EXPECT_FALSE(PlayerController::Current()->IsInThiefMode());
  EXPECT_TRUE(Hub()->IsJoystickInputOn());
}

TEST_F(ThiefPlayTest, InTheCoastBundlesOfTenThousandComeBackAtTheirValueAndASecondTouchCountsForNothing) {
  SaveBuilder save;
  save.InZone(2).ProgressLevel(45).TutorialFinished().Enclosure(3100, 1).Store();
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_EQ(Hub()->CurrentZoneConfig()->MoneyAmountPerUnitItem, 10000);
  FillPile(6);
  // Asks for the thief directly, without the schedule's wait. The lone lion rules out an animal
  // thief, so the cast below can expect the money kind.
  ASSERT_TRUE(Hub()->TrySpawnThief());
  auto* thief = dynamic_cast<MoneyThiefController*>(Thief());
  ASSERT_NE(thief, nullptr);
  const platform::Ref<platform::GameObject> thiefObject(&thief->gameObject());
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return thief->CurrentPhase() == Phase::Escaping; }));
  EXPECT_EQ(thief->StolenBundleCount(), 6) << "all there was";
  EXPECT_EQ(thief->StolenValue(), 60000);

  // Two catchers in the same pass: only the first has it.
  const int before = Money();
  PlayerController& keeper = *PlayerController::Current();
  // No frame runs between the two calls, so the second one meets a thief that is caught but still
  // exists. Were it counted too, the wallet would gain 120000 instead of 60000.
  thief->OnCatched(keeper);
  thief->OnCatched(keeper);
  EXPECT_EQ(thief->CatchCount(), 1);
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return thiefObject.Get() == nullptr; }));
  Stand(1.5f);
  EXPECT_EQ(Money(), before + 60000) << "six bundles of ten thousand, once";
}

TEST_F(ThiefPlayTest, AThiefThatReachesItsEscapePointTakesTheMoneyAndLeavesTheKeeperFree) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 1).Store();
  ASSERT_TRUE(LaunchZone(save));
  FillPile(5);
  ASSERT_TRUE(Hub()->TrySpawnThief());
  ThiefController* thief = Thief();
  const platform::Ref<platform::GameObject> thiefObject(&thief->gameObject());
  const int before = Money();
  // Nobody moves the keeper, so the thief gets through its introduction and its whole run within
  // the 40 seconds.
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return thiefObject.Get() == nullptr; })) << "it runs off";
  // The loss shows on the pile, which goes from 5 bundles to 0. The wallet was not touched by the
  // theft, so it stays as it was.
  EXPECT_EQ(Money(), before);
  EXPECT_EQ(Pile().Count(), 0);
  EXPECT_FALSE(PlayerController::Current()->IsInThiefMode());
  EXPECT_TRUE(Hub()->IsJoystickInputOn());
  EXPECT_EQ(Hub()->CurrentActiveThief(), nullptr);
}

TEST_F(ThiefPlayTest, TheScheduleWaitsOutACameraFocusAndSpawnsOnceItEnds) {
  SaveBuilder save;
  save.ProgressLevel(6).TutorialFinished().Enclosure(1100, 1).Store();
  ASSERT_TRUE(LaunchZone(save));
  FillPile(5);
  IFocusGuide* guide = IFocusGuide::Current();
  ASSERT_NE(guide, nullptr);
  // Starts a camera focus on the checkout. The two frames that follow let the session become
  // active before the schedule is set going.
  guide->RegisterFocusTarget({.FocusTarget = &Find("Checkout")->transform()});
  Step(2);
  ASSERT_TRUE(guide->HasActiveFocusSession());
  Hub()->config->ThiefSpawnDurationMinMax = {1.0f, 1.0f};
  // Raised only once the focus is running, so that the schedule's one-second wait runs out while
  // the camera is still busy.
  Hub()->Data().UpdateUnlockProgress(7);
  const float focusStart = platform::Time::time();
  bool spawnedDuringFocus = false;
  ASSERT_TRUE(StepUntil(60 * 30, [&] {
    // Watched in each frame and remembered, since looking only at the end could not tell when the
    // thief came.
    if (guide->HasActiveFocusSession() && Hub()->CurrentActiveThief() != nullptr) spawnedDuringFocus = true;
    return !guide->HasActiveFocusSession();
  }));
  // Without this the test could pass for the wrong reason: had the focus ended before the first
  // wait, no thief would have been due during it.
  ASSERT_GT(platform::Time::time() - focusStart, 1.5f) << "the focus outlasted the schedule's first wait";
  EXPECT_FALSE(spawnedDuringFocus);
  // The retry interval of 5 s plus one second of margin.
  EXPECT_TRUE(StepUntil(60 * 6, [&] { return Hub()->CurrentActiveThief() != nullptr; }))
      << "the schedule looks again within 5 s";
}

// The spawn gate: who may come, and when nobody does.
struct ThiefGateCase {
  // Also becomes the name of the generated test, so it must be unique and made of letters and
  // digits.
  const char* name;
  int lionAnimals;
  int cheetahAnimals;  // 0: no cheetah enclosure
  int pileBundles;
  bool thiefMode;
  bool popup;
  bool spawns;
  // Read only for cases with spawns set. The others return before the kind is looked at.
  bool animalThief;  // the kind that comes, when only one can
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const ThiefGateCase& c, std::ostream* out) { *out << c.name; }

class ThiefSpawnGateTest : public ThiefPlayTest, public testing::WithParamInterface<ThiefGateCase> {};

TEST_P(ThiefSpawnGateTest, SpawnsOnlyWhenSomethingCanBeStolenAndNothingHoldsItBack) {
  const ThiefGateCase& c = GetParam();
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, c.lionAnimals);
  // Zero cheetahs leave the enclosure out altogether, while zero lions still give a lion
  // enclosure, only an empty one.
  if (c.cheetahAnimals > 0) save.Enclosure(1101, c.cheetahAnimals);
  save.Store();
  ASSERT_TRUE(LaunchZone(save));
  if (c.pileBundles > 0) FillPile(c.pileBundles);
  if (c.thiefMode) PlayerController::Current()->ToggleThiefMode(true);
  // Raised just for the one attempt and lowered straight after it, before the early return, so
  // neither branch goes on under a popup.
  Hub()->IsPopupShowing = c.popup;
  EXPECT_EQ(Hub()->TrySpawnThief(), c.spawns);
  Hub()->IsPopupShowing = false;
  if (!c.spawns) {
    EXPECT_EQ(Hub()->CurrentActiveThief(), nullptr);
    // A refused spawn leaves no thief whose kind could be checked.
    return;
  }
  ThiefController* thief = Thief();
  ASSERT_NE(thief, nullptr);
  EXPECT_EQ(thief->Type() == ThiefType::Animal, c.animalThief);
}

// The first three cases share one save and pile, and differ only in the condition that blocks the
// spawn. The last four show that animals are counted over the whole zone: a total of one is
// spared, while two may be robbed whether they share a pen or live in two. A money case has a
// single lion, so the kind that comes is certain.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThiefSpawnGateTest,
    testing::Values(ThiefGateCase{"MoneyOnThePile", 1, 0, 3, false, false, true, false},
                    ThiefGateCase{"InThiefMode", 1, 0, 3, true, false, false, false},
                    ThiefGateCase{"UnderAPopup", 1, 0, 3, false, true, false, false},
                    ThiefGateCase{"NothingToSteal", 0, 0, 0, false, false, false, false},
                    ThiefGateCase{"OneAnimalPenIsSpared", 1, 0, 0, false, false, false, false},
                    ThiefGateCase{"TwoAnimalsInOnePen", 2, 0, 0, false, false, true, true},
                    ThiefGateCase{"TwoPensOfOne", 1, 1, 0, false, false, true, true}),
    [](const testing::TestParamInfo<ThiefGateCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Follows the lion count in two places: the saved data and the live enclosure. A theft or a return
// has to change both, so several tests check the pair.
class AnimalThiefPlayTest : public ThiefPlayTest {
 protected:
  // Needs enclosure 1100 in the save, as at() throws for a missing key. It does not need that
  // enclosure's zone to be loaded.
  int SavedLions() const { return Hub()->Data().zooSiteDataLookup.at(1100)->AnimalCount; }
  // Searches the sites of the loaded zone, so it gives null when enclosure 1100 is not among them.
  IZooSite* Lions() const {
    for (IZooSite* site : Hub()->AllZooSites()) {
      if (site->ZooSiteID().Value.Value() == 1100) return site;
    }
    return nullptr;
  }
};

TEST_F(AnimalThiefPlayTest, TheGuardRunsDownAnAnimalThiefAndTheLionGoesBack) {
  SaveBuilder save;
  save.ProgressLevel(19).TutorialFinished().Enclosure(1100, 2).StaffRoom(StaffType::Security, 1602, 1).Store();
  ASSERT_TRUE(LaunchZone(save));
  Step(60);
  auto* room = Find("StaffSecurity")->GetComponent<StaffSite>();
  ASSERT_NE(room, nullptr);
  const std::vector<Tamberlin::Staff::StaffController*> staff = room->StaffControllers();
  ASSERT_EQ(staff.size(), 1u) << "the security room sent its guard";
  auto* hired = dynamic_cast<Tamberlin::Staff::Security::SecurityStaffController*>(staff.front());
  ASSERT_NE(hired, nullptr);
  const platform::Ref<Tamberlin::Staff::Security::SecurityStaffController> guard(hired);
  // Noted before anything happens, for comparison with the speed under the buff at the end.
  const float guardSpeed = guard->Agent()->speed();

  // No bundles were laid and there are two lions, so only the animal thief can come.
  ASSERT_TRUE(Hub()->TrySpawnThief());
  auto* thief = dynamic_cast<AnimalThiefController*>(Thief());
  ASSERT_NE(thief, nullptr) << "no money on the pile: the animal thief";
  EXPECT_EQ(thief->TargetZooSite(), Lions());
  const platform::Ref<platform::GameObject> thiefObject(&thief->gameObject());
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return thief->HoldsStolenAnimal(); }));
  // The count falls from 2 to 1 as soon as the thief holds the lion, while its escape is still
  // ahead.
  EXPECT_EQ(SavedLions(), 1) << "the loss is saved at once";
  EXPECT_EQ(Lions()->AnimalCount(), 1);
  EXPECT_EQ(thief->HandContainer()->Count(), 1) << "the lion rides in its crate";

  ASSERT_TRUE(StepUntil(60 * 5, [&] { return thief->CurrentPhase() == Phase::Escaping; }));
  // Stops on a catch or on the thief's disappearance. The null check comes first, so the thief
  // pointer is not followed once its object is gone.
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return thiefObject.Get() == nullptr || thief->CatchCount() > 0; }));
  // Tells the two outcomes of the wait apart: a caught thief still exists for a while, whereas one
  // that escaped is already destroyed.
  ASSERT_NE(thiefObject.Get(), nullptr) << "caught, not escaped";
  EXPECT_EQ(guard->CurrentStateType(), Tamberlin::Staff::Security::SecurityStaffStateType::CatchThief);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return thiefObject.Get() == nullptr; }));
  // The return is checked after the thief has gone, in the save and in the enclosure alike.
  EXPECT_EQ(SavedLions(), 2) << "the lion is back";
  EXPECT_EQ(Lions()->AnimalCount(), 2);
  ASSERT_TRUE(StepUntil(60, [&] {
    return guard->CurrentStateType() == Tamberlin::Staff::Security::SecurityStaffStateType::Idle;
  }));

  // Upgrades and the speed-up leave the guard's pace alone.
  Hub()->BuffStaffSpeedupState = true;
  // The flag is already set when the buff is announced, so whoever recalculates speeds in response
  // finds the buff on.
  Hub()->Data().OnBuffApplied(BuffType::StaffSpeedup);
  Step(2);
  // The guard's speed has to equal the one noted at the start, before the thief came.
  EXPECT_FLOAT_EQ(guard->Agent()->speed(), guardSpeed);
  Hub()->BuffStaffSpeedupState = false;
}

TEST_F(AnimalThiefPlayTest, TheGuardReAimsTwiceASecondAheadOfTheThiefAndAStandbyRequestEndsTheChaseAtOnce) {
  using Tamberlin::Staff::Security::CatchThiefState;
  using Tamberlin::Staff::Security::SecurityStaffController;
  using Tamberlin::Staff::Security::SecurityStaffStateType;
  SaveBuilder save;
  save.ProgressLevel(19).TutorialFinished().Enclosure(1100, 2).StaffRoom(StaffType::Security, 1602, 1).Store();
  ASSERT_TRUE(LaunchZone(save));
  Step(60);
  const std::vector<Tamberlin::Staff::StaffController*> staff =
      Find("StaffSecurity")->GetComponent<StaffSite>()->StaffControllers();
  ASSERT_EQ(staff.size(), 1u);
  const platform::Ref<SecurityStaffController> guard(dynamic_cast<SecurityStaffController*>(staff.front()));
  ASSERT_NE(guard.Get(), nullptr);
  ASSERT_TRUE(Hub()->TrySpawnThief());
  const platform::Ref<platform::GameObject> thiefObject(Hub()->CurrentActiveThief());
  ThiefController* thief = Thief();
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return thief->CurrentPhase() == Phase::Escaping; }));
  ASSERT_EQ(guard->CurrentStateType(), SecurityStaffStateType::CatchThief);
  // Borrowed from the guard's state machine. It is read only while the chase lasts, and not after
  // the standby request below.
  const auto* chase = dynamic_cast<const CatchThiefState*>(guard->StateMachine()->CurrentState());
  ASSERT_NE(chase, nullptr);

  // Every half second: the agent heads for where the thief will be 0.3 s on.
  const int before = chase->PathUpdates();
  platform::Vector3 aimed{0.0f};
  int checked = 0;
  // Sixty frames are one second, which holds two re-aims half a second apart.
  for (int frame = 0; frame < 60 && thief->CatchCount() == 0; ++frame) {
    const int updates = chase->PathUpdates();
    // Both values are taken before the step, because the guard re-aims during it. A changed update
    // count afterwards marks the frame in which the destination was set anew.
    const platform::Vector3 ahead = thief->SampleFuturePosition(CatchThiefState::LookAhead);
    Step();
    if (chase->PathUpdates() != updates) {
      aimed = guard->Agent()->destination();
      // Compared on the ground plane only, with the heights left out. The tolerance covers the
      // thief's movement between the sample and the guard's own reading.
      EXPECT_LT(glm::distance(glm::vec2(aimed.x, aimed.z), glm::vec2(ahead.x, ahead.z)), 0.35f)
          << "aimed ahead of the thief, not at it";
      ++checked;
    }
  }
  // A catch would have cut the loop short, and the two counts below would no longer cover a full
  // second.
  ASSERT_EQ(thief->CatchCount(), 0) << "still running after a second";
  EXPECT_EQ(chase->PathUpdates() - before, 2) << "twice in a second";
  EXPECT_EQ(checked, 2);

  guard->RequestStandbyState();
  // The flag falls within the call itself, with no frame in between. The state is checked later,
  // once the thief has left the zone.
  EXPECT_FALSE(guard->IsFollowingThief) << "the chase stops at once";
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return thiefObject.Get() == nullptr; }));
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return guard->CurrentStateType() == SecurityStaffStateType::Standby; }))
      << "off to standby once the thief is gone";
}

TEST_F(AnimalThiefPlayTest, QuittingMidChaseKeepsTheAnimal) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 2).Store();
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_TRUE(Hub()->TrySpawnThief());
  auto* thief = dynamic_cast<AnimalThiefController*>(Thief());
  ASSERT_NE(thief, nullptr);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return thief->CurrentPhase() == Phase::Escaping; }));
  // Confirms that the theft is in the save before quitting. Otherwise the count of 2 after the
  // relaunch would show nothing.
  ASSERT_EQ(SavedLions(), 1);
  // Ends the session and starts it again from its save. The thief pointer belongs to the old
  // session and must not be used afterwards.
  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(SavedLions(), 2) << "the lion was put back before the last save";
  EXPECT_EQ(Lions()->AnimalCount(), 2);
}

TEST_F(AnimalThiefPlayTest, ChangingZoneMidChaseKeepsTheAnimal) {
  SaveBuilder save;
  save.ProgressLevel(21).TutorialFinished().UnlockZone(1).Enclosure(1100, 2).Store();
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_TRUE(Hub()->TrySpawnThief());
  auto* thief = dynamic_cast<AnimalThiefController*>(Thief());
  ASSERT_NE(thief, nullptr);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return thief->CurrentPhase() == Phase::Escaping; }));
  ASSERT_EQ(SavedLions(), 1);
  Hub()->LoadZoneScene(GameplayManager::GameplayScene::Herbivore);
  ASSERT_TRUE(StepUntilZonePlayable(1));
  // Read from the saved data, because the lion enclosure is not among the sites of the zone that
  // is now loaded.
  EXPECT_EQ(Hub()->Data().zooSiteDataLookup.at(1100)->AnimalCount, 2) << "the lion waits in the savanna";
}

TEST_F(AnimalThiefPlayTest, AnAnimalThiefThatEscapesTakesTheLionForGood) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 2).Store();
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_TRUE(Hub()->TrySpawnThief());
  const platform::Ref<platform::GameObject> thiefObject(Hub()->CurrentActiveThief());
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return thiefObject.Get() == nullptr; }));
  EXPECT_EQ(SavedLions(), 1);
  // The same relaunch that gives the lion back in the middle of a chase must not do so after a
  // finished escape.
  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(SavedLions(), 1) << "an escape is the one way to lose it";
}

TEST_F(AnimalThiefPlayTest, EveryPenWithAnimalsMayBeRobbedAndAnEmptyOneNever) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 2).Enclosure(1101, 3).Enclosure(1102, 0).Store();
  ASSERT_TRUE(LaunchZone(save));
  std::map<int, int> drawn;
  for (int i = 0; i < 300; ++i) {
    // Only picks a pen and takes no animal, so 300 draws in a row meet the same three pens.
    const IZooSite* target = Hub()->FindZooSiteForTheft();
    ASSERT_NE(target, nullptr) << "draw " << i;
    ++drawn[target->ZooSiteID().Value.Value()];
  }
  // count() looks the key up without inserting it, which operator[] would do.
  EXPECT_EQ(drawn.count(1102), 0u) << "the empty fennec pen";
  // One draw among equals: each of the two pens about half the time.
  EXPECT_GT(drawn[1100], 100);
  // With equal chances about 150 draws fall to each pen, with a standard deviation near 9. The
  // limit of 100 is more than five deviations lower, so chance will practically never break it.
  EXPECT_GT(drawn[1101], 100);
}

}  // namespace
