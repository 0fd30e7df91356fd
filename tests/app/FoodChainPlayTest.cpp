// The food chains played through the real session in the shipped zones: the
// keeper carries chickens into the kitchen, grass into the grass machine, and
// catches fish at the pier for the sushi bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameplayManager.h"
#include "data/ItemType.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/ListItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/PlayerController.h"
#include "sites/ChickenMeatProductionSite.h"
#include "sites/FishingSite.h"
#include "sites/TransformationSite.h"
#include "sites/ZooSite.h"
#include "support/ItemScene.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using platform::Vector3;

// The tests play each zone's chain from a prepared save: the keeper walks to a source, picks up
// items, carries them into a machine's input and, in the meadow and on the coast, brings the
// product to a trough. Walks follow fixed floor points, and transfers happen by standing in a
// region until a count changes. Timing is measured by callbacks that run while the game steps, so
// a watcher has to be set before the walk that triggers it. Expected times come from the sites'
// own durations, with a tolerance of a few of these frames.
constexpr float FoodChainFrame = 1.0f / 60.0f;

class FoodChainPlayTest : public testing_support::ZoneFixture {
 protected:
  PlayerController& Player() const { return *PlayerController::Current(); }
  // Needs a launched session, as both the player and its hand container are used unchecked.
  ItemContainer& Hand() const { return *Player().HandContainer(); }

