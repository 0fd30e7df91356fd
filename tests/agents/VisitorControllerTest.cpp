/*
 * Takes visitors through a visit on a baked ground: they pick a pen, walk to a reserved point,
 * watch, pay at the checkout and vanish at the gate. The pen is a small test class whose animals,
 * poo and slots are set by hand, while the visitor, its agent, the thought bubble and the checkout
 * are the real ones. Pens and checkouts are made before the visitors, since a visitor plans and
 * sets off as soon as it is active. Time is stepped at 60 frames a second, and durations are read
 * from the engine's clock.
 */
#include "agents/visitor/VisitorController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "agents/ThoughtBubbleController.h"
#include "agents/visitor/CheckoutState.h"
#include "agents/visitor/ObserveZooSiteState.h"
#include "core/GameplayManager.h"
#include "core/IRegisteredSite.h"
#include "core/IZooSite.h"
#include "core/ZooSiteInfo.h"
#include "items/MoneyItem.h"
#include "items/MoneyItemContainer.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/rx/ReactiveProperty.h"
#include "sites/CheckoutSite.h"
#include "support/NavScene.h"
#include "support/SiteScene.h"
#include "util/UniqueGuidRef.h"

using platform::Vector3;
using Tamberlin::ThoughtBubbleController;
using Tamberlin::Visitor::VisitorController;
using Tamberlin::Visitor::VisitorStateType;

namespace {

// Taken from the state itself, so the test that uses it follows a change of the limit.
float CheckoutStateStuckSeconds() { return Tamberlin::Visitor::CheckoutState::stuckTimerDuration; }

// An enclosure reduced to what visitors ask of it, with its state set by the test.
class VisitorTestPen : public platform::Component, public IRegisteredSite, public IZooSite {
 public:
  // The pen does nothing from frame to frame: its state changes only when a test or a released
  // handle changes it.
  VisitorTestPen() { receivesUpdates = false; }
  ::SiteType SiteType() const override { return ::SiteType::Zoo; }
  const UniqueGuidRef& ID() const override { return id; }
  const UniqueGuidRef& ZooSiteID() const override { return id; }
  ::AnimalType AnimalType() const override { return ::AnimalType::Orange; }
  ::ItemType FoodType() const override { return ::ItemType::RedMeat; }
  int AnimalCount() const override { return animals; }
  // Needs an animal and a free point, so a pen with one point stops being visitable as soon as
  // that point is reserved.
  bool CanBeVisited() const override { return animals > 0 && GetAvailableVisitSlotCount() > 0; }
  int GetAvailableVisitSlotCount() const override {
    int free = 0;
    for (bool taken : occupied) free += taken ? 0 : 1;
    return free;
  }
  // Hands out the first free point in order: with point 0 taken, the caller gets point 1. The slot
  // stays taken until the returned handle is disposed of. When no point is free it returns false
  // and leaves both output arguments as they were.
  bool ReserveVisitSlot(platform::Ref<platform::Transform>& visitPoint, platform::rx::Disposable& reservation) override {
    for (size_t i = 0; i < points.size(); ++i) {
      if (occupied[i]) continue;
      occupied[i] = true;
      visitPoint = points[i];
      // The handle may outlive the pen, so its callback holds a Ref and does nothing once the pen
      // is destroyed.
      const platform::Ref<VisitorTestPen> self(this);
      reservation = ReleaseHandle([self, i] {
        if (VisitorTestPen* pen = self.Get()) pen->occupied[i] = false;
      });
      return true;
    }
    return false;
  }
  bool GetVisitSlot(platform::Ref<platform::Transform>&) const override { return false; }
  bool GetThiefVisitSlot(platform::Ref<platform::Transform>&) const override { return false; }
  // Counts one watcher in now and out again when the handle is disposed of, so `watching` returns
  // to 0 only if visitors let go of their handles.
  platform::rx::Disposable RegisterVisitorObservation() override {
    ++watching;
    const platform::Ref<VisitorTestPen> self(this);
    return ReleaseHandle([self] {
      if (VisitorTestPen* pen = self.Get()) --pen->watching;
    });
  }
  int ObservingVisitorCount() const override { return watching; }
  platform::rx::Observable<bool> SatisfyingVisitStateObservable() const override { return satisfying.Observe(); }
  bool IsSatisfying() const override { return satisfying.Value(); }
  bool IsSomeAnimalVisible() const override { return visible; }
  bool HasPoo() const override { return poo; }
  float GetVisitFeeMultiplier() const override { return fee; }
  std::string GetRepresentativeIcon() const override { return "\xF0\x9F\xA6\x81"; }
  ItemContainer* FoodContainer() const override { return nullptr; }
  ItemContainer* PooContainer() const override { return nullptr; }
  platform::Transform* FoodLoadPoint() const override { return nullptr; }
  platform::Transform* PooCollectPoint() const override { return nullptr; }
  bool IsFeedStaffNeeded() const override { return false; }
  platform::rx::Observable<platform::rx::Unit> FeedStaffNeededObservable() const override { return feed.Observe(); }
  int HungryAnimalCount() const override { return 0; }
  ZooSiteInfo CollectInfo() override { return {*this, 0, watching, animals, 0, poo ? 1 : 0}; }
  // The pen has no places to eat at: the eat point methods report failure, and the two with an
  // index output set it to -1.
  bool GetAvailableEatPointIndex(int& index) const override {
    index = -1;
    return false;
  }
  bool ReserveEatPoint(int& index, platform::rx::Disposable&) override {
    index = -1;
    return false;
  }
  bool GetEatPoint(int, platform::Ref<platform::Transform>&, platform::Ref<platform::Transform>&) const override {
    return false;
  }
  void PlayAnimalSound(const std::string&) override {}
  bool RemoveAnimal(AnimalConfig&) override { return false; }
  bool ReAddAnimal() override { return false; }
  bool TryUnlockFirstAnimal() override { return false; }

