#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/SmallBlockPool.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"

namespace platform::rx::detail {

// The subscribers of a Subject or ReactiveProperty.
//
// Delivery walks the subscribers present when it began, by index; subscribing
// during delivery appends (the newcomer waits for the next value) and
// unsubscribing only marks the entry, which is removed once no delivery is
// running. Delivering to existing subscribers allocates nothing.
template <class T>
class ObserverList : public ObservableSource<T>, public std::enable_shared_from_this<ObserverList<T>> {
 public:
  class Node final : public DisposableNode {
   public:
    Node(std::weak_ptr<ObserverList> list, Observer<T> observer)
        : list(std::move(list)), observer(std::move(observer)) {}

    void Next(const T& value) {
      ++running;
      observer.OnNext(value);
      Settle();
    }
    void Completed() {
      ++running;
      observer.OnCompleted();
      Settle();
    }

   protected:
    void OnDispose() override {
      if (auto owner = list.lock()) owner->Remove(*this);
      if (running == 0) Release();
    }

   private:
    void Settle() {
      if (--running == 0 && IsDisposed()) Release();
    }
    // Frees the handlers (and what they capture) of an ended subscription.
    void Release() { Observer<T> released = std::exchange(observer, {}); }

    std::weak_ptr<ObserverList> list;
    Observer<T> observer;
    int running = 0;
  };

  ObserverList() = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  // `replay`, when given, is delivered to the new subscriber at once.
  Disposable Add(Observer<T> observer, const T* replay) {
    if (closed) return {};
    if (completed) {
      observer.OnCompleted();
      return {};
    }
    const std::shared_ptr<ObserverList> keep = this->shared_from_this();
    auto node = MakePooledShared<Node>(this->weak_from_this(), std::move(observer));
    nodes.push_back(node);
    Disposable handle(node);
    if (replay != nullptr) {
      ++busy;
      node->Next(*replay);
      EndBusy();
    }
    return handle;
  }

  // Through an observable: with the replay value, when the list has one.
  Disposable SubscribeObserver(Observer<T> observer) override { return Add(std::move(observer), replay); }

  // With `latestOnly`, a newer value published during this delivery has
  // reached every subscriber already, so this one stops (observable values).
  void Publish(const T& value, bool latestOnly) {
    if (completed || closed) return;
    const std::shared_ptr<ObserverList> keep = this->shared_from_this();
    const uint64_t serial = ++publishSerial;
    ++busy;
    const size_t count = nodes.size();
    for (size_t i = 0; i < count; ++i) {
      if (completed || closed || (latestOnly && serial != publishSerial)) break;
      Node* node = nodes[i].get();
      if (!node->IsDisposed()) node->Next(value);
    }
    EndBusy();
  }

  // Tells every subscriber, then ends every subscription.
  void Complete() {
    if (completed || closed) return;
    completed = true;
    const std::shared_ptr<ObserverList> keep = this->shared_from_this();
    ++busy;
    for (size_t i = 0; i < nodes.size(); ++i) {
      Node* node = nodes[i].get();
      if (!node->IsDisposed()) node->Completed();
    }
    EndBusy();
    EndAll();
  }

  // Ends every subscription without telling anyone (the owner is going away).
  void Close() {
    if (closed) return;
    closed = true;
    EndAll();
  }

  bool IsCompleted() const { return completed; }
  // What a new subscriber through an observable is given at once (a property's value).
  void SetReplay(const T* value) { replay = value; }
  size_t Count() const {
    return static_cast<size_t>(
        std::count_if(nodes.begin(), nodes.end(), [](const auto& n) { return !n->IsDisposed(); }));
  }

 private:
  void Remove(const Node& node) {
    if (busy > 0) {
      dirty = true;
      return;
    }
    auto it = std::find_if(nodes.begin(), nodes.end(), [&node](const auto& n) { return n.get() == &node; });
    if (it != nodes.end()) nodes.erase(it);
  }

  void EndAll() {
    const std::shared_ptr<ObserverList> keep = this->shared_from_this();
    ++busy;
    for (size_t i = 0; i < nodes.size(); ++i) {
      const std::shared_ptr<Node> node = nodes[i];
      node->Dispose();
    }
    dirty = true;
    EndBusy();
  }

  void EndBusy() {
    if (--busy > 0 || !dirty) return;
    dirty = false;
    // Freeing a subscriber can reach this list again; drop entries only once
    // it is consistent, one at a time, from storage that keeps its size.
    std::erase_if(nodes, [this](const std::shared_ptr<Node>& n) {
      if (!n->IsDisposed()) return false;
      ended.push_back(n);
      return true;
    });
    while (!ended.empty()) {
      const std::shared_ptr<Node> last = std::move(ended.back());
      ended.pop_back();
    }
  }

  std::vector<std::shared_ptr<Node>> nodes;
  std::vector<std::shared_ptr<Node>> ended;  // dropped entries on their way out
  const T* replay = nullptr;
  uint64_t publishSerial = 0;
  int busy = 0;  // deliveries (or endings) running; removals wait for zero
  bool dirty = false;
  bool completed = false;
  bool closed = false;
};

}  // namespace platform::rx::detail