  template <class T>
  T* SiteAt(std::string_view path) const {
    platform::GameObject* object = Find(path);
    // Null when either the object or its component is missing, so callers assert on the result
    // before using it.
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  // The object called `name` anywhere under `root` (attachments move into the model's bones).
  platform::GameObject* Named(std::string_view root, std::string_view name) const {
    platform::GameObject* start = Find(root);
    // A search with its own stack instead of recursion. A missing root puts a null in the list,
    // which ends the loop at once and leads to the failure message below.
    std::vector<platform::Transform*> open{start != nullptr ? &start->transform() : nullptr};
    while (!open.empty() && open.back() != nullptr) {
      platform::Transform* t = open.back();
      open.pop_back();
      if (t->gameObject().Name() == name) return &t->gameObject();
      for (int i = 0; i < t->childCount(); ++i) open.push_back(&t->GetChild(i));
    }
    ADD_FAILURE() << "no " << name << " under " << root;
    return nullptr;
  }
  // Walks through the given floor points in turn; false when one was not reached.
  bool WalkVia(std::initializer_list<Vector3> points) {
    for (const Vector3& p : points) {
      // The limit of 25 applies to each leg, not to the whole route.
      if (!WalkTo(p, 25.0f)) return false;
    }
    return true;
  }
  // The hands can hold several kinds at once, such as fish and seaweed, so the items are counted
  // by type and the container's total is not used. Hands that are not a list container count as 0.
  int HandCount(ItemType kind) const {
    int count = 0;
    const auto* hands = dynamic_cast<const ListItemContainer*>(&Hand());
    for (int i = 0; hands != nullptr && i < hands->Count(); ++i) {
      const Item* item = hands->ItemAt(i);
      if (item != nullptr && item->Type() == kind) ++count;
    }
    return count;
  }
  // Each product's landing time on `machine`'s tray, watched while `run` steps the game.
  struct LandingWatch {
    // Both lists grow together, so times[i] is the landing of seen[i].
    std::vector<platform::Ref<Item>> seen;
    std::vector<double> times;
    // Has to run on every stepped frame: an item's time is that of the first look which finds it
    // lying still on the tray, so a skipped frame would make the landing seem later.
    void Look(const TransformationSite& machine) {
      const platform::Transform& tray = machine.ItemContainer()->Transform();
      for (int i = 0; i < tray.childCount(); ++i) {
        Item* item = tray.GetChild(i).gameObject().GetComponent<Item>();
        // A dish is already a child of the tray while it still flies, so moving items are left for
        // a later frame.
        if (item == nullptr || item->IsMoving()) continue;
        // An item that rests on the tray is met again on each look and must be recorded only once.
        if (std::any_of(seen.begin(), seen.end(), [item](const auto& r) { return r.Get() == item; })) continue;
        seen.emplace_back(item);
        times.push_back(platform::Time::timeAsDouble());
      }
    }
  };
  // The first time `container` publishes a state other than Empty.
  std::shared_ptr<double> WatchPublished(const ItemContainer& container) {
    // The time is shared between the callback and the caller, so it outlives this method. It stays
    // at -1 until something is published, which is why the tests check for a value above 0.
    auto at = std::make_shared<double>(-1.0);
    subscriptions.push_back(container.ObservableState().Observe().Subscribe([at](ItemContainer::ContainerState s) {
      // Once a time is set, later states leave it alone: with changes at 5.0 and 6.0 seconds it
      // stays 5.0.
      if (s != ItemContainer::ContainerState::Empty && *at < 0.0) *at = platform::Time::timeAsDouble();
    }));
    return at;
  }

  // Keeps the handles for the life of the test object, so the watching goes on after
  // WatchPublished has returned.
  std::vector<platform::rx::Disposable> subscriptions;
};

TEST_F(FoodChainPlayTest, Zone0TheKeeperCarriesChickensFromTheRunIntoTheKitchenAndCookedChickenComesOut) {
  testing_support::SaveBuilder save;
  save.InZone(0)
      .Money(100)
      .ProgressLevel(15)
      .TutorialFinished()
      .ProductionSite(ItemType::ChickenMeat, 1200)
      .TransformationSite(1400);
  ASSERT_TRUE(LaunchZone(save));
  auto* run = SiteAt<ChickenMeatProductionSite>("ChickenRun");
  auto* kitchen = SiteAt<TransformationSite>("ChickenKitchen");
  ASSERT_TRUE(run != nullptr && kitchen != nullptr);
  ASSERT_TRUE(run->IsRegistered() && kitchen->IsRegistered());
  ASSERT_EQ(kitchen->ItemType(), ItemType::CookedChicken);
  // Read from the kitchen, so the expected times below follow its settings.
  const float duration = kitchen->TransformationDuration();
  ASSERT_GT(duration, 0.0f);

  // Two chickens hatch, and the keeper picks them up in the run.
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return run->ItemContainer()->Count() >= 2; })) << "the run lays and hatches";
  const Vector3 runRegion = PositionOf("ChickenRun/Open/ContainerRegion");
  // The route is given by its corners: first to the middle line at x = 0, then sideways into the
  // region.
  ASSERT_TRUE(WalkVia({Vector3(0.0f, 0.0f, -16.5f), runRegion}));
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return HandCount(ItemType::ChickenMeat) >= 2; })) << "chickens in the hands";

  // Into the kitchen's input: the first dish lands 0.4 + duration + 0.4 s after the input publishes.
  ItemContainer& input = *kitchen->inputItemContainers[0].Get();
  // Subscribed before the walk, since the first chicken may go in while the keeper is still
  // arriving.
  auto published = WatchPublished(input);
  LandingWatch landings;
  // Works on local variables by reference, so it is cleared at the end of the test before they are
  // gone.
  everyFrame = [&] { landings.Look(*kitchen); };
  const Vector3 inputRegion = PositionOf("ChickenKitchen/Open/InputRegion");
  ASSERT_TRUE(WalkVia({Vector3(0.0f, 0.0f, -16.5f), Vector3(0.0f, 0.0f, inputRegion.z), inputRegion}));
  // Room for two full cycles and a second to spare. With a duration of 2, the dishes land 2.8 and
  // 5.8 seconds after the input publishes, and the wait is 2 * 3 + 1 = 7.
  Stand(2.0f * (duration + 1.0f) + 1.0f);
  ASSERT_GT(*published, 0.0) << "the chickens went in";
  const int made = static_cast<int>(landings.times.size());
  // Guards the two indexes used next.
  ASSERT_GE(made, 2);
  // Publishing and landing are both noticed on whole frames, so the times can be off by a few of
  // them.
  EXPECT_NEAR(landings.times[0], *published + 0.4 + duration + 0.4, 4.0 * FoodChainFrame);
  EXPECT_NEAR(landings.times[1] - landings.times[0], 0.6 + 0.4 + duration, 3.0 * FoodChainFrame)
      << "the next one at the product interval";
  EXPECT_TRUE(input.IsEmpty());
  EXPECT_FALSE(kitchen->IsTransformationRunning()) << "an empty input stops it";

  // A full tray holds the machine back with a chicken waiting; taking one dish restarts it.
  ItemContainer& tray = *kitchen->ItemContainer();
  // Ready-made dishes fill the tray at once, without waiting for the kitchen to cook them.
  while (!tray.IsFull())
    ASSERT_TRUE(tray.AddItem(&testing_support::MakeKind(ItemType::CookedChicken), ItemMoveOption::Snap));
  // One chicken is enough this time: it only has to wait in the input.
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return run->ItemContainer()->Count() >= 1; }));
  ASSERT_TRUE(WalkVia({Vector3(0.0f, 0.0f, inputRegion.z), Vector3(0.0f, 0.0f, -16.5f), runRegion}));
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return HandCount(ItemType::ChickenMeat) >= 1; }));
  ASSERT_TRUE(WalkVia({Vector3(0.0f, 0.0f, -16.5f), Vector3(0.0f, 0.0f, inputRegion.z), inputRegion}));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return !input.IsEmpty(); }));
  // As long as a whole cycle, so a machine that ignored the full tray would have had time to work.
  Stand(duration + 1.0f);
  EXPECT_FALSE(kitchen->IsTransformationRunning()) << "the full tray keeps it waiting";
  // Taken while the machine is held back, so a later rise can only come from the waiting chicken.
  const int before = kitchen->ProductCount();
  const Vector3 outputRegion = PositionOf("ChickenKitchen/Open/OutputRegion");
  // Standing in the output region makes the keeper take a dish, which frees the place on the tray.
  ASSERT_TRUE(WalkTo(outputRegion));
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return kitchen->IsTransformationRunning(); })) << "one taken, it goes on";
  Stand(duration + 1.0f);
  // The wait is shorter than two cycles, so exactly one more dish is expected: a second would need
  // another duration + 1.0.
  EXPECT_EQ(kitchen->ProductCount(), before + 1);
  everyFrame = nullptr;
}

