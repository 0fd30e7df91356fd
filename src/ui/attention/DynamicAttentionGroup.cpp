/*
 * Folds the members of one group into a single flag. The list is seeded from the registry and then
 * kept current through the three streams; each Evaluate recomputes the flag and announces the
 * group itself, so a parent group re-evaluates in turn.
 */
#include "ui/attention/DynamicAttentionGroup.h"

#include <algorithm>

#include "ui/attention/AttentionManager.h"

DynamicAttentionGroup::DynamicAttentionGroup(Guid groupIdentifier, std::optional<Guid> parent)
    : id(groupIdentifier), groupID(parent), items(AttentionManager::GetItemsInGroup(groupIdentifier)) {
  listening.Add(AttentionManager::OnItemCreatedEvent().Subscribe([this](IAttentionItem* item) {
    if (!AttentionManager::IsMemberOf(*item, id)) return;
    if (std::find(items.begin(), items.end(), item) != items.end()) return;
    items.push_back(item);
    Evaluate();
  }));
  listening.Add(AttentionManager::OnItemDestroyedEvent().Subscribe([this](IAttentionItem* item) {
    if (!AttentionManager::IsMemberOf(*item, id)) return;
    const auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return;
    // Erased before Evaluate, which would otherwise query an item that is being torn down.
    items.erase(it);
    Evaluate();
  }));
  listening.Add(AttentionManager::OnItemStateChangedEvent().Subscribe([this](IAttentionItem* item) {
    if (AttentionManager::IsMemberOf(*item, id)) Evaluate();
  }));
  AttentionManager::RaiseItemCreated(*this);
}

DynamicAttentionGroup::~DynamicAttentionGroup() { Dispose(); }

void DynamicAttentionGroup::Evaluate() {
  hasAttention = std::any_of(items.begin(), items.end(), [](const IAttentionItem* i) { return i->HasAttention(); });
  AttentionManager::RaiseItemStateChanged(*this);
}

// Listening stops before the group announces its own end, so its handlers do not run for it. The
// flag turns the destructor's call into a no-op after an explicit Dispose.
void DynamicAttentionGroup::Dispose() {
  if (disposed) return;
  disposed = true;
  listening.Dispose();
  items.clear();
  AttentionManager::RaiseItemDestroyed(*this);
}
