#pragma once

#include <cstdint>
#include <span>

class Item;

// Where every item object has been: the counters that let a long run check
// that no item goes missing between containers. An item is held while a
// container has it, loose from the moment a container hands it out until
// another takes it or it is destroyed. A loose item is on its way (a flight,
// a vanish); one that stays loose is lost.
//
// Only item objects are counted: a compact grid's counted-only units have none.
class ItemLedger {
 public:
  struct Totals {
    int64_t produced = 0;       // new items that went into a container
    int64_t taken = 0;          // handed out by a container
    int64_t placed = 0;         // taken, then put into a container
    int64_t consumed = 0;       // taken, then destroyed (eaten, binned, banked)
    int64_t consumedHeld = 0;   // destroyed while a container had it (absorbed by a counted-only grid)
    int64_t droppedLoose = 0;   // taken, then its object went (a zone unloaded, a thief's loot)
    int64_t doubleHeld = 0;     // put into a container while another still held it
    int64_t takenUnheld = 0;    // handed out by a container that never took it in
  };

  // Called by the container layouts and the item itself.
  static void NoteHeld(Item& item);
  static void NoteTaken(Item& item);
  static void NoteDestroyed(Item& item);
  static void NoteObjectGone(Item& item);
  // A pooled object coming back out starts as a new item.
  static void NoteRespawned(Item& item);

  static const Totals& Current();
  // Items loose right now.
  static std::span<Item* const> LooseItems();
  // Game time at which `item` was handed out (meaningful for a loose item).
  static double LooseSince(const Item& item);
  // Starts the counts again (tests, a new run).
  static void Reset();

 private:
  static void Unlist(Item& item);
};
