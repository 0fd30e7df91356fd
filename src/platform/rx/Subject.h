#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/ObserverList.h"
#include "platform/rx/Unit.h"

namespace platform::rx {

// An event stream: values go to the current subscribers only (no replay).
// "Dying breath": OnCompleted tells every subscriber and ends their
// subscriptions; later OnNext calls are ignored and later subscribers are told
// of the completion at once. Destroying a subject ends its subscriptions
// without telling them.
template <class T>
class Subject {
 public:
  Subject() : list(std::make_shared<detail::ObserverList<T>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  ~Subject() { list->Close(); }

  void OnNext(const T& value) { list->Publish(value, false); }
  void OnNext() requires std::is_same_v<T, Unit> { list->Publish(Unit{}, false); }
  void OnCompleted() { list->Complete(); }
  // Ends every subscription without telling it, as destroying the subject
  // would; later values and subscribers go nowhere.
  void Dispose() { list->Close(); }
  bool IsCompleted() const { return list->IsCompleted(); }
  size_t ObserverCount() const { return list->Count(); }

  // The stream, for operators or for exposing it read-only. It holds the
  // subject weakly: once the subject is gone it never emits.
  Observable<T> Observe() const { return Observable<T>(std::weak_ptr<detail::ObservableSource<T>>(list)); }

  template <class... Handlers>
  [[nodiscard]] Disposable Subscribe(Handlers&&... handlers) const {
    return list->Add(detail::MakeObserver<T>(std::forward<Handlers>(handlers)...), nullptr);
  }

 private:
  std::shared_ptr<detail::ObserverList<T>> list;
};

}  // namespace platform::rx