TEST_F(FoodChainPlayTest, Zone1GrassFromTheFieldFeedsTheGrassMachine) {
  testing_support::SaveBuilder save;
  save.InZone(1)
      .Money(100)
      .ProgressLevel(30)
      .TutorialFinished()
      .Field(ItemType::Grass, 2200, 2)
      .TransformationSite(2400)
      .Enclosure(2101, 1);
  ASSERT_TRUE(LaunchZone(save));
  auto* machine = SiteAt<TransformationSite>("GrassMachine");
  ASSERT_NE(machine, nullptr);
  ASSERT_TRUE(machine->IsRegistered());
  ASSERT_EQ(machine->ItemType(), ItemType::GrassTuft);
  const Vector3 fieldRegion = PositionOf("GrassField/Open/ContainerRegion");
  // First along the middle line to the field's height, then sideways into its region.
  ASSERT_TRUE(WalkVia({Vector3(0.0f, 0.0f, fieldRegion.z), fieldRegion}));
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return HandCount(ItemType::Grass) >= 1; }))
      << "the first slot's grass picked up";
  const Vector3 inputRegion = PositionOf("GrassMachine/Open/InputRegion");
  ASSERT_TRUE(WalkVia({Vector3(0.0f, 0.0f, fieldRegion.z), Vector3(0.0f, 0.0f, inputRegion.z), inputRegion}));
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return machine->IsTransformationRunning(); })) << "grass in, the machine works";
  // The duration plus time for the squeeze before it and the product's flight after it. In the
  // kitchen these take 0.4 seconds each, which would leave 0.7 to spare.
  Stand(machine->TransformationDuration() + 1.5f);
  // At least one, since the keeper may have brought more than one grass.
  EXPECT_GE(machine->ItemContainer()->Count(), 1) << "a tuft on the tray";
  ASSERT_TRUE(WalkTo(PositionOf("GrassMachine/Open/OutputRegion")));
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return HandCount(ItemType::GrassTuft) >= 1; })) << "the keeper takes the tuft";

  // The giraffes' trough takes the tuft.
  auto* giraffes = SiteAt<ZooSite>("GiraffeEnclosure");
  ASSERT_TRUE(giraffes != nullptr && giraffes->IsRegistered());
  // Joins the two halves of the chain: what the machine makes has to be what this trough accepts.
  ASSERT_EQ(giraffes->FoodContainer()->ItemType(), ItemType::GrassTuft);
  // Counted before the walk, so that any drop below it shows a tuft has left the hands.
  const int carried = HandCount(ItemType::GrassTuft);
  const Vector3 troughRegion = PositionOf("GiraffeEnclosure/Open/TroughRegion");
  ASSERT_TRUE(WalkVia({Vector3(0.0f, 0.0f, inputRegion.z - 1.5f), Vector3(0.0f, 0.0f, troughRegion.z), troughRegion}));
  EXPECT_TRUE(StepUntil(60 * 3, [&] { return HandCount(ItemType::GrassTuft) < carried; })) << "the trough takes it";
}

