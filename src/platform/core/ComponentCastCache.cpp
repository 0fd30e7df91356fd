/*
 * Maps a dynamic type to a stored offset in an open-addressed hash table with linear probing. Find
 * and Add start at the slot from IndexOf and step on, wrapping round, until they meet the type or
 * an empty slot.
 */
#include "platform/core/ComponentCastCache.h"

namespace platform {
namespace {
constexpr size_t ComponentCastFirstSlots = 64;
}  // namespace

size_t ComponentCastCache::IndexOf(const std::type_info* type) const {
  // Type descriptions are aligned objects: the low bits carry nothing.
  const auto bits = reinterpret_cast<uintptr_t>(type) >> 4;
  // The mask works as a modulo only because the slot count is a power of two.
  return static_cast<size_t>(bits * 0x9E3779B97F4A7C15ull) & (slots.size() - 1);
}

bool ComponentCastCache::Find(const std::type_info* type, std::ptrdiff_t& offset) const {
  if (slots.empty()) return false;
  for (size_t i = IndexOf(type);; i = (i + 1) & (slots.size() - 1)) {
    const Slot& slot = slots[i];
    if (slot.type == type) {
      offset = slot.offset;
      return true;
    }
    if (slot.type == nullptr) return false;
  }
}

void ComponentCastCache::Add(const std::type_info* type, std::ptrdiff_t offset) {
  // Staying at most half full guarantees an empty slot, which ends every probe. With 64 slots, the
  // 33rd entry doubles the table.
  if ((used + 1) * 2 > slots.size()) Grow();
  for (size_t i = IndexOf(type);; i = (i + 1) & (slots.size() - 1)) {
    Slot& slot = slots[i];
    if (slot.type == type) {
      slot.offset = offset;
      return;
    }
    if (slot.type == nullptr) {
      slot = {type, offset};
      ++used;
      return;
    }
  }
}

void ComponentCastCache::Grow() {
  std::vector<Slot> old = std::move(slots);
  slots.assign(old.empty() ? ComponentCastFirstSlots : old.size() * 2, Slot{});
  // Add counts the entries again as they are placed by the new mask.
  used = 0;
  for (const Slot& slot : old) {
    if (slot.type != nullptr) Add(slot.type, slot.offset);
  }
}

}  // namespace platform