  // The pen's state as the animals and the keeper would leave it.
  void Set(bool animalVisible, bool hasPoo) {
    visible = animalVisible;
    poo = hasPoo;
    // Published last, because subscribers react inside this call and choose the bubble from
    // `visible` and `poo`, which must already hold their new values.
    satisfying.SetValue(visible && !poo);
  }

  // Answers both ID() and ZooSiteID(), and has the same value in each pen. The tests tell pens
  // apart by reference and not by id.
  UniqueGuidRef id{SmallGuid(1100), {}};
  std::vector<platform::Ref<platform::Transform>> points;
  // Runs parallel to `points`: entry i says whether point i is held, so the two must grow
  // together.
  std::vector<bool> occupied;
  // Independent of `visible`: an animal may be out of sight and still live here, and the visitor
  // treats the two situations differently.
  int animals = 1;
  int watching = 0;
  float fee = 1.0f;
  bool visible = true;
  bool poo = false;
  // Starts out in agreement with `visible` and `poo`. A test may also set it alone, to get a state
  // that Set cannot produce.
  platform::rx::ReactiveProperty<bool> satisfying{true};
  platform::rx::Subject<platform::rx::Unit> feed;

 private:
  // Turns a plain callback into something that can be disposed of. This is how giving back a slot
  // or ending a watch reaches the pen.
  class ReleaseNode : public platform::rx::DisposableNode {
   public:
    explicit ReleaseNode(std::function<void()> action) : action(std::move(action)) {}
    void OnDispose() override {
      if (action) action();
    }
    std::function<void()> action;
  };
  static platform::rx::Disposable ReleaseHandle(std::function<void()> action) {
    return platform::rx::Disposable(std::make_shared<ReleaseNode>(std::move(action)));
  }
};

// Builds a small zone with short, fixed durations, so that a test can work out beforehand when a
// visitor has to change state.
class VisitorControllerTest : public testing_support::SiteScene {
 protected:
  VisitorControllerTest() {
    // With bundles worth 1, any whole payment can be laid on the pile exactly, and the pile's
    // total can be compared with the fee.
    config->ZoneConfigs[0].MoneyAmountPerUnitItem = 1;
    config->Visitor.ZooSiteVisitDuration = 4.0f;
    config->Visitor.MovementSpeed = 4.0f;
    auto& surface = Create("Nav").AddComponent<platform::NavMeshSurface>();
    // Laid down before the bake so that it becomes walkable. The agents are created later, when
    // the mesh is there.
    testing_support::AddGround({0, 0}, {40, 40});
    surface.BuildNavMesh();
    gate = &Create("Gate").transform();
    gate->SetPosition({0, 0, -12});
    Hub().gatePoint = gate;
  }

