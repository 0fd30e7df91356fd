/*
 * Runs lions in a small pen and checks their round from hunger through the cage to the meal, along
 * with wandering, poo and animation. A test first changes the shared animal, site or record data,
 * then builds the pen from it, and finally steps the scene until a state shows up or a step budget
 * runs out. Budgets are written as 60 times a number of seconds. Where a state may pass quickly, a
 * test notes it during the stepping instead of looking at the end.
 */
#include "agents/animal/AnimalController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "agents/animal/IdleState.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/ZooPenScene.h"

using platform::Vector3;
using Tamberlin::Animal::AnimalAnimationType;
using Tamberlin::Animal::AnimalController;
using Tamberlin::Animal::AnimalStateType;
using Tamberlin::Animal::IdleState;

namespace {

class AnimalControllerTest : public testing_support::ZooPenScene {
 protected:
  // A hungry-prone lion: short stamina, quick meals, no poo unless asked.
  void Hungry(float stamina = 0.5f) {
    LionAnimal().StaminaDuration = stamina;
    LionAnimal().EatDuration = 0.3f;
    // Equal ends leave no spread in the idle pause, so the time before hunger stays predictable.
    LionAnimal().WanderIdleDurationMinMax = {0.5f, 0.5f};
  }
  // Every watched animal appends to the same list, which does not tell them apart, so the tests
  // here watch one lion each.
  void Watch(AnimalController& animal) {
    subscriptions.push_back(
        animal.StateObservable().Observe().Subscribe([this](AnimalStateType s) { recorded.push_back(s); }));
  }
  std::vector<platform::rx::Disposable> subscriptions;
  std::vector<AnimalStateType> recorded;
};

TEST_F(AnimalControllerTest, WithAnEmptyTroughTheAnimalWalksToItsCageHidesAndComesOutWithinTwoSecondsOfFood) {
  Hungry();
  ZooSite& pen = MakePen({.animals = 1});
  AnimalController& lion = AnimalAt(pen, 0);
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return lion.State() == AnimalStateType::PreHungry; }));
  EXPECT_TRUE(lion.IsVisibleToVisitor()) << "still seen on its way to the cage";
  // The walk animation starts only once the turn is over, so this has to be read right on entering
  // PreHungry.
  EXPECT_EQ(lion.LastAnimation(), AnimalAnimationType::IdleA) << "turning first";
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return lion.LastAnimation() == AnimalAnimationType::WalkLow; }))
      << "walks low to the cage";
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return lion.State() == AnimalStateType::Hungry; }));
  EXPECT_FALSE(lion.IsVisibleToVisitor());
  EXPECT_FALSE(lion.IsShown());
  EXPECT_LT(glm::distance(lion.transform().position(), lion.CagePoint()->position()), 0.01f);

  Food(pen);
  const float fed = platform::Time::time();
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return lion.State() == AnimalStateType::Eat; }));
  // State is looked at between steps, so two steps of 1/60 second are allowed on top of the two
  // seconds: about 2.033.
  EXPECT_LE(platform::Time::time() - fed, 2.0f + 2.0f / 60.0f);
  EXPECT_TRUE(lion.IsShown());
  // The slack of 0.05 is three steps at 60 per second, for what the timer may have counted down by
  // now.
  EXPECT_GE(lion.PooTimer(), AnimalController::PooPauseAfterHunger - 0.05f) << "no poo right after coming out";
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return lion.State() == AnimalStateType::Idle; }));
  EXPECT_TRUE(pen.FoodContainer()->IsEmpty()) << "the meal is eaten";
  EXPECT_EQ(pen.ReservedEatPointCount(), 0) << "the slot is given back";
}

TEST_F(AnimalControllerTest, FoodDroppedWhileItWalksToTheCageSendsItStraightToEat) {
  Hungry();
  ZooSite& pen = MakePen({.animals = 1});
  AnimalController& lion = AnimalAt(pen, 0);
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return lion.State() == AnimalStateType::PreHungry; }));
  // Watching begins when the walk to the cage has started, so a Hungry entry in the list would
  // mean it reached the cage and hid.
  Watch(lion);
  Food(pen);
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return lion.State() == AnimalStateType::Eat; }));
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), AnimalStateType::Hungry), 0) << "never hid";
  // The slot is still held during the meal; it is given back afterwards.
  EXPECT_EQ(pen.ReservedEatPointCount(), 1);
}

