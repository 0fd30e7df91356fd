/*
 * Checks the event source: values go to the current subscribers in subscription order, with no
 * replay for late ones. Much of it covers re-entrancy, where a handler disposes, subscribes,
 * sends, completes or destroys the subject during a delivery. Completing tells subscribers and
 * also answers late ones, while disposing or destroying ends them silently. Handles share one
 * subscription, which lasts until any copy is disposed or the last copy is gone. The final tests
 * require that delivery and resubscription do not allocate.
 */
#include "platform/rx/Subject.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

using platform::rx::Disposable;
using platform::rx::Observable;
using platform::rx::Subject;
using platform::rx::Unit;
using testing_support::AllocationCounter;

namespace {
using SubjectLog = std::vector<std::string>;

// Subscribes a recorder that logs "<name>:<value>" and "<name>:done".
Disposable Record(Subject<int>& subject, SubjectLog& log, const std::string& name) {
  // Each handler owns a copy of the name, since the argument is usually a temporary. The log must
  // outlive the handle.
  return subject.Subscribe([&log, name](int v) { log.push_back(name + ":" + std::to_string(v)); },
                           [&log, name] { log.push_back(name + ":done"); });
}
}  // namespace

TEST(Subject, DeliversToCurrentSubscribersInOrderWithoutReplay) {
  Subject<int> subject;
  SubjectLog log;
  // Nobody is subscribed yet, so this value is lost.
  subject.OnNext(1);
  Disposable a = Record(subject, log, "a");
  subject.OnNext(2);
  Disposable b = Record(subject, log, "b");
  subject.OnNext(3);
  EXPECT_EQ(log, (SubjectLog{"a:2", "a:3", "b:3"}));
}

TEST(Subject, CompletionTellsEveryoneOnceAndEndsTheStream) {
  Subject<int> subject;
  SubjectLog log;
  Disposable a = Record(subject, log, "a");
  Disposable b = Record(subject, log, "b");
  subject.OnNext(1);
  subject.OnCompleted();
  subject.OnNext(2);
  // A second completion must not log "done" again.
  subject.OnCompleted();
  EXPECT_EQ(log, (SubjectLog{"a:1", "b:1", "a:done", "b:done"}));
  EXPECT_TRUE(subject.IsCompleted());
  EXPECT_TRUE(a.IsDisposed());
  EXPECT_EQ(subject.ObserverCount(), 0u);

  log.clear();
  // Subscribing to a completed subject reports completion at once, without any earlier value.
  Disposable late = Record(subject, log, "late");
  EXPECT_EQ(log, (SubjectLog{"late:done"}));
  EXPECT_TRUE(late.IsDisposed());
}

// Copies refer to the same subscription. Dropping a copy matters only when it is the last, whereas
// Dispose on any of them ends it for all the others.
TEST(Subject, SubscriptionLivesWhileAHandleDoes) {
  Subject<int> subject;
  int calls = 0;
  {
    Disposable first = subject.Subscribe([&calls] { ++calls; });
    Disposable copy = first;
    first = Disposable();
    subject.OnNext(1);
    EXPECT_EQ(calls, 1) << "a remaining copy keeps it";
  }
  subject.OnNext(2);
  EXPECT_EQ(calls, 1) << "the last handle ended it";
  EXPECT_EQ(subject.ObserverCount(), 0u);

  Disposable d = subject.Subscribe([&calls] { ++calls; });
  Disposable other = d;
  other.Dispose();
  subject.OnNext(3);
  EXPECT_EQ(calls, 1) << "disposing any copy ends it for all";
  EXPECT_TRUE(d.IsDisposed());
}

