#pragma once

#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "ui/attention/IAttentionItem.h"

// The items that name this group, found in the registry when it is made and
// followed as they come and go.
class DynamicAttentionGroup final : public IAttentionItem {
 public:
  DynamicAttentionGroup(Guid id, std::optional<Guid> groupID);
  ~DynamicAttentionGroup() override;
  DynamicAttentionGroup(const DynamicAttentionGroup&) = delete;
  DynamicAttentionGroup& operator=(const DynamicAttentionGroup&) = delete;

  std::optional<Guid> ID() const override { return id; }
  std::optional<Guid> GroupID() const override { return groupID; }
  bool HasAttention() const override { return hasAttention; }
  size_t MemberCount() const { return items.size(); }
  void Dispose();

 private:
  void Evaluate();

  Guid id;
  std::optional<Guid> groupID;
  bool hasAttention = false;
  std::vector<IAttentionItem*> items;
  platform::rx::CompositeDisposable listening;
  bool disposed = false;
};