TEST_F(AnimalControllerTest, OfTwoHungryAnimalsAtOneServedSlotOneComesOutAndTheOtherWaitsAgain) {
  Hungry();
  Lion().MaxAnimalCount = 2;
  ZooSite& pen = MakePen({.animals = 2});
  AnimalController& first = AnimalAt(pen, 0);
  AnimalController& second = AnimalAt(pen, 1);
  ASSERT_TRUE(StepUntil(
      60 * 15, [&] { return first.State() == AnimalStateType::Hungry && second.State() == AnimalStateType::Hungry; }));
  EXPECT_TRUE(pen.cageThoughtBubbleController->IsVisible()) << "every animal hungry";
  Food(pen);  // one slot for two
  // A value of -1 means not seen eating yet. The test for a negative value below keeps the first
  // moment and ignores later steps.
  float out[2] = {-1.0f, -1.0f};
  const float fed = platform::Time::time();
  StepUntil(60 * 3, [&] {
    if (out[0] < 0.0f && first.State() == AnimalStateType::Eat) out[0] = platform::Time::time() - fed;
    if (out[1] < 0.0f && second.State() == AnimalStateType::Eat) out[1] = platform::Time::time() - fed;
    // Returning false uses up the whole three seconds, so a second animal coming out late would
    // still be counted. The moments are noted along the way because a meal of 0.3 seconds can be
    // over before the window ends.
    return false;
  });
  const int ate = (out[0] >= 0.0f ? 1 : 0) + (out[1] >= 0.0f ? 1 : 0);
  EXPECT_EQ(ate, 1) << "one trough slot feeds one animal";
  EXPECT_EQ(first.State() == AnimalStateType::Hungry || second.State() == AnimalStateType::Hungry, true)
      << "the other went back to waiting";
  EXPECT_FALSE(pen.cageThoughtBubbleController->IsVisible()) << "one animal is out";
}

TEST_F(AnimalControllerTest, TwoHungryAnimalsAtTwoServedSlotsComeOutAtDifferentMomentsWithinTwoSeconds) {
  Hungry();
  Lion().MaxAnimalCount = 2;
  Record().FoodContainerSlotCount = 2;
  ZooSite& pen = MakePen({.animals = 2});
  AnimalController& first = AnimalAt(pen, 0);
  AnimalController& second = AnimalAt(pen, 1);
  ASSERT_TRUE(StepUntil(
      60 * 15, [&] { return first.State() == AnimalStateType::Hungry && second.State() == AnimalStateType::Hungry; }));
  Food(pen);
  Food(pen);
  float out[2] = {-1.0f, -1.0f};
  const float fed = platform::Time::time();
  StepUntil(60 * 3, [&] {
    if (out[0] < 0.0f && first.State() == AnimalStateType::Eat) out[0] = platform::Time::time() - fed;
    if (out[1] < 0.0f && second.State() == AnimalStateType::Eat) out[1] = platform::Time::time() - fed;
    // Stops on the step in which the second animal is first seen eating, so the reservation count
    // below is read before that animal's slot goes back.
    return out[0] >= 0.0f && out[1] >= 0.0f;
  });
  for (float t : out) {
    // An animal that stayed in keeps its -1 and fails here.
    EXPECT_GE(t, 0.0f) << "both come out";
    EXPECT_LE(t, 2.0f + 2.0f / 60.0f);
  }
  // Both moments are taken from the same per-step clock, so animals leaving in the same step would
  // give equal values.
  EXPECT_NE(out[0], out[1]) << "each after its own pause";
  EXPECT_EQ(pen.ReservedEatPointCount(), 2);
}

