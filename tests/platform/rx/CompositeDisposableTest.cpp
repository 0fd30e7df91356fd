/*
 * Checks how a group ends the subscriptions added to it, by Dispose, Clear or its own destruction.
 * A subject serves as the source: its observer count shows whether members were really detached,
 * and a call counter shows whether they still receive values. Dispose is final, so later additions
 * end at once, while Clear ends the current members and leaves the group open for new ones.
 */
#include "platform/rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "platform/rx/Subject.h"
#include "support/AllocationCounter.h"

using platform::rx::CompositeDisposable;
using platform::rx::Disposable;
using platform::rx::Subject;
using testing_support::AllocationCounter;

namespace {
// A member that runs an action as it ends.
class CompositeDisposableProbe final : public platform::rx::DisposableNode {
 public:
  explicit CompositeDisposableProbe(std::function<void()> onEnd) : onEnd(std::move(onEnd)) {}

 protected:
  void OnDispose() override {
    // The action is moved out of the member before it runs, so it runs at most once, and a nested
    // call would find nothing left to do.
    if (onEnd) std::exchange(onEnd, {})();
  }

 private:
  std::function<void()> onEnd;
};
}  // namespace

TEST(CompositeDisposable, DisposeEndsEveryMemberAndLaterAdditions) {
  Subject<int> subject;
  int calls = 0;
  CompositeDisposable group;
  (void)subject.Subscribe([&calls] { ++calls; }).AddTo(group);
  group.Add(subject.Subscribe([&calls] { ++calls; }));
  EXPECT_EQ(group.Count(), 2u);
  group.Dispose();
  subject.OnNext(1);
  EXPECT_EQ(calls, 0);
  // AddTo still returns a handle for a disposed group, but the subscription behind it has already
  // ended.
  Disposable late = subject.Subscribe([&calls] { ++calls; }).AddTo(group);
  EXPECT_TRUE(late.IsDisposed());
  EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(CompositeDisposable, ClearEndsMembersAndStaysUsable) {
  Subject<int> subject;
  int calls = 0;
  CompositeDisposable group;
  group.Add(subject.Subscribe([&calls] { ++calls; }));
  group.Clear();
  group.Add(subject.Subscribe([&calls] { ++calls; }));
  subject.OnNext(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(group.IsDisposed());
}

TEST(CompositeDisposable, DestroyingTheGroupEndsItsMembers) {
  Subject<int> subject;
  Disposable kept;
  {
    CompositeDisposable group;
    kept = subject.Subscribe([] {}).AddTo(group);
  }
  EXPECT_TRUE(kept.IsDisposed()) << "even though a handle is still held";
  EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(CompositeDisposable, MembersEndingOnTheirOwnAreNotCounted) {
  Subject<int> subject;
  CompositeDisposable group;
  // Each of these ends itself after its first value, so a single OnNext leaves one member out of
  // 101.
  for (int i = 0; i < 100; ++i) (void)subject.Observe().First().Subscribe([] {}).AddTo(group);
  Disposable stays = subject.Subscribe([] {}).AddTo(group);
  subject.OnNext(1);
  EXPECT_EQ(group.Count(), 1u);
  EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST(CompositeDisposable, AGroupClearedOnEveryExitTakesNewMembersWithoutAskingTheHeap) {
  Subject<int> subject;
  int calls = 0;
  CompositeDisposable group;
  group.Add(subject.Subscribe([&calls] { ++calls; }));
  group.Add(subject.Subscribe([&calls] { ++calls; }));
  group.Clear();
  // The round above lets the storage grow first. Counting then covers only repeated rounds, which
  // must reuse it; 5 rounds with 2 members give the 10 calls.
  AllocationCounter counter;
  for (int i = 0; i < 5; ++i) {
    group.Add(subject.Subscribe([&calls] { ++calls; }));
    group.Add(subject.Subscribe([&calls] { ++calls; }));
    subject.OnNext(i);
    group.Clear();
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(subject.ObserverCount(), 0u) << "every cleared member ended";
}

TEST(CompositeDisposable, AMemberAddedWhileTheGroupClearsStaysInIt) {
  Subject<int> subject;
  int calls = 0;
  CompositeDisposable group;
  // Ending this member adds a new subscription to the group in the middle of Clear. Clear must end
  // only the members it started with, or the newcomer would be lost.
  group.Add(Disposable(std::make_shared<CompositeDisposableProbe>(
      [&] { group.Add(subject.Subscribe([&calls] { ++calls; })); })));
  group.Clear();
  EXPECT_EQ(group.Count(), 1u);
  subject.OnNext(1);
  EXPECT_EQ(calls, 1);
  // The probe ended in the first clear and its action is spent, so this one ends the newcomer and
  // nothing is added again.
  group.Clear();
  subject.OnNext(2);
  EXPECT_EQ(calls, 1) << "the newcomer ends with the next clear";
}
