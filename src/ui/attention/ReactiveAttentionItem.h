/*
 * Declares an attention item whose answer is a ReactiveProperty fed by a subscription, so polling
 * HasAttention and observing HasAttentionState draw on the same value.
 */
#pragma once

#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/attention/IReactiveAttentionItem.h"

// An attention item that follows an observable flag of the game.
class ReactiveAttentionItem final : public IReactiveAttentionItem {
 public:
  ReactiveAttentionItem(std::optional<Guid> id, std::optional<Guid> groupID, platform::rx::Observable<bool> source);
  ~ReactiveAttentionItem() override;
  // The subscription's callback captures this, so a copied handle would still feed the original
  // object.
  ReactiveAttentionItem(const ReactiveAttentionItem&) = delete;
  ReactiveAttentionItem& operator=(const ReactiveAttentionItem&) = delete;

  std::optional<Guid> ID() const override { return id; }
  std::optional<Guid> GroupID() const override { return groupID; }
  bool HasAttention() const override { return state.Value(); }
  platform::rx::Observable<bool> HasAttentionState() const override { return state.Observe(); }
  void Dispose();

 private:
  std::optional<Guid> id;
  std::optional<Guid> groupID;
  // Reads false until the source reports its first value.
  platform::rx::ReactiveProperty<bool> state{false};
  platform::rx::Disposable sourceSubscription;
  bool disposed = false;
};
