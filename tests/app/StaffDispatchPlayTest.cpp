// The zone hub's three work-task queries over real enclosures, sources and
// piers in the shipped zones: watchers first, then hungry animals, then the
// fuller source (feeding); watchers, then poo (cleaning); a free pier with
// room (fishing); claimed sites and sites without food are never offered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "agents/animal/AnimalController.h"
#include "agents/visitor/VisitorController.h"
#include "core/CleanPooTask.h"
#include "core/FeedTask.h"
#include "core/FishingTask.h"
#include "core/GameplayManager.h"
#include "core/IFishingTaskSite.h"
#include "core/ZooSiteInfo.h"
#include "data/ItemConfigGroup.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/PickupableItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "sites/FishingSite.h"
#include "sites/ProductionSite.h"
#include "sites/StorageSite.h"
#include "sites/ZooSite.h"
#include "support/ItemScene.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

enum class Query { Feed, CleanPoo, Fish };

class StaffDispatchPlayTest;

// What a case arranges before asking the hub.
struct Arrangement {
  // The defaults describe a zone with 6 pieces of each food, no watchers, no poo and nothing
  // claimed, so a case names only what it changes. Designated initialisers must follow the
  // declaration order of these fields.
  int lionWatchers = 0;
  int cheetahWatchers = 0;
  int meatOnShelf = 6;      // RedMeat for the lion
  int chickenInTheRun = 6;  // ChickenMeat for the cheetah
  int lionPoo = 0;
  int cheetahPoo = 0;
  // A claim on an enclosure marks both its feeding and its cleaning task as taken, so the same
  // field serves either query.
  bool lionClaimed = false;
  bool cheetahClaimed = false;
  bool pierClaimed = false;
  bool basketFull = false;
};