  VisitorTestPen& MakePen(const Vector3& at, int points) {
    Hub();
    auto& pen = Create("Pen").AddComponent<VisitorTestPen>();
    pen.transform().SetPosition(at);
    // The points lie side by side, 1 m apart and 2 m in front of the pen towards -z. Each gets its
    // own entry in `occupied`.
    for (int i = 0; i < points; ++i) {
      pen.points.emplace_back(&Child(pen, "Visit", Vector3(static_cast<float>(i), 0.0f, -2.0f)).transform());
      pen.occupied.push_back(false);
    }
    // Registered last, so that a visitor looking for a pen finds it with its points already in
    // place.
    Hub().RegisterSite(pen, false);
    return pen;
  }
  CheckoutSite& MakeCheckout(const Vector3& at) {
    return MakeSite<CheckoutSite>("Checkout", [&](CheckoutSite& site) {
      site.Transform().SetPosition(at);
      auto& pile = Child(site, "Pile").AddComponent<MoneyItemContainer>();
      pile.SetLayout(Vector3(0.5f, 0.15f, 0.3f), {3, 3}, 30);
      pile.SetCapacity(200, false);
      site.moneyItemContainer = &pile;
      // Visitors head for this point, 1 m from the checkout towards -z, and not for the checkout's
      // own position.
      site.checkoutPoint = &Child(site, "Point", Vector3(0.0f, 0.0f, -1.0f)).transform();
    });
  }
  // A visitor of `type` at the gate; its plan is fixed to `plan` enclosures.
  VisitorController& MakeVisitor(VisitorType type, int plan) {
    // Changes the shared config, so the fixed plan also holds for visitors of this type made later
    // in the test. Equal bounds leave nothing to the random draw.
    for (auto& record : config->Visitor.visitorConfigs) {
      if (record.Type == type) record.ZooSiteVisitCountMinMax = {plan, plan};
    }
    platform::GameObject& object = Create("Visitor");
    // Inactive while it is put together, so that the type and the bubble are set when activation
    // starts its plan.
    object.SetActive(false);
    object.transform().SetPosition(gate->position());
    auto& visitor = object.AddComponent<VisitorController>();
    visitor.type = type;
    auto& bubbleObject = Child(visitor, "Bubble");
    visitor.thoughtBubbleController = &bubbleObject.AddComponent<ThoughtBubbleController>();
    object.SetActive(true);
    return visitor;
  }
  // What the pile holds, swept into the wallet.
  int PileTotal(CheckoutSite& site) {
    // Measured as the wallet's gain, so money from before does not matter. Collecting empties the
    // pile, and a second call would count only what was laid since.
    const int before = Hub().Data().Money();
    site.CollectMoney(Create("Collector").transform());
    return Hub().Data().Money() - before;
  }
  // Looks at the state after each frame for up to `seconds`, 20 s being 1200 frames. The visitor
  // is held by plain reference, so it must not be destroyed during the wait.
  bool WaitFor(VisitorController& visitor, VisitorStateType state, float seconds = 20.0f) {
    return StepUntil(static_cast<int>(seconds * 60.0f), [&] { return visitor.CurrentStateType() == state; });
  }
  std::string_view Bubble(VisitorController& visitor) { return visitor.ThoughtBubble()->CurrentEmoji(); }

