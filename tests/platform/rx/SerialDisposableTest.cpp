/*
 * Checks the holder that keeps one subscription at a time: setting another ends the previous one,
 * and disposing or destroying the holder ends the current one and, after Dispose, whatever is set
 * later.
 */
#include "platform/rx/SerialDisposable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rx/Subject.h"

using platform::rx::Disposable;
using platform::rx::SerialDisposable;
using platform::rx::Subject;

TEST(SerialDisposable, SettingANewSubscriptionEndsThePreviousOne) {
  Subject<int> subject;
  std::vector<std::string> log;
  SerialDisposable serial;
  serial.Set(subject.Subscribe([&log](int v) { log.push_back("a" + std::to_string(v)); }));
  subject.OnNext(1);
  // The argument is evaluated first, so both subscriptions exist for a moment before Set ends the
  // old one. No value is sent in between.
  serial.Set(subject.Subscribe([&log](int v) { log.push_back("b" + std::to_string(v)); }));
  subject.OnNext(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b2"}));
  EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST(SerialDisposable, ReplacedFromInsideTheCurrentSubscription) {
  Subject<int> subject;
  std::vector<std::string> log;
  SerialDisposable serial;
  serial.Set(subject.Subscribe([&](int v) {
    log.push_back("old" + std::to_string(v));
    // Ends the subscription whose handler is running. The new one joins during the delivery of 1,
    // so it starts with the 2.
    serial.Set(subject.Subscribe([&log](int w) { log.push_back("new" + std::to_string(w)); }));
  }));
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(log, (std::vector<std::string>{"old1", "new2"}));
}

TEST(SerialDisposable, AfterDisposeEverySetEndsAtOnce) {
  Subject<int> subject;
  SerialDisposable serial;
  serial.Set(subject.Subscribe([] {}));
  serial.Dispose();
  EXPECT_EQ(subject.ObserverCount(), 0u);
  serial.Set(subject.Subscribe([] {}));
  EXPECT_EQ(subject.ObserverCount(), 0u);
  // The handle set after Dispose is ended rather than held live.
  EXPECT_TRUE(serial.Get().IsDisposed());
}

TEST(SerialDisposable, DestroyingItEndsTheHeldSubscription) {
  Subject<int> subject;
  {
    SerialDisposable serial;
    serial.Set(subject.Subscribe([] {}));
  }
  EXPECT_EQ(subject.ObserverCount(), 0u);
}
