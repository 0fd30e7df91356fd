// The pier's cycle: enter, catch until the basket is full, resume when fish
// are taken, leave; and a catch routine that ended on its own never blocks
// the next fisher.
#include "sites/FishingSite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/IFisherman.h"
#include "core/GameplayManager.h"
#include "items/GridItemContainer.h"
#include "items/Item.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/data/ReadContext.h"
#include "player/TriggerInteractRegion.h"
#include "support/SiteScene.h"

using platform::Vector3;

namespace {

// Sits where the pier puts it and remembers what it was told.
class TestFisher : public platform::Component, public Tamberlin::IFisherman {
 public:
  // Null on purpose of the double: the pier is run here with a fisher that has no animations.
  Tamberlin::CharacterAnimationController* AnimationController() const override { return nullptr; }
  void ToggleFishingMode(bool on) override { modes.push_back(on); }
  platform::Transform& Transform() const override { return gameObject().transform(); }
  // The pier passes itself as an interface; the cast gives the concrete site for comparison and
  // would leave null for another kind of site.
  void OnEnterFishingSite(Tamberlin::IFishingSite& site, InteractRegion&) override {
    entered = dynamic_cast<FishingSite*>(&site);
  }

  // One entry per switch, in order: {true, false} means seated and later released, and an empty
  // list means never let in.
  std::vector<bool> modes;
  FishingSite* entered = nullptr;
};

constexpr int BasketCapacity = 3;
constexpr float FishingDuration = 1.0f;
// Flight and fishing time add up to the catch interval: 0.5 + 1.0 = 1.5 s.
constexpr float CatchFlight = 0.5f;

class FishingSiteTest : public testing_support::SiteScene {
 protected:
  FishingSite& MakePier() {
    return MakeSite<FishingSite>("Pier", [this](FishingSite& pier) {
      pier.identifier = UniqueGuidRef{SmallGuid(3800), {}};
      pier.unlockable = false;
      pier.config.FishingDuration = FishingDuration;
      pier.fishCatchDuration = CatchFlight;
      auto& basket = Child(pier, "Basket", Vector3(0.0f, 0.3f, 2.0f)).AddComponent<GridItemContainer>();
      basket.SetCapacity(BasketCapacity, false);
      pier.fishItemContainer = &basket;
      pier.fisherStandPoint = &Child(pier, "Stand", Vector3(0.0f, 0.0f, -3.0f)).transform();
      pier.fishSpawnRoot = &Child(pier, "Water", Vector3(0.0f, 0.0f, -6.0f)).transform();
      pier.fishSpawnRegionCenterPoint = pier.fishSpawnRoot;
      pier.fishSpawnRegionRadius = 1.2f;
      pier.interactRegion = &Child(pier, "Region", Vector3(0.0f, 0.0f, -3.0f)).AddComponent<TriggerInteractRegion>();
      platform::GameObject& splash = Child(pier, "Splash");
      // Both effects start hidden, so a visible splash later on can only come from a catch.
      splash.SetActive(false);
      pier.waterSplashFX = &splash;
      platform::GameObject& ripple = Child(pier, "Ripple");
      ripple.SetActive(false);
      pier.waterRippleFX = &ripple;
    });
  }

  TestFisher& MakeFisher(const std::string& name) { return Create(name).AddComponent<TestFisher>(); }

  ItemContainer& Basket(FishingSite& pier) const { return *pier.ItemContainer(); }

