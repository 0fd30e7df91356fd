#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Base of everything that lives in a scene. Each object owns a slot in a global
// table; the slot's generation changes when the object dies, so weak references
// (Ref<T>) held across frames resolve to null instead of dangling.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  uint32_t Slot() const { return slot; }
  uint32_t Generation() const { return generation; }

  // The live object in `slot` if its generation still matches, else nullptr.
  // Inline: every weak reference goes through it, many times a frame.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= slotTable.size()) return nullptr;
    const SlotEntry& entry = slotTable[slot];
    return entry.generation == generation ? entry.object : nullptr;
  }
  // Number of objects alive right now (leak checks in tests).
  static size_t LiveCount();

 private:
  struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // Slot 0 is never handed out, so a default Ref{0, 0} is always null. Empty
  // until the first object: constant-initialised, whatever the start-up order.
  static inline std::vector<SlotEntry> slotTable;
  static inline std::vector<uint32_t> freeSlots;

  uint32_t slot = 0;
  uint32_t generation = 0;
  std::string name;
};

}  // namespace platform