struct DispatchCase {
  const char* name;
  Query query;
  // Animals saved into the lion enclosure; the cheetah enclosure gets one in each savanna case.
  // Two lions against one cheetah make the hungry counts differ, one against one makes them tie.
  // Fishing cases do not read it.
  int lionAnimals;
  // The feeding cases that skip this wait leave one candidate or none, so hunger cannot change
  // their answer.
  bool waitUntilHungry;  // every animal hungry before asking
  Arrangement arrange;
  // Compared with the name of the game object that holds the offered site.
  const char* expected;  // the site offered, or "" for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.name; }

// Each ranking case lets the lower criterion point the other way. In the first, 5 watchers against
// 3 pick the cheetah although 2 lions are hungry against 1 cheetah. In the second nobody watches,
// so 2 hungry against 1 pick the lion although its shelf holds 2 pieces against 6.
const DispatchCase DispatchCases[] = {
    // Feeding.
    {"MoreWatchersWinOverMoreHungryAnimals", Query::Feed, 2, true, {.lionWatchers = 3, .cheetahWatchers = 5},
     "CheetahEnclosure"},
    {"MoreHungryAnimalsWinOverAFullerSource", Query::Feed, 2, true, {.meatOnShelf = 2, .chickenInTheRun = 6},
     "LionEnclosure"},
    {"OnATieTheFullerSourceWins", Query::Feed, 1, true, {.meatOnShelf = 2, .chickenInTheRun = 6}, "CheetahEnclosure"},
    {"OnATieTheFullerSourceWinsTheOtherWay", Query::Feed, 1, true, {.meatOnShelf = 6, .chickenInTheRun = 2},
     "LionEnclosure"},
    {"AClaimedEnclosureIsSkipped", Query::Feed, 2, false, {.lionWatchers = 5, .lionClaimed = true},
     "CheetahEnclosure"},
    {"AnEnclosureWithoutFoodIsNeverOffered", Query::Feed, 2, true, {.lionWatchers = 9, .meatOnShelf = 0},
     "CheetahEnclosure"},
    {"NoFoodAnywhereOffersNothing", Query::Feed, 2, false, {.lionWatchers = 9, .meatOnShelf = 0, .chickenInTheRun = 0},
     ""},
    // Cleaning.
    {"WatchersBeforePoo", Query::CleanPoo, 2, false, {.lionWatchers = 4, .cheetahWatchers = 1, .lionPoo = 1,
     .cheetahPoo = 3}, "LionEnclosure"},
    {"MorePooOnATie", Query::CleanPoo, 2, false, {.lionPoo = 1, .cheetahPoo = 2}, "CheetahEnclosure"},
    {"AClaimedEnclosureIsNotCleanedTwice", Query::CleanPoo, 2, false,
     {.lionPoo = 1, .cheetahPoo = 3, .cheetahClaimed = true}, "LionEnclosure"},
    {"NoPooOffersNothing", Query::CleanPoo, 2, false, {}, ""},
    // Fishing.
    {"AFreePierWithRoomIsOffered", Query::Fish, 0, false, {}, "FishingPier"},
    {"AClaimedPierIsNotOffered", Query::Fish, 0, false, {.pierClaimed = true}, ""},
    {"APierWithAFullBasketIsNotOffered", Query::Fish, 0, false, {.basketFull = true}, ""},
};

// The name becomes part of the test's name, so GoogleTest requires it to be unique and made of
// letters, digits and underscores only.
std::string CaseName(const testing::TestParamInfo<DispatchCase>& info) { return info.param.name; }

class StaffDispatchPlayTest : public testing_support::ZoneFixture, public testing::WithParamInterface<DispatchCase> {
 protected:
  // Gives null both when the object is missing and when it lacks the component, so callers assert
  // on the result before using it.
  template <class T>
  T* Get(std::string_view path) const {
    platform::GameObject* object = Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  // Savanna: lion and cheetah, the meat shelf and the chicken run; coast: the pier.
  bool LaunchFor(const DispatchCase& c) {
    testing_support::SaveBuilder save;
    if (c.query == Query::Fish) {
      save.InZone(2).ProgressLevel(41).TutorialFinished().FishingSite(3800);
    } else {
      // Below the level that starts visitors and the truck, so only the case moves things.
      save.InZone(0)
          .ProgressLevel(5)
          .TutorialFinished()
          .Enclosure(1100, c.lionAnimals)
          .Enclosure(1101, 1)
          .Storage(ItemType::RedMeat, 1300)
          .ProductionSite(ItemType::ChickenMeat, 1200);
    }
    return LaunchZone(save);
  }

  // Brings a container to an exact count from either side. A removed item belongs to nobody
  // afterwards, so it is destroyed here. Both loops stop if the container refuses, and the final
  // assertion reports the shortfall. That assertion returns from this helper only; the calling
  // test runs on.
  static void SetCount(ItemContainer& container, ItemType kind, int count) {
    Item* item = nullptr;
    while (container.Count() > count && container.RemoveItem(item)) {
      if (item != nullptr) item->DestroyItemCore();
    }
    while (container.Count() < count) {
      if (!container.AddItem(&testing_support::MakeKind(kind, container.transform().position()), ItemMoveOption::Snap))
        break;
    }
    ASSERT_EQ(container.Count(), count);
  }

  void SetPoo(ZooSite& site, int count) {
    // What the animals dropped on their own is swept away first.
    SetCount(*site.PooContainer(), ItemType::Poo, 0);
    // Poo is made from the zone's own item record and prefab, unlike the items SetCount adds,
    // because it has to carry a PickupableItem component.
    const ItemConfig* record = Hub()->Config().Item.GetItem(ItemType::Poo);
    ASSERT_NE(record, nullptr);
    for (int i = 0; i < count; ++i) {
      platform::GameObject* object = platform::Instantiate(record->ObjectPrefab);
      ASSERT_NE(object, nullptr);
      auto* poo = object->GetComponent<PickupableItem>();
      ASSERT_NE(poo, nullptr);
      object->transform().SetPosition(site.PooCollectPoint()->position());
      poo->SetPickupableState(true);
      ASSERT_TRUE(site.PooContainer()->AddItem(poo, ItemMoveOption::Snap));
    }
  }

  // Registers watchers without creating visitors. The handles go into the fixture, so they are
  // still held when the hub is asked.
  void Watch(ZooSite& site, int watchers) {
    for (int i = 0; i < watchers; ++i) observations.push_back(site.RegisterVisitorObservation());
  }

  // A reference whose animal is gone counts as not hungry. An enclosure with no animals would pass
  // at once, which is why the test also asserts the animal and hungry counts.
  static bool AllHungry(const ZooSite& site) {
    for (const auto& ref : site.Animals()) {
      const auto* animal = ref.Get();
      if (animal == nullptr || animal->State() != Tamberlin::Animal::AnimalStateType::Hungry) return false;
    }
    return true;
  }

  std::vector<platform::rx::Disposable> observations;
};

TEST_P(StaffDispatchPlayTest, TheHubOffersTheSiteThatNeedsItMost) {
  const DispatchCase& c = GetParam();
  ASSERT_TRUE(LaunchFor(c));
  const Arrangement& a = c.arrange;
  // Fishing and zoo sites are reached through different interfaces, so both are cast to this
  // common base and share the comparison at the end.
  platform::Object* offered = nullptr;
  bool offeredSomething = false;

  if (c.query == Query::Fish) {
    auto* pier = Get<FishingSite>("FishingPier");
    ASSERT_NE(pier, nullptr);
    ASSERT_TRUE(pier->IsRegistered());
    pier->FishingTaskAssigned = a.pierClaimed;
    // Filling to the basket's own capacity keeps the case true if that capacity changes.
    if (a.basketFull) SetCount(*pier->ItemContainer(), ItemType::Fish, pier->ItemContainer()->Capacity());
    std::shared_ptr<FishingTask> task = Hub()->GetFishingTask();
    offeredSomething = task != nullptr;
    if (task) {
      EXPECT_FALSE(task->IsClaimed()) << "the hub hands tasks out unclaimed";
      offered = dynamic_cast<platform::Object*>(task->TargetFishingSite());
      // Claiming and leaving act on the pier's own flag, so the claim is visible to the hub at the
      // next query and leaving gives the pier back.
      task->ClaimTask();
      EXPECT_TRUE(pier->FishingTaskAssigned);
      EXPECT_EQ(Hub()->GetFishingTask(), nullptr) << "a claimed pier is offered to nobody else";
      task->LeaveTask();
      EXPECT_FALSE(pier->FishingTaskAssigned);
    }
  } else {
    auto* lion = Get<ZooSite>("LionEnclosure");
    auto* cheetah = Get<ZooSite>("CheetahEnclosure");
    auto* shelf = Get<StorageSite>("MeatStorage");
    auto* run = Get<ProductionSite>("ChickenRun");
    ASSERT_TRUE(lion != nullptr && cheetah != nullptr && shelf != nullptr && run != nullptr);
    ASSERT_TRUE(lion->IsRegistered() && cheetah->IsRegistered() && shelf->IsRegistered() && run->IsRegistered());
    ASSERT_EQ(lion->AnimalCount(), c.lionAnimals);
    // Hunger comes from the simulation, not from a setter, so this wait runs up to 9000 steps. It
    // comes before the watchers, food and poo are set, since those would drift while time passes.
    if (c.waitUntilHungry) {
      ASSERT_TRUE(StepUntil(60 * 150, [&] { return AllHungry(*lion) && AllHungry(*cheetah); }))
          << "the animals get hungry at their empty troughs";
      ASSERT_EQ(lion->HungryAnimalCount(), c.lionAnimals);
      ASSERT_EQ(cheetah->HungryAnimalCount(), 1);
    }
    // The run's own hens lay the chicken the case needs.
    ItemContainer& hens = *run->ItemContainer();
    // Waits for at least the number wanted; SetCount trims the surplus later. A case that wants 0
    // passes at once, and one that wants 2 with 5 laid loses 3.
    ASSERT_TRUE(StepUntil(60 * 150, [&] { return hens.Count() >= a.chickenInTheRun; })) << "the chicken run lays";
    // Only the case's watchers count: a visitor the zone sent is sent home.
    for (auto* visitor : platform::FindObjectsOfType<Tamberlin::Visitor::VisitorController>())
      platform::Destroy(visitor->gameObject());
    // Lets the removal of the visitors take effect before the watchers are counted; the counts
    // below are exact only when they start from zero.
    Step(1);
    ASSERT_EQ(lion->ObservingVisitorCount() + cheetah->ObservingVisitorCount(), 0);
    Watch(*lion, a.lionWatchers);
    Watch(*cheetah, a.cheetahWatchers);
    ASSERT_EQ(lion->ObservingVisitorCount(), a.lionWatchers);
    // From here to the query no step is run, so the animals, hens and staff cannot alter the
    // counts the case has set.
    SetCount(*shelf->ItemContainer(), ItemType::RedMeat, a.meatOnShelf);
    SetCount(*run->ItemContainer(), ItemType::ChickenMeat, a.chickenInTheRun);
    SetPoo(*lion, a.lionPoo);
    SetPoo(*cheetah, a.cheetahPoo);
    ASSERT_EQ(lion->PooContainer()->Count(), a.lionPoo);
    lion->FeedTaskAssigned = lion->CleanPooTaskAssigned = a.lionClaimed;
    cheetah->FeedTaskAssigned = cheetah->CleanPooTaskAssigned = a.cheetahClaimed;
    ASSERT_TRUE(lion->IsFeedStaffNeeded() && cheetah->IsFeedStaffNeeded()) << "both troughs are empty";

    if (c.query == Query::Feed) {
      std::shared_ptr<FeedTask> task = Hub()->GetFeedTask();
      offeredSomething = task != nullptr;
      if (task) {
        EXPECT_FALSE(task->IsClaimed());
        offered = dynamic_cast<platform::Object*>(task->TargetZooSite());
        // The source is the first non-empty one of the enclosure's food.
        const ItemType food = task->FoodType();
        // The task must point to the same source the hub lists for that food. If the hub lists
        // none, at() throws and the test fails.
        EXPECT_EQ(task->FoodSource(), Hub()->FindNonEmptyItemSources().at(food));
        EXPECT_FALSE(task->FoodSource()->ItemContainer()->IsEmpty());
      }
    } else {
      std::shared_ptr<CleanPooTask> task = Hub()->GetCleanPooTask();
      offeredSomething = task != nullptr;
      if (task) offered = dynamic_cast<platform::Object*>(task->TargetZooSite());
    }
  }

  // An empty name means the hub must return no task at all, which is a different result from a
  // task whose site could not be cast.
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(offeredSomething);
  } else {
    ASSERT_TRUE(offeredSomething);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(static_cast<platform::Component*>(dynamic_cast<platform::Component*>(offered))->gameObject().Name(),
              c.expected);
  }
}

// Each row becomes a test of its own with a new fixture and a new launch, so claims and counts do
// not leak between cases.
INSTANTIATE_TEST_SUITE_P(Cases, StaffDispatchPlayTest, testing::ValuesIn(DispatchCases), CaseName);

class StaffDispatchRankingTest : public testing_support::ZoneFixture {};

// Sorting needs a strict weak ordering; the feed ranking is one over every
// mix of watchers, hungry animals and source fill, foods alike or not.
TEST_F(StaffDispatchRankingTest, TheFeedRankingIsAStrictWeakOrdering) {
  // The ranking needs no running zone, but a ZooSiteInfo has to refer to a real enclosure. All the
  // entries share this one, so only their numbers can order them.
  ASSERT_TRUE(LaunchZone(0));
  platform::GameObject* lionObject = Find("LionEnclosure");
  ASSERT_NE(lionObject, nullptr);
  IZooSite& lion = *lionObject->GetComponent<ZooSite>();
  std::vector<ZooSiteInfo> infos;
  for (int watchers : {0, 1, 3})
    for (int hungry : {0, 1, 2})
      for (int food : {0, 2, 6}) {
        // Three values for each of watchers, hungry animals and food give 27 entries, with zeros
        // and equal values among them so that ties are covered.
        ZooSiteInfo info(lion, watchers, watchers, 2, hungry, 0);
        info.FoodCount = food;
        infos.push_back(info);
      }
  const auto less = &GameplayManager::IsFeedTaskRankedBefore;
  // Two entries are equivalent when neither ranks before the other, which is how the standard
  // sorting algorithms see a tie.
  const auto equivalent = [&](const ZooSiteInfo& a, const ZooSiteInfo& b) { return !less(a, b) && !less(b, a); };
  // The loops visit 27 * 27 * 27 = 19683 triples, so broken rules are counted and checked once
  // instead of printing a failure for each.
  int failures = 0;
  for (const ZooSiteInfo& a : infos) {
    failures += less(a, a) ? 1 : 0;  // irreflexive
    for (const ZooSiteInfo& b : infos) {
      failures += less(a, b) && less(b, a) ? 1 : 0;  // asymmetric
      for (const ZooSiteInfo& c : infos) {
        failures += less(a, b) && less(b, c) && !less(a, c) ? 1 : 0;                     // transitive
        // This rule catches rankings that treat near values as equal: if 0 tied with 2 and 2 with
        // 4 while 0 ranked apart from 4, sorting would be undefined.
        failures += equivalent(a, b) && equivalent(b, c) && !equivalent(a, c) ? 1 : 0;  // equivalence is transitive
      }
    }
  }
  EXPECT_EQ(failures, 0);
  // Watchers outrank hungry animals, which outrank a fuller source.
  ZooSiteInfo watched(lion, 1, 1, 2, 0, 0);
  // Each loser is stronger in the lower criteria. One watcher beats 2 hungry animals with 12 food,
  // and those 2 hungry animals beat 1 with 99 food.
  ZooSiteInfo hungry(lion, 0, 0, 2, 2, 0);
  hungry.FoodCount = 12;
  ZooSiteInfo fuller(lion, 0, 0, 2, 1, 0);
  fuller.FoodCount = 99;
  EXPECT_TRUE(less(watched, hungry));
  EXPECT_TRUE(less(hungry, fuller));
}

}  // namespace
