/*
 * Checks the value holder that replays its current value to each new subscriber and then publishes
 * changes. A set stores the value before notifying, skips equal values unless forced, and may be
 * called again from inside a handler, where the newest value wins. Completion stops publishing and
 * replay, while the stored value can still be set and read. Expected counts and logs therefore
 * include the replay that happens inside Subscribe. The last two tests also require that setting
 * and resubscribing do not allocate.
 */
#include "platform/rx/ReactiveProperty.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

using platform::rx::Disposable;
using platform::rx::ReactiveProperty;
using platform::rx::ReadOnlyReactiveProperty;
using testing_support::AllocationCounter;

namespace {
using PropertyLog = std::vector<std::string>;
using PropertyValues = std::vector<int>;

// The name is copied into both handlers because callers pass a literal, whose temporary string is
// gone after the call. The log is held by reference and must outlive the handle.
Disposable Record(const ReadOnlyReactiveProperty<int>& property, PropertyLog& log, const std::string& name) {
  return property.Subscribe([&log, name](int v) { log.push_back(name + ":" + std::to_string(v)); },
                            [&log, name] { log.push_back(name + ":done"); });
}
}  // namespace

TEST(ReactiveProperty, GivesEachNewSubscriberTheCurrentValue) {
  ReactiveProperty<int> money(5);
  PropertyLog log;
  Disposable a = Record(money, log, "a");
  money.SetValue(6);
  // The second subscriber joins after the change, so its replay is 6 and it never sees the 5.
  Disposable b = Record(money, log, "b");
  money.SetValue(7);
  EXPECT_EQ(log, (PropertyLog{"a:5", "a:6", "b:6", "a:7", "b:7"}));
  EXPECT_EQ(money.Value(), 7);
}