TEST_F(AnimalControllerTest, WanderTargetsNeverRepeatWithTwoOrMorePointsAndAPenWithoutPointsKeepsItsAnimalStill) {
  struct Case {
    int current;
    int count;
    std::set<int> allowed;
  };
  // Each case holds the current index, the number of points and the results allowed. No points
  // gives -1, and a single point may repeat. From index 2 of 4 the answer is 0, 1 or 3. In the
  // last case the current index 5 lies beyond the three points, and only 0 and 1 are accepted.
  const Case cases[] = {{0, 0, {-1}}, {0, 1, {0}}, {0, 2, {1}}, {1, 2, {0}}, {2, 4, {0, 1, 3}}, {5, 3, {0, 1}}};
  for (const Case& c : cases) {
    // Repeated because the answer may differ from call to call. Each draw must lie in the allowed
    // set, but the test does not demand that every allowed value turns up.
    for (int draw = 0; draw < 40; ++draw) {
      const int next = IdleState::NextIdlePointIndex(c.current, c.count);
      EXPECT_TRUE(c.allowed.contains(next)) << c.current << " of " << c.count << " gave " << next;
    }
  }

  LionAnimal().WanderIdleDurationMinMax = {0.2f, 0.2f};
  ZooSite& pen = MakePen({.animals = 1, .idlePoints = 0});
  AnimalController& lion = AnimalAt(pen, 0);
  const Vector3 start = lion.transform().position();
  Advance(2.0f);
  EXPECT_EQ(lion.State(), AnimalStateType::Idle);
  EXPECT_FALSE(lion.IsMoving());
  EXPECT_EQ(lion.transform().position(), start) << "nowhere to go: it stands";
  for (float v : {start.x, start.y, start.z}) EXPECT_FALSE(std::isnan(v));
}

TEST_F(AnimalControllerTest, ASingleIdlePointIsWalkedToAgainAndEveryMoveIsAStraightLineAtTwoUnitsPerSecond) {
  LionAnimal().WanderIdleDurationMinMax = {8.0f, 8.0f};  // one wander, then time to measure
  ZooSite& pen = MakePen({.animals = 1, .idlePoints = 1});
  AnimalController& lion = AnimalAt(pen, 0);
  platform::Transform& target = *pen.animalSiteConfigs[0].IdlePoints[0].Get();
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return glm::distance(lion.transform().position(), target.position()) < 0.01f; }));
  // From a point away from it, the walk takes its distance / 2 seconds (plus the turns).
  lion.transform().SetPosition(target.position() + Vector3(0.0f, 0.0f, -3.0f));
  lion.BeginMoveTo(target, {}, false);
  // Already facing it: the turn is over at once, then the walk.
  ASSERT_TRUE(StepUntil(60, [&] { return lion.LastAnimation() == AnimalAnimationType::Walk; }));
  // One step into the walk, so the measured second holds no turning.
  Step();
  const Vector3 halfway = lion.transform().position();
  EXPECT_LT(std::abs(halfway.x - target.position().x), 0.01f) << "no sideways step";
  Advance(1.0f);
  const float walked = glm::distance(halfway, lion.transform().position());
  // Three units at 2 per second take 1.5 seconds, so the lion is still walking when the measured
  // second ends, after about 2 units. The tolerance of 0.15 is 4.5 steps of 2/60 unit.
  EXPECT_NEAR(walked, AnimalController::MoveSpeed * 1.0f, 0.15f);
}

TEST_F(AnimalControllerTest, AMealAtASlotWithoutAnEatPointEndsAsAFailureAndTheSlotIsNeverReserved) {
  Hungry();
  Record().FoodContainerSlotCount = 3;
  Lion().FoodContainerMaxCapacity = 3;
  ZooSite& pen = MakePen({.animals = 1, .places = 2});
  AnimalController& lion = AnimalAt(pen, 0);
  int done = 0;
  int failed = 0;
  // The pen has two places, so valid eat points are 0 and 1. Slot 2 is the first one past them and
  // -1 lies below the range; both must report failure and not completion.
  lion.BeginEat(
      2, [&] { ++done; }, [&] { ++failed; });
  lion.BeginEat(
      -1, [&] { ++done; }, [&] { ++failed; });
  Advance(2.0f);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(done, 0);
  // Food only beyond the eat points: the lion is not stranded in front of it.
  auto& trough = static_cast<SlotItemContainer&>(*pen.FoodContainer());
  // The record and the site both ask for three, yet the trough is limited to the two places that
  // have an eat point.
  EXPECT_EQ(trough.Capacity(), 2);
  // After the failed meals the lion still follows its normal round and ends up waiting in the
  // cage.
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return lion.State() == AnimalStateType::Hungry; }));
  EXPECT_EQ(pen.ReservedEatPointCount(), 0);
}