  platform::Transform* gate = nullptr;
};

TEST(VisitorPaymentTest, TheFeeIsTheTruncatedProductTimesTheZoneMultiplier) {
  struct Case {
    float profit, fee;
    int ticket;
    bool boost;
    float boostFactor;
    int zone, paid;
  };
  // The second row shows the order of the steps: 1.5 × 5 × 2 is 15, then × 2 for the zone gives
  // 30. Truncating before the boost would give 7 × 2 × 2, which is 28. The last row is far beyond
  // the range of an int even before the zone factor of 4, so it stops at the largest value.
  const Case cases[] = {
      {1.5f, 1.0f, 5, false, 2.0f, 2, 14},   // trunc(7.5) × 2
      {1.5f, 1.0f, 5, true, 2.0f, 2, 30},    // trunc(15) × 2
      {1.0f, 0.0f, 20, false, 1.5f, 1, 0},   // no visit finished: nothing
      {3.0f, 2.2f, 20, false, 1.5f, 1, 132},  // a family after two pens of fee 1.1
      {1.8f, 1.0f, 20, true, 1.5f, 4, 216},  // trunc(54) × 4
      {1.0f, 0.999f, 1, false, 1.0f, 1, 0},  // truncated toward zero
      {-2.0f, 1.0f, 20, false, 1.0f, 1, 0},  // broken data pays nothing rather than taking
      {1e6f, 1e6f, 20, false, 1.0f, 4, 2147483647},  // saturates instead of overflowing
  };
  for (const Case& c : cases) {
    // The table shares a single EXPECT, so the trace is what tells which row failed.
    SCOPED_TRACE(testing::Message() << c.profit << " x " << c.fee << " x " << c.ticket << (c.boost ? " boosted" : ""));
    EXPECT_EQ(VisitorController::CalculateCheckoutMoney(c.profit, c.fee, c.ticket, c.boost, c.boostFactor, c.zone),
              c.paid);
  }
}

TEST_F(VisitorControllerTest, PlannedCountsCoverBothEndsOfTheConfiguredRange) {
  // The range is widened for all visitor types, since these visitors are made without setting one.
  for (auto& record : config->Visitor.visitorConfigs) record.ZooSiteVisitCountMinMax = {1, 3};
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    platform::GameObject& object = Create("Visitor");
    object.SetActive(false);
    auto& visitor = object.AddComponent<VisitorController>();
    object.SetActive(true);
    seen.insert(visitor.PlannedZooSiteVisitCount());
  }
  // Comparing whole sets also catches a value outside the range. With equal chances, 60 draws miss
  // one of the three values less than once in a billion runs.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(VisitorControllerTest, AVisitorWatchesThenPaysTheFeeOfItsRecordAtTheCheckoutAndLeaves) {
  // Two points, so that a held one shows as a free count of 1 and its release as 2.
  VisitorTestPen& pen = MakePen({6, 0, 4}, 2);
  pen.fee = 1.2f;
  CheckoutSite& checkout = MakeCheckout({-6, 0, -4});
  VisitorController& visitor = MakeVisitor(VisitorType::Couple, 1);
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::MoveToZooSite, 1.0f));
  // The point is reserved when the visitor sets off and not when it gets there, so no other
  // visitor can take it in the meantime.
  EXPECT_EQ(pen.GetAvailableVisitSlotCount(), 1) << "its visit point is held";
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::ObserveZooSite));
  EXPECT_EQ(pen.watching, 1);
  EXPECT_EQ(Bubble(visitor), ThoughtBubbleController::EmoteEmoji(ThoughtBubbleController::EmoteType::Love));
  // The clock starts on entering the watching state, which leaves the walk to the pen out of the 4
  // seconds.
  const float start = platform::Time::time();
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::Checkout, 10.0f));
  EXPECT_NEAR(platform::Time::time() - start, 4.0f, 0.1f) << "watched for the visit duration";
  EXPECT_EQ(pen.watching, 0);
  EXPECT_EQ(pen.GetAvailableVisitSlotCount(), 2) << "the visit point is free again";
  EXPECT_EQ(Bubble(visitor), checkout.Icon());
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::Leave));
  const VisitorConfig& record = *config->Visitor.GetItem(VisitorType::Couple);
  // Cut down to whole units by the cast, like the payment itself. Neither a boost nor a zone
  // factor appears here, so the payment in this setup must have neither.
  const int expected = static_cast<int>(record.ProfitMultiplier * (1.2f * static_cast<float>(config->Visitor.BaseTicketPrice)));
  EXPECT_EQ(visitor.PaidMoney(), expected);
  // The bundles take a moment to land, and the pile is swept only after that.
  Advance(1.0f);
  EXPECT_EQ(PileTotal(checkout), expected) << "laid out on the pile";
  // The visitor destroys itself at the gate, so only the Ref may be asked from here on.
  const platform::Ref<VisitorController> gone(&visitor);
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return gone.Get() == nullptr; })) << "vanishes at the gate";
}