  // Returns void because the ASSERT macros need it. A failed one leaves only this helper and the
  // calling test carries on. The fish is destroyed because nothing else takes it over.
  void TakeOneFish(FishingSite& pier) {
    Item* fish = nullptr;
    ASSERT_TRUE(Basket(pier).RemoveItem(fish));
    if (fish != nullptr) platform::Destroy(fish->gameObject());
  }
};

TEST_F(FishingSiteTest, EnteringSeatsTheFisherAndFishComeAtTheCatchIntervalUntilTheBasketIsFull) {
  FishingSite& pier = MakePier();
  ASSERT_TRUE(pier.IsRegistered());
  TestFisher& keeper = MakeFisher("Keeper");
  ASSERT_TRUE(pier.TryEnter(keeper));
  EXPECT_EQ(pier.CurrentFisher(), &keeper);
  EXPECT_EQ(keeper.modes, std::vector<bool>{true}) << "rod out";
  EXPECT_EQ(keeper.entered, &pier);
  EXPECT_EQ(keeper.Transform().position(), pier.FisherStandPoint().position());
  EXPECT_TRUE(pier.IsFishing());

  // Checks just before and just after the delay of 0.3 s, at 0.25 s and 0.35 s.
  Advance(FishingSite::FirstCatchDelay - 0.05f);
  EXPECT_EQ(pier.CatchCount(), 0);
  Advance(0.1f);
  EXPECT_EQ(pier.CatchCount(), 1) << "the first fish after 0.3 s";
  EXPECT_TRUE(pier.waterSplashFX->activeSelf()) << "a splash where it surfaced";
  const float interval = CatchFlight + FishingDuration;
  EXPECT_FLOAT_EQ(pier.CatchInterval(), interval);
  // Now at 1.75 s. The second fish is due 1.5 s after the first, at 1.8 s, so it is not there yet;
  // the next advance ends at 1.9 s.
  Advance(interval - 0.1f);
  EXPECT_EQ(pier.CatchCount(), 1);
  Advance(0.15f);
  EXPECT_EQ(pier.CatchCount(), 2);
  // Six seconds would be enough for four more fish, but only one place is left in the basket.
  Advance(interval * 4.0f);
  EXPECT_EQ(pier.CatchCount(), BasketCapacity) << "the basket holds three";
  EXPECT_TRUE(Basket(pier).IsFull());
  EXPECT_FALSE(pier.IsFishing()) << "a full basket ends the routine";
  EXPECT_EQ(pier.CurrentFisher(), &keeper) << "the fisher stays seated";
  EXPECT_FALSE(pier.IsAssignableToFisherStaff());

  TakeOneFish(pier);
  Step();
  EXPECT_TRUE(pier.IsFishing()) << "taking a fish resumes fishing";
  // Resuming waits for the short first delay again, not for a whole interval.
  Advance(FishingSite::FirstCatchDelay + 0.05f);
  // CatchCount is a running total: it reaches 4 although the basket holds no more than 3.
  EXPECT_EQ(pier.CatchCount(), BasketCapacity + 1);
}

TEST_F(FishingSiteTest, OneFisherAtATimeAndLeavingStopsTheCatchAtOnce) {
  FishingSite& pier = MakePier();
  TestFisher& first = MakeFisher("First");
  TestFisher& second = MakeFisher("Second");
  ASSERT_TRUE(pier.TryEnter(first));
  EXPECT_FALSE(pier.TryEnter(second));
  EXPECT_FALSE(pier.TryLeave(second)) << "only the one fishing can leave";
  // A refused fisher is told nothing, so no rod comes out.
  EXPECT_TRUE(second.modes.empty());
  Advance(FishingSite::FirstCatchDelay + 0.05f);
  ASSERT_EQ(pier.CatchCount(), 1);

  ASSERT_TRUE(pier.TryLeave(first));
  EXPECT_EQ(first.modes, (std::vector<bool>{true, false}));
  EXPECT_EQ(pier.CurrentFisher(), nullptr);
  EXPECT_FALSE(pier.IsFishing());
  EXPECT_FALSE(pier.TryLeave(first)) << "nobody to let go";
  // Long enough for five more fish if the routine were still running.
  Advance(5.0f * pier.CatchInterval());
  EXPECT_EQ(pier.CatchCount(), 1) << "no fish without a fisher";

  ASSERT_TRUE(pier.TryEnter(second)) << "the pier is free again";
  Advance(FishingSite::FirstCatchDelay + 0.05f);
  EXPECT_EQ(pier.CatchCount(), 2);
}

// The routine may end on its own (a full basket, nobody there when a fish is
// taken); a handle it left behind must not stop the next fisher.
TEST_F(FishingSiteTest, ARoutineThatEndedOnItsOwnNeverKeepsTheNextFisherFromCatching) {
  // Two ways to reach an ended routine with an empty seat. In one the fisher leaves after a single
  // fish and the routine is started by the removal below; in the other a full basket has already
  // ended it before the fisher leaves.
  struct Case {
    const char* name;
    bool fillFirst;  // end the routine by a full basket, then leave
  };
  for (const Case c : {Case{"fish taken while nobody fishes", false}, Case{"basket full, then left", true}}) {
    SCOPED_TRACE(c.name);
    FishingSite& pier = MakePier();
    TestFisher& keeper = MakeFisher("Keeper");
    if (c.fillFirst) {
      ASSERT_TRUE(pier.TryEnter(keeper));
      // Comes to 0.3 + 3 * 1.5 = 4.8 s. The third fish is due at 3.3 s, so the basket is full with
      // time to spare.
      Advance(FishingSite::FirstCatchDelay + BasketCapacity * pier.CatchInterval());
      ASSERT_TRUE(Basket(pier).IsFull());
      ASSERT_FALSE(pier.IsFishing());
      ASSERT_TRUE(pier.TryLeave(keeper));
    } else {
      ASSERT_TRUE(pier.TryEnter(keeper));
      Advance(FishingSite::FirstCatchDelay + 0.05f);
      ASSERT_TRUE(pier.TryLeave(keeper));
    }
    // Someone takes a fish while nobody fishes: the basket publishes and the routine starts and ends at once.
    TakeOneFish(pier);
    Step(2);
    EXPECT_FALSE(pier.IsFishing());
    // The total so far is 1 or 3 depending on the case, so the next catch is measured against it.
    const int before = pier.CatchCount();
    TestFisher& next = MakeFisher("Next");
    ASSERT_TRUE(pier.TryEnter(next));
    EXPECT_TRUE(pier.IsFishing());
    Advance(FishingSite::FirstCatchDelay + 0.05f);
    EXPECT_EQ(pier.CatchCount(), before + 1) << "the next fisher catches";
    StartOver();
  }
}

TEST_F(FishingSiteTest, ThePierIsAFoodSourceAndItsEmptyBasketCallsFisherStaff) {
  int calls = 0;
  FishingSite& pier = MakePier();
  // The callback writes to calls, which is declared earlier and so outlives the subscription.
  auto subscription = Hub().FisherStaffNeededObservable().Subscribe([&calls] { ++calls; });
  const auto sources = Hub().ItemSources();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0], static_cast<IItemSource*>(&pier));
  EXPECT_EQ(pier.ItemType(), ItemType::Fish);
  EXPECT_TRUE(pier.IsAssignableToFisherStaff());
  // The claim alone makes the pier unavailable to staff, before anyone has sat down, and clearing
  // it frees the pier again.
  pier.FishingTaskAssigned = true;
  EXPECT_FALSE(pier.IsAssignableToFisherStaff()) << "claimed by a fisher";
  pier.FishingTaskAssigned = false;

  TestFisher& keeper = MakeFisher("Keeper");
  ASSERT_TRUE(pier.TryEnter(keeper));
  Advance(FishingSite::FirstCatchDelay + 0.05f);
  ASSERT_EQ(Basket(pier).Count(), 1);
  // The fisher leaves first, so the basket is later emptied with nobody there to refill it.
  ASSERT_TRUE(pier.TryLeave(keeper));
  Step(2);
  EXPECT_EQ(calls, 0) << "a basket with fish needs nobody";
  TakeOneFish(pier);
  Step(2);
  // Exactly one call for one emptying, not one per step.
  EXPECT_EQ(calls, 1) << "the emptied basket calls a fisher";
}

