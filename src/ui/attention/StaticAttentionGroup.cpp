/*
 * Keeps one flag for a list of items: a state event from a member starts a fresh scan, whose
 * result is stored and announced as the group's own state event.
 */
#include "ui/attention/StaticAttentionGroup.h"

#include <algorithm>

#include "ui/attention/AttentionManager.h"

StaticAttentionGroup::StaticAttentionGroup(Guid groupIdentifier, std::optional<Guid> parent,
                                           std::vector<IAttentionItem*> members)
    : id(groupIdentifier), groupID(parent), items(std::move(members)) {
  listening = AttentionManager::OnItemStateChangedEvent().Subscribe([this](IAttentionItem* item) {
    // Membership is decided by group ID here, while Evaluate reads the list, so an item's own
    // events refresh the flag only if its group matches too.
    if (AttentionManager::IsMemberOf(*item, id)) Evaluate();
  });
  AttentionManager::RaiseItemCreated(*this);
  // Items made earlier may already want attention: a dot bound now must show it.
  Evaluate();
}

StaticAttentionGroup::~StaticAttentionGroup() { Dispose(); }

void StaticAttentionGroup::Evaluate() {
  // An empty list gives false.
  const bool any = std::any_of(items.begin(), items.end(), [](const IAttentionItem* i) { return i->HasAttention(); });
  state.SetValue(any);
  AttentionManager::RaiseItemStateChanged(*this);
}

void StaticAttentionGroup::Dispose() {
  if (disposed) return;
  disposed = true;
  state.OnCompleted();
  listening.Dispose();
  // Drops the pointers without deleting the items.
  items.clear();
  AttentionManager::RaiseItemDestroyed(*this);
}
