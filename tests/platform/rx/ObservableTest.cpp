/*
 * Checks the stream operators: what each lets through, how completion travels down a chain, and
 * when the upstream subscriptions are released. Most tests drive a Subject or ReactiveProperty by
 * hand and compare a text log with the expected values, where "done" marks completion. The handle
 * from Subscribe must be kept for as long as values are expected, because dropping it ends the
 * whole chain. Observer counts on the sources show whether an operator let go of them.
 */
#include "platform/rx/Observable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

using platform::rx::Disposable;
using platform::rx::Observable;
using platform::rx::ReactiveProperty;
using platform::rx::Subject;
using platform::rx::Unit;

namespace {
using ObservedLog = std::vector<std::string>;

// Subscribes a recorder that logs each value and "done".
Disposable Record(const Observable<int>& stream, ObservedLog& log) {
  // The log is captured by reference and must outlive the subscription. Tests declare it before
  // the handle, so the handle is destroyed first.
  return stream.Subscribe([&log](int v) { log.push_back(std::to_string(v)); }, [&log] { log.push_back("done"); });
}
}  // namespace

// Every case gets 1, 2, 2, 3, 3, 3, 4 and then completion. For the chain, the remainders by 3 are
// 1, 2, 2, 0, 0, 0, 1. Dropping repeats leaves 1, 2, 0, 1, skipping one leaves 2, 0, 1, and taking
// two gives 2, 0 and "done".
TEST(Observable, OperatorsOnASequence) {
  struct Case {
    const char* name;
    std::function<Observable<int>(const Observable<int>&)> apply;
    ObservedLog expected;
  };
  const Case cases[] = {
      {"Where", [](auto& s) { return s.Where([](int v) { return v % 2 == 0; }); }, {"2", "2", "4", "done"}},
      {"Select",
       [](auto& s) { return s.Select([](int v) { return v * 10; }); },
       {"10", "20", "20", "30", "30", "30", "40", "done"}},
      {"First", [](auto& s) { return s.First(); }, {"1", "done"}},
      {"First with a condition", [](auto& s) { return s.First([](int v) { return v > 2; }); }, {"3", "done"}},
      {"Take", [](auto& s) { return s.Take(3); }, {"1", "2", "2", "done"}},
      {"Take none", [](auto& s) { return s.Take(0); }, {"done"}},
      {"Take more than there is", [](auto& s) { return s.Take(50); }, {"1", "2", "2", "3", "3", "3", "4", "done"}},
      {"Skip", [](auto& s) { return s.Skip(5); }, {"3", "4", "done"}},
      {"Skip none", [](auto& s) { return s.Skip(0); }, {"1", "2", "2", "3", "3", "3", "4", "done"}},
      {"DistinctUntilChanged", [](auto& s) { return s.DistinctUntilChanged(); }, {"1", "2", "3", "4", "done"}},
      {"a chain",
       [](auto& s) { return s.Select([](int v) { return v % 3; }).DistinctUntilChanged().Skip(1).Take(2); },
       {"2", "0", "done"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Subject<int> source;
    ObservedLog log;
    Disposable d = Record(c.apply(source.Observe()), log);
    for (int v : {1, 2, 2, 3, 3, 3, 4}) source.OnNext(v);
    // For First and Take(3) the stream has ended by now, so this must not log a second "done".
    source.OnCompleted();
    EXPECT_EQ(log, c.expected);
    EXPECT_TRUE(d.IsDisposed());
  }
}

TEST(Observable, SelectMayChangeTheType) {
  Subject<int> count;
  std::vector<std::string> labels;
  Disposable d =
      count.Observe().Select([](int v) { return std::to_string(v) + "/5"; }).Subscribe([&labels](const std::string& s) {
        labels.push_back(s);
      });
  count.OnNext(3);
  EXPECT_EQ(labels, (std::vector<std::string>{"3/5"}));
}

TEST(Observable, EndingEarlyReleasesTheSource) {
  Subject<int> source;
  ObservedLog log;
  Disposable d = Record(source.Observe().Take(2), log);
  source.OnNext(1);
  EXPECT_EQ(source.ObserverCount(), 1u);
  source.OnNext(2);
  EXPECT_EQ(source.ObserverCount(), 0u) << "Take unsubscribed once it had enough";
  EXPECT_TRUE(d.IsDisposed());
  source.OnNext(3);
  EXPECT_EQ(log, (ObservedLog{"1", "2", "done"}));
}

// The property replays 7 inside Subscribe, so First is satisfied before the handle is returned.
// The caller receives a handle that is already disposed, and the source must not keep the
// observer.
TEST(Observable, FirstOfAnObservableValueCompletesWhileSubscribing) {
  ReactiveProperty<int> level(7);
  ObservedLog log;
  Disposable d = Record(level.Observe().First(), log);
  EXPECT_EQ(log, (ObservedLog{"7", "done"}));
  EXPECT_TRUE(d.IsDisposed());
  EXPECT_EQ(level.ObserverCount(), 0u);
}

TEST(Observable, WaitingForAConditionOnAnObservableValue) {
  ReactiveProperty<int> money(10);
  ObservedLog log;
  // The replayed 10 and the later 50 fail the condition, 120 passes and completes the stream, and
  // 130 finds nobody listening.
  Disposable d = Record(money.Observe().First([](int m) { return m >= 100; }), log);
  money.SetValue(50);
  money.SetValue(120);
  money.SetValue(130);
  EXPECT_EQ(log, (ObservedLog{"120", "done"}));
}

// A forced notification publishes even an equal value, so the source emits 1, 1, 2, 2. The
// operator compares each with the last one it passed on and drops both repeats.
TEST(Observable, DistinctUntilChangedFiltersForcedRepeats) {
  ReactiveProperty<int> state(1);
  ObservedLog log;
  Disposable d = Record(state.Observe().DistinctUntilChanged(), log);
  state.SetValueAndForceNotify(1);
  state.SetValue(2);
  state.SetValueAndForceNotify(2);
  EXPECT_EQ(log, (ObservedLog{"1", "2"}));
}

TEST(Observable, SkipUntilOpensOnTheTriggersFirstValue) {
  Subject<int> source;
  Subject<Unit> ready;
  ObservedLog log;
  Disposable d = Record(source.Observe().SkipUntil(ready.Observe()), log);
  // This value comes before the gate opens and is dropped for good; opening does not replay it.
  source.OnNext(1);
  ready.OnNext();
  EXPECT_EQ(ready.ObserverCount(), 0u) << "the trigger is released once open";
  source.OnNext(2);
  source.OnCompleted();
  EXPECT_EQ(log, (ObservedLog{"2", "done"}));
}

// The trigger replays its value during Subscribe, and the source's replayed 5 still gets through.
// That requires the trigger to be subscribed before the source; in the reverse order the 5 would
// be lost.
TEST(Observable, SkipUntilAReplayingTriggerIsOpenAtOnce) {
  ReactiveProperty<bool> loaded(true);
  ReactiveProperty<int> value(5);
  ObservedLog log;
  Disposable d = Record(value.Observe().SkipUntil(loaded.Observe()), log);
  value.SetValue(6);
  EXPECT_EQ(log, (ObservedLog{"5", "6"}));
}

// A trigger that completes without a value leaves the gate closed. The source's values stay
// blocked, yet its completion still passes, so the subscriber is not left waiting.
TEST(Observable, SkipUntilATriggerThatEndsSilentNeverOpens) {
  Subject<int> source;
  Subject<Unit> ready;
  ObservedLog log;
  Disposable d = Record(source.Observe().SkipUntil(ready.Observe()), log);
  ready.OnCompleted();
  source.OnNext(1);
  source.OnCompleted();
  EXPECT_EQ(log, (ObservedLog{"done"}));
}

// No value is sent, so each stage sees only the completion: Skip has not reached its count,
// SkipUntil is still closed, and Throttle has nothing pending and need not wait its second. The
// unused trigger must be released as well.
TEST(Observable, CompletionPassesThroughEveryOperator) {
  Subject<int> source;
  Subject<Unit> trigger;
  ObservedLog log;
  Disposable d = Record(source.Observe()
                            .Where([](int) { return true; })
                            .Select([](int v) { return v; })
                            .Skip(3)
                            .DistinctUntilChanged()
                            .SkipUntil(trigger.Observe())
                            .Throttle(1.0f),
                        log);
  source.OnCompleted();
  EXPECT_EQ(log, (ObservedLog{"done"}));
  EXPECT_EQ(trigger.ObserverCount(), 0u);
}

TEST(Observable, DisposingAChainReleasesEverySubscriptionAndHandler) {
  struct Case {
    const char* name;
    std::function<Observable<int>(const Observable<int>&, const Observable<Unit>&)> apply;
  };
  const Case cases[] = {
      {"Where/Select",
       [](auto& s, auto&) { return s.Where([](int) { return true; }).Select([](int v) { return v; }); }},
      {"Take", [](auto& s, auto&) { return s.Take(5); }},
      {"Skip/DistinctUntilChanged", [](auto& s, auto&) { return s.Skip(1).DistinctUntilChanged(); }},
      {"SkipUntil", [](auto& s, auto& t) { return s.SkipUntil(t); }},
      {"Throttle", [](auto& s, auto&) { return s.Throttle(1.0f); }},
  };
  for (const Case& c : cases) {
    // A chain can be ended by Dispose or by dropping its last handle, and both must release the
    // same things.
    for (bool dropInsteadOfDispose : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (dropInsteadOfDispose ? ", handle dropped" : ", disposed"));
      Subject<int> source;
      Subject<Unit> trigger;
      auto capture = std::make_shared<int>(0);
      std::weak_ptr<int> watch = capture;
      int calls = 0;
      // The streams built here are temporaries, so the subscription has to keep what it needs by
      // itself. The handler holds a copy of the shared pointer, which lets the weak one reveal
      // when the handler is freed.
      Disposable d = c.apply(source.Observe(), trigger.Observe()).Subscribe([capture, &calls] { ++calls; });
      capture.reset();
      EXPECT_EQ(source.ObserverCount(), 1u);
      if (dropInsteadOfDispose) {
        d = Disposable();
      } else {
        d.Dispose();
      }
      EXPECT_EQ(source.ObserverCount(), 0u);
      EXPECT_EQ(trigger.ObserverCount(), 0u);
      EXPECT_TRUE(watch.expired()) << "no cycle keeps the handler alive";
      trigger.OnNext();
      source.OnNext(1);
      EXPECT_EQ(calls, 0);
    }
  }
}

TEST(Observable, DisposingFromInsideAnOperatorsDelivery) {
  Subject<int> source;
  ObservedLog log;
  // Declared before the assignment so the handler can capture it. A Subject does not replay, so
  // the handle is already set when the handler first runs.
  Disposable d;
  d = source.Observe().Where([](int v) { return v > 0; }).Take(10).Subscribe([&](int v) {
    log.push_back(std::to_string(v));
    // Ends the chain while Where and Take are still on the call stack. Take has had only one of
    // its ten values, so it is the Dispose that stops the 2, and no "done" is involved.
    d.Dispose();
  });
  source.OnNext(1);
  source.OnNext(2);
  EXPECT_EQ(log, (ObservedLog{"1"}));
  EXPECT_EQ(source.ObserverCount(), 0u);
}

// Take's counter belongs to a subscription, not to the stream object. The first subscriber takes 1
// and 2; the second joins after the 1 and still gets two values of its own, 2 and 3.
TEST(Observable, EachSubscriptionHasItsOwnOperatorState) {
  Subject<int> source;
  Observable<int> firstTwo = source.Observe().Take(2);
  ObservedLog early, late;
  Disposable a = Record(firstTwo, early);
  source.OnNext(1);
  Disposable b = Record(firstTwo, late);
  source.OnNext(2);
  source.OnNext(3);
  EXPECT_EQ(early, (ObservedLog{"1", "2", "done"}));
  EXPECT_EQ(late, (ObservedLog{"2", "3", "done"}));
}

// A default stream has no source: neither handler is called, not even for completion, and the
// handle comes back disposed.
TEST(Observable, DefaultStreamNeverEmits) {
  Observable<int> never;
  bool called = false;
  Disposable d = never.Subscribe([&called] { called = true; }, [&called] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_TRUE(d.IsDisposed());
}
