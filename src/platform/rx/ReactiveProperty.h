#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/ObserverList.h"

namespace platform::rx {

namespace detail {
template <class T>
class PropertyCore final : public ObserverList<T> {
 public:
  explicit PropertyCore(T initial) : value(std::move(initial)) { this->SetReplay(&value); }
  T value;
};
}  // namespace detail

// The read side of an observable value: its current value, and a stream that
// gives each new subscriber the current value at once, then every change.
// Expose a ReactiveProperty as `const ReadOnlyReactiveProperty<T>&`.
template <class T>
class ReadOnlyReactiveProperty {
 public:
  ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
  ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

  const T& Value() const { return core->value; }
  bool IsCompleted() const { return core->IsCompleted(); }
  size_t ObserverCount() const { return core->Count(); }

  // Held weakly, like Subject::Observe().
  Observable<T> Observe() const { return Observable<T>(std::weak_ptr<detail::ObservableSource<T>>(core)); }

  template <class... Handlers>
  [[nodiscard]] Disposable Subscribe(Handlers&&... handlers) const {
    return core->Add(detail::MakeObserver<T>(std::forward<Handlers>(handlers)...), &core->value);
  }

 protected:
  explicit ReadOnlyReactiveProperty(T initial) : core(std::make_shared<detail::PropertyCore<T>>(std::move(initial))) {}
  ~ReadOnlyReactiveProperty() { core->Close(); }

  std::shared_ptr<detail::PropertyCore<T>> core;
};

// An observable value (money, a state, a fill state). Subscribers read the
// value they are given or Value(); both are already the new value. A value set
// while a change is being delivered is delivered to everyone at once, and the
// older delivery stops, so no subscriber ends on a stale value.
// After OnCompleted the value still changes but nothing is published.
template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
 public:
  ReactiveProperty() : ReadOnlyReactiveProperty<T>(T{}) {}
  explicit ReactiveProperty(T initial) : ReadOnlyReactiveProperty<T>(std::move(initial)) {}

  // Publishes only when the value changes (types without == always publish).
  void SetValue(const T& value) {
    if constexpr (std::equality_comparable<T>) {
      if (this->core->value == value) return;
    }
    SetValueAndForceNotify(value);
  }
  // Publishes even an equal value: re-entering the same state, refreshing a label.
  void SetValueAndForceNotify(const T& value) {
    this->core->value = value;
    this->core->Publish(this->core->value, true);
  }
  void OnCompleted() { this->core->Complete(); }

  const ReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }
};

}  // namespace platform::rx
