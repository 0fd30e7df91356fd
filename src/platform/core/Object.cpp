#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default Ref{0, 0} is always null.
std::vector<SlotEntry>& Slots() {
  static std::vector<SlotEntry> slots(1);
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t liveCount = 0;

}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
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
  auto& entry = Slots()[slot];
  entry.object = nullptr;
  ++entry.generation;
  if (entry.generation == 0) entry.generation = 1;
  FreeSlots().push_back(slot);
  --liveCount;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const SlotEntry& entry = slots[slot];
  return entry.generation == generation ? entry.object : nullptr;
}

size_t Object::LiveCount() { return liveCount; }

}  // namespace platform
