/*
 * Checks that a subscription tied to a component with AddTo ends with that component, and that a
 * subscription ending earlier leaves the component's lifetime. Tests build an owner in a headless
 * engine, tie sources to it, destroy its game object, then step a frame, because destruction takes
 * effect only at the end of a frame. Later values and time must then reach no handler. Observer
 * counts, a weak pointer and the live object count show that nothing stays behind.
 */
#include "platform/rx/Disposable.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "support/HeadlessEngine.h"

using platform::Component;
using platform::GameObject;
using platform::Object;
using platform::rx::Disposable;
using platform::rx::Interval;
using platform::rx::ReactiveProperty;
using platform::rx::Subject;
using platform::rx::Timer;
using testing_support::HeadlessEngine;

namespace {
struct SubscriptionOwner : Component {};

class OwnedSubscriptions : public HeadlessEngine {
 protected:
  // The engine base is constructed before this member, so Create can already be used in the
  // initializer. The reference dangles once a test has destroyed the object and stepped, so read
  // the owner before that point.
  OwnedSubscriptions() : owner(Create("owner").AddComponent<SubscriptionOwner>()) {}
  size_t BagSize() { return owner.GetLifetime().Count(); }
  SubscriptionOwner& owner;
};
}  // namespace

TEST(Disposable, EmptyHandleIsDisposed) {
  Disposable d;
  EXPECT_TRUE(d.IsDisposed());
  d.Dispose();
  EXPECT_TRUE(d.IsDisposed());
}

TEST_F(OwnedSubscriptions, EndsWhenTheOwnerIsDestroyed) {
  Subject<int> subject;
  int calls = 0;
  // AddTo hands the handle back, so the test can watch the subscription while the owner's lifetime
  // also holds it.
  Disposable d = subject.Subscribe([&calls] { ++calls; }).AddTo(owner);
  subject.OnNext(1);
  platform::Destroy(owner.gameObject());
  subject.OnNext(2);
  EXPECT_EQ(calls, 2) << "destroying is deferred to the end of the frame";
  Step();
  subject.OnNext(3);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(d.IsDisposed());
  EXPECT_EQ(subject.ObserverCount(), 0u);
}

// The returned handle is discarded here. Dropping the last handle ends a subscription, so the call
// is counted only because the owner's lifetime keeps one.
TEST_F(OwnedSubscriptions, SubscriptionKeptOnlyByItsOwnerLives) {
  Subject<int> subject;
  int calls = 0;
  (void)subject.Subscribe([&calls] { ++calls; }).AddTo(owner);
  subject.OnNext(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(OwnedSubscriptions, EndingEarlyLeavesTheOwnersLifetime) {
  // Counts are compared with this starting size, so entries the lifetime already holds don't
  // matter.
  const size_t before = BagSize();
  Subject<int> subject;
  Disposable disposed = subject.Subscribe([] {}).AddTo(owner);
  (void)Timer(0.1f).Subscribe([] {}).AddTo(owner);
  Disposable completed = subject.Observe().First().Subscribe([] {}).AddTo(owner);
  EXPECT_EQ(BagSize(), before + 3);
  disposed.Dispose();
  EXPECT_EQ(BagSize(), before + 2);
  subject.OnNext(1);  // First completes
  EXPECT_EQ(BagSize(), before + 1);
  // Ten frames of 1/60 s are about 0.17 s, past the 0.1 s delay.
  Step(10);  // the timer fires and completes
  EXPECT_EQ(BagSize(), before);
}

TEST_F(OwnedSubscriptions, OwnerDestroyedMidFlightRunsNothingAndLeaksNothing) {
  struct Case {
    const char* name;
    // Subscribes the handler to a source, possibly built from `s` or `p`.
    std::function<Disposable(Subject<int>& s, ReactiveProperty<int>& p, std::function<void()>)> subscribe;
    // Expected after one OnNext and 0.25 s: the 0.1 s interval has ticked twice, the 1 s timer and
    // throttle are still waiting, and the property's single call is its replay on subscribing.
    int callsBefore;  // while the owner lives
  };
  const Case cases[] = {
      {"subject subscription", [](auto& s, auto&, auto f) { return s.Subscribe(f); }, 1},
      {"observable value subscription", [](auto&, auto& p, auto f) { return p.Subscribe(f); }, 1},
      {"running interval", [](auto&, auto&, auto f) { return Interval(0.1f).Subscribe(f); }, 2},
      {"pending timer", [](auto&, auto&, auto f) { return Timer(1.0f).Subscribe(f); }, 0},
      {"pending throttle", [](auto& s, auto&, auto f) { return s.Observe().Throttle(1.0f).Subscribe(f); }, 0},
      {"operator chain",
       [](auto& s, auto&, auto f) { return s.Observe().Where([](int) { return true; }).Take(99).Subscribe(f); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = Create("owner");
    SubscriptionOwner& o = object.AddComponent<SubscriptionOwner>();
    Subject<int> subject;
    ReactiveProperty<int> property(0);
    auto capture = std::make_shared<int>(0);
    std::weak_ptr<int> watch = capture;
    int calls = 0;
    (void)c.subscribe(subject, property, [capture, &calls] { ++calls; }).AddTo(o);
    // From here only the stored handler owns the integer, so the weak pointer expires exactly when
    // that handler is freed.
    capture.reset();
    subject.OnNext(1);
    Advance(0.25f);
    ASSERT_EQ(calls, c.callsBefore);
    const size_t objectsBefore = Object::LiveCount();
    platform::Destroy(object);
    Step();
    subject.OnNext(2);
    property.SetValue(2);
    subject.OnNext(3);
    // Two seconds outlast the pending 1 s timer and throttle, so a leftover one would show up in
    // the count.
    Advance(2.0f);
    EXPECT_EQ(calls, c.callsBefore) << "nothing runs after the owner is gone";
    EXPECT_TRUE(watch.expired()) << "the handler and what it holds are freed";
    EXPECT_EQ(subject.ObserverCount(), 0u);
    EXPECT_EQ(property.ObserverCount(), 0u);
    EXPECT_EQ(Object::LiveCount(), objectsBefore - 3) << "object, transform and component are gone";
  }
}

// Destroy waits for the end of the frame, so the owner is destroyed after the running tick
// returns. The next tick would come about six frames later, so one of ten possible ticks happens.
TEST_F(OwnedSubscriptions, OwnerDestroyedFromItsOwnInterval) {
  int ticks = 0;
  (void)Interval(0.1f)
      .Subscribe([this, &ticks] {
        ++ticks;
        platform::Destroy(owner.gameObject());
      })
      .AddTo(owner);
  Advance(1.0f);
  EXPECT_EQ(ticks, 1);
}

TEST_F(OwnedSubscriptions, AddedToAnEndingOwnerEndsAtOnce) {
  // Something that subscribes while its owner's lifetime is ending gets no subscription.
  Subject<int> subject;
  Disposable late;
  int calls = 0;
  // The callback runs while the lifetime is ending, during Step. Its captured locals are still
  // alive then.
  owner.GetLifetime().Add([&] { late = subject.Subscribe([&calls] { ++calls; }).AddTo(owner); });
  platform::Destroy(owner.gameObject());
  Step();
  subject.OnNext(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(late.IsDisposed());
}
