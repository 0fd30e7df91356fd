/*
 * Keeps one shared table of attention items by group and relays their lifecycle on three streams.
 * Items raise the events themselves, and the table changes before the event goes out, so a
 * subscriber that looks up a group sees the new membership. The table stores plain pointers, so an
 * item must raise its destruction before it dies.
 */
#include "ui/attention/AttentionManager.h"

#include <algorithm>
#include <unordered_map>

#include "platform/rx/Subject.h"
#include "ui/attention/IAttentionItem.h"

namespace {

struct AttentionManagerRegistry {
  platform::rx::Subject<IAttentionItem*> created;
  platform::rx::Subject<IAttentionItem*> destroyed;
  platform::rx::Subject<IAttentionItem*> stateChanged;
  std::unordered_map<Guid, std::vector<IAttentionItem*>> byGroup;
};

// Built on first use, so items created during static initialisation of another source file still
// find it ready.
AttentionManagerRegistry& AttentionManagerState() {
  static AttentionManagerRegistry registry;
  return registry;
}

}  // namespace

platform::rx::Observable<IAttentionItem*> AttentionManager::OnItemCreatedEvent() {
  return AttentionManagerState().created.Observe();
}
platform::rx::Observable<IAttentionItem*> AttentionManager::OnItemDestroyedEvent() {
  return AttentionManagerState().destroyed.Observe();
}
platform::rx::Observable<IAttentionItem*> AttentionManager::OnItemStateChangedEvent() {
  return AttentionManagerState().stateChanged.Observe();
}

void AttentionManager::RaiseItemCreated(IAttentionItem& item) {
  AttentionManagerRegistry& registry = AttentionManagerState();
  // An item with no group is announced but not listed.
  if (const auto group = item.GroupID()) registry.byGroup[*group].push_back(&item);
  registry.created.OnNext(&item);
}

void AttentionManager::RaiseItemDestroyed(IAttentionItem& item) {
  AttentionManagerRegistry& registry = AttentionManagerState();
  // The lookup uses the item's current GroupID, so that id must not change while the item is
  // listed.
  if (const auto group = item.GroupID()) {
    const auto it = registry.byGroup.find(*group);
    if (it != registry.byGroup.end()) std::erase(it->second, &item);
  }
  registry.destroyed.OnNext(&item);
}

void AttentionManager::RaiseItemStateChanged(IAttentionItem& item) { AttentionManagerState().stateChanged.OnNext(&item); }

// Returns a copy; later changes to the registry do not reach it.
std::vector<IAttentionItem*> AttentionManager::GetItemsInGroup(const Guid& groupID) {
  const AttentionManagerRegistry& registry = AttentionManagerState();
  const auto it = registry.byGroup.find(groupID);
  return it != registry.byGroup.end() ? it->second : std::vector<IAttentionItem*>{};
}

bool AttentionManager::IsMemberOf(const IAttentionItem& item, const std::optional<Guid>& groupID) {
  const auto group = item.GroupID();
  return group.has_value() && groupID.has_value() && *group == *groupID;
}
