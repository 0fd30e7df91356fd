#pragma once

#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/attention/IReactiveAttentionItem.h"

// Mirrors another item, found by its ID, into a second place (a dot on
// another screen showing the same thing).
class LinkAttentionItem final : public IReactiveAttentionItem {
 public:
  LinkAttentionItem(std::optional<Guid> id, std::optional<Guid> groupID, Guid linkID);
  ~LinkAttentionItem() override;
  LinkAttentionItem(const LinkAttentionItem&) = delete;
  LinkAttentionItem& operator=(const LinkAttentionItem&) = delete;

  std::optional<Guid> ID() const override { return id; }
  std::optional<Guid> GroupID() const override { return groupID; }
  bool HasAttention() const override { return state.Value(); }
  platform::rx::Observable<bool> HasAttentionState() const override { return state.Observe(); }
  // The state turns false before the item goes, so its dots hide.
  void Dispose();

 private:
  std::optional<Guid> id;
  std::optional<Guid> groupID;
  Guid linkID;
  platform::rx::ReactiveProperty<bool> state{false};
  platform::rx::Disposable listening;
  bool disposed = false;
};
