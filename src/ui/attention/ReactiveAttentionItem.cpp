/*
 * Mirrors a boolean stream into the item's own state and announces its creation, each reported
 * value and its disposal to AttentionManager.
 */
#include "ui/attention/ReactiveAttentionItem.h"

#include "ui/attention/AttentionManager.h"

ReactiveAttentionItem::ReactiveAttentionItem(std::optional<Guid> itemID, std::optional<Guid> group,
                                             platform::rx::Observable<bool> source)
    : id(itemID), groupID(group) {
  // A source that replays its value reports at once.
  sourceSubscription = source.Subscribe([this](bool value) {
    state.SetValue(value);
    AttentionManager::RaiseItemStateChanged(*this);
  });
  AttentionManager::RaiseItemCreated(*this);
}

ReactiveAttentionItem::~ReactiveAttentionItem() { Dispose(); }

void ReactiveAttentionItem::Dispose() {
  // The destructor calls this again after an explicit Dispose; the flag keeps the destroyed event
  // to one.
  if (disposed) return;
  disposed = true;
  sourceSubscription.Dispose();
  AttentionManager::RaiseItemDestroyed(*this);
}
