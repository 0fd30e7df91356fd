#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/SmallBlockPool.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/TimerScheduler.h"
#include "platform/rx/Unit.h"

namespace platform::rx {

// What a subscriber is told: values, then at most one completion.
template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;

  void OnNext(const T& value) const {
    if (onNext) onNext(value);
  }
  void OnCompleted() const {
    if (onCompleted) onCompleted();
  }
};

namespace detail {

// Handlers may take the value or nothing: Subscribe([this] { Refresh(); }).
template <class T, class F>
std::function<void(const T&)> ToOnNext(F&& f) {
  if constexpr (std::is_invocable_v<F&, const T&>) {
    return std::function<void(const T&)>(std::forward<F>(f));
  } else {
    static_assert(std::is_invocable_v<F&>, "an onNext handler takes the value or nothing");
    return [f = std::forward<F>(f)](const T&) mutable { f(); };
  }
}

template <class T>
Observer<T> MakeObserver(Observer<T> observer) {
  return observer;
}
template <class T, class OnNext>
requires(!std::is_same_v<std::remove_cvref_t<OnNext>, Observer<T>>) Observer<T> MakeObserver(OnNext&& onNext) {
  return Observer<T>{ToOnNext<T>(std::forward<OnNext>(onNext)), nullptr};
}
template <class T, class OnNext, class OnCompleted>
Observer<T> MakeObserver(OnNext&& onNext, OnCompleted&& onCompleted) {
  return Observer<T>{ToOnNext<T>(std::forward<OnNext>(onNext)),
                     std::function<void()>(std::forward<OnCompleted>(onCompleted))};
}

// A subject's or property's own list of subscribers, which an observable can
// reach weakly without a subscribe function of its own: observing one then
// costs no heap block.
template <class T>
class ObservableSource {
 public:
  virtual ~ObservableSource() = default;
  virtual Disposable SubscribeObserver(Observer<T> observer) = 0;
};

}  // namespace detail

// A stream of values of T that can be subscribed to. Subscribing runs the
// stream's subscribe function, so operator chains keep their state per
// subscription. Delivery is synchronous, on the caller's stack.
//
//   money.Observe().Where([](int m) { return m >= price; }).First().Subscribe([this] { ShowReady(); }).AddTo(*this);
template <class T>
class Observable {
 public:
  using ValueType = T;
  using SubscribeFunction = std::function<Disposable(Observer<T>)>;

  // A stream that never emits.
  Observable() = default;
  explicit Observable(SubscribeFunction subscribe) : subscribe(std::move(subscribe)) {}
  // Subscribes straight to `source` while it lives; never emits after.
  explicit Observable(std::weak_ptr<detail::ObservableSource<T>> source) : source(std::move(source)) {}

  // onNext takes `const T&` or nothing; onCompleted takes nothing. The result
  // must be kept (or AddTo an owner): the subscription ends with its last handle.
  template <class... Handlers>
  [[nodiscard]] Disposable Subscribe(Handlers&&... handlers) const {
    Observer<T> observer = detail::MakeObserver<T>(std::forward<Handlers>(handlers)...);
    if (subscribe) return subscribe(std::move(observer));
    if (const auto target = source.lock()) return target->SubscribeObserver(std::move(observer));
    return Disposable();
  }

  Observable Where(std::function<bool(const T&)> predicate) const;
  template <class F>
  auto Select(F&& selector) const;
  // The first value, then completion. A source that completes first completes it empty.
  Observable First() const { return Take(1); }
  Observable First(std::function<bool(const T&)> predicate) const { return Where(std::move(predicate)).First(); }
  // The first `count` values, then completion; zero or less completes at once.
  Observable Take(int count) const;
  Observable Skip(int count) const;
  // Drops a value equal to the one delivered before it.
  Observable DistinctUntilChanged() const;
  // Drops values until `other` emits once (a replaying `other` opens at once).
  template <class U>
  Observable SkipUntil(const Observable<U>& other) const;
  // Debounce: delivers the last value once no new value came for `seconds`;
  // a value still waiting when the source completes is delivered first.
  Observable Throttle(float seconds, Clock clock = Clock::Game) const;

 private:
  template <class U>
  Observable<U> SelectAs(std::function<U(const T&)> selector) const;

  SubscribeFunction subscribe;
  std::weak_ptr<detail::ObservableSource<T>> source;
};

// One Unit after `seconds`, then completion.
Observable<Unit> Timer(float seconds, Clock clock = Clock::Game);
// 0, 1, 2... every `seconds` (first after `seconds`); catches up on long frames.
Observable<int64_t> Interval(float seconds, Clock clock = Clock::Game);

namespace detail {

// An operator's subscription: forwards to its subscriber and can end itself
// (Take, SkipUntil, Throttle). The source's handlers hold the node; ending the
// node ends the source subscription, which releases them.
template <class T>
class OperatorNode : public DisposableNode {
 public:
  explicit OperatorNode(Observer<T> down) : down(std::move(down)) {}

  // A source may deliver (replay) inside Subscribe, before its handle exists.
  void Attach(Disposable source) {
    upstream = std::move(source);
    if (IsDisposed()) upstream.Dispose();
  }
  void Forward(const T& value) {
    if (!IsDisposed()) down.OnNext(value);
  }
  // Ends first, so nothing reaches the subscriber after its completion.
  void Complete() {
    if (IsDisposed()) return;
    const std::shared_ptr<DisposableNode> self = shared_from_this();
    Dispose();
    down.OnCompleted();
  }

 protected:
  void OnDispose() override { upstream.Dispose(); }

