#include "platform/rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include "platform/rx/Subject.h"

using platform::rx::CompositeDisposable;
using platform::rx::Disposable;
using platform::rx::Subject;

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
  for (int i = 0; i < 100; ++i) (void)subject.Observe().First().Subscribe([] {}).AddTo(group);
  Disposable stays = subject.Subscribe([] {}).AddTo(group);
  subject.OnNext(1);
  EXPECT_EQ(group.Count(), 1u);
  EXPECT_EQ(subject.ObserverCount(), 1u);
}
