/*
 * Gives each new object a table slot, reusing the most recently freed one first, and retires the
 * slot's generation on destruction.
 */
#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {
size_t liveCount = 0;
}  // namespace

Object::Object() {
  auto& slots = slotTable;
  auto& free = freeSlots;
  if (slots.empty()) slots.emplace_back();  // slot 0, never handed out
  if (free.empty()) {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    slot = free.back();
    free.pop_back();
  }
  slots[slot].object = this;
  generation = slots[slot].generation;
  ++liveCount;
}

Object::~Object() {
  auto& entry = slotTable[slot];
  entry.object = nullptr;
  ++entry.generation;
  // Wrapping round skips 0, so a live slot's generation never equals that of a default reference.
  if (entry.generation == 0) entry.generation = 1;
  freeSlots.push_back(slot);
  --liveCount;
}

size_t Object::LiveCount() { return liveCount; }

}  // namespace platform
