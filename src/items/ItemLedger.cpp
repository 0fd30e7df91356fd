/*
 * Tracks each item object as Free, Held or Loose, a state stored in the item itself, and adds to
 * one shared set of totals as it moves. Loose items also sit in one shared list, where ledgerSlot
 * is the item's index, so Unlist removes one without a search. NoteDestroyed has to run before
 * NoteObjectGone, or a consumed item would count as dropped.
 */
#include "items/ItemLedger.h"

#include <vector>

#include "items/Item.h"
#include "platform/core/Time.h"

namespace {
ItemLedger::Totals itemLedgerTotals;

std::vector<Item*>& ItemLedgerLoose() {
  static std::vector<Item*> loose = [] {
    std::vector<Item*> list;
    list.reserve(512);  // a busy zone has a few dozen in flight; no growth mid-game
    return list;
  }();
  return loose;
}

}  // namespace

void ItemLedger::Unlist(Item& item) {
  std::vector<Item*>& loose = ItemLedgerLoose();
  const auto slot = static_cast<size_t>(item.ledgerSlot);
  if (item.ledgerSlot < 0 || slot >= loose.size() || loose[slot] != &item) return;
  // The last entry fills the gap: removing A from [A, B, C] leaves [C, B], with C's slot now 0.
  // The item's own slot is cleared last, since it may itself be that last entry.
  loose[slot] = loose.back();
  loose[slot]->ledgerSlot = item.ledgerSlot;
  loose.pop_back();
  item.ledgerSlot = -1;
}
void ItemLedger::NoteHeld(Item& item) {
  switch (item.ledgerState) {
    case Item::LedgerState::Free:
      ++itemLedgerTotals.produced;
      break;
    case Item::LedgerState::Loose:
      ++itemLedgerTotals.placed;
      Unlist(item);
      break;
    case Item::LedgerState::Held:
      ++itemLedgerTotals.doubleHeld;
      break;
  }
  item.ledgerState = Item::LedgerState::Held;
}

void ItemLedger::NoteTaken(Item& item) {
  if (item.ledgerState == Item::LedgerState::Loose) {
    // Already listed, so it keeps its slot and its first hand-out time.
    ++itemLedgerTotals.takenUnheld;
    return;
  }
  if (item.ledgerState == Item::LedgerState::Free) ++itemLedgerTotals.takenUnheld;
  ++itemLedgerTotals.taken;
  item.ledgerState = Item::LedgerState::Loose;
  item.ledgerSince = platform::Time::timeAsDouble();
  std::vector<Item*>& loose = ItemLedgerLoose();
  item.ledgerSlot = static_cast<int32_t>(loose.size());
  loose.push_back(&item);
}

void ItemLedger::NoteDestroyed(Item& item) {
  if (item.ledgerState == Item::LedgerState::Loose) {
    ++itemLedgerTotals.consumed;
    Unlist(item);
  } else if (item.ledgerState == Item::LedgerState::Held) {
    ++itemLedgerTotals.consumedHeld;
  }
  // Back to Free, so a pooled object counts as produced when next held.
  item.ledgerState = Item::LedgerState::Free;
}

void ItemLedger::NoteObjectGone(Item& item) {
  if (item.ledgerState == Item::LedgerState::Loose) {
    ++itemLedgerTotals.droppedLoose;
    Unlist(item);
  }
  item.ledgerState = Item::LedgerState::Free;
}

void ItemLedger::NoteRespawned(Item& item) {
  // Despawned without being destroyed as an item (the pool cleared with a zone).
  NoteObjectGone(item);
}

const ItemLedger::Totals& ItemLedger::Current() { return itemLedgerTotals; }

// The span views the live list: taking, holding or destroying items changes it, so copy it before
// doing so in a loop.
std::span<Item* const> ItemLedger::LooseItems() { return ItemLedgerLoose(); }

double ItemLedger::LooseSince(const Item& item) { return item.ledgerSince; }

void ItemLedger::Reset() {
  for (Item* item : ItemLedgerLoose()) {
    item->ledgerState = Item::LedgerState::Free;
    item->ledgerSlot = -1;
  }
  ItemLedgerLoose().clear();
  itemLedgerTotals = {};
}
