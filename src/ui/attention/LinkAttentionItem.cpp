/*
 * Copies the attention flag of whichever item announces a change under linkID, then announces its
 * own change so that its group can follow.
 */
#include "ui/attention/LinkAttentionItem.h"

#include "ui/attention/AttentionManager.h"

LinkAttentionItem::LinkAttentionItem(std::optional<Guid> itemID, std::optional<Guid> group, Guid link)
    : id(itemID), groupID(group), linkID(link) {
  listening = AttentionManager::OnItemStateChangedEvent().Subscribe([this](IAttentionItem* item) {
    const auto changed = item->ID();
    // Skipping itself prevents endless recursion when its own id equals linkID, since it announces
    // from inside this handler.
    if (item == this || !changed || *changed != linkID) return;
    state.SetValue(item->HasAttention());
    AttentionManager::RaiseItemStateChanged(*this);
  });
  AttentionManager::RaiseItemCreated(*this);
}

LinkAttentionItem::~LinkAttentionItem() { Dispose(); }

void LinkAttentionItem::Dispose() {
  if (disposed) return;
  disposed = true;
  listening.Dispose();
  state.SetValue(false);
  state.OnCompleted();
  AttentionManager::RaiseItemDestroyed(*this);
}