TEST(ReactiveProperty, PublishesChangesAndForcedEqualValues) {
  struct Case {
    const char* name;
    bool force;
    int value;
    bool published;
  };
  const Case cases[] = {
      {"equal value", false, 3, false},
      {"new value", false, 4, true},
      {"forced equal value", true, 3, true},
      {"forced new value", true, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReactiveProperty<int> property(3);
    PropertyValues seen;
    Disposable d = property.Subscribe([&seen](int v) { seen.push_back(v); });
    if (c.force) {
      property.SetValueAndForceNotify(c.value);
    } else {
      property.SetValue(c.value);
    }
    // The replay of 3 accounts for one entry, so two entries mean the set was published and one
    // means it was filtered.
    EXPECT_EQ(seen.size(), c.published ? 2u : 1u);
    EXPECT_EQ(property.Value(), c.value);
  }
}

TEST(ReactiveProperty, TypesWithoutEqualityAlwaysPublish) {
  // Has no equality operator, so the property cannot tell that a new pose matches the old one and
  // has to publish it. The two calls are the replay and this set.
  struct Pose {
    float angle;
  };
  ReactiveProperty<Pose> pose(Pose{1.0f});
  int published = 0;
  Disposable d = pose.Subscribe([&published] { ++published; });
  pose.SetValue(Pose{1.0f});
  EXPECT_EQ(published, 2);
}

// The handler ignores its argument and reads the property instead, which works only if the value
// is stored before subscribers are told.
TEST(ReactiveProperty, SubscribersSeeTheNewValueThroughValue) {
  ReactiveProperty<int> property(1);
  PropertyValues readBack;
  Disposable d = property.Subscribe([&](int) { readBack.push_back(property.Value()); });
  property.SetValue(2);
  EXPECT_EQ(readBack, (PropertyValues{1, 2}));
}

TEST(ReactiveProperty, ValueSetDuringDeliveryWinsForEveryone) {
  ReactiveProperty<int> property(0);
  PropertyLog log;
  Disposable a = property.Subscribe([&](int v) {
    log.push_back("a:" + std::to_string(v));
    // Starts a complete delivery of 10 to all three subscribers inside the delivery of 1. The
    // condition keeps the handler from setting again when it receives the 10.
    if (v == 1) property.SetValue(10);
  });
  Disposable b = Record(property, log, "b");
  Disposable c = Record(property, log, "c");
  // Removes the three replayed zeros so the log holds only the nested deliveries.
  log.clear();
  property.SetValue(1);
  // b and c never see the stale 1 after 10: the newer delivery replaces it.
  EXPECT_EQ(log, (PropertyLog{"a:1", "a:10", "b:10", "c:10"}));
  EXPECT_EQ(property.Value(), 10);
}

TEST(ReactiveProperty, CompletionEndsPublishingButKeepsTheValue) {
  ReactiveProperty<int> property(1);
  PropertyLog log;
  Disposable a = Record(property, log, "a");
  property.OnCompleted();
  // Stored but not published, since the stream has already ended.
  property.SetValue(2);
  EXPECT_EQ(property.Value(), 2);
  Disposable late = Record(property, log, "late");
  EXPECT_EQ(log, (PropertyLog{"a:1", "a:done", "late:done"})) << "no replay after completion";
  EXPECT_TRUE(property.IsCompleted());
  EXPECT_TRUE(a.IsDisposed());
  EXPECT_TRUE(late.IsDisposed());
}

TEST(ReactiveProperty, ReadOnlyViewReadsAndSubscribes) {
  ReactiveProperty<int> property(4);
  const ReadOnlyReactiveProperty<int>& view = property.AsReadOnly();
  PropertyValues seen;
  Disposable d = view.Observe().Subscribe([&seen](int v) { seen.push_back(v); });
  property.SetValue(5);
  EXPECT_EQ(view.Value(), 5);
  EXPECT_EQ(seen, (PropertyValues{4, 5}));
  EXPECT_EQ(view.ObserverCount(), 1u);
}

TEST(ReactiveProperty, SubscriberMayUnsubscribeOrSetDuringItsReplay) {
  ReactiveProperty<int> property(1);
  Disposable self;
  int selfCalls = 0;
  self = property.Subscribe([&](int) {
    ++selfCalls;
    // The second call, for the value 2, finds the assigned handle and ends the subscription, so
    // the 3 is not counted.
    self.Dispose();  // still empty during the replay: the handle comes back afterwards
  });
  property.SetValue(2);
  EXPECT_EQ(selfCalls, 2) << "a handle that did not exist yet could not end it";
  property.SetValue(3);
  EXPECT_EQ(selfCalls, 2);

  PropertyValues seen;
  Disposable bump = property.Subscribe([&](int v) {
    seen.push_back(v);
    // The first set happens during the replay itself. Starting from 3, each delivery sets the next
    // value until 5 fails the condition, so the nested calls end there.
    if (v < 5) property.SetValue(v + 1);
  });
  EXPECT_EQ(seen, (PropertyValues{3, 4, 5}));
  EXPECT_EQ(property.Value(), 5);
}

TEST(ReactiveProperty, SettingAValueAllocatesNothing) {
  ReactiveProperty<int> money(0);
  int last = 0;
  Disposable a = money.Subscribe([&last](int v) { last = v; });
  // Subscribed after the first one, and the order matters: for 100 the first handler stores 100
  // and this one adds 100, giving 200. The forced repeat gives the same result.
  Disposable b = money.Observe().Where([](int v) { return v > 10; }).Subscribe([&last](int v) { last += v; });
  // Created after subscribing, so only the sets are measured.
  AllocationCounter counter;
  for (int i = 1; i <= 100; ++i) money.SetValue(i);
  money.SetValueAndForceNotify(100);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(last, 200);
}

TEST(ReactiveProperty, ItsObservableReplaysTheCurrentValueWithoutAskingTheHeap) {
  auto property = std::make_unique<ReactiveProperty<int>>(7);
  const platform::rx::Observable<int> stream = property->Observe();
  PropertyValues seen;
  { Disposable warm = stream.Subscribe([&seen](int v) { seen.push_back(v); }); }
  // Room for all seven values, so that growing the vector is not counted as an allocation.
  seen.reserve(16);
  AllocationCounter counter;
  for (int i = 0; i < 3; ++i) {
    // The handle dies at the end of each pass, so a pass adds exactly two values: the replay and
    // the change.
    Disposable d = property->Observe().Subscribe([&seen](int v) { seen.push_back(v); });
    property->SetValue(10 + i);
  }
  EXPECT_EQ(counter.Count(), 0u);
  // Each new subscriber gets the value of the moment, then the change.
  EXPECT_EQ(seen, (PropertyValues{7, 7, 10, 10, 11, 11, 12}));
  // The stream outlives its property. Subscribing to it must then replay nothing and return a
  // disposed handle.
  property.reset();
  EXPECT_TRUE(stream.Subscribe([&seen](int v) { seen.push_back(v); }).IsDisposed());
  EXPECT_EQ(seen.size(), 7u);
}
