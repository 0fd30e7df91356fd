/*
 * Checks how an item flies to a target: its path, its landing, and what happens when the flight is
 * replaced, paused or cut off. A flight either follows a transform and is parented to it on
 * landing, or goes to a fixed pose. Step moves the scene on by frames of a sixtieth of a second,
 * so the usual half-second flight takes 30 of them, and frame counts stand for exact moments of
 * the flight. Callbacks record whether and when a flight ended. A last test checks that flights in
 * progress allocate nothing.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "items/Item.h"
#include "items/ItemMoveOption.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/AllocationCounter.h"
#include "support/ItemScene.h"

using platform::Quaternion;
using platform::Ref;
using platform::Transform;
using platform::Vector3;
using testing_support::MakeItem;
using testing_support::MakeKind;

namespace {

constexpr float Tolerance = 1e-4f;
// Start and End differ on all three axes, so an axis that is swapped or left out shows up in the
// position checks.
const Vector3 Start(0.0f, 1.0f, 0.0f);
const Vector3 End(4.0f, 3.0f, -2.0f);

// Compares axis by axis, so a failure tells which coordinate is off.
void ExpectNearPoint(const Vector3& actual, const Vector3& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, Tolerance) << what;
}

// Moves its object along +x every frame.
struct Drifter : platform::Component {
  // At 60 frames a second this is 0.1 units a frame, or 3 units during a default flight.
  float speed = 6.0f;
  void Update() override { transform().Translate(Vector3(speed * platform::Time::deltaTime(), 0.0f, 0.0f)); }
};

// Gives each test a new item at Start and a target at End, so a test may destroy either one.
class ItemFlight : public testing_support::ItemScene {
 protected:
  void SetUp() override {
    item = &MakeKind(ItemType::Grass, Start);
    target = &Create("target").transform();
    target->SetPosition(End);
  }
  // Starts a flight of either kind to `target`'s current pose.
  void Fly(bool follow, const ItemMoveOption& option, std::function<void()> done = {}) {
    // Following passes the transform itself, so later movement of the target counts. The fixed
    // kind passes the position and rotation read at this moment.
    if (follow) {
      item->MoveTo(*target, option, std::move(done));
    } else {
      item->MoveToFixed(target->position(), target->rotation(), option, std::move(done));
    }
  }
  Item* item = nullptr;
  Transform* target = nullptr;
};

struct ArcCase {
  std::string name;
  bool follow;
  bool jump;
  float jumpHeight;
  // Height added at the middle of the flight: the given jump height, 1.25 if that is zero or
  // negative, and 0 when jumping is off.
  float expectedHop;
};

class ItemFlightArc : public ItemFlight, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ItemFlightArc, HalfwayItHopsAndSwells) {
  const ArcCase& c = GetParam();
  Fly(c.follow, ItemMoveOption{.Duration = 0.5f, .Jump = c.jump, .JumpHeight = c.jumpHeight});
  Step(15);  // t = 0.5: h = 1
  // The straight path is at (2, 2, -1) halfway, so a jump of 2 puts the item at (2, 4, -1). The
  // scale is 1 + 0.1 * h, which is 1.1 here with or without a jump.
  const Vector3 middle = (Start + End) * 0.5f;
  ExpectNearPoint(item->Transform().position(), middle + Vector3(0.0f, c.expectedHop, 0.0f), "position");
  ExpectNearPoint(item->Transform().localScale(), Vector3(1.1f), "scale");
  EXPECT_TRUE(item->IsMoving());
}

INSTANTIATE_TEST_SUITE_P(Options, ItemFlightArc,
                         ::testing::Values(ArcCase{"FollowJump", true, true, 2.0f, 2.0f},
                                           ArcCase{"FixedJump", false, true, 2.0f, 2.0f},
                                           ArcCase{"ZeroHeightHopsDefault", true, true, 0.0f, 1.25f},
                                           ArcCase{"NegativeHeightHopsDefault", false, true, -3.0f, 1.25f},
                                           ArcCase{"NoJumpStillSwells", true, false, 5.0f, 0.0f},
                                           ArcCase{"FixedNoJump", false, false, 0.0f, 0.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ItemFlight, FollowsTheFormulaAtAQuarter) {
  Fly(false, ItemMoveOption{.Duration = 0.4f, .JumpHeight = 2.0f});
  Step(6);  // t = 0.25, h = 0.75
  // Six frames are 0.1 s of 0.4 s. The straight path gives (1, 1.5, -0.5) and the hop adds 1.5, so
  // the item is at (1, 3, -0.5). The jump is not set in the options, so this also relies on it
  // being on by default.
  ExpectNearPoint(item->Transform().position(), Start + (End - Start) * 0.25f + Vector3(0.0f, 0.75f * 2.0f, 0.0f));
  ExpectNearPoint(item->Transform().localScale(), Vector3(1.075f));
}

TEST_F(ItemFlight, StartsInTheFrameItIsIssued) {
  item->Transform().SetLocalScale(Vector3(3.0f));
  Fly(true, ItemMoveOption::Default);
  // t = 0 at once: the pose is the start, the swell already applied (h = 0).
  ExpectNearPoint(item->Transform().position(), Start);
  // The flight sets the scale outright and does not multiply it, so the 3 set before is gone at
  // once.
  ExpectNearPoint(item->Transform().localScale(), Vector3(1.0f));
}

TEST_F(ItemFlight, TurnsByNormalisedLerp) {
  target->SetRotation(platform::math::Euler(Vector3(0.0f, 90.0f, 0.0f)));
  Fly(false, ItemMoveOption::Default);
  // Stops at the half, where a normalised lerp and a spherical one give the same rotation, so 45
  // degrees is the exact answer. At other moments the two differ slightly.
  Step(15);
  const Quaternion expected = platform::math::Euler(Vector3(0.0f, 45.0f, 0.0f));
  EXPECT_LT(platform::math::Angle(item->Transform().rotation(), expected), 0.05f);
}

TEST_F(ItemFlight, LandsOnTheLastFrameOfItsDuration) {
  int done = 0;
  Fly(true, ItemMoveOption::Default, [&] { ++done; });
  // One frame short of the full 30. The next one must finish the flight, set the parent and call
  // back together.
  Step(29);
  EXPECT_TRUE(item->IsMoving());
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_FALSE(item->IsMoving());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(item->Transform().parent(), target);
  // Once parented, the item sits exactly on the target, so its local position and rotation are
  // neutral.
  ExpectNearPoint(item->Transform().localPosition(), Vector3(0.0f));
  ExpectNearPoint(item->Transform().localScale(), Vector3(1.0f));
  EXPECT_LT(platform::math::Angle(item->Transform().localRotation(), platform::math::Identity()), 0.01f);
}

TEST_F(ItemFlight, WaitsForItsDelayFirst) {
  Fly(false, ItemMoveOption{.Duration = 0.5f, .Delay = 0.25f});
  // The delay of 0.25 s is 15 frames, so after 14 the item must not have moved. The whole flight
  // ends after 15 + 30 = 45 frames.
  Step(14);
  ExpectNearPoint(item->Transform().position(), Start);
  Step(1 + 15);  // the delay, then half the flight
  EXPECT_NEAR(item->Transform().localScale().x, 1.1f, Tolerance);
  Step(15);
  EXPECT_FALSE(item->IsMoving());
  ExpectNearPoint(item->Transform().position(), End);
}

TEST_F(ItemFlight, ZeroDurationLandsWhenIssued) {
  int done = 0;
  Fly(true, ItemMoveOption::Snap, [&] { ++done; });
  // The callback has already run when the move call returns, so callers must be ready for it
  // before the next frame.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(item->Transform().parent(), target);
  ExpectNearPoint(item->Transform().position(), End);
}

TEST_F(ItemFlight, FixedFlightsLeaveTheParentUnlessTold) {
  struct Case {
    std::string name;
    ItemMoveOption option;
    bool keepsParent;
  };
  const std::vector<Case> cases = {
      {"DetachesWhenFlying", ItemMoveOption::Default, false},
      {"KeepsWithDontReparent", ItemMoveOption{.DontReparent = true}, true},
      {"ZeroDurationNeverDetaches", ItemMoveOption::Snap, true},
  };
  for (const Case& c : cases) {
    Transform& holder = Create("holder").transform();
    // The holder is away from the origin so that a mix-up of local and world space shows. End
    // taken as a local position would put the item at (3, 3, -2).
    holder.SetPosition(Vector3(-1.0f, 0.0f, 0.0f));
    Item& flying = MakeKind(ItemType::Fish);
    flying.SetParentTransform(&holder, true);
    flying.MoveToFixed(End, platform::math::Identity(), c.option);
    Step(30);
    EXPECT_EQ(flying.Transform().parent() == &holder, c.keepsParent) << c.name;
    ExpectNearPoint(flying.Transform().position(), End, c.name);
  }
}

TEST_F(ItemFlight, ReplacedFlightNeverCallsBackAndTheNewOneStartsMidAir) {
  std::vector<std::string> calls;
  Fly(true, ItemMoveOption::Default, [&] { calls.push_back("first"); });
  Step(10);
  const Vector3 midAir = item->Transform().position();
  Transform& other = Create("other").transform();
  other.SetPosition(Vector3(-5.0f, 0.0f, 5.0f));
  item->MoveTo(other, ItemMoveOption{.Jump = false}, [&] { calls.push_back("second"); });
  // The second flight takes its start from the item's current position, hop included, so there is
  // no jump back to the first start or to the straight line.
  ExpectNearPoint(item->Transform().position(), midAir, "starts where the first one left it");
  Step(60);
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
  EXPECT_EQ(item->Transform().parent(), &other);
}

TEST_F(ItemFlight, EndsOnAMovingTargetHoweverFarItWent) {
  target->gameObject().AddComponent<Drifter>();
  Fly(true, ItemMoveOption::Default);
  Step(30);
  EXPECT_FALSE(item->IsMoving());
  EXPECT_EQ(item->Transform().parent(), target);
  ExpectNearPoint(item->Transform().position(), target->position());
  // Makes sure that the target really moved, so the check before it is not passed by a target that
  // stood still.
  EXPECT_GT(target->position().x, End.x + 2.5f);
}

TEST_F(ItemFlight, TargetDestroyedMidFlightLandsOnItsLastPose) {
  int done = 0;
  Fly(true, ItemMoveOption::Default, [&] { ++done; });
  Step(10);
  platform::Destroy(target->gameObject());
  Step(40);
  // A lost target does not cancel the flight. It ends on the last known pose, here End, calls back
  // once and leaves the item without a parent.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(item->Transform().parent(), nullptr);
  ExpectNearPoint(item->Transform().position(), End);
}

TEST_F(ItemFlight, DestroyAfterMoveCallsBackFirst) {
  bool aliveInCallback = false;
  const Ref<Item> ref(item);
  // The callback records whether the item is still usable. Destruction may follow only after the
  // callback has returned.
  Fly(false, ItemMoveOption{.DestroyAfterMove = true}, [&] { aliveInCallback = ref && !ref->IsDestroying(); });
  Step(30);
  EXPECT_TRUE(aliveInCallback);
  EXPECT_FALSE(ref);
}

TEST_F(ItemFlight, ACallbackMayChainTheNextFlight) {
  Transform& next = Create("next").transform();
  next.SetPosition(Vector3(0.0f, 0.0f, 9.0f));
  const Ref<Item> ref(item);
  bool secondDone = false;
  Fly(true, ItemMoveOption{.DestroyAfterMove = true},
      [&] { item->MoveTo(next, ItemMoveOption::Default, [&] { secondDone = true; }); });
  Step(30);
  ASSERT_TRUE(ref) << "the replaced flight must not destroy the item";
  EXPECT_TRUE(item->IsMoving());
  Step(30);
  EXPECT_TRUE(secondDone);
  EXPECT_EQ(item->Transform().parent(), &next);
}

TEST_F(ItemFlight, PausedGamePausesTheFlight) {
  Fly(false, ItemMoveOption::Default);
  Step(10);
  const Vector3 held = item->Transform().position();
  platform::Time::SetTimeScale(0.0f);
  Step(100);
  ExpectNearPoint(item->Transform().position(), held);
  platform::Time::SetTimeScale(1.0f);
  // Ten frames were flown before the pause, so 20 more complete the 30. The 100 frames at time
  // scale 0 must not count.
  Step(20);
  EXPECT_FALSE(item->IsMoving());
}

TEST_F(ItemFlight, AHiddenItemArrivesAtOnce) {
  int done = 0;
  item->SetVisibility(false);
  Fly(true, ItemMoveOption::Default, [&] { ++done; });
  // No frame is stepped here: a hidden item skips the flight, is parented and calls back within
  // the move call.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(item->Transform().parent(), target);
}

TEST_F(ItemFlight, HidingAnItemMidFlightDropsTheFlight) {
  int done = 0;
  Fly(true, ItemMoveOption::Default, [&] { ++done; });
  Step(5);
  item->SetVisibility(false);
  // Showing the item again must not revive the flight. Unlike a move issued while hidden, a flight
  // dropped by hiding never calls back.
  item->SetVisibility(true);
  Step(60);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(item->IsMoving());
}

TEST_F(ItemFlight, DestroyingTheItemEndsItsFlight) {
  int done = 0;
  Fly(true, ItemMoveOption::Default, [&] { ++done; });
  Step(5);
  platform::Destroy(item->gameObject());
  Step(60);
  // Sixty frames are more than the rest of the flight, so a callback that outlived the item would
  // have run by now.
  EXPECT_EQ(done, 0);
}

}  // namespace

namespace {

// Does without the single item and target of the other fixture, since the test here makes its own
// crowd.
class ItemFlightFrames : public testing_support::ItemScene {};

TEST_F(ItemFlightFrames, FramesOfFlightAllocateNothing) {
  platform::Transform& target = Create("target").transform();
  target.SetPosition(Vector3(5.0f, 0.0f, 5.0f));
  for (int i = 0; i < 20; ++i) {
    Item& item = MakeKind(ItemType::Grass, Vector3(static_cast<float>(i), 0.0f, 0.0f));
    // Half of the flights follow a transform and half go to a fixed pose, so both kinds are
    // measured.
    if (i % 2 == 0) {
      item.MoveTo(target, ItemMoveOption{.Duration = 2.0f});
    } else {
      item.MoveToFixed(Vector3(0.0f, 2.0f, 0.0f), platform::math::Identity(), ItemMoveOption{.Duration = 2.0f});
    }
  }
  // Moves past the first frames before counting. The flights last 120 frames and 32 are stepped in
  // all, so none starts or lands while the counter runs.
  Step(2);
  testing_support::AllocationCounter counter;
  Step(30);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