TEST_F(VisitorControllerTest, TheWatchClockStandsStillWhileThePenHasPooOrNoAnimalInSight) {
  VisitorTestPen& pen = MakePen({6, 0, 4}, 1);
  MakeCheckout({-6, 0, -4});
  VisitorController& visitor = MakeVisitor(VisitorType::Single, 1);
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::ObserveZooSite));
  Advance(1.0f);
  pen.Set(true, true);
  // Checked with no frame in between: the bubble changes within the call that reports the pen's
  // new state.
  EXPECT_EQ(Bubble(visitor), ThoughtBubbleController::EmoteEmoji(ThoughtBubbleController::EmoteType::Poo));
  // Far longer than the 3 seconds still owed, so a clock that kept running would have ended the
  // visit.
  Advance(10.0f);
  EXPECT_EQ(visitor.CurrentStateType(), VisitorStateType::ObserveZooSite) << "waits while the poo lies there";
  pen.Set(true, false);
  EXPECT_EQ(Bubble(visitor), ThoughtBubbleController::EmoteEmoji(ThoughtBubbleController::EmoteType::Love));
  Advance(1.0f);
  // Two of the four seconds have now been watched, one before the poo and one after it.
  pen.Set(false, false);
  EXPECT_TRUE(visitor.ThoughtBubble()->IsQuestionMarkMode()) << "no animal in sight: where is it?";
  EXPECT_EQ(Bubble(visitor), pen.GetRepresentativeIcon());
  Advance(5.0f);
  EXPECT_EQ(visitor.CurrentStateType(), VisitorStateType::ObserveZooSite);
  pen.Set(true, false);
  const float resumed = platform::Time::time();
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::Checkout, 10.0f));
  // 4 − 1 − 1 leaves 2 seconds. Neither the 10 s with poo nor the 5 s without an animal in sight
  // count, and the visit does not start over.
  EXPECT_NEAR(platform::Time::time() - resumed, 2.0f, 0.1f) << "the two seconds still owed";
}

TEST_F(VisitorControllerTest, AnUnsatisfyingPenWithAnAnimalInSightAndNoPooMakesItAngry) {
  VisitorTestPen& pen = MakePen({6, 0, 4}, 1);
  MakeCheckout({-6, 0, -4});
  VisitorController& visitor = MakeVisitor(VisitorType::Single, 1);
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::ObserveZooSite));
  pen.visible = true;
  pen.poo = false;
  // Set directly, because Set(true, false) would work out true. With an animal in view and no poo,
  // neither of the other two complaints fits, and anger is what remains.
  pen.satisfying.SetValue(false);  // the pen says no for a reason of its own
  EXPECT_EQ(Bubble(visitor), ThoughtBubbleController::EmoteEmoji(ThoughtBubbleController::EmoteType::Angry));
}