// A plain TEST without a scene: the check works on parsed JSON and needs no site or engine set up
// here.
TEST(FishingSiteFieldsTest, APierTimedByZeroOrLessIsRefusedNamingFileAndField) {
  struct Case {
    const char* json;
    const char* field;
  };
  const Case cases[] = {
      {R"({"config": {"FishingDuration": 0}})", "FishingDuration"},
      {R"({"config": {"FishingDuration": -1}})", "FishingDuration"},
      {R"({"fishCatchDuration": 0})", "fishCatchDuration"},
  };
  for (const Case& c : cases) {
    // The path is a label for the error message, as the JSON comes from the case itself. A new
    // context per case keeps one error from satisfying the next check.
    platform::ReadContext ctx("prefabs/sites/FishingPier.json", platform::ReadContext::Mode::Check);
    EXPECT_FALSE(platform::CheckRecord<FishingSite>(platform::Json::parse(c.json), ctx)) << c.json;
    EXPECT_NE(ctx.Error().find("FishingPier.json"), std::string::npos) << ctx.Error();
    EXPECT_NE(ctx.Error().find(c.field), std::string::npos) << ctx.Error();
    EXPECT_NE(ctx.Error().find("above 0"), std::string::npos) << ctx.Error();
  }
  // The counterpart with both times above 0 has to pass, which shows that the refusals come from
  // the values and not from the fields being present.
  platform::ReadContext ctx("prefabs/sites/FishingPier.json", platform::ReadContext::Mode::Check);
  EXPECT_TRUE(platform::CheckRecord<FishingSite>(
      platform::Json::parse(R"({"config": {"FishingDuration": 1.5}, "fishCatchDuration": 0.6})"), ctx))
      << ctx.Error();
}

}  // namespace