// When 0 disposes 2, the target's turn has not come, so it misses the 1 already being delivered.
// When 2 disposes 0, the target has had the 1 and misses only the 2. Each case leaves two
// observers.
TEST(Subject, DisposingDuringDeliveryIsSafe) {
  struct Case {
    const char* name;
    int disposer;  // this subscriber, on value 1, disposes...
    int target;    // ...this one
    SubjectLog expected;
  };
  const Case cases[] = {
      {"itself", 1, 1, {"0:1", "1:1", "2:1", "0:2", "2:2"}},
      {"a later one", 0, 2, {"0:1", "1:1", "0:2", "1:2"}},
      {"an earlier one", 2, 0, {"0:1", "1:1", "2:1", "1:2", "2:2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Subject<int> subject;
    SubjectLog log;
    // Sized up front, so a handler can index any handle while the vector stays put.
    std::vector<Disposable> handles(3);
    for (int i = 0; i < 3; ++i) {
      // The index is copied because it changes with the loop; the rest is captured by reference
      // and lives through both deliveries.
      handles[i] = subject.Subscribe([&, i](int v) {
        log.push_back(std::to_string(i) + ":" + std::to_string(v));
        if (i == c.disposer && v == 1) handles[c.target].Dispose();
      });
    }
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(subject.ObserverCount(), 2u);
  }
}

TEST(Subject, SubscribingDuringDeliveryWaitsForTheNextValue) {
  Subject<int> subject;
  SubjectLog log;
  Disposable late;
  Disposable a = subject.Subscribe([&](int v) {
    log.push_back("a:" + std::to_string(v));
    // Joins while 1 is being delivered and must not receive it, or the result would depend on the
    // position in the subscriber list.
    if (v == 1) late = Record(subject, log, "late");
  });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(log, (SubjectLog{"a:1", "a:2", "late:2"}));
}

TEST(Subject, EventSentDuringDeliveryReachesEveryoneFirst) {
  Subject<int> subject;
  SubjectLog log;
  Disposable a = subject.Subscribe([&](int v) {
    log.push_back("a:" + std::to_string(v));
    // Runs a full delivery of 2 before the outer one continues. The condition keeps the handler
    // from sending again when the 2 arrives.
    if (v == 1) subject.OnNext(2);
  });
  Disposable b = Record(subject, log, "b");
  subject.OnNext(1);
  // Events are not values: b still gets the older one afterwards.
  EXPECT_EQ(log, (SubjectLog{"a:1", "a:2", "b:2", "b:1"}));
}

// The first subscriber has no completion handler, so it logs only the value. The second is told of
// completion inside the nested call, and the interrupted delivery must not give it the 1
// afterwards.
TEST(Subject, CompletingDuringDeliveryStopsIt) {
  Subject<int> subject;
  SubjectLog log;
  Disposable a = subject.Subscribe([&](int v) {
    log.push_back("a:" + std::to_string(v));
    subject.OnCompleted();
  });
  Disposable b = Record(subject, log, "b");
  subject.OnNext(1);
  EXPECT_EQ(log, (SubjectLog{"a:1", "b:done"}));
}

TEST(Subject, DestroyingItEndsSubscriptionsSilentlyAndFreesHandlers) {
  auto subject = std::make_unique<Subject<int>>();
  auto capture = std::make_shared<int>(0);
  std::weak_ptr<int> watch = capture;
  bool completed = false;
  // The handle stays alive past the subject, so the handler has to be freed by the subject's
  // destruction and not by the handle going away.
  Disposable d = subject->Subscribe([capture](int) {}, [&completed] { completed = true; });
  Observable<int> stream = subject->Observe();
  capture.reset();
  subject.reset();
  EXPECT_TRUE(d.IsDisposed());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(watch.expired()) << "the handler and its captures are freed";
  EXPECT_TRUE(stream.Subscribe([] {}).IsDisposed()) << "a stream outliving its subject never emits";
}

TEST(Subject, DisposingItEndsSubscriptionsSilentlyAndIgnoresLaterUse) {
  Subject<int> subject;
  SubjectLog log;
  Disposable d = Record(subject, log, "a");
  subject.Dispose();
  subject.OnNext(1);
  subject.OnCompleted();
  EXPECT_TRUE(d.IsDisposed());
  EXPECT_TRUE(log.empty()) << "no value and no completion after disposal";
  // Unlike after OnCompleted, a late subscriber is not told "done"; it just gets a disposed
  // handle.
  EXPECT_TRUE(Record(subject, log, "late").IsDisposed());
  EXPECT_TRUE(log.empty());
}

TEST(Subject, DestroyedByASubscriberDuringDelivery) {
  auto subject = std::make_unique<Subject<int>>();
  SubjectLog log;
  Disposable a = subject->Subscribe([&](int v) {
    log.push_back("a:" + std::to_string(v));
    // Destroys the subject while its own OnNext is still on the stack. The delivery has to stop
    // without touching the subject again, so the second subscriber gets nothing.
    subject.reset();
  });
  Disposable b = Record(*subject, log, "b");
  subject->OnNext(1);
  EXPECT_EQ(log, (SubjectLog{"a:1"}));
  EXPECT_TRUE(b.IsDisposed());
}

TEST(Subject, UnitEvents) {
  Subject<Unit> clicked;
  int clicks = 0;
  Disposable d = clicked.Subscribe([&clicks] { ++clicks; });
  // For Unit the argument may be left out; both forms count as one event.
  clicked.OnNext();
  clicked.OnNext(Unit{});
  EXPECT_EQ(clicks, 2);
}

TEST(Subject, DeliveringToExistingSubscribersAllocatesNothing) {
  Subject<int> subject;
  int sum = 0;
  Disposable a = subject.Subscribe([&sum](int v) { sum += v; });
  Disposable b = subject.Observe()
                     .Where([](int v) { return v % 2 == 0; })
                     .Select([](int v) { return v * 2; })
                     .DistinctUntilChanged()
                     .Skip(1)
                     .Subscribe([&sum](int v) { sum += v; });
  Disposable c = subject.Subscribe([&sum] { ++sum; });
  // Sent before counting starts. The 0 passes the filter and is the one value Skip drops, so in
  // the measured loop the chain delivers 4, 8 and so on.
  subject.OnNext(0);
  AllocationCounter counter;
  for (int i = 1; i <= 100; ++i) subject.OnNext(i);
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(sum, 0);
}

TEST(Subject, SubscribingAgainThroughItsObservableReusesWhatTheLastOneFreed) {
  auto subject = std::make_unique<Subject<int>>();
  const Observable<int> stream = subject->Observe();
  // The throwaway subscription below leaves freed memory for the loop to reuse.
  int sum = 0;
  { Disposable warm = stream.Subscribe([&sum](int v) { sum += v; }); }
  AllocationCounter counter;
  for (int i = 1; i <= 10; ++i) {
    Disposable d = subject->Observe().Subscribe([&sum](int v) { sum += v; });
    subject->OnNext(i);
  }
  EXPECT_EQ(counter.Count(), 0u) << "a state that subscribes on every entry must not ask the heap each time";
  // The sum of 1 to 10. It would be larger if a handle from an earlier pass were still receiving
  // values.
  EXPECT_EQ(sum, 55);
  // Held weakly: once the subject is gone the stream never emits.
  subject.reset();
  EXPECT_TRUE(stream.Subscribe([&sum](int v) { sum += v; }).IsDisposed());
}