TEST_F(VisitorControllerTest, APenThatLosesItsLastAnimalEndsTheVisitWithoutAFee) {
  VisitorTestPen& pen = MakePen({6, 0, 4}, 1);
  CheckoutSite& checkout = MakeCheckout({-6, 0, -4});
  VisitorController& visitor = MakeVisitor(VisitorType::Single, 1);
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::ObserveZooSite));
  // Set before the change is announced on the next line, so that whoever reacts to it already
  // finds the pen without animals. With an animal merely out of sight the visitor would go on
  // waiting.
  pen.animals = 0;  // stolen
  pen.Set(false, false);
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::Leave, 1.0f)) << "no endless wait";
  EXPECT_EQ(visitor.AccumulatedVisitFee(), 0.0f);
  EXPECT_EQ(visitor.PaidMoney(), 0);
  // A visit that is broken off has to give back both the reserved point and the place among the
  // watchers, like a finished one.
  EXPECT_EQ(pen.GetAvailableVisitSlotCount(), 1) << "its visit point is free";
  EXPECT_EQ(pen.watching, 0);
  Advance(1.0f);
  EXPECT_EQ(checkout.MoneyItemContainer()->Count(), 0);
}

TEST_F(VisitorControllerTest, WithoutACheckoutVisitorsLeaveUnpaidAndTheZoneSaysSoOnce) {
  MakePen({6, 0, 4}, 2);
  VisitorController& first = MakeVisitor(VisitorType::Single, 1);
  VisitorController& second = MakeVisitor(VisitorType::Single, 1);
  ASSERT_TRUE(WaitFor(first, VisitorStateType::Leave));
  ASSERT_TRUE(WaitFor(second, VisitorStateType::Leave));
  EXPECT_EQ(first.PaidMoney(), 0);
  // Two visitors leave unpaid but the warning appears once, so it belongs to the zone and not to
  // the visitor.
  EXPECT_EQ(log.Count(platform::Log::Level::Warning, "the zone '" + Hub().gameObject().scene()->name() + "' has no open checkout: visitors leave without paying"), 1U);
}

TEST_F(VisitorControllerTest, AVisitorThatFindsNoPenStaysUnseenAndLeavesWithoutPaying) {
  CheckoutSite& checkout = MakeCheckout({-6, 0, -4});
  VisitorController& visitor = MakeVisitor(VisitorType::Family, 2);
  // One second is enough only if it does not walk anywhere first: with no pen and nothing owed, it
  // goes straight from planning to leaving.
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::Leave, 1.0f));
  EXPECT_EQ(visitor.VisitedZooSiteCount(), 0);
  Advance(1.0f);
  EXPECT_EQ(checkout.MoneyItemContainer()->Count(), 0);
}

TEST_F(VisitorControllerTest, ASecondChoiceWithAllSlotsTakenPaysForTheFirstVisitOnly) {
  VisitorTestPen& open = MakePen({6, 0, 4}, 1);
  VisitorTestPen& full = MakePen({-6, 0, 4}, 1);
  // Taken by hand without a handle, so nothing can free it during the test.
  full.occupied[0] = true;
  CheckoutSite& checkout = MakeCheckout({-6, 0, -4});
  VisitorController& visitor = MakeVisitor(VisitorType::Single, 2);
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::Leave, 30.0f));
  // Two visits were planned. The first pen's point is free again by then, but it does not count as
  // a second visit.
  EXPECT_EQ(visitor.VisitedZooSiteCount(), 1);
  EXPECT_EQ(visitor.AccumulatedVisitFee(), open.fee);
  EXPECT_GT(visitor.PaidMoney(), 0);
  (void)checkout;
}