  Observer<T> down;
  Disposable upstream;
};

template <class T>
class TakeNode final : public OperatorNode<T> {
 public:
  TakeNode(Observer<T> down, int count) : OperatorNode<T>(std::move(down)), remaining(count) {}
  void OnNext(const T& value) {
    if (this->IsDisposed() || remaining <= 0) return;
    --remaining;
    this->down.OnNext(value);
    if (remaining == 0) this->Complete();
  }

 private:
  int remaining;
};

template <class T>
class SkipUntilNode final : public OperatorNode<T> {
 public:
  using OperatorNode<T>::OperatorNode;
  void AttachTrigger(Disposable subscription) {
    trigger = std::move(subscription);
    if (open || this->IsDisposed()) trigger.Dispose();
  }
  void Open() {
    open = true;
    trigger.Dispose();
  }
  void OnNext(const T& value) {
    if (open) this->Forward(value);
  }

 protected:
  void OnDispose() override {
    trigger.Dispose();
    OperatorNode<T>::OnDispose();
  }

 private:
  Disposable trigger;
  bool open = false;
};

template <class T>
class ThrottleNode final : public OperatorNode<T> {
 public:
  ThrottleNode(Observer<T> down, float seconds, Clock clock)
      : OperatorNode<T>(std::move(down)), timer(std::make_shared<TimerNode>(clock, nullptr)), seconds(seconds) {}
  ~ThrottleNode() override { timer->Dispose(); }

  // The timer reaches this node weakly: a subscriber may drop the last handle while it runs.
  void BindTimer() {
    timer->SetAction([weak = this->weak_from_this()](TimerNode&) {
      if (auto self = weak.lock()) static_cast<ThrottleNode&>(*self).Emit();
    });
  }
  void OnNext(const T& value) {
    if (this->IsDisposed()) return;
    pending = value;
    timer->Arm(seconds);
  }
  void OnCompleted() {
    timer->Stop();
    Emit();
    this->Complete();
  }

 protected:
  void OnDispose() override {
    timer->Dispose();
    pending.reset();
    OperatorNode<T>::OnDispose();
  }

 private:
  void Emit() {
    if (!pending) return;
    T value = std::move(*pending);
    pending.reset();
    this->Forward(value);
  }

  std::shared_ptr<TimerNode> timer;
  std::optional<T> pending;
  float seconds;
};

}  // namespace detail

template <class T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
  return Observable([source = *this, predicate = std::move(predicate)](Observer<T> down) {
    return source.Subscribe(Observer<T>{[predicate, next = std::move(down.onNext)](const T& value) {
                                          if (predicate(value) && next) next(value);
                                        },
                                        std::move(down.onCompleted)});
  });
}

template <class T>
template <class F>
auto Observable<T>::Select(F&& selector) const {
  using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
  return SelectAs<U>(std::function<U(const T&)>(std::forward<F>(selector)));
}

template <class T>
template <class U>
Observable<U> Observable<T>::SelectAs(std::function<U(const T&)> selector) const {
  return Observable<U>([source = *this, selector = std::move(selector)](Observer<U> down) {
    return source.Subscribe(Observer<T>{[selector, next = std::move(down.onNext)](const T& value) {
                                          if (next) next(selector(value));
                                        },
                                        std::move(down.onCompleted)});
  });
}

template <class T>
Observable<T> Observable<T>::Take(int count) const {
  return Observable([source = *this, count](Observer<T> down) {
    auto node = MakePooledShared<detail::TakeNode<T>>(std::move(down), count);
    if (count <= 0) {
      node->Complete();
    } else {
      node->Attach(source.Subscribe([node](const T& value) { node->OnNext(value); }, [node] { node->Complete(); }));
    }
    return Disposable(node);
  });
}

template <class T>
Observable<T> Observable<T>::Skip(int count) const {
  return Observable([source = *this, count](Observer<T> down) {
    return source.Subscribe(Observer<T>{[remaining = count, next = std::move(down.onNext)](const T& value) mutable {
                                          if (remaining > 0) {
                                            --remaining;
                                          } else if (next) {
                                            next(value);
                                          }
                                        },
                                        std::move(down.onCompleted)});
  });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
  return Observable([source = *this](Observer<T> down) {
    return source.Subscribe(
        Observer<T>{[last = std::optional<T>(), next = std::move(down.onNext)](const T& value) mutable {
                      if (last && *last == value) return;
                      last = value;
                      if (next) next(value);
                    },
                    std::move(down.onCompleted)});
  });
}

template <class T>
template <class U>
Observable<T> Observable<T>::SkipUntil(const Observable<U>& other) const {
  return Observable([source = *this, other](Observer<T> down) {
    auto node = MakePooledShared<detail::SkipUntilNode<T>>(std::move(down));
    // The trigger first, so a replaying trigger lets a replaying source through.
    node->AttachTrigger(other.Subscribe([node] { node->Open(); }));
    node->Attach(source.Subscribe([node](const T& value) { node->OnNext(value); }, [node] { node->Complete(); }));
    return Disposable(node);
  });
}

template <class T>
Observable<T> Observable<T>::Throttle(float seconds, Clock clock) const {
  return Observable([source = *this, seconds, clock](Observer<T> down) {
    auto node = MakePooledShared<detail::ThrottleNode<T>>(std::move(down), seconds, clock);
    node->BindTimer();
    node->Attach(source.Subscribe([node](const T& value) { node->OnNext(value); }, [node] { node->OnCompleted(); }));
    return Disposable(node);
  });
}

}  // namespace platform::rx