TEST_F(AnimalControllerTest, AReservedSlotWhoseEatPointIsGoneEndsTheMealAndGivesTheSlotBack) {
  Hungry();
  ZooSite& pen = MakePen({.animals = 1});
  AnimalController& lion = AnimalAt(pen, 0);
  // Removed after the pen is built, so the trough still has its slot and takes the food while the
  // place to eat from is gone.
  platform::Destroy(pen.animalSiteConfigs[0].EatPoint->gameObject());
  Watch(lion);
  Food(pen);
  Step();
  // The predicate serves as a check on each step; returning false keeps it going for the full
  // three seconds.
  StepUntil(60 * 3, [&] {
    EXPECT_NE(lion.State(), AnimalStateType::Eat) << "never stuck in the meal";
    EXPECT_EQ(pen.ReservedEatPointCount(), 0) << "the slot is free again";
    return false;
  });
  // Each try ends at once and the animal wanders on (the machine publishes
  // only where a transition ends).
  EXPECT_GE(std::count(recorded.begin(), recorded.end(), AnimalStateType::Idle), 4) << "it tries after each stamina";
  EXPECT_EQ(std::count(recorded.begin(), recorded.end(), AnimalStateType::PreHungry), 0) << "food is there";
  EXPECT_EQ(pen.FoodContainer()->Count(), 1) << "the food stays for a place that works";
}

TEST_F(AnimalControllerTest, PooFallsOnItsTimerIntoThePenAndAFullPooAreaKeepsTheTimerCycling) {
  // Equal ends fix the interval at half a second, so the area fills at a steady pace.
  LionAnimal().PooReleaseDurationMinMax = {0.5f, 0.5f};
  ZooSite& pen = MakePen({.animals = 1});
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return pen.HasPoo(); }));
  Step(2);
  EXPECT_FALSE(pen.IsSatisfying());
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return pen.PooContainer()->IsFull(); }));
  const int full = pen.PooContainer()->Count();
  // Two seconds cover about four more timer rounds, none of which may add to the full area.
  Advance(2.0f);
  const std::vector<PickupableItem*> loose = platform::FindObjectsOfType<PickupableItem>();
  EXPECT_EQ(pen.PooContainer()->Count(), full);
  // Counts items in the whole scene, so poo dropped outside the container would show up as well.
  // No food is served in this test, which keeps the two numbers comparable.
  EXPECT_EQ(static_cast<int>(loose.size()), full) << "no poo beyond the full area";
}

TEST_F(AnimalControllerTest, TheAnimatorGetsTheSevenTriggers) {
  LionAnimal().IdleVariantDurationMinMax = {100.0f, 100.0f};  // the animal itself stays quiet
  // Without idle points the lion has nowhere to walk, so no wander animation gets in between the
  // ones played here.
  ZooSite& pen = MakePen({.animals = 1, .idlePoints = 0});
  Step(2);
  AnimalController& lion = AnimalAt(pen, 0);
  ASSERT_NE(lion.animalAnimator.Get(), nullptr) << "the model's animator";
  platform::Animator& animator = *lion.animalAnimator.Get();
  // Listed in the numeric order of AnimalAnimationType, because the loop casts its counter to that
  // enum and uses the same number for the trigger name.
  const char* expectedStates[] = {"Idle", "Idle B", "Idle C", "Stride", "Feed", "Spin", "Walk Low"};
  for (int i = 0; i < 7; ++i) {
    lion.PlayAnimation(static_cast<AnimalAnimationType>(i));
    // Thirty steps give the animator time to finish its transition before the state is read.
    Step(30);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName(expectedStates[i]))
        << AnimalController::AnimationTriggers[static_cast<size_t>(i)];
  }
}

}  // namespace