TEST_F(VisitorControllerTest, AVisitorStuckInTheQueuePaysWhereItStandsAfterFifteenSeconds) {
  MakePen({6, 0, 4}, 1);
  CheckoutSite& checkout = MakeCheckout({-6, 0, -4});
  VisitorController& visitor = MakeVisitor(VisitorType::Single, 1);
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::Checkout));
  platform::NavMeshAgent& agent = *visitor.Agent();
  // Stopping the agent and clearing its velocity makes it stand still without being at the
  // counter, which is what the stuck timer looks for.
  agent.SetStopped(true);  // boxed in by the queue
  agent.SetVelocity(Vector3(0.0f));
  const int priority = agent.avoidancePriority();
  const float stuck = platform::Time::time();
  // This check at 2.9 s and the next at 3.1 s enclose the moment at which it gives way.
  Advance(2.9f);
  EXPECT_EQ(agent.avoidancePriority(), priority);
  Advance(0.2f);
  EXPECT_LT(agent.avoidancePriority(), priority) << "gives way once, after 3 s of standing";
  const int lowered = agent.avoidancePriority();
  // About 12 of the 15 seconds remain, so 14 leaves some room.
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::Leave, 14.0f));
  EXPECT_NEAR(platform::Time::time() - stuck, 15.0f, 0.1f);
  EXPECT_EQ(agent.avoidancePriority(), lowered) << "only once";
  EXPECT_GT(visitor.PaidMoney(), 0);
  Advance(1.0f);
  // The money arrives on the pile although the visitor never reached the counter.
  EXPECT_EQ(PileTotal(checkout), visitor.PaidMoney());
}

TEST_F(VisitorControllerTest, AVisitorJostledAtTheCounterWithoutComingCloserPaysAfterFifteenSeconds) {
  MakePen({6, 0, 4}, 1);
  CheckoutSite& checkout = MakeCheckout({-6, 0, -4});
  VisitorController& visitor = MakeVisitor(VisitorType::Single, 1);
  ASSERT_TRUE(WaitFor(visitor, VisitorStateType::Checkout));
  platform::NavMeshAgent& agent = *visitor.Agent();
  // Its own steering is off, so the velocity set in the loop below is what moves it.
  agent.SetStopped(true);  // held off by the crowd at the counter...
  const float start = platform::Time::time();
  // ...which keeps pushing it round in a small circle: never standing, never closer.
  bool left = false;
  // Twenty seconds, to give the limit of 15 room to act and still end if it does not.
  for (int frame = 0; frame < 20 * 60 && !left; ++frame) {
    // A tenth of a radian per frame is one round in about 63 frames. At 1 m/s that is a circle of
    // roughly 17 cm radius, so it keeps moving but gets no nearer, and a timer that looks only for
    // standing still would not notice.
    const float angle = static_cast<float>(frame) * 0.1f;
    agent.SetVelocity(Vector3(std::cos(angle), 0.0f, std::sin(angle)));
    Step();
    left = visitor.CurrentStateType() == VisitorStateType::Leave;
  }
  ASSERT_TRUE(left) << "a visitor in the crowd must not wait at the counter for ever";
  EXPECT_NEAR(platform::Time::time() - start, CheckoutStateStuckSeconds(), 0.5f);
  EXPECT_GT(visitor.PaidMoney(), 0);
  Advance(1.0f);
  EXPECT_EQ(PileTotal(checkout), visitor.PaidMoney());
}

}  // namespace