TEST_F(FoodChainPlayTest, Zone2TheKeeperFishesUntilTheBasketIsFullAndFishWithSeaweedBecomeNigiri) {
  testing_support::SaveBuilder save;
  save.InZone(2)
      .Money(100)
      .ProgressLevel(50)
      .TutorialFinished()
      .FishingSite(3800)
      .Field(ItemType::SeaWeed, 3200, 2)
      .TransformationSite(3400)
      .Enclosure(3103, 1);
  ASSERT_TRUE(LaunchZone(save));
  auto* pier = SiteAt<FishingSite>("FishingPier");
  auto* bar = SiteAt<TransformationSite>("SushiBar");
  ASSERT_TRUE(pier != nullptr && bar != nullptr);
  ASSERT_TRUE(pier->IsRegistered() && bar->IsRegistered());

  // Onto the pier through the gap in the fence, and stand until the hold completes.
  const Vector3 fishingRegion = PositionOf("FishingPier/Open/FishingRegion");
  ASSERT_TRUE(WalkVia({Vector3(fishingRegion.x, 0.0f, -24.0f), fishingRegion})) << "out along the jetty";
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return pier->CurrentFisher() != nullptr; })) << "the hold seats the keeper";
  // The cast turns the player into the same interface pointer that the pier returns, so both sides
  // compare the same part of the object.
  EXPECT_EQ(pier->CurrentFisher(), static_cast<Tamberlin::IFisherman*>(&Player()));
  // Nearer than a walk has to end, so the keeper was moved onto the stand point itself.
  EXPECT_LT(glm::distance(PlayerTransform().position(), pier->FisherStandPoint().position()), 0.05f);
  EXPECT_EQ(Hand().ContainerEnabled(), false) << "hands put away while fishing";
  EXPECT_TRUE(Named("Player", "FishingRod")->activeSelf()) << "rod out";
  EXPECT_TRUE(Named("Player", "FishingHat")->activeSelf()) << "hat on";
  EXPECT_FALSE(Find("FishingPier/Open/FishingRegion/Canvas")->activeSelf())
      << "the region's icon never hides the fisher";

  // Fish at the catch interval until the basket is full.
  std::vector<double> catches;
  // Starts from the present count, so only catches made while watching are recorded.
  int last = pier->CatchCount();
  everyFrame = [&] {
    if (pier->CatchCount() != last) catches.push_back(platform::Time::timeAsDouble());
    last = pier->CatchCount();
  };
  ItemContainer& basket = *pier->ItemContainer();
  const int capacity = basket.Capacity();
  // Time for two fish more than fit, so a pier that went on past a full basket would show up as
  // extra catches. With a capacity of 4 and an interval of 2 this is 0.3 + 2 * 6 = 12.3 seconds.
  Stand(0.3f + pier->CatchInterval() * static_cast<float>(capacity + 2));
  // Cleared here because the callback writes to the list that is checked next.
  everyFrame = nullptr;
  EXPECT_TRUE(basket.IsFull());
  ASSERT_EQ(static_cast<int>(catches.size()), capacity) << "no fish beyond a full basket";
  // Begins at the second catch, as each check needs the one before it: 4 catches give 3 gaps.
  for (size_t i = 1; i < catches.size(); ++i) {
    EXPECT_NEAR(catches[i] - catches[i - 1], pier->CatchInterval(), 2.0 * FoodChainFrame) << "catch " << i;
  }
  // Fishing and being seated are separate states: a full basket ends the first but not the second.
  EXPECT_FALSE(pier->IsFishing());
  EXPECT_EQ(pier->CurrentFisher(), static_cast<Tamberlin::IFisherman*>(&Player())) << "still seated";

  // One step off ends fishing at once.
  ASSERT_TRUE(WalkTo(PlayerTransform().position() + Vector3(0.0f, 0.0f, 1.0f), 3.0f, 0.5f));
  // The place is free again as soon as the keeper has left it.
  EXPECT_EQ(pier->CurrentFisher(), nullptr);
  EXPECT_TRUE(Hand().ContainerEnabled()) << "hands back";
  EXPECT_FALSE(Named("Player", "FishingRod")->activeSelf());
  EXPECT_TRUE(Find("FishingPier/Open/FishingRegion/Canvas")->activeSelf());

  // Fish from the basket on the way back, seaweed from the bed, both into the sushi bar.
  const Vector3 basketRegion = PositionOf("FishingPier/Open/BasketRegion");
  ASSERT_TRUE(WalkTo(basketRegion));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return HandCount(ItemType::Fish) >= 2; }));
  // Taking fish out has made room in the basket, so an unmanned pier that kept fishing would raise
  // this count during the walk.
  const int caught = pier->CatchCount();
  const Vector3 bedRegion = PositionOf("SeaweedBed/Open/ContainerRegion");
  ASSERT_TRUE(WalkVia({Vector3(basketRegion.x, 0.0f, -24.0f), Vector3(0.0f, 0.0f, -17.0f), bedRegion}));
  EXPECT_EQ(pier->CatchCount(), caught) << "nobody fishes once the keeper left";
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return HandCount(ItemType::SeaWeed) >= 1; })) << "seaweed picked up";

  // The order of the inputs matters: 0 takes the fish and 1 the seaweed.
  ItemContainer& fishInput = *bar->inputItemContainers[0].Get();
  ItemContainer& weedInput = *bar->inputItemContainers[1].Get();
  const Vector3 fishRegion = PositionOf("SushiBar/Open/FishRegion");
  const Vector3 weedRegion = PositionOf("SushiBar/Open/SeaweedRegion");
  ASSERT_TRUE(WalkVia({Vector3(0.0f, 0.0f, bedRegion.z), Vector3(0.0f, 0.0f, fishRegion.z), fishRegion}));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return fishInput.Count() >= 2; })) << "fish into the bar";
  // Lets the remaining fish go in, so that the count taken below is final. It also gives the bar
  // time to start wrongly on fish alone.
  Stand(1.0f);
  EXPECT_FALSE(bar->IsTransformationRunning()) << "no seaweed yet: it waits";
  const int fishBefore = fishInput.Count();
  const int weedCarried = HandCount(ItemType::SeaWeed);
  // The scarcer ingredient sets the number. With 3 fish and 2 seaweed, 2 nigiri come out, 1 fish
  // stays and no seaweed is left.
  const int nigiri = std::min(fishBefore, weedCarried);
  ASSERT_TRUE(WalkTo(weedRegion));
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return bar->IsTransformationRunning(); })) << "seaweed in, the bar works";
  // One duration + 1.0 for each nigiri and a second more. For 2 nigiri at a duration of 3 that is
  // 9 seconds.
  Stand(static_cast<float>(nigiri) * (bar->TransformationDuration() + 1.0f) + 1.0f);
  EXPECT_EQ(bar->ProductCount(), nigiri) << "one fish and one seaweed per nigiri";
  // At least one of these two remainders is 0, which is what stops the bar.
  EXPECT_EQ(fishInput.Count(), fishBefore - nigiri);
  EXPECT_EQ(weedInput.Count(), weedCarried - nigiri);
  EXPECT_FALSE(bar->IsTransformationRunning()) << "an empty input stops the bar";
  ASSERT_GE(bar->ItemContainer()->Count(), 1) << "a nigiri on the tray";
  ASSERT_TRUE(WalkTo(PositionOf("SushiBar/Open/OutputRegion")));
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return HandCount(ItemType::Sushi) >= 1; })) << "the keeper takes the nigiri";

  // The otters' trough takes it.
  auto* otters = SiteAt<ZooSite>("OtterEnclosure");
  ASSERT_NE(otters, nullptr);
  ASSERT_TRUE(otters->IsRegistered());
  ItemContainer& trough = *otters->FoodContainer();
  // Set before the walk, or the arrival of the first nigiri could be missed.
  auto fed = WatchPublished(trough);
  const int carried = HandCount(ItemType::Sushi);
  const Vector3 troughRegion = PositionOf("OtterEnclosure/Open/TroughRegion");
  ASSERT_TRUE(WalkVia({Vector3(0.0f, 0.0f, -8.6f), Vector3(0.0f, 0.0f, troughRegion.z), troughRegion}));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return HandCount(ItemType::Sushi) < carried; })) << "the trough takes sushi";
  // The falling hand count shows only that a nigiri left the hands; this shows that the trough has
  // published it.
  EXPECT_GT(*fed, 0.0) << "the trough got the nigiri";
  EXPECT_EQ(trough.ItemType(), ItemType::Sushi) << "otters eat sushi";
}

