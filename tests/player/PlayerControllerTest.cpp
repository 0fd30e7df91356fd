/*
 * Runs a player in a small scene and checks its walking, item and money exchange, region
 * bookkeeping, thief mode, fishing, catching and cleanup. The common path is to place a region or
 * container at a spot, step a frame, bring the player there with WalkInto, and read the hand, the
 * container, the money or a region's counters. Time moves in frames of 1/60 s, so timing checks
 * allow about a frame. Loops over cases share spots, so a pass clears away what it placed before
 * the next one begins.
 */
#include "player/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "agents/CharacterAnimationController.h"
#include "agents/IFishingSite.h"
#include "core/GameplayManager.h"
#include "items/CompactGridItemContainer.h"
#include "items/Item.h"
#include "items/ListItemContainer.h"
#include "items/MoneyItem.h"
#include "items/PickupableItem.h"
#include "items/StackItemContainer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "player/ActionInteractRegion.h"
#include "player/HoldInteractRegion.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/TriggerInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "support/ItemScene.h"
#include "support/PlayerScene.h"

using ContainerState = ItemContainer::ContainerState;
using platform::Vector2;
using platform::Vector3;
using testing_support::MakeItem;
using testing_support::MakeKind;

namespace {

// A region that counts how often the player calls it.
template <class Base>
class Counted : public Base {
 public:
  // Counts first and then runs the base, so the region still behaves like its real kind while it
  // is being counted.
  void OnEnter() override {
    ++enters;
    Base::OnEnter();
  }
  void OnExit() override {
    ++exits;
    Base::OnExit();
  }
  int enters = 0;
  int exits = 0;
};

// Stands in for the fishing pier: lets the seated fisherman go when asked.
class TestFishingSite : public platform::Component, public Tamberlin::IFishingSite {
 public:
  // This site never seats anyone; the test puts the player into fishing mode itself and then
  // announces the site.
  bool TryEnter(Tamberlin::IFisherman& /*fisherman*/) override { return false; }
  // Switches fishing mode off through the fisherman it is given, so a test can see on the player
  // that the request went through.
  bool TryLeave(Tamberlin::IFisherman& fisherman) override {
    ++leaves;
    fisherman.ToggleFishingMode(false);
    return true;
  }
  int leaves = 0;
};

// The three places lie far apart: 10 units from here to either spot and 12 between the spots.
// Standing at one therefore doesn't touch what is placed at another.
const Vector3 Away(0.0f, 0.0f, -8.0f);
const Vector3 SpotA(6.0f, 0.0f, 0.0f);
const Vector3 SpotB(-6.0f, 0.0f, 0.0f);

class PlayerControllerTest : public testing_support::PlayerScene {
 protected:
  // Steps to the frame after the teleport, when the trigger pass has seen it.
  void WalkInto(const Vector3& at) {
    Teleport(at);
    Step();
  }
  // Counts objects of one kind and skips empty entries, so the result can be lower than the hand's
  // Count. The cast requires the hand to be a ListItemContainer.
  int Holding(ItemType kind) const {
    int n = 0;
    auto& hand = static_cast<const ListItemContainer&>(Hand());
    for (int i = 0; i < hand.Count(); ++i) {
      if (const Item* item = hand.ItemAt(i); item != nullptr && item->Type() == kind) ++n;
    }
    return n;
  }
  platform::Audio& audio() { return engine->GetModule<platform::Audio>(); }
  // A part of the player wherever the model put it.
  platform::GameObject* Named(std::string_view name) const { return FindNamed(Player().gameObject(), name); }
  // Searches depth first, starting with the root itself, and returns the first match in child
  // order, or null when no name fits.
  static platform::GameObject* FindNamed(platform::GameObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children()) {
      if (platform::GameObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
  }
};

}  // namespace

// --- creation and upgrades ---

TEST_F(PlayerControllerTest, RegistersWithTheHubAndStartsWithTheSavedLevels) {
  // The player puts itself into the hub; the test never assigns it.
  EXPECT_EQ(Hub()->Player(), &Player());
  const PlayerConfig& config = Hub()->Config().Player;
  EXPECT_EQ(Hand().Capacity(), config.HandCapacityUpgradeConfig.IntValueAtLevel(0));
  EXPECT_FLOAT_EQ(Player().MovementSpeed(), config.MovementSpeedUpgradeConfig.FloatValueAtLevel(0));
  EXPECT_EQ(Hand().Type(), ContainerType::Both);
  EXPECT_EQ(Hand().ItemType(), ItemType::Any);
  EXPECT_FALSE(Player().IsGameControlled());
  EXPECT_NE(Player().gameObject().GetComponentInChildren<platform::Animator>(), nullptr) << "the keeper is built";
  platform::GameObject* weapon = Named("Weapon");
  ASSERT_NE(weapon, nullptr);
  EXPECT_FALSE(weapon->activeSelf()) << "hidden until a thief runs";
}

TEST_F(PlayerControllerTest, UpgradeLevelsSetCapacityAndSpeed) {
  const PlayerConfig& config = Hub()->Config().Player;
  struct Case {
    int capacityLevel;
    int speedLevel;
  };
  // The cases run on one player without a respawn. The last one goes from capacity level 5 back to
  // 0, so a lower level has to take effect as well.
  for (const Case c : {Case{1, 0}, Case{3, 2}, Case{5, 4}, Case{0, 1}}) {
    SCOPED_TRACE("capacity level " + std::to_string(c.capacityLevel) + ", speed level " + std::to_string(c.speedLevel));
    SetUpgradeLevels(c.capacityLevel, c.speedLevel);
    EXPECT_EQ(Hand().Capacity(), config.HandCapacityUpgradeConfig.IntValueAtLevel(c.capacityLevel));
    EXPECT_FLOAT_EQ(Player().MovementSpeed(), config.MovementSpeedUpgradeConfig.FloatValueAtLevel(c.speedLevel));
  }
  // The hand tells its observers of the new capacity, one frame later.
  SetUpgradeLevels(2, 0);
  // Attached after the levels were set, so its one entry can only come from the notice sent in the
  // next frame.
  testing_support::StateLog log(Hand());
  Step();
  EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(PlayerControllerTest, ALevelPastTheTableUsesItsLastEntry) {
  const PlayerConfig& config = Hub()->Config().Player;
  SetUpgradeLevels(99, 99);
  // Levels count from 0, so the last entry has the index EntryCount() - 1; level 99 has to give
  // the same values.
  const int lastCapacity = config.HandCapacityUpgradeConfig.EntryCount() - 1;
  const int lastSpeed = config.MovementSpeedUpgradeConfig.EntryCount() - 1;
  EXPECT_EQ(Hand().Capacity(), config.HandCapacityUpgradeConfig.IntValueAtLevel(lastCapacity));
  EXPECT_FLOAT_EQ(Player().MovementSpeed(), config.MovementSpeedUpgradeConfig.FloatValueAtLevel(lastSpeed));
}

TEST_F(PlayerControllerTest, TheHandsShowTheirCountAndTheFullMarker) {
  platform::GameObject* marker = Named("FullMarker");
  platform::GameObject* quantity = Named("Quantity");
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(quantity, nullptr);
  const auto& label = *quantity->GetComponent<platform::ui::Text>();
  Step();
  // The text is count over capacity, and the 5 is the hand's capacity at level 0.
  EXPECT_EQ(label.text(), "0/5");
  EXPECT_FALSE(marker->activeSelf());
  Fill(Hand(), ItemType::Grass, 5);
  Step();
  EXPECT_EQ(label.text(), "5/5");
  EXPECT_TRUE(marker->activeSelf());
  // The marker's height is measured against the hand with five items in it.
  EXPECT_GT(marker->transform().position().y, Hand().transform().position().y + 0.8f) << "above the stack";
}

// --- walking ---

TEST_F(PlayerControllerTest, WalksAtTheUpgradedSpeedRelativeToTheCameraHeading) {
  const PlayerConfig& config = Hub()->Config().Player;
  struct Case {
    float cameraYaw;
    Vector2 stick;
    int speedLevel;
    // At yaw 90 the camera looks along +x, so stick forward gives +x and stick right gives -z. At
    // yaw -45 forward splits evenly between -x and +z, each 0.7071.
    Vector3 heading;  // of a full stick, in the world
  };
  const Case cases[] = {
      {0.0f, {0.0f, 1.0f}, 0, {0.0f, 0.0f, 1.0f}},
      {90.0f, {0.0f, 1.0f}, 0, {1.0f, 0.0f, 0.0f}},
      {90.0f, {1.0f, 0.0f}, 2, {0.0f, 0.0f, -1.0f}},
      {-45.0f, {0.0f, 0.5f}, 4, {-0.7071f, 0.0f, 0.7071f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("camera yaw " + std::to_string(c.cameraYaw));
    RespawnPlayer(c.cameraYaw);
    SetUpgradeLevels(0, c.speedLevel);
    Step();
    const Vector3 start = Player().transform().position();
    stick.Hold(c.stick);
    // Sixty frames are one second, so the distance covered equals the speed in units per second.
    Step(60);
    stick.LetGo();
    Step();
    const Vector3 moved = Player().transform().position() - start;
    // Stick deflection scales the speed: the half stick in the last case covers half the distance
    // of a full one.
    const float expected = config.MovementSpeedUpgradeConfig.FloatValueAtLevel(c.speedLevel) * glm::length(c.stick);
    EXPECT_NEAR(glm::length(Vector3(moved.x, 0.0f, moved.z)), expected, 0.05f) << "one second of walking";
    // Both vectors have length 1, so a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(glm::normalize(moved), glm::normalize(c.heading)), 1.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(Player().transform().forward(), glm::normalize(c.heading)), 1.0f, 1e-3f)
        << "turned to where it walks";
  }
}

TEST_F(PlayerControllerTest, ACameraThatWakesAfterThePlayerStillGivesTheHeading) {
  // The player has to start without a main camera, so the old one is destroyed and a frame passes
  // before the respawn.
  platform::Destroy(*mainCamera);
  Step();
  RespawnPlayer(0.0f);
  platform::GameObject& camera = Create("Late Camera");
  // Tag and angles are set before the Camera component is added, so they are in place when it
  // starts.
  camera.SetTag("MainCamera");
  camera.transform().SetEulerAngles(Vector3(45.0f, 90.0f, 0.0f));
  camera.AddComponent<platform::Camera>();
  stick.Hold({0.0f, 1.0f});
  Step(30);
  EXPECT_GT(Player().transform().position().x, 3.0f);
  // The camera also looks down by 45 degrees. Only its yaw may steer, which sends stick forward
  // straight along +x.
  EXPECT_NEAR(Player().transform().position().z, 0.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, StartingToMoveAfterStandingFiresOncePerStart) {
  int starts = 0;
  auto subscription = Player().TransitionToMoveFromIdleObservable().Subscribe([&] { ++starts; });
  auto& animation = *Player().AnimationController();
  stick.Hold({1.0f, 0.0f});
  // The stick is held for ten frames, yet only the first of them counts as a start.
  Step(10);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(animation.CurrentAnimationType(), Tamberlin::CharacterAnimationController::AnimationType::Walk);
  stick.LetGo();
  // One frame without input is enough to count as standing, which makes the next push a new start.
  Step();
  EXPECT_EQ(animation.CurrentAnimationType(), Tamberlin::CharacterAnimationController::AnimationType::Idle);
  stick.Hold({0.0f, -1.0f});
  Step(3);
  EXPECT_EQ(starts, 2);
}

TEST_F(PlayerControllerTest, AGameControlledPlayerIgnoresTheStick) {
  Player().SetGameControlled(true);
  stick.Hold({1.0f, 0.0f});
  Step(30);
  EXPECT_NEAR(glm::length(Player().transform().position()), 0.0f, 1e-4f);
  Player().SetGameControlled(false);
  // The stick was never released, so a held stick takes effect as soon as control returns.
  Step(30);
  EXPECT_GT(Player().transform().position().x, 1.0f);
}

// --- sources, sinks, both ---

TEST_F(PlayerControllerTest, ASourceWithoutIntervalFillsTheHandInOneFrame) {
  // An interval of 0 means no wait between items, so the exchange ends within the frame it starts
  // in.
  ItemContainer& source = AddContainer(SpotA, ContainerType::Source, ItemType::Grass, 10, 0.0f);
  Fill(source, ItemType::Grass, 10);
  Step();
  WalkInto(SpotA);
  // What limits the transfer is the hand: the source has 10 items and keeps whatever exceeds the
  // capacity.
  EXPECT_EQ(Hand().Count(), Hand().Capacity());
  EXPECT_EQ(source.Count(), 10 - Hand().Capacity());
  EXPECT_FALSE(Player().IsExchanging(source)) << "the routine ended by itself";
}

TEST_F(PlayerControllerTest, ASourceWithAnIntervalMovesOneItemPerInterval) {
  ItemContainer& source = AddContainer(SpotA, ContainerType::Source, ItemType::Grass, 10, 0.1f);
  Fill(source, ItemType::Grass, 10);
  Step();
  WalkInto(SpotA);
  // The first item moves on entry without waiting, so the time series starts here with a count of
  // 1.
  std::vector<float> times{platform::Time::time()};
  EXPECT_EQ(Hand().Count(), 1);
  int count = 1;
  // The predicate always returns false, so all 120 frames run. That records the time of each
  // change and also shows that the count stops at the capacity.
  StepUntil(120, [&] {
    if (Hand().Count() != count) {
      count = Hand().Count();
      times.push_back(platform::Time::time());
    }
    return false;
  });
  const int capacity = Hand().Capacity();
  ASSERT_EQ(count, capacity) << "until the hand is full";
  EXPECT_EQ(source.Count(), 10 - capacity);
  for (size_t i = 1; i < times.size(); ++i) {
    // An interval can end up to one frame late; the extra hundredth absorbs float rounding.
    EXPECT_NEAR(times[i] - times[i - 1], 0.1f, 1.01f / 60.0f) << "item " << i;
  }
}

TEST_F(PlayerControllerTest, AFullHandTakesNothingAndDoesNotRestartUntilReentryOrAStateChange) {
  ItemContainer& first = AddContainer(SpotA, ContainerType::Source, ItemType::Grass, 10, 0.0f);
  ItemContainer& second = AddContainer(SpotB, ContainerType::Source, ItemType::Grass, 10, 0.0f);
  Fill(first, ItemType::Grass, 10);
  Fill(second, ItemType::Grass, 4);
  Step();
  // The first source is there to fill the hand, so the player arrives at the second one with no
  // room left.
  WalkInto(SpotA);
  ASSERT_TRUE(Hand().IsFull());
  WalkInto(SpotB);
  Step(30);
  EXPECT_EQ(second.Count(), 4) << "a full hand takes nothing";

  // Room in the hand alone does not start the source again.
  Item* dropped = nullptr;
  // Removing an item hands it to the caller, and the test has to destroy it itself.
  ASSERT_TRUE(Hand().RemoveItem(dropped));
  platform::Destroy(dropped->gameObject());
  Step(30);
  EXPECT_EQ(second.Count(), 4);

  // The source changing does.
  second.AddItem(&MakeKind(ItemType::Grass, SpotB));
  Step(3);
  EXPECT_TRUE(Hand().IsFull());
  EXPECT_EQ(second.Count(), 4);

  // And so does walking in again.
  ASSERT_TRUE(Hand().RemoveItem(dropped));
  platform::Destroy(dropped->gameObject());
  // Leaving first is what makes the next arrival a new entry; this time the source drops from 4 to
  // 3.
  WalkInto(Away);
  WalkInto(SpotB);
  EXPECT_TRUE(Hand().IsFull());
  EXPECT_EQ(second.Count(), 3);
}

TEST_F(PlayerControllerTest, ASinkAsksOnlyForItsOwnKindAndAnAnySinkTakesAll) {
  struct Case {
    ItemType sinkKind;
    int grassLeft;
    int pooLeft;
  };
  const Case cases[] = {
      {ItemType::Grass, 0, 1},
      {ItemType::Poo, 2, 0},
      {ItemType::Fish, 2, 1},
      {ItemType::Any, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(platform::EnumName(c.sinkKind)) + " sink");
    RespawnPlayer(0.0f);
    // The hand gets grass, poo, grass. The kinds are mixed on purpose of the check: a grass sink
    // has to reach past the poo in the middle to get both.
    Fill(Hand(), ItemType::Grass, 1);
    Fill(Hand(), ItemType::Poo, 1);
    Fill(Hand(), ItemType::Grass, 1);
    // With room for 10 the sink is never the limit, so what stays in the hand depends on the kinds
    // alone.
    ItemContainer& sink = AddContainer(SpotA, ContainerType::Sink, c.sinkKind, 10, 0.0f);
    Step();
    WalkInto(SpotA);
    EXPECT_EQ(Holding(ItemType::Grass), c.grassLeft);
    EXPECT_EQ(Holding(ItemType::Poo), c.pooLeft);
    // Three items went in, so the sink must have exactly those the hand no longer has; none may
    // get lost on the way.
    EXPECT_EQ(sink.Count(), 3 - c.grassLeft - c.pooLeft);
    WalkInto(Away);
    platform::Destroy(sink.gameObject());
  }
}

TEST_F(PlayerControllerTest, ASinkWithAnIntervalTakesOneItemPerIntervalUntilItIsFull) {
  // One more item than the sink has room for, so the sink ends the exchange and not an empty hand.
  Fill(Hand(), ItemType::Grass, 4);
  ItemContainer& sink = AddContainer(SpotA, ContainerType::Sink, ItemType::Grass, 3, 0.1f);
  Step();
  WalkInto(SpotA);
  // As with a source, the first item goes on entry and the interval applies from the second on.
  EXPECT_EQ(sink.Count(), 1);
  Advance(0.1f);
  EXPECT_EQ(sink.Count(), 2);
  Advance(0.5f);
  EXPECT_EQ(sink.Count(), 3) << "full";
  EXPECT_EQ(Hand().Count(), 1);
}

TEST_F(PlayerControllerTest, AContainerOfKindBothNeverExchanges) {
  // The pile is tried first with an empty hand and then with items in the hand, so neither
  // direction can work unnoticed.
  ItemContainer& full = AddContainer(SpotA, ContainerType::Both, ItemType::Grass, 5, 0.0f);
  Fill(full, ItemType::Grass, 3);
  Step();
  WalkInto(SpotA);
  Step(30);
  EXPECT_EQ(Hand().Count(), 0) << "takes nothing from it";
  Fill(Hand(), ItemType::Grass, 2);
  WalkInto(Away);
  WalkInto(SpotA);
  Step(30);
  EXPECT_EQ(Hand().Count(), 2) << "gives nothing to it";
  EXPECT_EQ(full.Count(), 3);
}

// --- region bookkeeping ---

TEST_F(PlayerControllerTest, ARecordedRegionEnteredAgainWithoutLeavingRunsNothing) {
  enum class Kind { Container, Trigger, Action, Plain };
  struct Case {
    const char* name;
    Kind kind;
    int colliders;
    // Container and trigger regions are recorded by the player, so the second collider finds them
    // already entered and is ignored. Action and plain regions are not recorded, so two colliders
    // give two enters.
    int enters;  // exits follow every collider
  };
  const Case cases[] = {
      {"container region, two colliders", Kind::Container, 2, 1},
      {"trigger region, two colliders", Kind::Trigger, 2, 1},
      {"action region, two colliders", Kind::Action, 2, 2},
      {"plain region, two colliders", Kind::Plain, 2, 2},
      {"plain region, one collider", Kind::Plain, 1, 1},  // the player's two volumes count once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InteractRegion* region = nullptr;
    const int* enters = nullptr;
    const int* exits = nullptr;
    // The empty type_identity argument carries the region type into the lambda. Plain int pointers
    // then give the rest of the loop access to the counters of differently typed regions; they are
    // valid until the region is destroyed at the end of the pass.
    auto place = [&]<class R>(std::type_identity<R>) {
      auto& made = AddRegion<Counted<R>>(SpotA, c.colliders);
      region = &made;
      enters = &made.enters;
      exits = &made.exits;
    };
    switch (c.kind) {
      case Kind::Container:
        place(std::type_identity<ItemContainerInteractRegion>{});
        break;
      case Kind::Trigger:
        place(std::type_identity<TriggerInteractRegion>{});
        break;
      case Kind::Action:
        place(std::type_identity<ActionInteractRegion>{});
        break;
      case Kind::Plain:
        place(std::type_identity<InteractRegion>{});
        break;
    }
    WalkInto(SpotA);
    // Only the recorded kinds answer true here, although the others were entered too.
    EXPECT_EQ(Player().IsInsideRegion(*region), c.kind == Kind::Container || c.kind == Kind::Trigger);
    EXPECT_EQ(*enters, c.enters);
    WalkInto(Away);
    EXPECT_EQ(*exits, c.colliders);
    platform::Destroy(region->gameObject());
    Step();
  }
}

TEST_F(PlayerControllerTest, HoldRegionsFromTheirPrefabsAreRecordedByKind) {
  struct Case {
    const char* prefab;
    bool recorded;
  };
  for (const Case c : {Case{"regions/TriggerRegion", true}, Case{"regions/ActionRegion", false},
                       Case{"regions/ItemContainerRegion", true}}) {
    SCOPED_TRACE(c.prefab);
    platform::GameObject* object =
        platform::Instantiate(platform::Prefab::Load(c.prefab), SpotA, platform::math::Identity());
    ASSERT_NE(object, nullptr);
    auto* region = object->GetComponent<InteractRegion>();
    ASSERT_NE(region, nullptr);
    Step();
    WalkInto(SpotA);
    EXPECT_EQ(Player().IsInsideRegion(*region), c.recorded);
    // Prefab regions have no counters, so for hold regions the interacting state shows whether
    // enter and exit were called.
    if (auto* hold = dynamic_cast<HoldInteractRegion*>(region)) {
      EXPECT_TRUE(hold->IsInteracting()) << "its enter ran";
    }
    WalkInto(Away);
    EXPECT_FALSE(Player().IsInsideRegion(*region));
    if (auto* hold = dynamic_cast<HoldInteractRegion*>(region)) {
      EXPECT_FALSE(hold->IsInteracting()) << "its exit ran";
    }
    platform::Destroy(*object);
    Step();
  }
}

TEST_F(PlayerControllerTest, ExitAllLeavesEveryRecordedRegionAndStopsTheirExchange) {
  ItemContainer& source = AddContainer(SpotA, ContainerType::Source, ItemType::Grass, 10, 0.1f);
  Fill(source, ItemType::Grass, 10);
  // Set half a unit off the source so that one arrival enters both regions; its counter shows that
  // the exit reaches regions without an exchange too.
  auto& extra = AddRegion<Counted<ItemContainerInteractRegion>>(SpotA + Vector3(0.5f, 0.0f, 0.0f));
  Step();
  WalkInto(SpotA);
  ASSERT_TRUE(Player().IsExchanging(source));
  ASSERT_EQ(extra.enters, 1);
  Player().ExitAllInteractRegions();
  EXPECT_EQ(extra.exits, 1);
  EXPECT_FALSE(Player().IsExchanging(source));
  const int held = Hand().Count();
  // Five intervals of the source, in which a running exchange would have changed the hand.
  Advance(0.5f);
  EXPECT_EQ(Hand().Count(), held);
}

// --- money ---

TEST_F(PlayerControllerTest, AMoneyPileIsSweptInGrowingChunksCreditedAsTheyLeave) {
  struct Case {
    int pile;
    std::vector<int> credits;  // one per chunk, 0.1 s apart
    bool endsAtLastCredit;     // a part chunk ends the sweep at once, a full one waits first
  };
  // Each case beyond the first chunk begins with eleven chunks of 5, which is 55 bundles.
  const std::vector<int> elevenFives(11, 5);
  auto then = [&](std::vector<int> tail) {
    std::vector<int> all = elevenFives;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // After the first 55, a pile of 60 has 5 left and one of 65 has a full chunk of 10. For 200 the
  // sum is 55 + 11 x 10 + 2 x 15 = 195, and the last 5 are a part chunk.
  const Case cases[] = {
      {3, {3}, true},
      {60, then({5}), true},  // the last 5 of a chunk of 10: credited when the pile runs out
      {65, then({10}), false},
      {200, then({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 15, 15, 5}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pile) + " bundles");
    ItemContainer& pile = AddMoneyPile(SpotA, c.pile, 0.1f);
    Step();
    const int before = Money();
    WalkInto(SpotA);
    // A pile of 3 is used up on entry, so its sweep and its sound are already over at this point.
    EXPECT_EQ(audio().IsPitchedPlaying(), c.pile > PlayerController::MoneyFirstChunkSize) << "while a pile lasts";
    struct Credit {
      float time;
      int amount;
      int left;
      bool sweeping;
    };
    // The first chunk is paid inside WalkInto, before the polling below starts, so it has to be
    // entered by hand.
    std::vector<Credit> credits{{platform::Time::time(), Money() - before, pile.Count(), Player().IsExchanging(pile)}};
    int money = Money();
    // Records a change before it asks whether the sweep is over, so a last credit paid in the
    // ending frame is not missed. The limit is 10 s; the pile of 200 needs 25 chunks with 24 waits
    // between them, about 2.4 s.
    StepUntil(600, [&] {
      if (Money() != money) {
        credits.push_back({platform::Time::time(), Money() - money, pile.Count(), Player().IsExchanging(pile)});
        money = Money();
      }
      return !Player().IsExchanging(pile);
    });
    EXPECT_EQ(Money() - before, c.pile);
    std::vector<int> amounts;
    int left = c.pile;
    for (size_t i = 0; i < credits.size(); ++i) {
      amounts.push_back(credits[i].amount);
      left -= credits[i].amount;
      // Follows the pile down by the credited amounts, so money and bundles have to agree at each
      // credit and not just at the end.
      EXPECT_EQ(credits[i].left, left) << "credit " << i << " is paid as its bundles leave the pile";
      if (i > 0) {
        EXPECT_NEAR(credits[i].time - credits[i - 1].time, 0.1f, 1.01f / 60.0f) << "one wait per chunk";
      }
    }
    EXPECT_EQ(amounts, c.credits);
    // A full last chunk leaves the routine in its wait when the credit is seen, so the sweep still
    // counts as running, as with the pile of 65.
    EXPECT_EQ(credits.back().sweeping, !c.endsAtLastCredit);
    EXPECT_FALSE(audio().IsPitchedPlaying()) << "the sound ends with the pile";
    WalkInto(Away);
    platform::Destroy(pile.gameObject());
  }
}

TEST_F(PlayerControllerTest, AMoneyChunkIsCreditedBeforeItsBundlesLand) {
  ItemContainer& pile = AddMoneyPile(SpotA, 7, 0.1f);
  Step();
  const int before = Money();
  WalkInto(SpotA);
  // Checked in the frame of arrival, when the bundles have only just left the pile.
  EXPECT_EQ(Money() - before, 5);
  EXPECT_EQ(pile.Count(), 2);
  // Covers the 0.1 s wait before the second chunk, which holds the remaining 2.
  Advance(0.2f);
  EXPECT_EQ(Money() - before, 7);
}

TEST_F(PlayerControllerTest, LeavingMidSweepStopsTheRoutineAndTheSoundAndKeepsWhatWasCredited) {
  ItemContainer& pile = AddMoneyPile(SpotA, 60, 0.1f);
  Step();
  const int before = Money();
  WalkInto(SpotA);
  Advance(0.25f);
  const int credited = Money() - before;
  // Chunks of 5 are paid on entry, after 0.1 s and after 0.2 s, which makes 15 by 0.25 s.
  ASSERT_EQ(credited, 15);
  WalkInto(Away);
  EXPECT_FALSE(Player().IsExchanging(pile));
  EXPECT_FALSE(audio().IsPitchedPlaying());
  Advance(1.0f);
  // A second would be enough for about ten more chunks if the routine were still running.
  EXPECT_EQ(Money() - before, credited);
  EXPECT_EQ(pile.Count(), 60 - credited) << "the rest stays in the pile";
}

TEST_F(PlayerControllerTest, APileWithoutIntervalCreditsEachBundleOnArrival) {
  ItemContainer& pile = AddMoneyPile(SpotA, 12, 0.0f);
  Step();
  const int before = Money();
  WalkInto(SpotA);
  EXPECT_EQ(pile.Count(), 0) << "all leave in one frame";
  EXPECT_EQ(Money(), before) << "none has landed yet";
  // An interval of 0 sweeps without chunks and pays on landing, so the full flight time has to
  // pass, plus a small margin.
  Advance(PlayerController::MoneyFlightDuration + 0.05f);
  EXPECT_EQ(Money() - before, 12);
  EXPECT_EQ(Player().MiddleBodyPoint()->childCount(), 0) << "landed bundles do not pile up on the chest";
}

TEST_F(PlayerControllerTest, APileWithoutIntervalCreditsWhatEachBundleHeld) {
  // The coast's bundles hold 5 each; the instant sweep pays them at their value.
  ItemContainer& pile = AddMoneyPile(SpotA, 12, 0.0f, 5);
  Step();
  const int before = Money();
  WalkInto(SpotA);
  ASSERT_EQ(pile.Count(), 0);
  Advance(PlayerController::MoneyFlightDuration + 0.05f);
  EXPECT_EQ(Money() - before, 60);
}

TEST_F(PlayerControllerTest, CollectedMoneyCreditsOnArrivalAndVisualMoneyOnceLater) {
  // Bundles of 1, 2 and 5, as the three zones make them: each credits what it held.
  std::vector<Item*> stolen;
  for (const int holding : {1, 2, 5}) {
    auto& bundle = MakeItem<MoneyItem>(SpotA);
    bundle.HoldingAmount = holding;
    stolen.push_back(&bundle);
  }
  const int before = Money();
  Player().CollectMoneyItems(stolen);
  // The first wait ends before any bundle has landed and the second, at 0.75 s in total, after all
  // of them have.
  Advance(0.45f);
  EXPECT_EQ(Money(), before) << "still flying";
  Advance(0.3f);
  // 1 + 2 + 5, the sum of what the bundles held.
  EXPECT_EQ(Money() - before, 8);

  std::vector<Item*> shown;
  // Four bundles fly but 250 is credited, so the amount must come from the argument and not from
  // the bundles.
  for (int i = 0; i < 4; ++i) shown.push_back(&MakeItem<MoneyItem>(SpotA));
  Player().CollectVisualMoneyItems(shown, 250);
  // The credit is expected between 0.55 and 0.65 s, hence one check on each side.
  Advance(0.55f);
  EXPECT_EQ(Money() - before, 8);
  Advance(0.1f);
  EXPECT_EQ(Money() - before, 258) << "the amount once, the bundles nothing";
}

// --- loose items ---

TEST_F(PlayerControllerTest, WalkingOverALooseItemPicksItUpWhenItCan) {
  struct Case {
    const char* name;
    bool pickable;
    int alreadyHeld;
    bool pickedUp;
  };
  const Case cases[] = {
      {"pickable, room in the hand", true, 0, true},
      {"not pickable", false, 0, false},
      {"full hand", true, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RespawnPlayer(0.0f);
    // The hand is filled with another kind, so the grass count below covers the loose item alone.
    // Five is a full hand at level 0.
    Fill(Hand(), ItemType::Poo, c.alreadyHeld);
    platform::GameObject& object = platform::GameObject::Create("grass");
    object.SetTag("PickupableItem");
    object.transform().SetPosition(SpotA);
    auto& item = object.AddComponent<PickupableItem>(ItemType::Grass);
    auto& collider = object.AddComponent<platform::SphereCollider>();
    collider.SetTrigger(true);
    collider.SetRadius(0.4f);
    // The item is told which collider is its pick-up volume before its pickable state is set.
    item.SetInteractRegion(&collider);
    item.SetPickupableState(c.pickable);
    int heard = 0;
    auto subscription = item.PickedUpObservable().Subscribe([&] { ++heard; });
    Step();
    WalkInto(SpotA);
    EXPECT_EQ(Holding(ItemType::Grass), c.pickedUp ? 1 : 0);
    EXPECT_EQ(heard, c.pickedUp ? 1 : 0);
    // A picked-up item stops being pickable, so it can't be collected a second time.
    EXPECT_EQ(item.IsPickupable(), c.pickable && !c.pickedUp);
    WalkInto(Away);
    platform::Destroy(object);
  }
}

TEST_F(PlayerControllerTest, DrainingACompactPileHandsOverEveryUnitTakenAndKeepsTheRest) {
  const int capacity = Hand().Capacity();
  struct Case {
    int units;
    int held;
    int left;
  };
  // Ratio 3: of 9 units only units 1, 4 and 7 have objects.
  for (const Case c : {Case{capacity + 4, capacity, 4}, Case{capacity - 1, capacity - 1, 0}}) {
    SCOPED_TRACE(c.units);
    // The pile stands two units from the spot; the player reaches it through the region placed
    // there.
    auto& pile = testing_support::MakeContainer<CompactGridItemContainer>(SpotA + Vector3(0.0f, 0.0f, 2.0f));
    pile.SetLayout(Vector3(0.5f), {2, 2}, 8);
    pile.SetVisualItemRatio(3);
    pile.Initialize(ContainerType::Source, ItemType::Grass, 20);
    pile.SetItemExchangeThrottleDuration(0.0f);
    Fill(pile, ItemType::Grass, c.units);
    ItemContainerInteractRegion& region = AddContainerRegion(pile, SpotA);
    Step();
    WalkInto(SpotA);
    Advance(1.0f);
    // Holding skips empty entries, so when it equals the hand's Count, units that had no object in
    // the pile have arrived as real items.
    EXPECT_EQ(Holding(ItemType::Grass), c.held);
    EXPECT_EQ(Hand().Count(), c.held);
    EXPECT_EQ(pile.Count(), c.left) << "what the hand could not take stays";
    WalkInto(Away);
    ItemContainer& hand = Hand();
    Item* out = nullptr;
    // The player is not respawned between the cases, so the hand has to be emptied here. An entry
    // may come out null, hence the check.
    while (hand.RemoveItem(out)) {
      if (out != nullptr) out->DestroyItem(false);
    }
    platform::Destroy(region.gameObject());
    platform::Destroy(pile.gameObject());
    Step();
  }
}

// --- thief mode ---

TEST_F(PlayerControllerTest, ThiefModeInASourceStopsTheExchangeAndLeavesTheRegion) {
  // Region and source are built separately so that the region can be a counting one.
  auto& region = AddRegion<Counted<ItemContainerInteractRegion>>(SpotA);
  auto& source = testing_support::MakeContainer<StackItemContainer>(SpotA);
  source.SetItemSlots(testing_support::MakeSlots(source, 10, {0.0f, 0.2f, 0.0f}));
  source.Initialize(ContainerType::Source, ItemType::Grass, 10);
  source.SetItemExchangeThrottleDuration(0.1f);
  region.SetItemContainer(&source);
  Fill(source, ItemType::Grass, 10);
  Step();
  WalkInto(SpotA);
  Advance(0.1f);
  // One item on entry and one after 0.1 s, which leaves 8 in the source.
  ASSERT_EQ(Hand().Count(), 2);

  Player().ToggleThiefMode(true);
  EXPECT_TRUE(Player().IsInThiefMode());
  EXPECT_EQ(region.exits, 1);
  EXPECT_FALSE(Player().IsExchanging(source));
  EXPECT_FALSE(Hand().ContainerEnabled());
  EXPECT_FALSE(Hand().gameObject().activeSelf()) << "the stack is put away";
  EXPECT_TRUE(Named("Weapon")->activeSelf());
  // Five intervals go by without the source losing an item.
  Advance(0.5f);
  EXPECT_EQ(source.Count(), 8);

  Player().ToggleThiefMode(false);
  // Checked without a step in between: the region is entered inside the toggle call.
  EXPECT_EQ(region.enters, 2) << "the end of the chase enters the region the keeper stands in";
  EXPECT_TRUE(Player().IsInsideRegion(region));
  EXPECT_TRUE(Hand().ContainerEnabled());
  Advance(0.25f);
  EXPECT_LT(source.Count(), 8) << "standing still, the exchange goes on";
  EXPECT_FALSE(Named("Weapon")->activeSelf());

  const int left = source.Count();
  WalkInto(Away);
  EXPECT_EQ(region.exits, 2);
  // The renewed exchange may have filled the hand, so one item is taken out to be sure that the
  // last entry can move something.
  Item* made = nullptr;
  ASSERT_TRUE(Hand().RemoveItem(made)) << "room for one more";
  if (made != nullptr) made->DestroyItem(false);
  WalkInto(SpotA);
  EXPECT_EQ(region.enters, 3);
  // Just the one item that moves in the frame of arrival, before the first interval has passed.
  EXPECT_EQ(source.Count(), left - 1) << "walking in again starts the exchange";
}

// Whatever the keeper stands on when a chase ends works again at once, each
// region once however many of its volumes touch it; walking off still leaves
// it as usual.
TEST_F(PlayerControllerTest, TheEndOfAChaseEntersWhatTheKeeperStandsOn) {
  enum class Kind { Container, Trigger, Plain };
  struct Case {
    const char* name;
    Kind kind;
    int colliders;
    bool walkedInDuringTheChase;
  };
  const Case cases[] = {
      {"container region stood on when the chase began", Kind::Container, 1, false},
      {"container region of two volumes walked onto in the chase", Kind::Container, 2, true},
      {"trigger region walked onto in the chase", Kind::Trigger, 1, true},
      {"plain region of two volumes stood on when the chase began", Kind::Plain, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InteractRegion* region = nullptr;
    const int* enters = nullptr;
    const int* exits = nullptr;
    auto place = [&]<class R>(std::type_identity<R>) {
      auto& made = AddRegion<Counted<R>>(SpotA, c.colliders);
      region = &made;
      enters = &made.enters;
      exits = &made.exits;
    };
    switch (c.kind) {
      case Kind::Container:
        place(std::type_identity<ItemContainerInteractRegion>{});
        break;
      case Kind::Trigger:
        place(std::type_identity<TriggerInteractRegion>{});
        break;
      case Kind::Plain:
        place(std::type_identity<InteractRegion>{});
        break;
    }
    const bool recorded = c.kind != Kind::Plain;
    if (!c.walkedInDuringTheChase) WalkInto(SpotA);
    // A plain region of two volumes has been entered twice by now, so the checks compare with this
    // value and not with fixed counts.
    const int before = *enters;
    Player().ToggleThiefMode(true);
    if (c.walkedInDuringTheChase) WalkInto(SpotA);
    EXPECT_EQ(*enters, before) << "nothing is entered in the chase";
    // Also holds for a recorded region the player was standing in: starting the chase leaves it.
    EXPECT_FALSE(Player().IsInsideRegion(*region));
    Player().ToggleThiefMode(false);
    // Once per region, although two volumes touch the keeper; walking in would have given a plain
    // region two enters.
    EXPECT_EQ(*enters, before + 1);
    EXPECT_EQ(Player().IsInsideRegion(*region), recorded);
    // Further frames in the same place must not repeat the entry the toggle has made.
    Step(3);
    EXPECT_EQ(*enters, before + 1) << "standing on is no new entry";
    Player().ToggleThiefMode(false);
    EXPECT_EQ(*enters, before + 1) << "no chase was on: nothing is entered again";
    // The start of the chase may already have caused an exit, so only the exits from walking off
    // are counted.
    const int exitsBefore = *exits;
    WalkInto(Away);
    EXPECT_EQ(*exits, exitsBefore + c.colliders);
    EXPECT_FALSE(Player().IsInsideRegion(*region));
    platform::Destroy(region->gameObject());
    Step();
  }
}

TEST_F(PlayerControllerTest, TheEndOfAChaseLeavesRegionsWalkedOffInItAlone) {
  auto& region = AddRegion<Counted<ItemContainerInteractRegion>>(SpotA);
  Step();
  WalkInto(SpotA);
  Player().ToggleThiefMode(true);
  WalkInto(Away);
  Player().ToggleThiefMode(false);
  Step(2);
  // The one enter is from before the chase; a region remembered from then must not be entered
  // again once the player has left it.
  EXPECT_EQ(region.enters, 1) << "only the region under the keeper is entered";
  EXPECT_FALSE(Player().IsInsideRegion(region));
}

TEST_F(PlayerControllerTest, TheEndOfAChasePicksUpALooseItemTheKeeperStandsOn) {
  platform::GameObject& object = platform::GameObject::Create("grass");
  object.SetTag("PickupableItem");
  object.transform().SetPosition(SpotA);
  auto& item = object.AddComponent<PickupableItem>(ItemType::Grass);
  auto& collider = object.AddComponent<platform::SphereCollider>();
  collider.SetTrigger(true);
  collider.SetRadius(0.4f);
  item.SetInteractRegion(&collider);
  item.SetPickupableState(true);
  Step();
  Player().ToggleThiefMode(true);
  // The player has to be on the item before the chase ends, so no new contact can cause the
  // pick-up.
  WalkInto(SpotA);
  EXPECT_EQ(Holding(ItemType::Grass), 0) << "the chase passes over it";
  Player().ToggleThiefMode(false);
  // No frame has passed since the toggle, so the item is picked up within that call.
  EXPECT_EQ(Holding(ItemType::Grass), 1);
  EXPECT_FALSE(item.IsPickupable());
}

TEST_F(PlayerControllerTest, ThiefModeIgnoresRegionsAndItemsUntilItEnds) {
  auto& region = AddRegion<Counted<InteractRegion>>(SpotA);
  Step();
  Player().ToggleThiefMode(true);
  WalkInto(SpotA);
  EXPECT_EQ(region.enters, 0);
  WalkInto(Away);
  // The exit arrives even though the enter was held back, so a region has to cope with an exit
  // that had no enter before it.
  EXPECT_EQ(region.exits, 1) << "leaving is always heard";
  // The player stands away from the region here, so the toggle enters nothing and the one enter
  // below comes from walking in.
  Player().ToggleThiefMode(false);
  WalkInto(SpotA);
  EXPECT_EQ(region.enters, 1);
}

TEST_F(PlayerControllerTest, ThiefModeEndsAPaymentInProgress) {
  // More than the price of 4000, so a payment that stops can't be explained by a lack of money.
  Hub()->Data().AddMoney(5000);
  platform::GameObject* object =
      platform::Instantiate(platform::Prefab::Load("regions/UnlockRegion"), SpotA, platform::math::Identity());
  ASSERT_NE(object, nullptr);
  auto* unlock = object->GetComponent<UnlockInteractRegion>();
  ASSERT_NE(unlock, nullptr);
  unlock->Initialize(4000);
  Step();
  WalkInto(SpotA);
  Advance(1.5f);
  ASSERT_LT(Money(), 5000) << "the payment runs";
  Player().ToggleThiefMode(true);
  Advance(1.0f);  // bundles already on their way land
  const int money = Money();
  const int price = unlock->PriceInMoney();
  // Money and price were read after the last bundles landed, so both have to stay unchanged over
  // this wait.
  Advance(3.0f);
  EXPECT_EQ(Money(), money) << "no money is taken during the chase";
  EXPECT_EQ(unlock->PriceInMoney(), price);
}

TEST_F(PlayerControllerTest, ThiefModeEndsAHoldInProgress) {
  platform::GameObject* object =
      platform::Instantiate(platform::Prefab::Load("regions/ActionRegion"), SpotA, platform::math::Identity());
  ASSERT_NE(object, nullptr);
  auto* hold = object->GetComponent<HoldInteractRegion>();
  ASSERT_NE(hold, nullptr);
  int completed = 0;
  // AddTo ties the subscription to the region, so no handle has to be kept.
  hold->HoldCompletedObservable().Subscribe([&] { ++completed; }).AddTo(*hold);
  Step();
  WalkInto(SpotA);
  ASSERT_TRUE(hold->IsInteracting());
  Player().ToggleThiefMode(true);
  EXPECT_FALSE(hold->IsInteracting());
  // Longer than a whole fill from empty, so a hold that had merely been paused or restarted would
  // complete here.
  Advance(hold->FillTime() + 0.5f);
  EXPECT_EQ(completed, 0) << "the hold never completes behind the chase";
}

// --- first pick-up observation ---

TEST_F(PlayerControllerTest, FirstPickupStreamsFireOnceAndAtOnceForAKindAlreadyHeld) {
  Fill(Hand(), ItemType::Grass, 1);
  Step();
  int grassPicked = 0;
  int grassDone = 0;
  // The kind is already held, so the value and the end of the stream both arrive during Subscribe,
  // without a step.
  auto a =
      Player().ObserveItemPickedUpFirstTime(ItemType::Grass).Subscribe([&] { ++grassPicked; }, [&] { ++grassDone; });
  EXPECT_EQ(grassPicked, 1) << "already in the hand";
  EXPECT_EQ(grassDone, 1);

  int fishPicked = 0;
  int fishDispensed = 0;
  auto b = Player().ObserveItemPickedUpFirstTime(ItemType::Fish).Subscribe([&] { ++fishPicked; });
  // This stream waits for two things in order: a first pick-up, and then the moment when none of
  // that kind is left in the hand.
  auto c = Player().ObserveItemPickedUpAndDispensedFirstTime(ItemType::Fish).Subscribe([&] { ++fishDispensed; });
  Step(5);
  EXPECT_EQ(fishPicked, 0);
  EXPECT_EQ(fishDispensed, 0) << "not before the first pick-up";
  // Two fish arrive together and count as one pick-up.
  Fill(Hand(), ItemType::Fish, 2);
  Step();
  EXPECT_EQ(fishPicked, 1);
  EXPECT_EQ(fishDispensed, 0);
  Item* out = nullptr;
  ASSERT_TRUE(Hand().RemoveItem(ItemType::Fish, out));
  Step();
  EXPECT_EQ(fishDispensed, 0) << "one fish is still held";
  ASSERT_TRUE(Hand().RemoveItem(ItemType::Fish, out));
  Step();
  EXPECT_EQ(fishDispensed, 1);
  // A later fish finds the pick-up stream finished, so the count stays at 1.
  Fill(Hand(), ItemType::Fish, 1);
  Step();
  EXPECT_EQ(fishPicked, 1) << "once only";
}

// --- fishing ---

TEST_F(PlayerControllerTest, FishingModeLocksTheStickForAMomentOfUnscaledTime) {
  // With the time scale at 0 a lock that ran on game time would never end.
  platform::Time::SetTimeScale(0.0f);
  Player().ToggleFishingMode(true);
  EXPECT_FALSE(joystickCanvas->activeSelf());
  EXPECT_FALSE(Hand().ContainerEnabled());
  EXPECT_TRUE(Player().AnimationController()->IsExternallyControlled);
  Step(12);  // 0.2 s
  EXPECT_FALSE(joystickCanvas->activeSelf());
  // Twenty frames in total, about 0.33 s, which is just past the lock.
  Step(8);
  EXPECT_TRUE(joystickCanvas->activeSelf()) << "back after 0.3 s even with the game paused";
  // Normal speed is restored before the test goes on to leave fishing mode.
  platform::Time::SetTimeScale(1.0f);
  Player().ToggleFishingMode(false);
  EXPECT_TRUE(Hand().ContainerEnabled());
  EXPECT_FALSE(Player().AnimationController()->IsExternallyControlled);
}

TEST_F(PlayerControllerTest, MovingAgainAfterSittingDownLeavesTheFishingSite) {
  struct Case {
    const char* name;
    bool walkOutFirst;
    bool destroySite;
    int leaves;
  };
  const Case cases[] = {
      {"moves on the pier", false, false, 1},
      {"walked off the region first", true, false, 0},
      {"the site is gone", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RespawnPlayer(0.0f);
    auto& region = AddRegion<TriggerInteractRegion>(SpotA);
    platform::GameObject& siteObject = platform::GameObject::Create("pier");
    auto& site = siteObject.AddComponent<TestFishingSite>();
    Step();
    WalkInto(SpotA);
    // Leaving is triggered by starting to move from a stand, so the player has to be at rest
    // first.
    Step(3);  // standing still
    // Done by hand because the test site refuses to seat anyone: first the mode, then the site
    // together with the region it belongs to.
    Player().ToggleFishingMode(true);
    Player().OnEnterFishingSite(site, region);
    // Waits out the 0.3 s stick lock, otherwise the moves below would be ignored.
    Advance(0.4f);
    if (c.walkOutFirst) WalkInto(Away);
    int leaves = 0;
    if (c.destroySite) {
      // The site reference is dead after this, so its counter isn't read for this case. The moves
      // still run and have to cope with the missing site.
      platform::Destroy(siteObject);
      Step();
    }
    stick.Hold({0.0f, 1.0f});
    Step(3);
    stick.LetGo();
    Step(3);
    // A second start of movement, which must not ask the site to be let go again.
    stick.Hold({0.0f, 1.0f});
    Step(3);
    stick.LetGo();
    if (!c.destroySite) leaves = site.leaves;
    EXPECT_EQ(leaves, c.leaves) << "once, on the first move";
    if (c.leaves > 0) {
      // Released by the site's TryLeave, which switches fishing mode off.
      EXPECT_FALSE(Player().AnimationController()->IsExternallyControlled);
    }
    WalkInto(Away);
    platform::Destroy(region.gameObject());
    if (!c.destroySite) platform::Destroy(siteObject);
    Step();
  }
}

// --- catching a thief ---

TEST_F(PlayerControllerTest, TheCatchTurnsToTheThiefStrikesAndHandsBack) {
  platform::GameObject& thief = platform::GameObject::Create("thief");
  thief.transform().SetPosition(Vector3(3.0f, 0.0f, 0.0f));
  int done = 0;
  float doneAt = 0.0f;
  const float start = platform::Time::time();
  // The callback writes to locals by reference, so it has to run before the test ends; the wait
  // below makes sure of that.
  Player().PlayCatchThiefAnimation(thief.transform(), [&] {
    ++done;
    doneAt = platform::Time::time();
  });
  EXPECT_TRUE(Player().IsGameControlled());
  // The stick is held throughout the catch, so any gap in the control lock would move the player
  // off the origin.
  stick.Hold({0.0f, 1.0f});
  Step(10);
  EXPECT_NEAR(glm::length(Player().transform().position()), 0.0f, 1e-4f) << "the stick waits for the catch";
  // Two seconds at most, where a quarter turn of 0.25 s and a strike of 0.7 s need about 0.95 s.
  ASSERT_TRUE(StepUntil(120, [&] { return done > 0; }));
  stick.LetGo();
  // A quarter turn at 360 degrees per second, then the 0.7 s strike.
  EXPECT_NEAR(doneAt - start, 0.25f + PlayerController::CatchStrikeDuration, 2.5f / 60.0f);
  // The thief stands on +x and the player started out facing +z, so facing him means a forward x
  // of 1.
  EXPECT_NEAR(Player().transform().forward().x, 1.0f, 1e-3f);
  EXPECT_FALSE(Player().IsGameControlled());
  platform::GameObject* hit = Named("HitFX");
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->activeSelf());
  EXPECT_NEAR(glm::distance(hit->transform().position(), Named("HitFXPoint")->transform().position()), 0.0f, 1e-4f);
  EXPECT_EQ(done, 1);
}

// --- visibility and the end ---

TEST_F(PlayerControllerTest, HidingTheBodyCanPlayThePuff) {
  platform::GameObject* body = Named("Body");
  platform::GameObject* puff = Named("PoofFX");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(puff, nullptr);
  // The first argument shows or hides the body, the second decides whether the puff plays with it.
  Player().ToggleVisibility(false, false);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FALSE(puff->activeSelf());
  Player().ToggleVisibility(true, true);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_TRUE(puff->activeSelf());
}

TEST_F(PlayerControllerTest, DestroyingThePlayerMidSweepEndsEverythingItStarted) {
  ItemContainer& pile = AddMoneyPile(SpotA, 60, 0.1f);
  Step();
  WalkInto(SpotA);
  // Two chunks of 5 have been paid by now, on entry and after 0.1 s, and 50 bundles are still in
  // the pile.
  Advance(0.15f);
  const int money = Money();
  const int left = pile.Count();
  platform::Destroy(Player().gameObject());
  Step();
  // The hub has to let go of the player as well, so nobody can reach the destroyed object through
  // it.
  EXPECT_EQ(Hub()->Player(), nullptr);
  // Long enough for several more chunks; neither the money nor the pile may change without a
  // player.
  Advance(1.0f);
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(pile.Count(), left);
}