namespace {

// A crowd that finishes its tour together must not jam the till: the ones
// pressing round the point pay at the counter instead of pushing for ever.
TEST_F(VisitorControllerTest, ACrowdThatComesToPayAtOnceAllPaysWithinAFewSeconds) {
  // One point for each of the twelve, so they watch at the same time and finish together.
  VisitorTestPen& pen = MakePen({6, 0, 4}, 12);
  CheckoutSite& checkout = MakeCheckout({-6, 0, -4});
  checkout.MoneyItemContainer()->SetCapacity(1000, false);  // room for the whole crowd's money
  std::vector<platform::Ref<VisitorController>> crowd;
  for (int i = 0; i < 12; ++i) crowd.emplace_back(&MakeVisitor(VisitorType::Single, 1));
  // Those at the front may pay before the last one sets off.
  ASSERT_TRUE(StepUntil(60 * 30, [&] {
    // A visitor that has already paid may have left the checkout state, so a payment counts as
    // well. One that is already gone would fail the check.
    return std::all_of(crowd.begin(), crowd.end(), [](const platform::Ref<VisitorController>& v) {
      return v && (v->CurrentStateType() == VisitorStateType::Checkout || v->PaidMoney() > 0);
    });
  })) << "the crowd watched the pen and set off to pay";
  const float setOff = platform::Time::time();
  // What each paid, noted while it is still about (it walks home afterwards).
  std::vector<bool> paid(crowd.size(), false);
  int paidInAll = 0;
  // Called after each frame and keeps its result between calls. A visitor is added to the total
  // the first time its payment is seen and skipped after that, so the total holds each payment
  // once.
  auto allPaid = [&] {
    for (size_t i = 0; i < crowd.size(); ++i) {
      if (paid[i] || !crowd[i] || crowd[i]->PaidMoney() <= 0) continue;
      paid[i] = true;
      paidInAll += crowd[i]->PaidMoney();
    }
    return std::all_of(paid.begin(), paid.end(), [](bool p) { return p; });
  };
  // Shorter than the 15 seconds after which a stuck visitor pays anyway, so the last one to set
  // off cannot pass merely by waiting for that.
  const bool everyonePaid = StepUntil(60 * 12, allPaid);
  EXPECT_TRUE(everyonePaid) << std::count(paid.begin(), paid.end(), true) << " of " << crowd.size()
                            << " paid within " << platform::Time::time() - setOff << " s";
  Advance(1.0f);
  // Compared with the sum noted from the visitors, so a payment lost or laid twice in the rush
  // would show.
  EXPECT_EQ(PileTotal(checkout), paidInAll) << "every payment landed on the pile";
  (void)pen;
}

}  // namespace

namespace {

// A crowd that heads out together must not jam the gate: those pressing round
// its one point are out once they are close, so the rest can follow.
TEST_F(VisitorControllerTest, ACrowdThatLeavesAtOnceIsAllGoneWithinAFewSeconds) {
  constexpr int CrowdSize = 24;
  std::vector<platform::Ref<VisitorController>> crowd;
  for (int i = 0; i < CrowdSize; ++i) {
    // No pen to see and nothing to pay: each sets off for the gate at once,
    // from a ring 8 m round it.
    VisitorController& visitor = MakeVisitor(VisitorType::Single, 0);
    // Twenty-four visitors stand 15 degrees apart, about 2.1 m from one another at 8 m, so they
    // start without touching and meet only at the gate.
    const float angle = 6.2831853f * static_cast<float>(i) / CrowdSize;
    const Vector3 from = gate->position() + Vector3(8.0f * std::cos(angle), 0.0f, 8.0f * std::sin(angle));
    visitor.transform().SetPosition(from);
    ASSERT_NE(visitor.Agent(), nullptr);
    // Moving the transform alone is not enough, as the agent keeps its own place on the mesh. The
    // warp brings the two together.
    visitor.Agent()->Warp(from);
    crowd.emplace_back(&visitor);
  }
  Step();
  const int leaving = static_cast<int>(std::count_if(crowd.begin(), crowd.end(), [](const auto& v) {
    return v && v->CurrentStateType() == VisitorStateType::Leave;
  }));
  // Makes sure that the crowd really starts together. Otherwise a quick finish below would say
  // little about jams at the gate.
  ASSERT_EQ(leaving, CrowdSize) << "the whole crowd is on its way out";
  // 8 m at 4 m/s is two seconds alone; the crowd gets a generous twenty.
  const bool allGone = StepUntil(60 * 20, [&] {
    // A Ref turns false when its visitor is destroyed, which is how leaving through the gate
    // shows.
    return std::none_of(crowd.begin(), crowd.end(), [](const auto& v) { return static_cast<bool>(v); });
  });
  // Counted again after the wait, so that a failure tells how many were left.
  const int left = static_cast<int>(std::count_if(crowd.begin(), crowd.end(), [](const auto& v) { return static_cast<bool>(v); }));
  EXPECT_TRUE(allGone) << left << " of " << CrowdSize << " still push round the gate";
}

}  // namespace