// The coast's intro hands the pier out during play (it is never bought): the
// jetty opened at run time is walkable at once.
TEST_F(FoodChainPlayTest, Zone2ThePierOpenedDuringPlayCanBeWalkedOntoAtOnce) {
  testing_support::SaveBuilder save;
  // The save lists no fishing site, so the pier starts closed and has to be opened by the intro.
  save.InZone(2).Money(5000).ProgressLevel(40).TutorialFinished();
  ASSERT_TRUE(LaunchZone(save));
  auto* pier = SiteAt<FishingSite>("FishingPier");
  ASSERT_NE(pier, nullptr);
  ASSERT_FALSE(pier->IsRegistered()) << "closed until the intro opens it";
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return pier->IsRegistered(); })) << "opened by the intro";
  // The keeper cannot be walked while the intro controls it, so the test waits for its release as
  // well as for the pier.
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return !PlayerController::Current()->IsGameControlled(); }))
      << "the keeper is free after the intro";
  // Buying would have lowered the 5000 from the save.
  EXPECT_EQ(Hub()->Data().Money(), 5000) << "handed out, not bought";
  Stand(1.5f);  // the opening plays
  const Vector3 fishingRegion = PositionOf("FishingPier/Open/FishingRegion");
  ASSERT_TRUE(WalkTo(fishingRegion)) << "the new jetty joined the walkable ground";
  // Being seated shows that the fishing region works too, not only the floor leading to it.
  EXPECT_TRUE(StepUntil(60 * 3, [&] { return pier->CurrentFisher() != nullptr; }));
}

}  // namespace
