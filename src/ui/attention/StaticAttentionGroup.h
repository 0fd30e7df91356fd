/*
 * Declares a group that is itself an attention item and can name a parent through GroupID, with
 * its flag cached by Evaluate so that HasAttention needs no scan.
 */
#pragma once

#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/attention/IReactiveAttentionItem.h"

// A fixed list of items: attention while any of them has it, from the moment
// it is made.
class StaticAttentionGroup final : public IReactiveAttentionItem {
 public:
  StaticAttentionGroup(Guid id, std::optional<Guid> groupID, std::vector<IAttentionItem*> items);
  ~StaticAttentionGroup() override;
  StaticAttentionGroup(const StaticAttentionGroup&) = delete;
  StaticAttentionGroup& operator=(const StaticAttentionGroup&) = delete;

  std::optional<Guid> ID() const override { return id; }
  std::optional<Guid> GroupID() const override { return groupID; }
  bool HasAttention() const override { return state.Value(); }
  platform::rx::Observable<bool> HasAttentionState() const override { return state.Observe(); }
  void Dispose();

 private:
  void Evaluate();

  Guid id;
  std::optional<Guid> groupID;
  // Not owned: Evaluate dereferences these pointers, so they must be non-null and stay valid until
  // Dispose clears the list.
  std::vector<IAttentionItem*> items;
  platform::rx::ReactiveProperty<bool> state{false};
  // Its callback captures this, so Dispose has to release it before the group goes away.
  platform::rx::Disposable listening;
  bool disposed = false;
};
